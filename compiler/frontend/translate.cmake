# The semantic spine: types and constants, symbol tables, low-level trees,
# the lowering builders and the translation pass with its semantic actions,
# with initializers and configuration settings (whose tables are generated
# from devicedb/config.txt with the device tables). Built once per compiler
# build, as the front end is: each build adds the file of its own decisions
# (default ranges, the sections a module opens with) and carries its own
# front end.
set(TRANSLATE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lowlevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stmt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/declarators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/structs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/init.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config.cpp)
set(VELA_CONFIG_INFO ${CMAKE_BINARY_DIR}/devicedb/gen/config_info.cpp)
set_source_files_properties(${VELA_CONFIG_INFO} PROPERTIES GENERATED TRUE)

function(translate_library name front settings own)
  add_library(${name} STATIC ${TRANSLATE_SOURCES} ${own} ${VELA_CONFIG_INFO})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${front} ${settings} compiler_support devicedb_compiler platform)
  add_dependencies(${name} devicedb_generated)
endfunction()

translate_library(compiler_translate compiler_front compiler_settings ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/build_extended.cpp)
translate_library(compiler_translate_traditional compiler_front_traditional compiler_settings_traditional
  ${CMAKE_CURRENT_LIST_DIR}/../grammar-traditional/build_traditional.cpp)
target_sources(compiler_translate_traditional PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../grammar-traditional/locals.cpp)

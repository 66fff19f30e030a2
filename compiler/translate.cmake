# The semantic spine: types and constants, symbol tables, low-level trees,
# the lowering builders and the translation pass with its semantic actions.
add_library(compiler_translate STATIC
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
  ${CMAKE_CURRENT_LIST_DIR}/assign.cpp)
target_include_directories(compiler_translate PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(compiler_translate PUBLIC compiler_support platform)
# The syntax tree and its printer come from the front end once it is built.
if(TARGET compiler_front)
  target_link_libraries(compiler_translate PUBLIC compiler_front)
endif()

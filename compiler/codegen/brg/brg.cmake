# brg, the matcher generator of the tree grammars (a host program run at build
# time), its grammar reader as a library (shared with the fuzz target), and
# the run-time part every generated matcher links.
set(BRG_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(brg_grammar STATIC ${BRG_DIR}/grammar.cpp ${BRG_DIR}/terminals.cpp ${BRG_DIR}/emit.cpp)
target_include_directories(brg_grammar PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(brg ${BRG_DIR}/main.cpp)
target_link_libraries(brg PRIVATE brg_grammar platform)
set_target_properties(brg PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_library(brg_runtime STATIC ${BRG_DIR}/runtime.cpp)
target_include_directories(brg_runtime PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(brg_runtime PUBLIC compiler_support platform)

# brg_matcher(<library> <header name stem> <grammar sources>... [SOURCES <action sources>...]):
# a static library of the matcher that brg writes from the grammar sources
# (into the build folder, as <stem>_matcher.h and .cpp) with the action and
# cost-function sources the grammar's families live in. Sources compiled
# for more than one grammar include the matcher as "codegen_matcher.h".
function(brg_matcher library stem)
  cmake_parse_arguments(M "" "" "SOURCES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/brg_${library})
  set(header ${out}/${stem}_matcher.h)
  set(source ${out}/${stem}_matcher.cpp)
  set(operators ${CMAKE_SOURCE_DIR}/compiler/frontend/operators.def)
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND brg ${operators} ${header} ${source} ${M_UNPARSED_ARGUMENTS}
    DEPENDS brg ${operators} ${M_UNPARSED_ARGUMENTS}
    COMMENT "Generating the ${stem} matcher"
    VERBATIM)
  file(WRITE ${out}/codegen_matcher.h "// The matcher of this library's grammar.\n#include \"${stem}_matcher.h\"\n")
  add_library(${library} STATIC ${source} ${M_SOURCES})
  if(VELA_TOOL_OPTIMIZE)
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -O0)
  endif()
  target_include_directories(${library} PUBLIC ${out} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC brg_runtime)
endfunction()

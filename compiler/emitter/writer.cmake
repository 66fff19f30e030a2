# The optimizer (compiler/optimizer/) and the object writer
# (compiler/emitter/): after code generation the instruction lists are
# rewritten and every branch gets its machine form; then the compile's
# object file is written through the object format of objfile/. The passes
# are shared; the driver of the optimizer and the writer are built once per
# compiler build, the traditional one with the call-graph entries.
add_library(compiler_optimizer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/branches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/branch_opt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/peephole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/banking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/dataflow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/dead_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/copy_prop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/redundant_stores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/proc_abstraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../optimizer/suffix_array.cpp)
target_include_directories(compiler_optimizer PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(compiler_optimizer PUBLIC compiler_codegen objfile platform)

function(writer_library name extended)
  add_library(${name} STATIC
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../optimizer/opt18.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/coffutil.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/emitter.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/emit_code.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/emit_types.cpp
    ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE VELA_EXTENDED=${extended})
  target_link_libraries(${name} PUBLIC compiler_optimizer compiler_codegen objfile platform)
endfunction()

writer_library(compiler_writer 1)
writer_library(compiler_writer_traditional 0 ${CMAKE_CURRENT_LIST_DIR}/call_graph.cpp)
# The data-flow passes and the emitter run in every -O+ compile of the tests;
# left unoptimized under the sanitizers they took most of those runs' time.
if(VELA_SANITIZE)
  foreach(lib compiler_optimizer compiler_writer compiler_writer_traditional)
    target_compile_options(${lib} PRIVATE -O1)
  endforeach()
endif()

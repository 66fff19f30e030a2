# The optimizer (compiler/optimizer/) and the object writer
# (compiler/emitter/): after code generation the instruction lists are
# rewritten and every branch gets its machine form; then the compile's
# object file is written through the object format of objfile/.
add_library(compiler_writer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/opt18.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/branches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/branch_opt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/peephole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/banking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/dataflow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/dead_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/copy_prop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/redundant_stores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimizer/proc_abstraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emitter/coffutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emitter/emitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emitter/emit_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emitter/emit_types.cpp)
target_include_directories(compiler_writer PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(compiler_writer PUBLIC compiler_codegen objfile platform)
# The data-flow passes run in every -O+ compile of the tests; left unoptimized
# under the sanitizers they took most of those runs' time.
if(VELA_SANITIZE)
  target_compile_options(compiler_writer PRIVATE -O1)
endif()

# The code generator's shared part: instruction records and lists, in-line
# assembly, the emit helpers (the core's and those of the operation
# sections), temporaries, the change scans and interrupt context both
# builds' frames run, and the stack-analysis list the object writer reads.
# Both compiler builds link it. It defines the register symbols both builds
# name; each build's own code generator (compiler_codegen_extended, or the
# traditional one of compiler/codegen/grammar.cmake) makes them and defines
# the rest. The symbol tables and types come from compiler_translate, which
# each program links by file (see driver.cmake); the device questions from
# the compiler edition of the device table.
add_library(compiler_codegen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/inst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ocode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packed_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asm_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/constants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regsyms_shared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/gen18-8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/gen18-16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/gen18-24.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../grammar-extended/gen18-32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stack_analysis.cpp)
target_include_directories(compiler_codegen PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(compiler_codegen PUBLIC compiler_support devicedb_compiler platform)

# The extended build's register symbols, frames and interrupt context.
add_library(compiler_codegen_extended STATIC
  ${CMAKE_CURRENT_LIST_DIR}/regsyms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calls_emit.cpp)
target_link_libraries(compiler_codegen_extended PUBLIC compiler_codegen)

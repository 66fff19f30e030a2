# The compiler's front end: scanner, C grammar, syntax tree, in-line assembly
# and pragmas. Built once per compiler build: the extended build's scanner
# admits the extended Ostra mnemonics, the traditional build's does not.
set(FRONTEND_GEN ${CMAKE_CURRENT_BINARY_DIR}/frontend_gen)
file(MAKE_DIRECTORY ${FRONTEND_GEN}/compiler/frontend)

bison_target(c_grammar ${CMAKE_CURRENT_LIST_DIR}/grammar.y ${FRONTEND_GEN}/compiler/frontend/grammar.cpp
  DEFINES_FILE ${FRONTEND_GEN}/compiler/frontend/grammar.hpp
  COMPILE_FLAGS "-Wall -Werror=conflicts-sr -Werror=conflicts-rr")
flex_target(c_scanner ${CMAKE_CURRENT_LIST_DIR}/scanner.l ${FRONTEND_GEN}/compiler/frontend/scanner.cpp)
add_flex_bison_dependency(c_scanner c_grammar)

set(FRONTEND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inline_asm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pragmas.cpp
  ${BISON_c_grammar_OUTPUTS}
  ${FLEX_c_scanner_OUTPUTS})

function(frontend_library name extended)
  add_library(${name} STATIC ${FRONTEND_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${FRONTEND_GEN})
  target_compile_definitions(${name} PUBLIC VELA_EXTENDED=${extended})
  target_link_libraries(${name} PUBLIC compiler_support devicedb platform)
  # Generated code: flex and bison leave a few unused-function warnings.
  set_source_files_properties(${BISON_c_grammar_OUTPUTS} ${FLEX_c_scanner_OUTPUTS}
    PROPERTIES COMPILE_OPTIONS "-Wno-unused-function;-Wno-sign-compare;-Wno-unused-but-set-variable")
endfunction()

frontend_library(compiler_front 1)
frontend_library(compiler_front_traditional 0)

# The code generators of the two compiler builds, chosen here by the build
# switch: each build's vocabulary and rule sections (its core grammar source,
# then every section source of its folder), the families in the .cpp file
# beside each section, and the parts that are the build's own. The matcher
# brg writes from them is compiled with the shared reducer and driver and
# the shared families of the statement rules; a build never links the other
# build's grammar.
function(codegen_grammar library stem extended core folder)
  cmake_parse_arguments(G "" "" "SOURCES" ${ARGN})
  file(GLOB sections CONFIGURE_DEPENDS ${folder}/*.brg)
  list(REMOVE_ITEM sections ${core})
  list(SORT sections)
  set(families)
  foreach(grammar ${core} ${sections})
    string(REGEX REPLACE "\\.brg$" ".cpp" source ${grammar})
    if(EXISTS ${source})
      list(APPEND families ${source})
    endif()
  endforeach()
  brg_matcher(${library} ${stem} ${core} ${sections}
    SOURCES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/reducer.cpp
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/costs.cpp
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/statement_rules.cpp
            ${families} ${G_SOURCES})
  target_compile_definitions(${library} PRIVATE VELA_EXTENDED=${extended})
endfunction()

codegen_grammar(compiler_gen18 gen18 1 ${CMAKE_CURRENT_LIST_DIR}/gen18-main.brg
  ${CMAKE_SOURCE_DIR}/compiler/grammar-extended
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/moves_wide.cpp ${CMAKE_CURRENT_LIST_DIR}/members.cpp
          ${CMAKE_CURRENT_LIST_DIR}/calls.cpp ${CMAKE_CURRENT_LIST_DIR}/call_sequence.cpp ${CMAKE_CURRENT_LIST_DIR}/switch.cpp)
target_link_libraries(compiler_gen18 PUBLIC compiler_codegen_extended)
# Families of the core move, conversion and address sections.
target_sources(compiler_gen18 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/moves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/addresses.cpp)

set(trad_dir ${CMAKE_SOURCE_DIR}/compiler/grammar-traditional)
codegen_grammar(compiler_trad18 trad18 0 ${trad_dir}/gen18-main.brg ${trad_dir}
  SOURCES ${trad_dir}/registers.cpp ${trad_dir}/frames.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moves.cpp ${CMAKE_CURRENT_LIST_DIR}/addresses.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moves_wide.cpp ${CMAKE_CURRENT_LIST_DIR}/conversions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/members.cpp ${CMAKE_CURRENT_LIST_DIR}/call_sequence.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-branch.cpp
          ${trad_dir}/calls_emit.cpp ${CMAKE_CURRENT_LIST_DIR}/switch.cpp
          ${trad_dir}/mathlib.cpp ${trad_dir}/mathlib_rules.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-arith-assign32.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-arithmetic8.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-arith-assign8.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-arithmetic16.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-arithmetic32.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-conditional16.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-conditional24.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-muldiv16.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-shift16.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-shift8.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-bitfields.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-shift32.cpp
          ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/gen18-arith-assign32.cpp)
target_link_libraries(compiler_trad18 PUBLIC compiler_codegen)

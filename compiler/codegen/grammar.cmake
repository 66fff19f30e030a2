# The extended build's code generator: its tree grammar (the core's
# gen18-main.brg and every operation section compiler/grammar-extended/*.brg),
# the matcher brg writes from it, the action families (the core's here, a
# section's in the .cpp file of its name beside its .brg), and the reducer and
# driver. A section joins by adding its two files.
file(GLOB gen18_sections CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/*.brg)
file(GLOB gen18_section_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/compiler/grammar-extended/*.cpp)
list(SORT gen18_sections)
set(gen18_families)
foreach(source ${gen18_section_sources})
  string(REGEX REPLACE "\\.cpp$" ".brg" grammar ${source})
  if(grammar IN_LIST gen18_sections)
    list(APPEND gen18_families ${source})
  endif()
endforeach()
brg_matcher(compiler_gen18 gen18 ${CMAKE_CURRENT_LIST_DIR}/gen18-main.brg ${gen18_sections}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reducer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/costs.cpp
          ${CMAKE_CURRENT_LIST_DIR}/statement_rules.cpp
          ${gen18_families})
target_link_libraries(compiler_gen18 PUBLIC compiler_codegen)

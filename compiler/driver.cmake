# The compiler proper, built twice from one source tree: zqv18-extended and
# zqv18-traditional differ only in the VELA_EXTENDED build switch.

# Stand-ins for stages that have not landed yet (see later_stages.cpp).
add_library(compiler_later_stages STATIC ${CMAKE_CURRENT_LIST_DIR}/later_stages.cpp)
target_link_libraries(compiler_later_stages PUBLIC compiler_support devicedb platform)

foreach(build extended traditional)
  vela_program(zqv18-${build}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
            ${CMAKE_CURRENT_LIST_DIR}/options.cpp
    LIBS compiler_later_stages devicedb_compiler compiler_support PkgConfig::POPT)
  if(build STREQUAL extended)
    target_compile_definitions(zqv18-${build} PRIVATE VELA_EXTENDED=1)
  else()
    target_compile_definitions(zqv18-${build} PRIVATE VELA_EXTENDED=0)
  endif()
endforeach()

# The compiler proper, built twice from one source tree: zqv18-extended and
# zqv18-traditional differ only in the VELA_EXTENDED build switch.
# later_stages.cpp holds the stand-ins of the stages still to come.

# Each build has its own front end. The translation pass is linked by file, so
# that the front end it carries (the extended one, with its VELA_EXTENDED=1)
# does not reach the traditional build.
set(front_extended compiler_front)
set(front_traditional compiler_front_traditional)
# The extended build generates code through its grammar's matcher and
# reducer; the traditional build keeps the stand-ins of later_stages.cpp.
set(gen_extended compiler_gen18)
set(gen_traditional)
foreach(build extended traditional)
  vela_program(zqv18-${build}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
            ${CMAKE_CURRENT_LIST_DIR}/options.cpp ${CMAKE_CURRENT_LIST_DIR}/later_stages.cpp
    LIBS ${front_${build}} ${gen_${build}} compiler_codegen $<TARGET_FILE:compiler_translate> ${front_${build}}
         devicedb_compiler compiler_support platform PkgConfig::POPT)
  add_dependencies(zqv18-${build} compiler_translate)
  if(build STREQUAL extended)
    target_compile_definitions(zqv18-${build} PRIVATE VELA_EXTENDED=1)
  else()
    target_compile_definitions(zqv18-${build} PRIVATE VELA_EXTENDED=0)
  endif()
endforeach()

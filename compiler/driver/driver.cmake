# The compiler proper, built twice from one source tree: zqv18-extended and
# zqv18-traditional differ only in the VELA_EXTENDED build switch.

# The settings of a compile (the options' values, the files' names, the
# device), which every stage reads; the tests of one stage link them too.
foreach(build extended traditional)
  if(build STREQUAL "extended")
    set(name compiler_settings)
    set(extended 1)
  else()
    set(name compiler_settings_traditional)
    set(extended 0)
  endif()
  add_library(${name} STATIC ${CMAKE_CURRENT_LIST_DIR}/settings.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE VELA_EXTENDED=${extended})
endforeach()
set(settings_extended compiler_settings)
set(settings_traditional compiler_settings_traditional)

# Each build has its own front end, translation pass and code generator. The
# translation pass is linked by file, after the code generator that needs its
# symbol tables.
set(front_extended compiler_front)
set(front_traditional compiler_front_traditional)
# Each build generates code through its own grammar's matcher and reducer,
# then optimizes it and writes the object file through its own writer.
set(translate_extended compiler_translate)
set(translate_traditional compiler_translate_traditional)
set(gen_extended compiler_gen18 compiler_writer)
set(gen_traditional compiler_trad18 compiler_writer_traditional)
foreach(build extended traditional)
  vela_program(zqv18-${build}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
            ${CMAKE_CURRENT_LIST_DIR}/options.cpp
    LIBS ${front_${build}} ${gen_${build}} compiler_codegen $<TARGET_FILE:${translate_${build}}> ${front_${build}}
         ${settings_${build}} devicedb_compiler compiler_support platform PkgConfig::POPT)
  add_dependencies(zqv18-${build} ${translate_${build}})
  if(build STREQUAL "extended")
    target_compile_definitions(zqv18-${build} PRIVATE VELA_EXTENDED=1)
  else()
    target_compile_definitions(zqv18-${build} PRIVATE VELA_EXTENDED=0)
  endif()
endforeach()

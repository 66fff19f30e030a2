# Small helpers so every folder declares its programs and tests the same way.

# vela_program(<name> SOURCES ... LIBS ...): a program in bin/ under its own name.
function(vela_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
endfunction()

# Every test binary reuses one precompiled GoogleTest header: parsing it took
# most of the compile time of a small test file.
add_library(vela_gtest_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/gtest_pch.cpp)
target_link_libraries(vela_gtest_pch PRIVATE GTest::gtest)
target_precompile_headers(vela_gtest_pch PRIVATE <gtest/gtest.h> <string> <vector> <fstream> <sstream>)

set(VELA_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
# Sanitized test processes start slowly, so CTest runs GoogleTest cases in
# batches of up to this many cases of one suite; 0 gives one test per case.
set(VELA_TEST_BATCH 12 CACHE STRING "GoogleTest cases per CTest test (0: one test per case)")

# vela_gtest(<name> SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
# Tests run with the build's bin/ folder in VELA_BIN so end-to-end tests find the programs.
function(vela_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Test helpers are included from the top of the tree ("tests/common/...").
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${name} REUSE_FROM vela_gtest_pch)
  target_compile_definitions(${name} PRIVATE
    VELA_BIN="${VELA_BIN_DIR}"
    VELA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  if(VELA_TEST_BATCH GREATER 0)
    # The cases are registered after the build, a batch of one suite's cases
    # per CTest test (see gtest_batches.cmake).
    set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches.cmake)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}> -D CTEST_FILE=${ctest_file}
        -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D TEST_ENV=VELA_BIN=${VELA_BIN_DIR}
        -D BATCH_SIZE=${VELA_TEST_BATCH} -P ${VELA_CMAKE_DIR}/gtest_batches.cmake
      BYPRODUCTS ${ctest_file} VERBATIM)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(WRITE ${include_file}
      "if(EXISTS [==[${ctest_file}]==])\n"
      "  include([==[${ctest_file}]==])\n"
      "else()\n"
      "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "VELA_BIN=${VELA_BIN_DIR}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vela_fuzzer(<name> SOURCES ... LIBS ... [CORPUS dir] [RUNS n] [TIMEOUT seconds]): a
# libFuzzer target, run by CTest for a bounded number of inputs so that every test run
# exercises it; an input that runs longer than TIMEOUT (10 s) fails the run.
function(vela_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;RUNS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT VELA_FUZZ)
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 10)
  endif()
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  # Coverage guidance for the libraries a target fuzzes, and only those: the
  # instrumentation nearly doubles the compile time of everything it touches
  # and slows every test that runs the tools.
  foreach(lib ${F_LIBS})
    if(TARGET ${lib})
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
  set(args -runs=${F_RUNS} -max_len=4096 -timeout=${F_TIMEOUT} -seed=1)
  if(F_CORPUS)
    list(APPEND args ${F_CORPUS})
  endif()
  add_test(NAME fuzz.${name} COMMAND ${name} ${args})
endfunction()

include(GoogleTest)

# vela_sim_c_test(<name> SOURCE <file.c> [DEVICE <name>] EXPECT <symbol>[:<bytes>]=<value>...):
# a C fixture run end to end: compiled by zqv18-extended -O-, linked by lorrek
# against the device's generic script (TQ2210 unless DEVICE names another) with
# its processor library, converted by pernat, started by the simulator of the
# tests (tests/sim, the runner ostra-sim), and the named globals compared after
# main returns; a second test does the same compiled with -O+. One construct
# per fixture, so that a failure names it.
# Every C fixture also runs with each optimizer pass switched off in turn
# when this is on; otherwise only the fixtures marked PASSES do (the runs
# take a compile and a link each, too many for every CI run). UNOPTIMIZED
# leaves out the -O+ run, for long fixtures whose cases the optimizer does
# not touch.
option(VELA_SIM_C_PASSES "Run every simulated C fixture with each optimizer pass off in turn" OFF)

# vela_sim_c_expects(<out> <file.c>): the --expect arguments of a program's
# "// expect <symbol>[:<bytes>]=<value> ..." lines and of those of the .inc
# files it includes.
function(vela_sim_c_expects out source)
  set(files ${source})
  get_filename_component(dir ${source} DIRECTORY)
  file(STRINGS ${source} includes REGEX "^#include \"[a-z0-9_]+\\.inc\"")
  foreach(i ${includes})
    string(REGEX REPLACE "^#include \"([a-z0-9_]+\\.inc)\".*" "\\1" i "${i}")
    list(APPEND files ${dir}/${i})
  endforeach()
  set(args)
  foreach(f ${files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    file(STRINGS ${f} lines REGEX "^// expect ")
    foreach(line ${lines})
      string(REGEX REPLACE "^// expect " "" line "${line}")
      string(STRIP "${line}" line)
      string(REPLACE " " ";" line "${line}")
      foreach(e ${line})
        list(APPEND args --expect ${e})
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${args} PARENT_SCOPE)
endfunction()

# The switches the traditional build's pass runs turn off one at a time, and
# one abstraction pass instead of four.
set(VELA_PASS_SWITCHES -Ob- -On- -Ow- -Os- -Ot- -Ou- -Op- -Or- -Od- -Opa- -pa=1)

# vela_sim_c_trad_passes(<test> <classes> <ostra-sim arguments>...): a program
# of the traditional build at -O+ with each class of locals in <classes>
# (-sca, -scs, -sco), then with each of VELA_PASS_SWITCHES, taking the
# classes in turn; all in one ostra-sim run that shares what the variants
# allow (--share: a switch whose pass changed nothing at -O+ is not
# compiled again, the same object is not linked and run again). The tests
# carry the label trad_passes.
function(vela_sim_c_trad_passes test classes)
  set(variants)
  foreach(c ${classes})
    list(APPEND variants --variant "-O+ ${c}")
  endforeach()
  list(LENGTH classes count)
  set(i 0)
  foreach(switch ${VELA_PASS_SWITCHES})
    math(EXPR k "${i} % ${count}")
    list(GET classes ${k} c)
    list(APPEND variants --variant "-O+ ${c} ${switch}")
    math(EXPR i "${i} + 1")
  endforeach()
  add_test(NAME ${test} COMMAND ostra-sim --compiler zqv18-traditional ${ARGN} ${variants} --share
    --no-leak-check)
  set_tests_properties(${test} PROPERTIES LABELS trad_passes)
endfunction()

function(vela_sim_c_test name)
  cmake_parse_arguments(S "PASSES;UNOPTIMIZED" "SOURCE;DEVICE" "EXPECT" ${ARGN})
  if(NOT S_DEVICE)
    set(S_DEVICE TQ2210)
  endif()
  set(args --build ${CMAKE_CURRENT_SOURCE_DIR}/${S_SOURCE} --device ${S_DEVICE})
  foreach(e ${S_EXPECT})
    list(APPEND args --expect ${e})
  endforeach()
  add_test(NAME sim_c.${name} COMMAND ostra-sim ${args})
  # A program the traditional build also compiles gives the same values there.
  if(name IN_LIST VELA_SIM_C_TRADITIONAL)
    add_test(NAME sim_c.${name}.traditional COMMAND ostra-sim ${args} --compiler zqv18-traditional --no-leak-check)
    vela_sim_c_trad_passes(sim_c.${name}.traditional.passes -sca ${args})
  endif()
  # The optimizer must not change what a program computes.
  if(NOT S_UNOPTIMIZED)
    add_test(NAME sim_c.${name}.optimized COMMAND ostra-sim ${args} --optimize --no-leak-check)
  endif()
  # Nor does any one pass: each switched off alone, and one abstraction pass.
  if(S_PASSES OR VELA_SIM_C_PASSES)
    foreach(v "no_copies;-Op-" "no_stores;-Or-" "no_dead_code;-Od-" "no_abstraction;-Opa-" "one_abstraction;-pa=1")
      list(GET v 0 tag)
      list(GET v 1 option)
      add_test(NAME sim_c.${name}.${tag} COMMAND ostra-sim ${args} --variant "-O+ ${option}" --no-leak-check)
    endforeach()
  endif()
endfunction()

# vela_sim_c_trad_test(<name> SOURCE <file.c> [NO_OVERLAY] [SHELL] [VARIANTS <options>...]):
# a C fixture of the traditional build run end to end, checked by its "// expect
# <symbol>[:<bytes>]=<value> ..." lines: compiled by zqv18-traditional -O- with
# auto, static (-scs) and overlay (-sco) locals in turn, each linked against the
# generic script and the math library's definitions object and run. NO_OVERLAY
# leaves out -sco (the linker refuses calls through pointers beside overlaid
# records); SHELL adds a run compiled through the shell zqv18. VARIANTS names
# the option sets instead (a program without locals: "-O-" "-O+"). A second
# test, sim_c.trad_<name>.passes, runs the same classes of locals at -O+ and
# with each pass off (vela_sim_c_trad_passes).
function(vela_sim_c_trad_test name)
  cmake_parse_arguments(S "NO_OVERLAY;SHELL" "SOURCE" "VARIANTS" ${ARGN})
  file(STRINGS ${S_SOURCE} lines REGEX "^// expect ")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${S_SOURCE})
  set(args --build ${CMAKE_CURRENT_SOURCE_DIR}/${S_SOURCE})
  foreach(line ${lines})
    string(REGEX REPLACE "^// expect " "" line "${line}")
    string(REPLACE " " ";" line "${line}")
    foreach(e ${line})
      list(APPEND args --expect ${e})
    endforeach()
  endforeach()
  set(variants --variant -O- --variant "-O- -scs")
  if(NOT S_NO_OVERLAY)
    list(APPEND variants --variant "-O- -sco")
  endif()
  if(S_VARIANTS)
    set(variants)
    foreach(v ${S_VARIANTS})
      list(APPEND variants --variant ${v})
    endforeach()
  endif()
  add_test(NAME sim_c.trad_${name} COMMAND ostra-sim --compiler zqv18-traditional ${args} ${variants})
  # The same classes of locals optimized, and each pass off in turn.
  set(classes)
  foreach(v ${variants})
    if(v STREQUAL "--variant")
      continue()
    endif()
    string(REGEX REPLACE "(^| )-O[-+]( |$)" " " c " ${v} ")
    string(STRIP "${c}" c)
    if(c STREQUAL "")
      set(c -sca)
    endif()
    list(APPEND classes ${c})
  endforeach()
  list(REMOVE_DUPLICATES classes)
  vela_sim_c_trad_passes(sim_c.trad_${name}.passes "${classes}" ${args})
  if(S_SHELL)
    add_test(NAME sim_c.trad_${name}.shell COMMAND ostra-sim --compiler zqv18 ${args} --no-leak-check)
  endif()
endfunction()

# Run after a test binary is built: lists its GoogleTest cases and writes a
# CTest file that registers them in batches, a few cases of one suite per
# process. A sanitized test process costs a fixed start-up (shadow memory,
# static tables, the leak check at exit) larger than most cases, so one
# process per case spent most of the test time starting processes.
#
# Inputs: TEST_EXECUTABLE, CTEST_FILE, WORKING_DIR, TEST_ENV, BATCH_SIZE.

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}${errors}")
endif()

get_filename_component(binary "${TEST_EXECUTABLE}" NAME)
# Suites of one name live in several binaries: the binary names the test too.
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suites "")
foreach(line IN LISTS lines)
  # Drop the "# GetParam() = ..." remarks; names themselves hold no blank.
  string(REGEX REPLACE "[ ]+#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(APPEND suites "${suite}")
    set(cases_${key} "")
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
    set(case "${CMAKE_MATCH_1}")
    # Disabled cases stay out, as GoogleTest itself leaves them out.
    if(NOT case MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND cases_${key} "${suite}.${case}")
    endif()
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" key)
  list(LENGTH cases_${key} count)
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR batches "(${count} + ${BATCH_SIZE} - 1) / ${BATCH_SIZE}")
  # Spread the cases evenly over the batches the size calls for.
  math(EXPR per "(${count} + ${batches} - 1) / ${batches}")
  set(index 0)
  set(batch 1)
  while(index LESS count)
    set(filter "")
    set(n 0)
    while(n LESS per AND index LESS count)
      list(GET cases_${key} ${index} name)
      if(filter STREQUAL "")
        set(filter "${name}")
      else()
        string(APPEND filter ":${name}")
      endif()
      math(EXPR index "${index} + 1")
      math(EXPR n "${n} + 1")
    endwhile()
    if(batches EQUAL 1)
      set(test "${binary}/${suite}")
    else()
      set(test "${binary}/${suite}#${batch}")
    endif()
    string(APPEND script
      "add_test([==[${test}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
      " ENVIRONMENT [==[${TEST_ENV}]==])\n")
    math(EXPR batch "${batch} + 1")
  endwhile()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")

# Compiles SOURCE with -s and then with -s -sa into WORK and fails unless the
# two listings are the same: stack-analysis records change no instruction.
file(MAKE_DIRECTORY ${WORK})
foreach(variant plain sa)
  set(extra)
  if(variant STREQUAL "sa")
    set(extra -sa)
  endif()
  execute_process(COMMAND ${COMPILER} -p TQ2210 -O- -s ${extra} -fo=${variant}.o ${SOURCE}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE listing_${variant})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${COMPILER} ${extra} ${SOURCE} failed: ${rc}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(NOT listing_plain STREQUAL listing_sa)
  message(FATAL_ERROR "the listings with and without -sa differ")
endif()

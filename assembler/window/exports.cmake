# From the symbols that the window module leaves undefined, those of the
# assembler's own code, which the program must define and export:
#   - a dynamic list, so that the program exports them and nothing else;
#   - a linker script of EXTERN lines, so that the program takes them from its
#     libraries even where it calls none of them itself.
#   cmake -D NM=<nm> -D MODULE=<module> -D LIST=<dynamic list> -D SCRIPT=<linker script> -P exports.cmake
execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${MODULE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the undefined symbols of ${MODULE}")
endif()
set(list "{\n")
set(script "")
string(REPLACE "\n" ";" lines "${symbols}")
foreach(line IN LISTS lines)
  # Mangled names in the namespaces tamselo and platform: functions, const
  # members, objects, vtables and type information.
  if(line MATCHES "^(_Z[A-Z]*(7tamselo|8platform)[^ @]*) ")
    string(APPEND list "  ${CMAKE_MATCH_1};\n")
    string(APPEND script "EXTERN(${CMAKE_MATCH_1})\n")
  endif()
endforeach()
string(APPEND list "};\n")
file(WRITE ${LIST} "${list}")
file(WRITE ${SCRIPT} "${script}")

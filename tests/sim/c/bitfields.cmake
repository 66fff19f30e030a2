# Bit-fields compiled from C and run: c/bitfields/<name>.c, expectations as
# in c/arith8 (in the shared body <family>.inc where it includes one). Run
# at -O- only: the rules under test choose the code, and the optimizer's
# own fixtures cover its passes.
set(VELA_SIM_BITFIELDS near_u1 near_u2 near_s1 near_s2 banked stack pointer ops rom values returned)
foreach(name ${VELA_SIM_BITFIELDS})
  file(STRINGS c/bitfields/${name}.c expects REGEX "^// expect ")
  file(STRINGS c/bitfields/${name}.c included REGEX "^#include \"[a-z0-9]+\\.inc\"")
  if(included)
    string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" body "${included}")
    file(STRINGS c/bitfields/${body} shared REGEX "^// expect ")
    list(APPEND expects ${shared})
  endif()
  list(TRANSFORM expects REPLACE "^// expect " "")
  set(args --build ${CMAKE_CURRENT_SOURCE_DIR}/c/bitfields/${name}.c --device TQ2210)
  foreach(e ${expects})
    list(APPEND args --expect ${e})
  endforeach()
  add_test(NAME sim_c.bitfields_${name} COMMAND ostra-sim ${args})
endforeach()

# Assignments to fields of structures that are no named variable at a fixed
# address (on the stack, behind pointers, at computed indices): in both
# builds, optimized too, and in the traditional build with every class of
# locals.
file(STRINGS c/bitfields/in_place.c expects REGEX "^// expect ")
list(TRANSFORM expects REPLACE "^// expect " "")
string(REPLACE " " ";" expects "${expects}")
vela_sim_c_test(bitfields_in_place SOURCE c/bitfields/in_place.c EXPECT ${expects})
vela_sim_c_trad_test(bitfields_in_place SOURCE c/bitfields/in_place.c)

# ++ and -- of one-bit fields in every place, with their values used at
# every width, in arithmetic and as conditions: the same builds, switches
# and classes of locals.
file(STRINGS c/bitfields/incdec_one.c expects REGEX "^// expect ")
list(TRANSFORM expects REPLACE "^// expect " "")
string(REPLACE " " ";" expects "${expects}")
vela_sim_c_test(bitfields_incdec_one SOURCE c/bitfields/incdec_one.c EXPECT ${expects})
vela_sim_c_trad_test(bitfields_incdec_one SOURCE c/bitfields/incdec_one.c)

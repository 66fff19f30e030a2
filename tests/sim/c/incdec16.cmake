# The int ++/--, compound assignments and in-line products and quotients
# compiled from C and run: c/incdec16/<name>.c, expectations as in c/arith8
# (in the shared body <family>.inc where it includes one).
set(VELA_SIM_INCDEC16 near_incdec banked_incdec stack_incdec pointer_incdec
  near_assign banked_assign stack_assign pointer_assign muldiv places)
foreach(name ${VELA_SIM_INCDEC16})
  file(STRINGS c/incdec16/${name}.c expects REGEX "^// expect ")
  file(STRINGS c/incdec16/${name}.c included REGEX "^#include \"[a-z0-9]+\\.inc\"")
  if(included)
    string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" body "${included}")
    file(STRINGS c/incdec16/${body} shared REGEX "^// expect ")
    list(APPEND expects ${shared})
  endif()
  list(TRANSFORM expects REPLACE "^// expect " "")
  vela_sim_c_test(incdec16_${name} SOURCE c/incdec16/${name}.c EXPECT ${expects})
endforeach()

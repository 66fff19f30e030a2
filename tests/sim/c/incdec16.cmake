# The int ++/--, compound assignments and in-line products and quotients
# compiled from C and run: c/incdec16/<name>.c, expectations as in c/arith8
# (in the shared body <family>.inc where it includes one).
set(VELA_SIM_INCDEC16 near_incdec banked_incdec stack_incdec pointer_incdec
  near_assign banked_assign stack_assign pointer_assign muldiv places)
vela_sim_c_family(incdec16 ${VELA_SIM_INCDEC16})

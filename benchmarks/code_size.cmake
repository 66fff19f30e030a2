# The optimizer's effect on code size: every C program of tests/sim/c compiled
# by both builds at -O- and at -O+, their code bytes summed.
vela_benchmark(code_size_bench ${CMAKE_CURRENT_LIST_DIR}/code_size_bench.cpp LIBS objfile
  DEFINES VELA_SIM_C="${CMAKE_SOURCE_DIR}/tests/sim/c" DEPENDS zqv18-extended zqv18-traditional prevat)

# A generated traditional program of many small functions with overlay
# locals: compiled, linked (activation records overlaid) and run in the
# simulator of the tests.
vela_benchmark(trad_sim_bench ${CMAKE_CURRENT_LIST_DIR}/trad_sim_bench.cpp LIBS ostra_sim
  DEFINES VELA_LIB="${VELA_LIB_DIR}" VELA_SIM_STUBS="${CMAKE_BINARY_DIR}/tests/sim/stubs"
  DEPENDS sim_toolchain zqv18-traditional prevat)

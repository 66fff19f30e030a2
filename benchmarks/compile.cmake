# Whole compiles of both builds on generated firmware-like sources beside
# the host's gcc: one large section, a file of many sections, one large
# function.
vela_benchmark(compile_bench ${CMAKE_CURRENT_LIST_DIR}/compile_bench.cpp
  DEPENDS zqv18-extended zqv18-traditional prevat)

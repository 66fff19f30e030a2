# Code generation of both builds on generated sources of 2,500 to 20,000
# lines.
vela_benchmark(codegen_bench ${CMAKE_CURRENT_LIST_DIR}/codegen.cpp LIBS benchmark::benchmark
  DEPENDS zqv18-extended zqv18-traditional prevat)

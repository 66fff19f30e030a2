# prevat beside the host's gcc -E on a generated 200,000-line source.
vela_benchmark(prevat_bench ${CMAKE_CURRENT_LIST_DIR}/prevat_bench.cpp LIBS benchmark::benchmark
  DEPENDS prevat)

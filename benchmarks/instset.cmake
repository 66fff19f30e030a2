# Decode and disassembly throughput of the instruction sets.
vela_benchmark(instset_bench ${CMAKE_CURRENT_LIST_DIR}/instset.cpp
  LIBS devicedb benchmark::benchmark benchmark::benchmark_main)

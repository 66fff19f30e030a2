# Decode and disassembly throughput of the instruction sets.
add_executable(instset_bench ${CMAKE_CURRENT_LIST_DIR}/instset.cpp)
target_link_libraries(instset_bench PRIVATE devicedb benchmark::benchmark benchmark::benchmark_main)

# tamselo on generated sources beside GNU as, and for two families absolute and with /o.
add_executable(tamselo_bench ${CMAKE_CURRENT_LIST_DIR}/tamselo_bench.cpp)
set_target_properties(tamselo_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(tamselo_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(tamselo_bench tamselo Zandor)

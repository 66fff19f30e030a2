# prevat beside the host's gcc -E on a generated 200,000-line source.
add_executable(prevat_bench ${CMAKE_CURRENT_LIST_DIR}/prevat_bench.cpp)
set_target_properties(prevat_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_link_libraries(prevat_bench PRIVATE benchmark::benchmark)
target_compile_definitions(prevat_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(prevat_bench prevat)

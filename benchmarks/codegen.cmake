# Code generation of both builds on generated sources of 2,500 to 20,000
# lines.
add_executable(codegen_bench ${CMAKE_CURRENT_LIST_DIR}/codegen.cpp)
set_target_properties(codegen_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_link_libraries(codegen_bench PRIVATE benchmark::benchmark)
target_compile_definitions(codegen_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(codegen_bench zqv18-extended zqv18-traditional prevat)

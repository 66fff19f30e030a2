# The optimizer's effect on code size: every C program of tests/sim/c compiled
# by both builds at -O- and at -O+, their code bytes summed.
add_executable(code_size_bench ${CMAKE_CURRENT_LIST_DIR}/code_size_bench.cpp)
target_link_libraries(code_size_bench PRIVATE objfile)
target_include_directories(code_size_bench PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(code_size_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(code_size_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}"
  VELA_SIM_C="${CMAKE_SOURCE_DIR}/tests/sim/c")
add_dependencies(code_size_bench zqv18-extended zqv18-traditional prevat)

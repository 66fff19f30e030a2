# Whole compiles of both builds on generated firmware-like sources beside
# the host's gcc: one large section, a file of many sections, one large
# function.
add_executable(compile_bench ${CMAKE_CURRENT_LIST_DIR}/compile_bench.cpp)
set_target_properties(compile_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(compile_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(compile_bench zqv18-extended zqv18-traditional prevat)

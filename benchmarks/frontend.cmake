# Whole compiles of zqv18-extended on sources that stress the front end,
# beside the host's gcc -O0 -c.
add_executable(frontend_bench ${CMAKE_CURRENT_LIST_DIR}/frontend_compile.cpp)
set_target_properties(frontend_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(frontend_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(frontend_bench zqv18-extended prevat)

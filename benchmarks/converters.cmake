# The real dravo and pernat on linked programs of growing size, beside
# objdump -d -l and objcopy -O ihex on gcc's object of the same C.
add_executable(converters_bench ${CMAKE_CURRENT_LIST_DIR}/converters_bench.cpp)
set_target_properties(converters_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(converters_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(converters_bench dravo pernat _lorrek lorrek zqv18 zqv18-extended zqv18-traditional prevat)

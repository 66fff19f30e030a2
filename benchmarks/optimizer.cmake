# The optimizer's loop on generated functions of 500 to 4,000 statements,
# and branch resolution on the same code, in process.
add_executable(optimizer_bench ${CMAKE_CURRENT_LIST_DIR}/optimizer.cpp
  ${CMAKE_SOURCE_DIR}/tests/codegen/standins.cpp ${CMAKE_SOURCE_DIR}/tests/common/compile_settings.cpp)
set_target_properties(optimizer_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_include_directories(optimizer_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(optimizer_bench PRIVATE compiler_writer compiler_codegen_extended compiler_translate compiler_support benchmark::benchmark)

# Branch resolution and the object writer on generated functions of 4,000 to
# 64,000 words, in process.
add_executable(writer_bench ${CMAKE_CURRENT_LIST_DIR}/writer.cpp
  ${CMAKE_SOURCE_DIR}/tests/codegen/standins.cpp ${CMAKE_SOURCE_DIR}/tests/common/compile_settings.cpp)
set_target_properties(writer_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_include_directories(writer_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(writer_bench PRIVATE compiler_writer compiler_codegen_extended compiler_translate compiler_support benchmark::benchmark)

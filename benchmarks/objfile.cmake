# Reading, verifying and writing a large object file.
add_executable(objfile_bench ${CMAKE_CURRENT_LIST_DIR}/objfile.cpp)
target_link_libraries(objfile_bench PRIVATE objfile benchmark::benchmark)
set_target_properties(objfile_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)

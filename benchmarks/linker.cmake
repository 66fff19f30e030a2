# The linker's allocation phases over thousands of objects.
add_executable(linker_alloc_bench ${CMAKE_CURRENT_LIST_DIR}/linker_alloc.cpp)
target_link_libraries(linker_alloc_bench PRIVATE linker_front linker_fixture benchmark::benchmark)
set_target_properties(linker_alloc_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)

# The real _lorrek on many objects and on many sections and regions, beside
# GNU ld on host objects of the same shape.
add_executable(linker_bench ${CMAKE_CURRENT_LIST_DIR}/linker_link.cpp)
target_link_libraries(linker_bench PRIVATE linker_fixture)
target_include_directories(linker_bench PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(linker_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(linker_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(linker_bench _lorrek)

# The real _lorrek on objects that tamselo assembled from their own sources,
# beside ld.lld on objects of the same shape from GNU as.
add_executable(linker_assembled_bench ${CMAKE_CURRENT_LIST_DIR}/linker_assembled.cpp)
set_target_properties(linker_assembled_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(linker_assembled_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(linker_assembled_bench _lorrek tamselo)

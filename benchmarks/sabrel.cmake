# The real sabrel creating, listing, editing and unpacking libraries of many
# members, beside GNU ar on as many objects from GNU as.
add_executable(sabrel_bench ${CMAKE_CURRENT_LIST_DIR}/sabrel_bench.cpp)
target_link_libraries(sabrel_bench PRIVATE linker_fixture)
target_include_directories(sabrel_bench PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(sabrel_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(sabrel_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}")
add_dependencies(sabrel_bench sabrel)

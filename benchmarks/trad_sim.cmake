# A generated traditional program of many small functions with overlay
# locals: compiled, linked (activation records overlaid) and run in the
# simulator of the tests.
add_executable(trad_sim_bench ${CMAKE_CURRENT_LIST_DIR}/trad_sim_bench.cpp)
target_link_libraries(trad_sim_bench PRIVATE ostra_sim)
target_include_directories(trad_sim_bench PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(trad_sim_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
target_compile_definitions(trad_sim_bench PRIVATE VELA_BIN="${VELA_BIN_DIR}" VELA_LIB="${VELA_LIB_DIR}"
  VELA_SIM_STUBS="${CMAKE_BINARY_DIR}/tests/sim/stubs")
add_dependencies(trad_sim_bench sim_toolchain zqv18-traditional prevat)

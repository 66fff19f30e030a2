# prevat beside the host's gcc -E on generated sources of growing size.
vela_benchmark(prevat_bench ${CMAKE_CURRENT_LIST_DIR}/prevat_bench.cpp DEPENDS prevat)

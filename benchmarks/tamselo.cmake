# tamselo on generated sources beside GNU as, and for two families absolute and with /o.
vela_benchmark(tamselo_bench ${CMAKE_CURRENT_LIST_DIR}/tamselo_bench.cpp DEPENDS tamselo Zandor)

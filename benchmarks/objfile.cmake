# Reading, verifying and writing a large object file.
vela_benchmark(objfile_bench ${CMAKE_CURRENT_LIST_DIR}/objfile.cpp LIBS objfile benchmark::benchmark)

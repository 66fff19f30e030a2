# The real sabrel creating, listing, editing and unpacking libraries of many
# members, beside GNU ar on as many objects from GNU as.
vela_benchmark(sabrel_bench ${CMAKE_CURRENT_LIST_DIR}/sabrel_bench.cpp LIBS linker_fixture
  DEPENDS sabrel)

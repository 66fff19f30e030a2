# The real sabrel and _lorrek on libraries past 64 MB, beside GNU ar and
# ld.lld on as many objects from GNU as.
vela_benchmark(library_bench ${CMAKE_CURRENT_LIST_DIR}/library_bench.cpp LIBS linker_fixture
  DEPENDS sabrel _lorrek)

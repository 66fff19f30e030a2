# The real _lorrek on many objects and on many sections and regions, beside
# GNU ld on host objects of the same shape.
vela_benchmark(linker_bench ${CMAKE_CURRENT_LIST_DIR}/linker_link.cpp LIBS linker_fixture
  DEPENDS _lorrek)

# The real _lorrek on objects that tamselo assembled from their own sources,
# beside ld.lld on one thread on objects of the same shape from GNU as, in CPU
# seconds.
vela_benchmark(linker_assembled_bench ${CMAKE_CURRENT_LIST_DIR}/linker_assembled.cpp
  DEPENDS _lorrek tamselo)

// Where a phase's nodes lie in memory must not decide what a link reports.
// While a FallingHeap is running, this test binary serves allocations of its
// size from the top of a buffer downwards, so that nodes made one after
// another lie at falling addresses, as a reused heap may hand them out; all
// other allocations go to malloc. Blocks of the buffer are never reused.
#pragma once

#include <cstddef>

class FallingHeap {
public:
  explicit FallingHeap(std::size_t size);
  ~FallingHeap() { stop(); }
  FallingHeap(const FallingHeap &) = delete;
  FallingHeap &operator=(const FallingHeap &) = delete;
  void stop();
};

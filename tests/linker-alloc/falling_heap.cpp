// The test binary's operator new and delete (see falling_heap.h).
#include "falling_heap.h"

#include <cstdlib>
#include <new>

namespace {
alignas(std::max_align_t) unsigned char gBuffer[1 << 16];
std::size_t gTop = sizeof gBuffer;
std::size_t gSize = 0; // 0: not running

bool inBuffer(const void *p) {
  auto *b = static_cast<const unsigned char *>(p);
  return b >= gBuffer && b < gBuffer + sizeof gBuffer;
}
} // namespace

FallingHeap::FallingHeap(std::size_t size) { gSize = size; }
void FallingHeap::stop() { gSize = 0; }

void *operator new(std::size_t n) {
  constexpr std::size_t align = alignof(std::max_align_t);
  const std::size_t step = (n + align - 1) / align * align;
  if (n != 0 && n == gSize && gTop >= step) {
    gTop -= step;
    return gBuffer + gTop;
  }
  if (void *p = std::malloc(n ? n : 1))
    return p;
  throw std::bad_alloc();
}

void operator delete(void *p) noexcept {
  if (!inBuffer(p))
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept { ::operator delete(p); }

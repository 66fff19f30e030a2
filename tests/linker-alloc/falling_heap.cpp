// The test binary's operator new and delete (see falling_heap.h). Every form
// without an alignment is replaced, so that no block a replaced form hands
// out reaches a form that is not (a sanitizer's), and the other way round.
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

void *allocate(std::size_t n) noexcept {
  constexpr std::size_t align = alignof(std::max_align_t);
  const std::size_t step = (n + align - 1) / align * align;
  if (n != 0 && n == gSize && gTop >= step) {
    gTop -= step;
    return gBuffer + gTop;
  }
  return std::malloc(n ? n : 1);
}

void release(void *p) noexcept {
  if (!inBuffer(p))
    std::free(p);
}
} // namespace

FallingHeap::FallingHeap(std::size_t size) { gSize = size; }
void FallingHeap::stop() { gSize = 0; }

void *operator new(std::size_t n) {
  if (void *p = allocate(n))
    return p;
  throw std::bad_alloc();
}
void *operator new[](std::size_t n) { return ::operator new(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return allocate(n); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return allocate(n); }
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, std::size_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t) noexcept { release(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { release(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { release(p); }

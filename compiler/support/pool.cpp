// Record pools of the front end.
#include "compiler/support/pool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>
#include <sys/mman.h>

#include "compiler/support/errors.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELA_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELA_POOL_ASAN 1
#endif
#ifdef VELA_POOL_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
// The leak checker looks for pointers in the heap, not in mapped blocks:
// a record that holds the only pointer to a heap allocation is a root.
#define POOL_ROOT(p, n) __lsan_register_root_region(p, n)
#define POOL_UNROOT(p, n) __lsan_unregister_root_region(p, n)
// A record on the free list is poisoned, so the sanitizer still catches a
// use after free.
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#define POOL_ROOT(p, n) ((void)(p), (void)(n))
#define POOL_UNROOT(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

std::vector<RecordPool *> &allPools() {
  static std::vector<RecordPool *> &pools = *new std::vector<RecordPool *>;
  return pools;
}

std::vector<RecordHeap *> &allHeaps() {
  static std::vector<RecordHeap *> &heaps = *new std::vector<RecordHeap *>;
  return heaps;
}

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Blocks are mapped from the system, several at a time, and each is given
// back on its own. From the heap, an aligned block leaves a free piece of
// up to its own size before it, which the heap's small records fill only
// in part, and the blocks split the heap that the optimizer's small
// records use: a section of 1,000 functions took 5% more resident memory,
// and a long file a tenth more time.
constexpr std::size_t kBlocksPerMap = 16;

struct MappedBlocks {
  std::size_t bytes = 0;
  std::vector<void *> ready; // mapped, not yet used
};

std::vector<MappedBlocks> &mappedBlocks() {
  static std::vector<MappedBlocks> &all = *new std::vector<MappedBlocks>;
  return all;
}

// A block of `bytes` (a power of two) aligned to its size; null when the
// system has no memory.
void *mapBlock(std::size_t bytes) {
  MappedBlocks *of = nullptr;
  for (MappedBlocks &m : mappedBlocks())
    if (m.bytes == bytes)
      of = &m;
  if (of == nullptr) {
    mappedBlocks().push_back({bytes, {}});
    of = &mappedBlocks().back();
  }
  if (of->ready.empty()) {
    const std::size_t span = bytes * (kBlocksPerMap + 1);
    void *p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
      return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (at + bytes - 1) & ~(bytes - 1);
    const std::uintptr_t end = first + bytes * kBlocksPerMap;
    if (first > at)
      munmap(p, first - at);
    if (at + span > end)
      munmap(reinterpret_cast<void *>(end), at + span - end);
    for (std::size_t i = kBlocksPerMap; i-- > 0;)
      of->ready.push_back(reinterpret_cast<void *>(first + i * bytes));
  }
  void *block = of->ready.back();
  of->ready.pop_back();
  POOL_ROOT(block, bytes);
  return block;
}

void unmapBlock(void *block, std::size_t bytes) {
  POOL_UNROOT(block, bytes);
  munmap(block, bytes);
}

} // namespace

// A block starts with this header; its records follow. Blocks are aligned to
// their size, so a record finds its block by masking its address.
struct RecordPool::Block {
  Block *prev, *next;     // in the pool's open list while linked
  bool linked;
  void *free;             // records given back, linked through their first word
  std::size_t carved;     // records cut from the block so far
  std::size_t live;       // records in use
  std::size_t index;      // in blocks_
};

RecordPool::RecordPool(std::size_t size, std::size_t alignment)
    : size_(roundUp(size < sizeof(void *) ? sizeof(void *) : size, alignment)),
      offset_(roundUp(sizeof(Block), alignment)), blockBytes_(kBlockBytes) {
  while (blockBytes_ < offset_ + size_)
    blockBytes_ *= 2;
  perBlock_ = (blockBytes_ - offset_) / size_;
}

RecordPool::Block *RecordPool::newBlock() {
  void *memory = mapBlock(blockBytes_);
  if (memory == nullptr)
    post_error(101);
  Block *block = new (memory) Block{};
  block->index = blocks_.size();
  blocks_.push_back(block);
  return block;
}

void RecordPool::freeBlock(Block *block) {
  Block *last = blocks_.back();
  last->index = block->index;
  blocks_[block->index] = last;
  blocks_.pop_back();
  POOL_UNPOISON(block, blockBytes_);
  unmapBlock(block, blockBytes_);
}

void *RecordPool::get() {
  Block *b = open_;
  if (b == nullptr) {
    if (spare_ != nullptr) {
      b = spare_;
      spare_ = b->next;
      --spares_;
    } else {
      b = newBlock();
    }
    b->prev = nullptr;
    b->next = nullptr;
    b->linked = true;
    open_ = b;
  }
  void *record;
  if (b->free != nullptr) {
    record = b->free;
    POOL_UNPOISON(record, size_);
    std::memcpy(&b->free, record, sizeof b->free);
  } else {
    record = reinterpret_cast<char *>(b) + offset_ + b->carved * size_;
    POOL_UNPOISON(record, size_);
    ++b->carved;
  }
  std::memset(record, 0, size_);
  ++b->live;
  if (b->free == nullptr && b->carved == perBlock_) {
    // Full: off the open list until a record comes back.
    open_ = b->next;
    if (open_ != nullptr)
      open_->prev = nullptr;
    b->linked = false;
  }
  return record;
}

bool RecordPool::owns(const void *record) const {
  const auto *b = reinterpret_cast<const Block *>(reinterpret_cast<std::uintptr_t>(record) & ~(blockBytes_ - 1));
  return b->index < blocks_.size() && blocks_[b->index] == b;
}

void RecordPool::put(void *record) {
  if (record == nullptr)
    return;
  auto *b = reinterpret_cast<Block *>(reinterpret_cast<std::uintptr_t>(record) & ~(blockBytes_ - 1));
  std::memcpy(record, &b->free, sizeof b->free);
  b->free = record;
  POOL_POISON(record, size_);
  --b->live;
  if (!b->linked) {
    // The block gives the next record, while its lines are still warm.
    b->prev = nullptr;
    b->next = open_;
    if (open_ != nullptr)
      open_->prev = b;
    open_ = b;
    b->linked = true;
  }
  if (b->live != 0)
    return;
  if (b->prev != nullptr)
    b->prev->next = b->next;
  else
    open_ = b->next;
  if (b->next != nullptr)
    b->next->prev = b->prev;
  b->linked = false;
  if (spares_ < keep_) {
    b->free = nullptr;
    b->carved = 0;
    b->next = spare_;
    spare_ = b;
    ++spares_;
  } else {
    freeBlock(b);
  }
}

void RecordPool::release() {
  for (Block *block : blocks_) {
    POOL_UNPOISON(block, blockBytes_);
    unmapBlock(block, blockBytes_);
  }
  blocks_.clear();
  open_ = spare_ = nullptr;
  spares_ = 0;
}

void *RecordHeap::get() {
  auto *link = static_cast<Link *>(std::calloc(1, sizeof(Link) + size_));
  if (link == nullptr)
    post_error(101);
  link->next = live_;
  if (live_ != nullptr)
    live_->prev = link;
  live_ = link;
  return link + 1;
}

void RecordHeap::put(void *record) {
  if (record == nullptr)
    return;
  Link *link = static_cast<Link *>(record) - 1;
  if (link->prev != nullptr)
    link->prev->next = link->next;
  else
    live_ = link->next;
  if (link->next != nullptr)
    link->next->prev = link->prev;
  std::free(link);
}

void RecordHeap::release() {
  while (live_ != nullptr) {
    Link *next = live_->next;
    std::free(live_);
    live_ = next;
  }
}

RecordPool &sharedPool(std::size_t size, std::size_t alignment) {
  RecordPool *pool = new RecordPool(size, alignment);
  allPools().push_back(pool);
  return *pool;
}

RecordHeap &sharedHeap(std::size_t size) {
  RecordHeap *heap = new RecordHeap(size);
  allHeaps().push_back(heap);
  return *heap;
}

void returnFreedPages() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void releaseRecordPools() {
  for (RecordPool *pool : allPools())
    pool->release();
  for (RecordHeap *heap : allHeaps())
    heap->release();
}

// Record pools of the front end.
#include "compiler/support/pool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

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
// A record on the free list is poisoned, so the sanitizer still catches a
// use after free.
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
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
  void *memory = std::aligned_alloc(blockBytes_, blockBytes_);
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
  std::free(block);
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
    std::free(block);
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

// Record pools of the front end.
#include "compiler/support/pool.h"

#include <cstdlib>
#include <cstring>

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

} // namespace

RecordPool::RecordPool(std::size_t size, std::size_t alignment)
    : size_((size + alignment - 1) / alignment * alignment),
      blockBytes_(size_ > kBlockBytes ? size_ : kBlockBytes / size_ * size_) {}

void *RecordPool::get() {
  if (free_ != nullptr) {
    void *record = free_;
    POOL_UNPOISON(record, size_);
    std::memcpy(&free_, record, sizeof free_);
    std::memset(record, 0, size_);
    return record;
  }
  if (next_ == end_) {
    char *block = static_cast<char *>(std::calloc(1, blockBytes_));
    if (block == nullptr)
      post_error(101);
    blocks_.push_back(block);
    next_ = block;
    end_ = block + blockBytes_;
  }
  void *record = next_;
  next_ += size_;
  return record;
}

void RecordPool::put(void *record) {
  if (record == nullptr)
    return;
  std::memcpy(record, &free_, sizeof free_);
  free_ = record;
  POOL_POISON(record, size_);
}

void RecordPool::release() {
  for (char *block : blocks_) {
    POOL_UNPOISON(block, blockBytes_);
    std::free(block);
  }
  blocks_.clear();
  next_ = end_ = nullptr;
  free_ = nullptr;
}

RecordPool &sharedPool(std::size_t size, std::size_t alignment) {
  RecordPool *pool = new RecordPool(size, alignment);
  allPools().push_back(pool);
  return *pool;
}

void releaseRecordPools() {
  for (RecordPool *pool : allPools())
    pool->release();
}

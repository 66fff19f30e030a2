// Storage for the records that the front end makes by the thousand and
// shares freely between trees, symbols and lists: types, low-level nodes,
// statements, syntax-tree nodes. A record is cut from a large zeroed block,
// a freed one goes back on its pool's free list for the next, and whatever
// is still in use when the compile ends goes with the blocks. So a compile
// that an error or the error limit cut short loses nothing, and a record
// costs no allocation of its own.
#pragma once

#include <cstddef>
#include <vector>

class RecordPool {
public:
  RecordPool(std::size_t size, std::size_t alignment);
  RecordPool(const RecordPool &) = delete;
  RecordPool &operator=(const RecordPool &) = delete;

  // A zeroed record; out of memory posts the fatal message 101.
  void *get();
  // Gives a record back; null is ignored.
  void put(void *record);
  // Every record of the pool, in use or not, and its blocks.
  void release();

private:
  std::size_t size_;       // of one record, rounded up to its alignment
  std::size_t blockBytes_; // a whole number of records
  std::vector<char *> blocks_;
  char *next_ = nullptr; // the unused rest of the newest block
  char *end_ = nullptr;
  void *free_ = nullptr; // records given back, linked through their first word
};

// A pool that releaseRecordPools releases, never destroyed itself, so it
// outlives every static object of the program.
RecordPool &sharedPool(std::size_t size, std::size_t alignment);

// The pool of one record type, made on first use.
template <class T> RecordPool &poolOf() {
  static_assert(sizeof(T) >= sizeof(void *), "a free record holds a link");
  static RecordPool &pool = sharedPool(sizeof(T), alignof(T));
  return pool;
}

// Releases every shared pool: the end of the compile, when no record is
// used again.
void releaseRecordPools();

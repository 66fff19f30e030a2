// Storage for the records that the front end makes by the thousand and
// shares freely between trees, symbols and lists: types, low-level nodes,
// statements, syntax-tree nodes. A record is cut from a large block, a freed
// one goes back on its block's free list for the next, and a block whose
// records are all given back returns to the system, so that trees freed once
// they are done (a function's low-level trees, the syntax tree) make room
// for what comes after them. Whatever is still in use when the compile ends
// goes with the blocks: a compile that an error or the error limit cut short
// loses nothing, and a record costs no allocation of its own.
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
  // How many emptied blocks the pool keeps for its next records rather
  // than give them back to the system (1 unless set). A pool whose records
  // are all made and freed again, section after section, keeps them all:
  // blocks given back would be mapped anew next time,
  // each time touching memory anew.
  void keepEmptied(std::size_t blocks) { keep_ = blocks; }
  // Whether the record is one of this pool's (of any pool with records of
  // the same size, it lies in a block of one of them).
  bool owns(const void *record) const;
  // The blocks the pool holds.
  std::size_t blockCount() const { return blocks_.size(); }

private:
  struct Block;
  Block *newBlock();
  void freeBlock(Block *block);

  std::size_t size_;       // of one record, rounded up to its alignment
  std::size_t offset_;     // of the first record in a block
  std::size_t blockBytes_; // a power of two, the blocks' alignment
  std::size_t perBlock_;   // records in one block
  std::vector<Block *> blocks_;
  Block *open_ = nullptr;  // blocks with a record to give, linked
  Block *spare_ = nullptr; // emptied blocks kept against churn, linked
  std::size_t spares_ = 0;
  std::size_t keep_ = 1;
};

// Records freed one by one while others made beside them stay in use until
// the end. Each record is a heap allocation of its own, so what is given
// back is free at once for anything, and the records in use are linked, so
// that the end of the compile still frees them.
class RecordHeap {
public:
  explicit RecordHeap(std::size_t size) : size_(size) {}
  RecordHeap(const RecordHeap &) = delete;
  RecordHeap &operator=(const RecordHeap &) = delete;

  // A zeroed record; out of memory posts the fatal message 101.
  void *get();
  // Gives a record back; null is ignored.
  void put(void *record);
  // Every record still in use.
  void release();

private:
  struct alignas(std::max_align_t) Link {
    Link *prev, *next;
  };
  std::size_t size_;
  Link *live_ = nullptr;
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

// The heap records of one type, made on first use and released with the
// pools.
RecordHeap &sharedHeap(std::size_t size);
template <class T> RecordHeap &heapOf() {
  static_assert(alignof(T) <= alignof(std::max_align_t));
  static RecordHeap &heap = sharedHeap(sizeof(T));
  return heap;
}

// Frees a tree whose nodes link `left` and `right`: `release` gets each node
// once its children are queued, the left one first. The queue is one stack
// for every walk of the node type (a release may walk another tree), so
// freeing a tree of one node costs no allocation.
template <class Node, class Release> void free_tree(Node *tree, Release release) {
  static std::vector<Node *> &stack = *new std::vector<Node *>;
  const std::size_t base = stack.size();
  if (tree)
    stack.push_back(tree);
  while (stack.size() > base) {
    Node *node = stack.back();
    stack.pop_back();
    if (node->right)
      stack.push_back(node->right);
    if (node->left)
      stack.push_back(node->left);
    release(node);
  }
}

// Gives the pages that freed records leave back to the system. The whole
// module's trees go once its code is made; what comes after them (packed
// code, the object's tables) fits their holes only in part, and the pages
// in between would stay with the process until its end.
void returnFreedPages();

// Releases every shared pool and heap: the end of the compile, when no
// record is used again.
void releaseRecordPools();

// Data flow over the basic blocks of one function: every definition and
// use of a register, variable byte, status bit or pointer-reached memory,
// the definitions that reach each instruction, and for each use the
// definitions it may read. Built and freed in each iteration of the
// optimizer's loop; dead-code removal reads it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "compiler/optimizer/blocks.h"

// A set of bit numbers that grows on demand; a missing word counts as 0.
struct bitset_t {
  std::vector<uint32_t> words;
};

bitset_t *alloc_bitset();
bitset_t *s_copy_bitset(const bitset_t *set);
void s_set_bit(bitset_t *set, int bit);
void s_clear_bit(bitset_t *set, int bit);
bool s_test_bit(const bitset_t *set, int bit);
void s_union_bitsets(bitset_t *left, const bitset_t *right);
// An empty or missing right side empties the left.
void s_intersect_bitsets(bitset_t *left, const bitset_t *right);
// left and not right, over the words both have.
void s_intersect_not_bitsets(bitset_t *left, const bitset_t *right);
// The complement within the first n bits.
void s_complement_bitset(bitset_t *set, int n);
bool s_equal_bitsets(const bitset_t *a, const bitset_t *b);
void free_bitset(bitset_t *set);

// What a reference touches.
enum { SYM_REF = 0, CC_REF = 1, PTR_REF = 2, CALL_REF = 3 };
// Status bits, numbered as in STATUS.
enum { CC_C = 0, CC_DC = 1, CC_Z = 2, CC_OV = 3, CC_N = 4 };

struct ref_t {
  int kind;
  block_t *block;
  ocode_t *inst;
  sym_t *sym;  // SYM_REF
  int bit;     // CC_REF
  long offset; // SYM_REF
  // What it touches among the definition map's keys (dataflow_keys): a
  // status bit or a byte; -1 for a pointer or call reference, and for a use
  // of a byte that nothing defines.
  int key;
  ref_t *next_use; // the next use of the same instruction
};

using symref_key = std::pair<const sym_t *, long>;

// The things a definition can be killed by another one of: the five status
// bits (keys 0 to 4, by bit number), then each byte named by a symbol and
// an offset. Pointer and call definitions kill nothing and are never
// killed.
struct dataflow_keys {
  std::map<symref_key, int> bytes;
  std::vector<const ref_t *> first_def; // a definition of each key
  int count = 5;
  // The temporaries whose address the function takes (a member of a
  // returned structure is read through FSR0 from its copy): pointers reach
  // these.
  std::vector<const sym_t *> addressed_temporaries;
};

struct reaching_t;
// The keys walked from each block's entry, and the walk of many keys at
// once back from one.
struct entry_walk;

// One map of definitions or of uses. The index of a record is its bit.
struct bitset_map_t {
  std::deque<ref_t> records;
  std::vector<ref_t *> ref;
  dataflow_keys keys; // of the definitions
  // Where the blocks define what: the reaching definitions (definition map
  // only, made by opt_reaching_defs).
  reaching_t *reaching = nullptr;
};

bitset_map_t *opt_bitmap_defs(block_t *first);
void opt_reaching_defs(block_t *first, bitset_map_t *defs);
bitset_map_t *opt_bitmap_uses(block_t *first);
// Both maps of opt_bitmap_defs and opt_bitmap_uses in one walk of a long
// function's nodes.
void opt_bitmap_defs_and_uses(block_t *first, bitset_map_t **defs, bitset_map_t **uses);
void opt_build_chains(bitset_map_t *defs, bitset_map_t *uses);
// Frees the map with its records.
void free_bitset_map(bitset_map_t *map);
// Forgets the blocks' places in the reaching definitions. The nodes' use
// chains are stale from here until the uses are built again.
void s_free_dataflow_sets(block_t *first);

// The key of a byte among the definitions (-1 when nothing defines it).
int symref_btree_find(const dataflow_keys &keys, const sym_t *sym, long offset);

// The definitions of the bytes (not the status bits) that reach the entry
// of a block (the exit block's for the definitions live at the function's
// end): `found` gets each key with each instruction whose definition of it
// reaches there.
void s_defs_reaching_entry(const bitset_map_t *defs, block_t *block,
                           const std::function<void(int, ocode_t *)> &found);

// The definitions that reach a use, in the instructions that make them: a
// use reads the definitions of its own key that reach it; a read through a
// pointer those of every key but the working registers and the
// temporaries whose address the function does not take (pointer_keys), and
// every pointer and call definition that reaches it; a call every
// definition that reaches it. Walking back from the use: within
// its block to the last instruction before it that defines the key, else
// through the predecessors, each block's entry visited once per key.
class reaching_walk {
public:
  explicit reaching_walk(const bitset_map_t *defs);
  ~reaching_walk();
  // `found` gets each instruction whose definitions are found; an
  // instruction may come more than once.
  template <class F> void set_found(F f) { found_ = f; }
  // The key sets of keys(): what a read through a pointer reads, and what a
  // call reads (every key).
  enum key_set { POINTER_KEYS, ALL_KEYS };
  // From just before `before` in its block, or from the block's end when it
  // is null.
  void key(int key, block_t *block, const ocode_t *before);
  void keys(key_set set, block_t *block, const ocode_t *before);
  void unkillable(block_t *block, const ocode_t *before);

private:
  struct block_reads;
  block_reads &reads(key_set set, const block_t *block);
  void entry_keys(bitset_t keys, block_t *block);
  void found(ocode_t *n) { found_(n); }

  const reaching_t &r_;
  std::function<void(ocode_t *)> found_;
  std::unique_ptr<entry_walk> entries_;
  std::vector<char> unkillable_entered_;
  std::vector<std::size_t> unkillable_done_; // per block, how many of its pointer and call definitions are found
  bitset_t key_sets_[2];
  // Per key set and block, made when a read of the set in the block asks.
  std::vector<std::unique_ptr<block_reads>> reads_[2];
  std::vector<block_t *> todo_; // the blocks a walk has still to enter
};

// Dead-code removal over the built data flow; nonzero when an instruction
// went.
int opt_dead_code_removal(const type_t *return_type, block_t *first, bitset_map_t *defs, bitset_map_t *uses);
// Copy propagation and redundant stores, block by block; nonzero when they
// changed something.
int opt_copy_propagation(block_t *first);
int opt_redundant_store_elimination(block_t *first);

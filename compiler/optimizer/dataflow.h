// Data flow over the basic blocks of one function: every definition and
// use of a register, variable byte, status bit or pointer-reached memory,
// the definitions that reach each instruction, and for each use the
// definitions it may read. Built and freed in each iteration of the
// optimizer's loop; dead-code removal reads it.
#pragma once

#include <cstdint>
#include <map>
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
  std::vector<ref_t *> chain; // a use's definitions that it may read
  ref_t *next_use;            // the next use of the same instruction
};

using symref_key = std::pair<const sym_t *, long>;

// One map of definitions or of uses. The index of a record is its bit.
struct bitset_map_t {
  std::vector<ref_t *> ref;
  bitset_t cc[5];
  bitset_t ptr;
  bitset_t call;
  // The SYM_REF records of each byte, by symbol identity, then offset.
  std::map<symref_key, bitset_t> symref_map;
};

bitset_map_t *opt_bitmap_defs(block_t *first);
void opt_reaching_defs(block_t *first, bitset_map_t *defs);
bitset_map_t *opt_bitmap_uses(block_t *first);
void opt_build_chains(bitset_map_t *defs, bitset_map_t *uses);
// Frees the map with its records.
void free_bitset_map(bitset_map_t *map);
// Frees the blocks' four sets and every instruction's reaching set.
void s_free_dataflow_sets(block_t *first);

// The bits of the definitions of a byte (null when it has none).
const bitset_t *symref_btree_find(const bitset_map_t *map, const sym_t *sym, long offset);

// Dead-code removal over the built data flow; nonzero when an instruction
// went.
int opt_dead_code_removal(const type_t *return_type, block_t *first, bitset_map_t *defs, bitset_map_t *uses);
// Copy propagation and redundant stores, block by block; nonzero when they
// changed something.
int opt_copy_propagation(block_t *first);
int opt_redundant_store_elimination(block_t *first);

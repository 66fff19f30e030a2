// Basic blocks of one function: they live only inside one iteration of the
// optimizer's per-function loop; between iterations a function is a plain
// instruction list from its OC_BFUNCT to its OC_EFUNCT.
#pragma once

#include "compiler/codegen/ocode.h"

#include <vector>

struct blockset_index_t;

// An unordered set of blocks; add_to_blockset prepends. The first element
// keeps the set's size and, once the set has many members (the join block
// of a switch has one per case), an index of its elements by block, so that
// adding, finding and removing a member takes no walk.
struct blockset_t {
  struct block_t *node;
  blockset_t *prev, *next;
  int size;               // the first element's only
  blockset_index_t *index; // the first element's only, null while small
};

struct block_t {
  int id; // first field: the branch listing prints it
  ocode_t *bblock, *eblock;
  int count;
  int isImmutable;
  blockset_t *succ, *pred;
  // Where the banking pass keeps what it knows of the block, for its run.
  int bank_index;
  // The block's place in the reaching definitions (dataflow.h), -1 outside.
  int df_index;
  block_t *next, *prev;
};

blockset_t *add_to_blockset(blockset_t *set, block_t *block);
int blockset_size(const blockset_t *set);
void free_blockset(blockset_t *set);

// A kept node stays (and is returned); otherwise it is unlinked and freed
// and 0 returned.
ocode_t *remove_instruction(ocode_t *node);
// The same inside a block: its first and last node follow, and a block
// left empty is dissolved into its next block.
ocode_t *remove_instruction_from_block(block_t *block, ocode_t *node);

// The node itself or the first node after it that is code (an instruction,
// a branch node or the OC_EFUNCT).
ocode_t *s_get_real_instruction(ocode_t *node);

// The same for the nodes of one function, without a walk over the labels
// in front of the code: every branch owns a label, so the block that the
// cases of a switch all go to has one per case before it. The nodes are
// added in list order, numbered increasingly (gaps allowed); the table is
// good while no node comes in, and while each code node that goes is
// reported gone.
class real_instruction_table {
public:
  void add(ocode_t *node);
  // Once every node is added.
  void finish();
  ocode_t *of(ocode_t *node);
  void gone(const ocode_t *node);

private:
  bool numbered(const ocode_t *node) const;

  std::vector<ocode_t *> node_; // by number, null where none is or it went
  std::vector<int> real_;       // by number: the code node's at or after it, -1 for none
};
// The node a branch node goes to: a label node or a block's first node.
// Null for a branch to a symbol that labels no node of this function (it
// leaves the function).
ocode_t *s_get_branch_target(const ocode_t *branch);

// Splits the function at `bfunct` into blocks; `counter` numbers them.
block_t *s_calculate_basic_blocks(ocode_t *bfunct, int *counter);
// Joins the blocks into one list again, a label in front of every branch
// target, and frees the blocks.
void s_convert_block_branches(block_t *first);
void s_free_blocks(block_t *first);

void s_add_adjacency(block_t *from, block_t *to);
void s_remove_adjacency(block_t *from, block_t *to);
bool s_is_adjacency(const blockset_t *set, const block_t *block);
// Replaces `from` by `to` in a set (adding `to` once).
blockset_t *s_replace_in_blockset(blockset_t *set, block_t *from, block_t *to);
blockset_t *s_remove_from_blockset(blockset_t *set, block_t *block);
bool s_can_remove_block(const block_t *block);
// Removes the block's nodes but its function marks, unlinks it from the
// block list and frees it.
void s_remove_block(block_t *block);
block_t *s_new_block(int *counter);
// Frees a block of s_new_block with its two sets.
void s_free_block(block_t *block);

void dumpBasicBlocks(const block_t *first);

// Branch node kinds.
inline bool is_branch_node(const ocode_t *n) { return n != nullptr && n->type >= OC_BRANCH && n->type <= OC_BTFBC; }
inline bool is_bit_branch_node(const ocode_t *n) { return n->type == OC_BTFBS || n->type == OC_BTFBC; }
inline bool is_flag_branch_node(const ocode_t *n) { return n->type >= OC_BZ && n->type <= OC_BNN; }
inline int opcode(const ocode_t *n) { return n != nullptr && n->type == OC_INST ? n->data.inst.ins->opcode : -1; }
// Code: an instruction, a branch node or the OC_EFUNCT (what
// s_get_real_instruction stops at).
inline bool is_code_node(const ocode_t *n) { return n->type == OC_EFUNCT || n->type == OC_INST || is_branch_node(n); }
// The inverse condition of a conditional branch node kind.
int s_inverse_branch(int type);

// The program's stack-analysis list: the code generator records, while it
// emits code, how each instruction moves the software stack; the optimizer
// keeps the records on their instructions and the object writer turns them
// into stack-analysis relocations.
#pragma once

#include <vector>

#include "compiler/codegen/ocode.h"

// Kinds of a stack-analysis record.
enum { STK_ADJUST = 0, STK_CALL = 1, STK_BRANCH = 2 };

typedef struct StkAdjNode {
  ocode_t *node;  // the instruction (the first word of a two-word one)
  int adjustment; // signed change of the software-stack depth in bytes
  int kind;       // STK_ADJUST, STK_CALL, STK_BRANCH (a jump to a function)
  sym_t *callee;  // STK_CALL, STK_BRANCH
  struct StkAdjNode *next;
} StkAdjNode;

// Head and tail of the list; it only grows, for the whole compilation.
extern StkAdjNode *StkAdjListStartPtr;
extern StkAdjNode *StkAdjListPtr;

// With -sa and a non-empty list: appends a record for the list's last
// instruction (the one before it when the last node is a WORD2). Otherwise
// nothing.
void insert_in_stk_analysis_lst(ocode_t *ilist, int adjustment, int kind, sym_t *callee);

// The records of one instruction as the optimizer moves code. A node that
// is freed (ocodeFree) or rewritten into another instruction loses its
// records: no later node can take them over. A copy of a node gets copies
// of its records. What the writer writes for a node is its first record;
// stk_node_adjustment gives that record's adjustment (0 without one).
void stk_forget_node(const ocode_t *node);
void stk_add_record(ocode_t *node, int adjustment, int kind, sym_t *callee);
// A CALL turned into a GOTO: its call records become jump records.
void stk_calls_become_jumps(const ocode_t *node);
void stk_copy_records(const ocode_t *from, ocode_t *to);
int stk_node_adjustment(const ocode_t *node);
// The node's first record; null without one.
const StkAdjNode *stk_first_record(const ocode_t *node);
// A node that is packed away takes its records along, and gives them to
// the node that unpacking makes for it; their place in the list stays.
std::vector<StkAdjNode *> stk_take_records(const ocode_t *node);
void stk_give_records(ocode_t *node, std::vector<StkAdjNode *> records);

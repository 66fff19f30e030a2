// The program's stack-analysis list: the code generator records, while it
// emits code, how each instruction moves the software stack; the optimizer
// keeps the records on their instructions and the object writer turns them
// into stack-analysis relocations.
#pragma once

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

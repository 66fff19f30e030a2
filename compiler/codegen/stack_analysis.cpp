// The program's stack-analysis list.
#include <cstdlib>

#include "compiler/codegen/stack_analysis.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"

StkAdjNode *StkAdjListStartPtr = nullptr;
StkAdjNode *StkAdjListPtr = nullptr;

void insert_in_stk_analysis_lst(ocode_t *ilist, int adjustment, int kind, sym_t *callee) {
  if (!stk_analysis_flag || ilist == nullptr)
    return;
  ocode_t *node = ocodeLast(ilist);
  if (node->type == OC_INST && node->data.inst.ins->opcode == WORD2 && node->prev != nullptr)
    node = node->prev;
  StkAdjNode *record = static_cast<StkAdjNode *>(std::calloc(1, sizeof(StkAdjNode)));
  if (record == nullptr)
    post_error(101);
  record->node = node;
  record->adjustment = adjustment;
  record->kind = kind;
  record->callee = callee;
  if (StkAdjListPtr != nullptr)
    StkAdjListPtr->next = record;
  else
    StkAdjListStartPtr = record;
  StkAdjListPtr = record;
}

// Building an instruction list node by node at a kept tail, every node
// stamped with one line and file.
#pragma once

#include "compiler/codegen/ocode.h"
#include "compiler/codegen/stack_analysis.h"

struct IlistBuilder {
  long line;
  const char *file;
  ocode_t *head = nullptr;
  ocode_t *tail = nullptr;

  IlistBuilder(long l, const char *f) : line(l), file(f) {}

  // Appends a list (possibly empty) of its own.
  IlistBuilder &add(ocode_t *list) {
    if (list == nullptr)
      return *this;
    if (tail == nullptr)
      head = list;
    else {
      tail->next = list;
      list->prev = tail;
    }
    tail = ocodeLast(list);
    return *this;
  }
  IlistBuilder &add(inst_t *inst) { return add(objInst(inst, line, file)); }
  // The two words of a two-word instruction.
  IlistBuilder &add(inst_t *first, inst_t *second) { return add(first).add(second); }
  // A stack-analysis record for the instruction just appended.
  IlistBuilder &record(int adjustment, int kind = STK_ADJUST, sym_t *callee = nullptr) {
    insert_in_stk_analysis_lst(tail, adjustment, kind, callee);
    return *this;
  }
};

// The code of one rule's action: the instruction-list builder stamped with
// the line and file of the rule's tree node, with the steps the operation
// sections of both builds share.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/inst.h"
#include "compiler/codegen/regsyms.h"

// The steps, chained; `Self` is the builder of a section that adds steps of
// its own.
template <class Self> struct CodeSteps : IlistBuilder {
  explicit CodeSteps(const pcodell_t *p) : IlistBuilder(p->line, p->file) {}
  Self &add(ocode_t *list) {
    IlistBuilder::add(list);
    return self();
  }
  Self &add(inst_t *i) {
    IlistBuilder::add(i);
    return self();
  }
  // The bank select of a RAM operand.
  Self &bank(sym_t *s, long offset) { return add(o18Banksel(s, offset, line, file)); }
  Self &bank(const attrib_t &r) { return bank(r.sym, r.offset); }
  // A file-register operation on byte `byte` of r, its result to the file
  // (d = 1) or to W (d = 0).
  Self &file_op(int opcode, const attrib_t &r, int byte, int d) {
    return add(i18_opWF(opcode, r.sym, r.offset + byte, d, 0));
  }
  // The same on W, its result in W.
  Self &w_op(int opcode) { return add(i18_opWF(opcode, WREGsym, 0, 0, 0)); }
  // Clears the carry, before a rotate through it.
  Self &bcf_c() { return add(i18_BCF(STATUSsym, 0, 0)); }

private:
  Self &self() { return static_cast<Self &>(*this); }
};

struct Code : CodeSteps<Code> {
  using CodeSteps::CodeSteps;
};

// The number of nodes of an instruction list: the words of a branch's
// distance where every node is one word.
inline long list_length(const ocode_t *list) {
  long n = 0;
  for (; list != nullptr; list = list->next)
    ++n;
  return n;
}

// Pieces the helper-routine families of every width share.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/inst.h"
#include "compiler/codegen/regsyms.h"

namespace mlib {

// A builder that starts from kid 0's code (chain rules and pushes).
inline IlistBuilder from_kid(const pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  return b;
}

// MOVFF src, POSTINC1 with its +1 record.
inline void push_movff(IlistBuilder &b, sym_t *src, long offset) {
  b.add(o18MovFFX(1, src, offset, POSTINC1sym, 0, b.line, b.file)).record(+1);
}

// CALL routine and the call record that names it (the routine's own change
// of FSR1 is not recorded).
inline void call_routine(IlistBuilder &b, sym_t *routine) {
  b.add(o18CallZEQMATH(routine, b.line, b.file)).record(0, STK_CALL, routine);
}

} // namespace mlib

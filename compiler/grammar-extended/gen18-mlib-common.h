// Pieces the helper-routine families of every width share.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/inst.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/grammar-extended/gen18-arithmetic8.h"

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
  b.add(o18CallZEQMATH(routine, b.line, b.file));
}

// The target of an in-place operation pushed byte 0 first; through a
// pointer the last byte is read in place, so the pointer stops on it.
void push_target(IlistBuilder &b, operand_form_t form, const attrib_t &a, int bytes);
// The routine's result written back into the target, top byte first; a
// pointer walks back to byte 0. FSR1 ends where the right operand began.
void write_back(IlistBuilder &b, operand_form_t form, const attrib_t &a, int bytes);
// A direct target is the node's value; a stack slot leaves its offset.
void set_target_location(operand_form_t form, const attrib_t &a);

} // namespace mlib

// The action families of a call that both builds share.
#include "compiler/codegen/call_sequence.h"

#include <algorithm>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/codegen/temps.h"

namespace {

void finish_call(IlistBuilder &b, int pop) {
  b.add(call_pop_argframe(pop, b.line, b.file));
  if (!tmp_non_default())
    b.add(objPopTemps(b.line, b.file));
}

} // namespace

void no_arguments(pcodell_t *) { own() = attrib_t{}; }

void pushed_argument(pcodell_t *p) {
  own().ilist = IlistBuilder(p->line, p->file).add(kid(0).ilist).add(kid(1).ilist).head;
}

void call_prologue(pcodell_t *p) { own().ilist = tmp_non_default() ? nullptr : objPushTemps(p->line, p->file); }

void call(pcodell_t *p, callee_t callee) {
  attrib_t &o = own();
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(o.ilist).add(kid(1).ilist);
  b.add(call_callee(callee, kid(0), p->line, p->file));
  finish_call(b, p->data.call.arg_bytes);
  o.ilist = b.head;
}

void structure_call(pcodell_t *p, callee_t callee, int copy) {
  attrib_t &o = own();
  const int arg_bytes = p->data.call.arg_bytes;
  const int size = copy ? o.size : p->data.operand_size;
  const int reserved = std::max(arg_bytes, size);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(o.ilist);
  b.add(o18StackAlloc(reserved - arg_bytes, p->line, p->file));
  b.add(kid(1).ilist);
  b.add(call_callee(callee, kid(0), p->line, p->file));
  if (copy)
    for (int i = 0; i < o.size; ++i)
      b.add(o18MovFFX(1, POSTINC0sym, 0, o.sym, o.offset + i, p->line, p->file));
  finish_call(b, reserved);
  o.ilist = b.head;
}

void return_temporary(pcodell_t *p) {
  sAllocTempStorage(&kid(0), p->data.jmp.size);
  kid(0).size = p->data.jmp.size;
}

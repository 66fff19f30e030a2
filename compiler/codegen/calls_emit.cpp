// The extended build's stack steps and indirect call: ADDFSR/SUBFSR and
// CALLW. The traditional build has its own forms beside its grammar.
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/regsyms.h"

#include "compiler/driver/options.h"

ocode_t *o18StackAlloc(int n, long line, const char *file) { return n > 0 ? o18AdjustFSR(1, n, line, file) : nullptr; }

ocode_t *call_pop_argframe(int n, long line, const char *file) {
  return n > 0 ? o18AdjustFSR(1, -n, line, file) : nullptr;
}

ocode_t *o18_call_indirect(sym_t *ptr, long offset, int banked, int three_byte, long line, const char *file) {
  IlistBuilder b(line, file);
  if (three_byte)
    b.add(o18MovFFX(1, ptr, offset + 2, PCLATUsym, 0, line, file));
  else
    b.add(o18ClearUpperAddress(PCLATUsym, line, file));
  b.add(o18MovFFX(1, ptr, offset + 1, PCLATHsym, 0, line, file));
  if (banked)
    b.add(o18Banksel(ptr, offset, line, file));
  b.add(i18_opWF(MOVF, ptr, offset, 0, 0));
  inst_t *callw = i18_CALLW();
  if (stk_analysis_flag)
    callw->is_indirect_call = 1;
  // The writer reports a call through a pointer (2107) and leaves it out.
  b.add(callw).record(0, STK_CALL, ptr);
  return b.head;
}


// The traditional build's stack steps and indirect call. Without ADDFSR,
// SUBFSR and CALLW the stack pointer moves by POSTINC1/POSTDEC1 or by
// arithmetic on FSR1L, and a pointer call enters the callee by writing PCL
// from a subroutine of two instructions in line.
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/codegen/temps.h"
#include "compiler/driver/options.h"

ocode_t *call_pop_argframe(int n, long line, const char *file) {
  IlistBuilder b(line, file);
  if (n <= 0)
    return nullptr;
  if (n <= 4) {
    for (int i = 0; i < n; ++i)
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0));
    return b.head;
  }
  // W may hold an 8-bit result: it waits in a temporary.
  sym_t *t = tmp_get_sym();
  const long toff = static_cast<long>(tmp_alloc(1));
  b.add(i18_MOVWF(t, toff)).add(i18_MOVLW(n));
  if (stack_multi_bank_flag)
    b.add(i18_opWF(SUBWF, FSR1Lsym, 0, 0, 0))
        .add(objBCLiteral(3, line, file))
        .add(i18_CLRF(FSR1Lsym, 0))
        .add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)) // the borrow into FSR1H
        .add(i18_MOVWF(FSR1Lsym, 0));
  else
    b.add(i18_opWF(SUBWF, FSR1Lsym, 0, 1, 0));
  b.add(i18_opWF(MOVF, t, toff, 0, 0));
  return b.head;
}

ocode_t *o18StackAlloc(int n, long line, const char *file) {
  IlistBuilder b(line, file);
  if (n <= 0)
    return nullptr;
  if (n <= 2 || (n <= 4 && stack_multi_bank_flag)) {
    for (int i = 0; i < n; ++i)
      b.add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0));
    return b.head;
  }
  b.add(i18_MOVLW(n));
  if (n > 4 && stack_multi_bank_flag)
    b.add(i18_opWF(ADDWF, FSR1Lsym, 0, 0, 0))
        .add(objBNCLiteral(3, line, file))
        .add(i18_SETF(FSR1Lsym, 0))
        .add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0)) // the carry into FSR1H
        .add(i18_MOVWF(FSR1Lsym, 0));
  else
    b.add(i18_opWF(ADDWF, FSR1Lsym, 0, 1, 0));
  return b.head;
}

namespace {
// Marks the first node of what was just appended, so that the optimizer
// keeps the counted layout of the call exactly as made.
void keep(ocode_t *first) {
  if (first != nullptr)
    first->keep = 1;
}
} // namespace

ocode_t *o18_call_indirect(sym_t *ptr, long offset, int banked, int three_byte, long line, const char *file) {
  const int e = 5 + (banked ? 1 : 0) + (three_byte ? 2 : 1);
  IlistBuilder b(line, file);
  auto add = [&](ocode_t *list) {
    keep(list);
    b.add(list);
  };
  // The branch lands on the RCALL; the RCALL runs the loads of PCLATU and
  // PCLATH and the write of PCL as its subroutine, which enters the callee.
  add(objBranchLiteral(e, line, file));
  if (three_byte)
    add(o18MovFFX(1, ptr, offset + 2, PCLATUsym, 0, line, file));
  else
    add(o18ClearUpperAddress(PCLATUsym, line, file));
  add(o18MovFFX(1, ptr, offset + 1, PCLATHsym, 0, line, file));
  if (banked)
    add(o18Banksel(ptr, offset, line, file));
  add(objInst(i18_opWF(MOVF, ptr, offset, 0, 0), line, file));
  add(objInst(i18_MOVWF(PCLsym, 0), line, file));
  inst_t *rcall = i18_RCALLliteral(-e);
  if (stk_analysis_flag)
    rcall->is_indirect_call = 1;
  add(objInst(rcall, line, file));
  return b.head;
}

// Helper-routine rules: a constant pushed as an argument, and the families
// of the floating-point rules.
#include "compiler/grammar-extended/gen18-mlib8.h"
#include "compiler/grammar-extended/gen18-float.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-extended/gen18-mlib-common.h"

using namespace mlib;

void marg_push_constant(pcodell_t *p, int bytes) {
  const attrib_t c = kid(0);
  // A float travels only as a 4-byte argument; the labellers never send
  // one elsewhere.
  VELA_ASSERT(c.gcnst.type != FLOAT_CONST || bytes == 4);
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i) {
    if (c.gcnst.type == RELOC_CONST && i == 3) // an address has three bytes
      b.add(i18_CLRF(POSTINC1sym, 0));
    else
      b.add(o18StoreLiteralF(POSTINC1sym, 0, 0, c.gcnst.type, c.gcnst.value, c.gcnst.offset, i, p->line, p->file));
    b.record(+1);
  }
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// Floating point.

namespace {

// The bytes of 1.0, least significant first, each through W: the pattern is
// written out, not taken from a constant pool.
void push_one(IlistBuilder &b) {
  static const int bytes[4] = {0x00, 0x00, 0x80, 0x3F};
  for (int v : bytes)
    b.add(i18_MOVLW(v)).add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
}

} // namespace

void float_convert(pcodell_t *p, sym_t *routine) {
  IlistBuilder b = from_kid(p);
  b.add(o18CallZEQMATH(routine, p->line, p->file));
  own().ilist = b.head;
}

void float_test(pcodell_t *p) {
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < 4; ++i)
    b.add(i18_MOVLW(0)).add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
  call_routine(b, __eqFPsym);
  b.add(i18_XORLW(1));
  own().ilist = b.head;
}

void float_step(pcodell_t *p, operand_form_t form, sym_t *routine) {
  const attrib_t a = kid(0);
  IlistBuilder b = from_kid(p);
  push_one(b);
  push_target(b, form, a, 4);
  call_routine(b, routine);
  write_back(b, form, a, 4);
  own().ilist = b.head;
  set_target_location(form, a);
}

void float_postfix(pcodell_t *p, operand_form_t form, sym_t *routine) {
  const attrib_t a = kid(0);
  const attrib_t &d = own();
  IlistBuilder b = from_kid(p);
  // A far target is copied to D by MOVFF before the constant; every other
  // kind copies each byte through W on its way to the stack, so D's bank
  // is selected once, and nothing after it changes BSR.
  if (form == FORM_BANKED) {
    for (int i = 0; i < 4; ++i)
      b.add(o18MovFFX(1, a.sym, a.offset + i, d.sym, d.offset + i, b.line, b.file));
  } else {
    b.add(o18Banksel(d.sym, d.offset, b.line, b.file));
  }
  push_one(b);
  if (form == FORM_BANKED) {
    push_target(b, form, a, 4);
  } else {
    for (int i = 0; i < 4; ++i) {
      const bool last = i == 3;
      switch (form) {
      case FORM_ACCESS: b.add(i18_opWF(MOVF, a.sym, a.offset + i, 0, 0)); break;
      case FORM_SLOT: b.add(i18_opWF_idx(MOVF, a.offset + i, 0)); break;
      case FORM_FSR0: b.add(i18_opWF(MOVF, last ? INDF0sym : POSTINC0sym, 0, 0, 0)); break;
      case FORM_TBLPTR:
        b.add(last ? i18_TBLRD() : i18_TBLRDPOSTINC());
        b.add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
        break;
      default: VELA_ASSERT(!"a float postfix target form");
      }
      b.add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
      b.add(i18_MOVWF(d.sym, d.offset + i));
    }
  }
  call_routine(b, routine);
  write_back(b, form, a, 4);
  own().ilist = b.head;
}

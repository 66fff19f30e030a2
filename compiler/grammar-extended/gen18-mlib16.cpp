// Helper-routine rules: the address of a stack variable as an argument, the
// pops of a result into RAM or stack slots, and the whole-byte compound
// assignments of one and two bytes.
#include "compiler/grammar-extended/gen18-mlib8.h"

#include "compiler/driver/options.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-mlib-common.h"

using namespace mlib;

void marg_push_stack_address(pcodell_t *p) {
  const long k = kid(0).offset;
  IlistBuilder b = from_kid(p);
  if (k == 0) {
    push_movff(b, FSR2Lsym, 0);
    push_movff(b, FSR2Lsym, 1);
  } else {
    b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(k & 0xFF));
    b.add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
    // On a stack within one bank the carry out of the low byte cannot
    // occur for an offset below 256.
    const long h = (k >> 8) & 0xFF;
    if (h != 0 || stack_multi_bank_flag) {
      b.add(i18_MOVLW(h)).add(i18_opWF(ADDWFC, FSR2Lsym, 1, 0, 0));
      b.add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
    } else {
      push_movff(b, FSR2Lsym, 1);
    }
  }
  own().ilist = b.head;
}

void marg_pop_ram(pcodell_t *p, int bytes) {
  attrib_t &d = own();
  IlistBuilder b = from_kid(p);
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1); // steps back over the free byte
  for (int i = bytes - 1; i >= 1; --i)
    b.add(o18MovFFX(1, POSTDEC1sym, 0, d.sym, d.offset + i, p->line, p->file)).record(-1);
  b.add(o18MovFFX(1, INDF1sym, 0, d.sym, d.offset, p->line, p->file));
  d.ilist = b.head;
}

void marg_pop_stack(pcodell_t *p) {
  attrib_t &d = own();
  IlistBuilder b = from_kid(p);
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1);
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1);
  b.add(i18_MOVWF_idx(d.offset + 1));
  b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(i18_MOVWF_idx(d.offset));
  d.ilist = b.head;
}

namespace mlib {

void push_target(IlistBuilder &b, operand_form_t form, const attrib_t &a, int bytes) {
  const long k = a.offset;
  for (int i = 0; i < bytes; ++i) {
    const bool last = i == bytes - 1;
    switch (form) {
    case FORM_ACCESS:
    case FORM_BANKED: push_movff(b, a.sym, a.offset + i); break;
    case FORM_SLOT: b.add(o18MovSF(k + i, POSTINC1sym, 0, b.line, b.file)).record(+1); break;
    case FORM_FSR0: push_movff(b, last ? INDF0sym : POSTINC0sym, 0); break;
    case FORM_TBLPTR:
      b.add(last ? i18_TBLRD() : i18_TBLRDPOSTINC());
      push_movff(b, TABLATsym, 0);
      break;
    default: VELA_ASSERT(!"a compound-assignment target form");
    }
  }
}

void write_back(IlistBuilder &b, operand_form_t form, const attrib_t &a, int bytes) {
  const long k = a.offset;
  if (bytes == 1)
    b.add(i18_SUBFSR(1, 1)).record(-1);
  else
    b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1);
  for (int i = bytes - 1; i >= 0; --i) {
    sym_t *src = i == 0 ? INDF1sym : POSTDEC1sym;
    const int rec = i == 0 ? 0 : -1;
    switch (form) {
    case FORM_ACCESS:
    case FORM_BANKED: b.add(o18MovFFX(1, src, 0, a.sym, a.offset + i, b.line, b.file)); break;
    case FORM_SLOT: b.add(i18_opWF(MOVF, src, 0, 0, 0)); break;
    case FORM_FSR0: b.add(o18MovFFX(1, src, 0, i == 0 ? INDF0sym : POSTDEC0sym, 0, b.line, b.file)); break;
    case FORM_TBLPTR: b.add(o18MovFFX(1, src, 0, TABLATsym, 0, b.line, b.file)); break;
    default: break;
    }
    if (rec)
      b.record(rec);
    if (form == FORM_SLOT)
      b.add(i18_MOVWF_idx(k + i));
    else if (form == FORM_TBLPTR)
      b.add(i == 0 ? i18_TBLWT() : i18_TBLWTPOSTDEC());
  }
}

void set_target_location(operand_form_t form, const attrib_t &a) {
  attrib_t &n = own();
  if (form == FORM_ACCESS || form == FORM_BANKED) {
    n.sym = a.sym;
    n.offset = a.offset;
  } else if (form == FORM_SLOT) {
    n.offset = a.offset;
  }
}

} // namespace mlib

void routine_assign(pcodell_t *p, operand_form_t form, int bytes, sym_t *routine) {
  VELA_ASSERT(bytes >= 1 && bytes <= 4);
  const attrib_t a = kid(0);
  IlistBuilder b(p->line, p->file);
  // Through a pointer the right operand's code runs before the code that
  // loads the pointer, so nothing moves it before the target is pushed.
  if (form == FORM_FSR0 || form == FORM_TBLPTR)
    b.add(kid(1).ilist).add(a.ilist);
  else
    b.add(a.ilist).add(kid(1).ilist);
  push_target(b, form, a, bytes);
  call_routine(b, routine);
  write_back(b, form, a, bytes);
  own().ilist = b.head;
  set_target_location(form, a);
}

// Helper-routine rules: the pushes of operands, the results, the operator
// call and the bit-field compound assignment.
#include "compiler/grammar-extended/gen18-mlib8.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-mlib-common.h"

using namespace mlib;

void marg_push_ram(pcodell_t *p, int bytes) {
  const attrib_t &a = kid(0);
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i)
    push_movff(b, a.sym, a.offset + i);
  own().ilist = b.head;
}

void marg_push_stack(pcodell_t *p, int bytes) {
  const attrib_t &a = kid(0);
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i)
    b.add(o18MovSF(a.offset + i, POSTINC1sym, 0, p->line, p->file)).record(+1);
  own().ilist = b.head;
}

void marg_push_fsr0(pcodell_t *p, int bytes) {
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i)
    push_movff(b, bytes == 1 ? INDF0sym : POSTINC0sym, 0);
  own().ilist = b.head;
}

void marg_push_tblptr(pcodell_t *p, int bytes) {
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i) {
    b.add(bytes == 1 ? i18_TBLRD() : i18_TBLRDPOSTINC());
    push_movff(b, TABLATsym, 0);
  }
  own().ilist = b.head;
}

void marg_push_w(pcodell_t *p, int bytes) {
  IlistBuilder b = from_kid(p);
  b.add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
  if (bytes == 2)
    b.add(i18_CLRF(POSTINC1sym, 0)).record(+1);
  own().ilist = b.head;
}

void marg_discard(pcodell_t *p, int bytes) {
  IlistBuilder b = from_kid(p);
  b.add(i18_SUBFSR(1, bytes)).record(-bytes);
  own().ilist = b.head;
}

void marg_pop_w(pcodell_t *p) {
  IlistBuilder b = from_kid(p);
  b.add(i18_SUBFSR(1, 1)).record(-1);
  b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
  own().ilist = b.head;
}

void marg_call(pcodell_t *p, sym_t *routine) {
  IlistBuilder b(p->line, p->file);
  // All of the right operand's code, with its side effects, runs first.
  b.add(kid(1).ilist).add(kid(0).ilist);
  call_routine(b, routine);
  own().ilist = b.head;
}

unsigned field_value_mask(int w) {
  static const unsigned masks[8] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
  VELA_ASSERT(w >= 1 && w <= 8);
  return masks[w - 1];
}

void routine_assign_field(pcodell_t *p, operand_form_t form, sym_t *routine) {
  const attrib_t f = kid(0);
  const int o = f.bit_offset;
  const int w = f.bit_size;
  // A field never crosses its byte; anything else is a fault upstream.
  VELA_ASSERT(o >= 0 && o + w <= 8);
  const unsigned m = field_value_mask(w);
  const unsigned fm = (m << o) & 0xFF;
  const bool pointer = form == FORM_FSR0 || form == FORM_TBLPTR;
  sym_t *t = form == FORM_FSR0 ? INDF0sym : form == FORM_TBLPTR ? TABLATsym : f.sym;
  const long toff = pointer ? 0 : f.offset;
  const long line = p->line;
  const char *file = p->file;

  IlistBuilder b(line, file);
  if (pointer)
    b.add(kid(1).ilist).add(f.ilist);
  else
    b.add(f.ilist).add(kid(1).ilist);

  // The field's value into W, in bits 0 to w-1.
  if (form == FORM_BANKED)
    b.add(o18Banksel(f.sym, f.offset, line, file));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  b.add(i18_opWF(MOVF, t, toff, 0, 0));
  b.add(i18_ANDLW(fm));
  for (int i = 0; i < o; ++i)
    b.add(i18_opWF(RRNCF, WREGsym, 0, 0, 0));
  // Extended by the field's own type, so that its value reaches the routine
  // unchanged whatever the signedness of the operator.
  if (f.bit_signed)
    b.add(objBTFBCLiteral(WREGsym, 0, 0, w - 1, 2, line, file)).add(i18_IORLW(~m & 0xFF));
  b.add(i18_MOVWF(POSTINC1sym, 0)).record(+1);
  call_routine(b, routine);
  b.add(i18_SUBFSR(1, 1)).record(-1);

  // The result moved to the field's place and merged into the byte.
  for (int i = 0; i < o; ++i)
    b.add(i18_opWF(RLNCF, INDF1sym, 0, 1, 0));
  b.add(i18_MOVLW(fm)).add(i18_opWF(ANDWF, INDF1sym, 0, 1, 0));
  b.add(i18_MOVLW(~fm & 0xFF)).add(i18_opWF(ANDWF, t, toff, 1, 0));
  b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(i18_opWF(IORWF, t, toff, 1, 0));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());

  attrib_t &n = own();
  n.ilist = b.head;
  if (!pointer) {
    n.sym = f.sym;
    n.offset = f.offset;
  }
  n.bit_offset = f.bit_offset;
  n.bit_size = f.bit_size;
  n.bit_signed = f.bit_signed;
}

// Families of the traditional build's 16-bit compares and truth tests.
#include "compiler/grammar-traditional/gen18-conditional16.h"

#include <cstdint>

#include "compiler/codegen/rule_code.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

bool greater(const pcodell_t *p) { return p->opcode == I_GT16U || p->opcode == I_GT16S; }

} // namespace

void ltu16_minuend(pcodell_t *p, int banked) {
  const int constant = greater(p) ? 1 : 0;
  const attrib_t &k = kid(constant), &x = kid(1 - constant);
  Code b(p);
  b.add(k.ilist).add(x.ilist);
  if (banked)
    b.bank(x);
  // No borrow into the low byte: W - x - 0.
  b.add(o18LoadLiteralW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, p->line, p->file));
  b.add(i18_BSF(STATUSsym, 0, 0));
  b.file_op(SUBFWB, x, 0, 0);
  b.add(o18LoadLiteralHighW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, p->line, p->file));
  b.file_op(SUBFWB, x, 1, 0);
  own().ilist = b.head;
}

void cmp16_zero_extended(pcodell_t *p, int a_banked, int b_banked) {
  const attrib_t &a = kid(0), &v = kid(1);
  Code b(p);
  b.add(a.ilist).add(v.ilist);
  if (greater(p)) {
    // b - a: the high byte b+1 - 0 - borrow.
    if (a_banked)
      b.bank(a);
    b.file_op(MOVF, a, 0, 0);
    if (b_banked)
      b.bank(v);
    b.file_op(SUBWF, v, 0, 0);
    b.add(i18_MOVLW(0));
    b.file_op(SUBWFB, v, 1, 0);
  } else {
    // a - b: the high byte 0 - b+1 - borrow.
    const bool both = a_banked && b_banked;
    if (!both && a_banked)
      b.bank(a);
    if (b_banked)
      b.bank(v);
    b.file_op(MOVF, v, 0, 0);
    if (both)
      b.bank(a);
    b.file_op(SUBWF, a, 0, 0);
    b.add(i18_MOVLW(0));
    if (both)
      b.bank(v);
    b.file_op(SUBFWB, v, 1, 0);
  }
  own().ilist = b.head;
}

void lt16s_sign_xor(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b) {
  const attrib_t &A = kid(greater(p) ? 1 : 0), &B = kid(greater(p) ? 0 : 1);
  const bool both = a == C16_RAM16 && b == C16_RAM16;
  Code c(p);
  c.add(kid(0).ilist).add(kid(1).ilist);
  if (a == C16_RAM16)
    c.bank(A);
  else if (b == C16_RAM16)
    c.bank(B);
  c.file_op(MOVF, A, 1, 0);
  if (both)
    c.bank(B);
  c.file_op(XORWF, B, 1, 0);
  // The subtraction that decides when the signs are equal; with different
  // signs A < B exactly when B is not negative, C clear after RLCF.
  Code sub(p);
  sub.file_op(MOVF, B, 0, 0);
  if (both)
    sub.bank(A);
  sub.file_op(SUBWF, A, 0, 0);
  if (both)
    sub.bank(B);
  sub.file_op(MOVF, B, 1, 0);
  if (both)
    sub.bank(A);
  sub.file_op(SUBWFB, A, 1, 0);
  c.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 3, p->line, p->file));
  c.file_op(RLCF, B, 1, 0);
  c.add(objBranchLiteral(list_length(sub.head) + 1, p->line, p->file));
  c.add(sub.head);
  own().ilist = c.head;
}

void lt16s_below_w(pcodell_t *p) {
  const attrib_t &a = kid(0);
  Code b(p);
  b.add(a.ilist).add(kid(1).ilist);
  b.bank(a);
  b.add(objBTFBCLiteral(a.sym, a.offset + 1, inst_access_bit(a.sym), 7, 3, p->line, p->file));
  b.add(i18_BCF(STATUSsym, 0, 0)).add(objBranchLiteral(4, p->line, p->file));
  b.file_op(SUBWF, a, 0, 0);
  b.add(i18_MOVLW(0));
  b.file_op(SUBWFB, a, 1, 0);
  own().ilist = b.head;
}

void lt16s_sign_mask(pcodell_t *p) {
  const attrib_t &a = kid(0);
  Code b(p);
  b.add(a.ilist);
  b.bank(a);
  b.add(i18_MOVLW(0x80));
  b.file_op(ANDWF, a, 1, 0);
  own().ilist = b.head;
}

namespace {

// One access with the result in W to byte `byte` of a 16-bit operand.
void frame_access(Code &b, int opcode, frame16_t kind, const attrib_t &r, int byte) {
  switch (kind) {
  case FRAME16_ACCESS: b.file_op(opcode, r, byte, 0); break;
  case FRAME16_BASE:
    if (byte == 0) {
      b.add(i18_opWF(opcode, INDF2sym, 0, 0, 0));
    } else {
      // FSR2 up to the high byte and back: the byte itself is unchanged.
      b.add(i18_opWF(MOVF, POSTINC2sym, 0, 1, 0));
      b.add(i18_opWF(opcode, POSTDEC2sym, 0, 0, 0));
    }
    break;
  case FRAME16_SLOT:
    b.add(i18_MOVLW(r.offset + byte));
    b.add(i18_opWF(opcode, PLUSW2sym, 0, 0, 0));
    break;
  }
}

} // namespace

void eq16_frame(pcodell_t *p, frame16_t left, frame16_t right, int right_first) {
  const attrib_t &L = kid(0), &R = kid(1);
  Code b(p);
  if (right_first)
    b.add(R.ilist).add(L.ilist);
  else
    b.add(L.ilist).add(R.ilist);
  // R, which holds any frame offset W must carry, into W; L XORed with it.
  auto byte_test = [&](Code &into, int byte) {
    frame_access(into, MOVF, right, R, byte);
    frame_access(into, XORWF, left, L, byte);
  };
  byte_test(b, 0);
  Code high(p);
  byte_test(high, 1);
  b.add(objBNZLiteral(list_length(high.head) + 1, p->line, p->file));
  b.add(high.head);
  own().ilist = b.head;
}

void tst16_and_frame(pcodell_t *p, int base, int byte) {
  const pcodell_t *op = p->left;
  VELA_ASSERT(op->opcode == I_cop16 && op->data.expr.cop == B_AND);
  const pcodell_t *c = op->left->opcode == I_CNST16 ? op->left : op->right;
  const unsigned k = static_cast<std::uint16_t>(c->data.expr.cnst.value.value.int16);
  const attrib_t &x = kid(0);
  Code b(p);
  b.add(x.ilist);
  if (base && byte == 0)
    b.add(i18_opWF(MOVF, INDF2sym, 0, 0, 0));
  else {
    b.add(i18_MOVLW((base ? 0 : x.offset) + byte));
    b.add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0));
  }
  b.add(i18_ANDLW(byte == 0 ? k & 0xFF : k >> 8));
  own().ilist = b.head;
}

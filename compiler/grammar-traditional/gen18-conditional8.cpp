// Families of the traditional build's 8-bit compares and truth tests.
#include "compiler/grammar-traditional/gen18-conditional8.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"

namespace {

// The list joined last decides what W holds at the end, so callers pass as `first` the kid that is
// not in W.
IlistBuilder kids_joined(pcodell_t *p, int first) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(first).ilist).add(kid(1 - first).ilist);
  return b;
}

void check_zero_constant(const pcodell_t *p) {
  if (!side_cnst8_is(p, CNST_RIGHT, 0))
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int8==0", __FILE__, __LINE__);
}

} // namespace

// RLCF moves bit 7 into C: L = 0x80 sets C, L = 0x7F clears it.
void cmp8_sign_carry(pcodell_t *p, place8_t place) {
  check_zero_constant(p);
  const Place8 x{place, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  x.prepare(b);
  b.add(x.file(RLCF, 0));
  own().ilist = b.head;
}

// The place must not be one addressed through W, because MOVLW 0x80 replaces W after the set-up
// has run.
void cmp8_sign_mask(pcodell_t *p, place8_t place) {
  const Place8 x{place, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  x.prepare(b);
  b.add(i18_MOVLW(0x80)).add(x.file(ANDWF, 0));
  own().ilist = b.head;
}

// Just the bank is set up here, as MOVLW k for a stack slot would destroy R in W. R is kept in the
// free byte at FSR1 while W takes the exclusive or.
void cmp8_signed(pcodell_t *p, int greater, place8_t place) {
  const Place8 l{place, kid(0)};
  IlistBuilder b = kids_joined(p, 0);
  if (place == P_BANKED)
    l.prepare(b);
  // Bit 7 of L ^ R: the signs differ, and one sign answers.
  b.add(i18_MOVWF(INDF1sym, 0)).add(l.file(XORWF, 0));
  // Branch distances count from the branch itself, 1 being the next instruction: 3 passes over the
  // RLCF and the branch after it. Adding an instruction to either path means changing these
  // literals.
  b.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 3, p->line, p->file));
  // With L = 1 and R = -1 the signs differ, and RLCF L clears C because L is not negative: L > R
  // holds.
  if (greater) {
    b.add(l.file(RLCF, 0)).add(objBranchLiteral(4, p->line, p->file));
    b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(i18_BSF(STATUSsym, 0, 0)).add(l.file(SUBFWB, 0));
  } else {
    b.add(i18_opWF(RLCF, INDF1sym, 0, 0, 0)).add(objBranchLiteral(3, p->line, p->file));
    b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(l.file(SUBWF, 0));
  }
  own().ilist = b.head;
}

// SUBWF computes x - W: x = 5 and W = 7 borrow, so C is clear; equal values set Z.
void cmp8_sub(pcodell_t *p, place8_t place, int w_kid) {
  const Place8 x{place, kid(1 - w_kid)};
  IlistBuilder b = kids_joined(p, 1 - w_kid);
  if (place == P_BANKED)
    x.prepare(b);
  b.add(x.file(SUBWF, 0));
  own().ilist = b.head;
}

// SUBFWB takes off one more when C is clear, hence the BSF. L = 7 and R = 5 give 5 - 7, a borrow,
// so C is clear for L > R.
void cmp8_sub_from_w(pcodell_t *p, place8_t place) {
  const Place8 l{place, kid(0)};
  IlistBuilder b = kids_joined(p, 0);
  if (place == P_BANKED)
    l.prepare(b);
  b.add(i18_BSF(STATUSsym, 0, 0)).add(l.file(SUBFWB, 0));
  own().ilist = b.head;
}

void cmp8_stack_slot(pcodell_t *p, int equal) {
  IlistBuilder b = kids_joined(p, 0);
  b.add(i18_MOVWF(PRODLsym, 0)).add(i18_MOVLW(kid(0).offset));
  if (equal) {
    b.add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0)).add(i18_opWF(SUBWF, PRODLsym, 0, 0, 0));
  } else {
    // The order needs L - R, and SUBWF subtracts W from a register. So L moves to the byte after
    // PRODL and R returns to W; equality can subtract either way round.
    b.add(o18MovFFX(1, PLUSW2sym, 0, PRODLsym, 1, p->line, p->file));
    b.add(i18_opWF(MOVF, PRODLsym, 0, 0, 0)).add(i18_opWF(SUBWF, PRODLsym, 1, 0, 0));
  }
  own().ilist = b.head;
}

// SUBLW computes constant - W, so C is clear when W is above the constant: 5 - 6 borrows.
void cmp8_sub_literal(pcodell_t *p) {
  const attrib_t &c = kid(1);
  IlistBuilder b = kids_joined(p, 1);
  b.add(o18SubLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, p->line, p->file));
  own().ilist = b.head;
}

// The kid's list may end in an instruction that leaves Z alone, such as MOVLW; IORLW 0 sets Z
// without changing W.
void test8_w(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_IORLW(0));
  own().ilist = b.head;
}

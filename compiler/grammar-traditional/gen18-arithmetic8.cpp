// Families of the traditional build's 8-bit arithmetic.
#include "compiler/grammar-traditional/gen18-arithmetic8.h"

#include <string>

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"

// The rule functions join the kids' instruction lists in the order their registers need, append
// their own instructions and store the result as the node's list. Place8 reduces an operand's
// place to a set-up, a register and an offset, so one body serves RAM, stack, pointer and
// fixed-register operands. The set-up must directly precede the access: a stack slot's loads W
// with the frame offset that PLUSW2 adds, destroying whatever W held.
void Place8::prepare(IlistBuilder &b) const {
  switch (place) {
  case P_BANKED: b.add(o18Banksel(r.sym, r.offset, b.line, b.file)); break;
  case P_SLOT: b.add(i18_MOVLW(r.offset)); break;
  case P_TBLPTR: b.add(i18_TBLRD()); break;
  default: break;
  }
}

sym_t *Place8::reg() const {
  switch (place) {
  case P_ACCESS: case P_BANKED: return r.sym;
  case P_BASE: return INDF2sym;
  case P_SLOT: return PLUSW2sym;
  case P_FSR0: return INDF0sym;
  case P_TBLPTR: case P_TABLAT: return TABLATsym;
  case P_AARG: return AARGB0sym;
  case P_BARG: return BARGB0sym;
  case P_WREG: return WREGsym;
  default: _assert("place has a register", __FILE__, __LINE__);
  }
}

// A slot's r.offset is already in W by now; adding it to PLUSW2 as well would name another
// register.
long Place8::reg_offset() const { return place == P_ACCESS || place == P_BANKED ? r.offset : 0; }

// The node adds no code of its own. REC_FRAME_BASE is tested last, so it overrides an offset
// copied for REC_OFFSET.
void take_kid(pcodell_t *, unsigned fields) {
  attrib_t &o = own();
  const attrib_t &l = kid(0);
  o.ilist = l.ilist;
  if (fields & REC_SYM)
    o.sym = l.sym;
  if (fields & REC_OFFSET)
    o.offset = l.offset;
  if (fields & REC_FRAME_BASE)
    o.offset = 0;
}

namespace {

// The operation on the register x (INDF1 for a parked byte), W holding the
// other operand; the subtraction keeps the tree's order.
void apply(IlistBuilder &b, pcodell_t *p, op8_t op, sym_t *x, long xoff, int w_kid) {
  switch (op) {
  case OP8_COP: b.add(o18copWF(p->data.expr.cop, x, xoff, 0, 0, b.line, b.file)); break;
  case OP8_SUB:
    if (w_kid == 0) // W - x: C set, so SUBFWB subtracts no borrow
      b.add(i18_BSF(STATUSsym, 0, 0)).add(i18_opWF(SUBFWB, x, xoff, 0, 0));
    else
      b.add(i18_opWF(SUBWF, x, xoff, 0, 0));
    break;
  // The product goes to PRODH:PRODL and W keeps its operand, unlike the other two operations.
  case OP8_MUL: b.add(i18_MULWF(x, xoff)); break;
  }
}

} // namespace

void op8_with_w(pcodell_t *p, op8_t op, place8_t place, int w_kid) {
  const attrib_t &y = kid(1 - w_kid);
  IlistBuilder b(p->line, p->file);
  // W's kid runs last, since y's code could overwrite W.
  b.add(y.ilist).add(kid(w_kid).ilist);
  if (place == P_LITERAL) {
    const long v = y.icnst & 0xFF;
    switch (op) {
    case OP8_COP: b.add(o18copLW(p->data.expr.cop, v, p->line, p->file)); break;
    // Adds the two's complement: for v = 3, W = 10 plus 0xFD leaves 7. w_kid is not consulted, so
    // the constant must be the right operand.
    case OP8_SUB: b.add(i18_ADDLW((0x100 - v) & 0xFF)); break;
    case OP8_MUL: b.add(i18_MULLW(v)); break;
    }
  } else {
    const Place8 x{place, y};
    // A bank select leaves W intact; a slot's MOVLW would not, which is why op8_parked exists.
    if (place == P_BANKED)
      x.prepare(b);
    apply(b, p, op, x.reg(), x.reg_offset(), w_kid);
  }
  own().ilist = b.head;
}

void op8_parked(pcodell_t *p, op8_t op, int w_kid) {
  const attrib_t &y = kid(1 - w_kid);
  IlistBuilder b(p->line, p->file);
  b.add(y.ilist).add(i18_MOVLW(y.offset)).add(o18MovFFX(1, PLUSW2sym, 0, POSTINC1sym, 0, p->line, p->file));
  // Steps FSR1 back onto the parked byte; writing the register to itself keeps W. The byte is now
  // off the stack, so it must be used before anything is pushed, and the kid's code must leave
  // FSR1 balanced.
  b.add(kid(w_kid).ilist).add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0));
  apply(b, p, op, INDF1sym, 0, w_kid);
  own().ilist = b.head;
}

void read8_to_w(pcodell_t *p, int opcode, place8_t place, int negate) {
  const Place8 x{place, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  x.prepare(b);
  b.add(x.file(opcode, 0));
  if (negate)
    b.add(i18_NEGF(WREGsym, 0));
  own().ilist = b.head;
}

void incdec8_place(pcodell_t *p, int opcode, place8_t place, incdec8_result_t result) {
  const attrib_t &l = kid(0);
  const Place8 x{place, l};
  IlistBuilder b(p->line, p->file);
  b.add(l.ilist);
  x.prepare(b);
  // Reading the old value into W would destroy the offset that the second PLUSW2 access needs.
  if (result == R8_OLD_W && place == P_SLOT) {
    // W holds k: the old value waits in PRODL.
    b.add(o18MovFFX(1, PLUSW2sym, 0, PRODLsym, 0, p->line, p->file)).add(x.file(opcode, 1));
    b.add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
  } else {
    if (result == R8_OLD_W)
      b.add(x.file(MOVF, 0));
    b.add(x.file(opcode, 1));
  }
  // The opcode changed only TABLAT; TBLRD left TBLPTR in place, so TBLWT addresses the same byte.
  if (place == P_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  if (result == R8_PLACE)
    take_place(o, l, place);
}

// For stack places only the offset is recorded; for pointer and fixed-register places `to` stays
// unchanged.
void take_place(attrib_t &to, const attrib_t &from, place8_t place) {
  if (place == P_ACCESS || place == P_BANKED) {
    to.sym = from.sym;
    to.offset = from.offset;
  } else if (place == P_SLOT) {
    to.offset = from.offset;
  } else if (place == P_BASE) {
    to.offset = 0;
  }
}

void check_cnst8(const pcodell_t *p, int side, int value) {
  if (!side_cnst8_is(p, side, static_cast<unsigned>(value))) {
    const std::string check = std::string(side == CNST_LEFT ? "LEFT" : "RIGHT") +
                              "_CHILD(p)->data.expr.cnst.value.value.int8 == " + std::to_string(value);
    _assert(check.c_str(), __FILE__, __LINE__);
  }
}

void mul8_w_known(pcodell_t *p, int value, int side) {
  check_cnst8(p, side, value);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (value == 0)
    b.add(i18_CLRF(WREGsym, 0));
  // Each pass doubles W: none for 1, one for 2, two for 4 (5, 10, 20). The count fits only 0, 1, 2
  // and 4; a value of 3 would merely double.
  for (int i = 0; i < value / 2; ++i)
    b.add(i18_opWF(ADDWF, WREGsym, 0, 0, 0));
  own().ilist = b.head;
}

bool cnst8_bit7(const pcodell_t *p, int side, int set) { return ((cnst8_byte(p, side) & 0x80) != 0) == (set != 0); }

// The move carries full addresses, so a banked operand needs no bank select. A slot operand costs
// W.
void math8_load(IlistBuilder &b, const Place8 &x, sym_t *to) {
  if (x.place == P_SLOT || x.place == P_TBLPTR)
    x.prepare(b);
  b.add(o18MovFFX(1, x.reg(), x.reg_offset(), to, 0, b.line, b.file));
}

void remainder8_fixup(IlistBuilder &b, const Place8 &divisor, unsigned k) {
  if (divisor.place == P_LITERAL) {
    // A constant's sign is known now, so no run-time test is emitted: k = 0xFD gives a plain NEGF,
    // k = 3 nothing.
    if (k & 0x80)
      b.add(i18_NEGF(REMB0sym, 0));
    return;
  }
  // The routine keeps the divisor's own byte, INDF0 and TABLAT; only the
  // bank and W are set up again.
  const Place8 d{divisor.place == P_TBLPTR ? P_TABLAT : divisor.place, divisor.r};
  if (d.place == P_BANKED || d.place == P_SLOT)
    d.prepare(b);
  // Bit 7 is the divisor's sign. The test guards the NEGF right after it, so nothing may come
  // between them.
  b.add(objBTFBCLiteral(d.reg(), d.reg_offset(), d.banked(), 7, 2, b.line, b.file));
  b.add(i18_NEGF(REMB0sym, 0));
}

void divmod8_call(pcodell_t *p, int is_signed, place8_t dividend, place8_t divisor, int fixup) {
  IlistBuilder b(p->line, p->file);
  // The divisor is kid 1 unless it is the constant leaf.
  const bool divisor_kid = divisor != P_LITERAL;
  // A dividend computed straight into AARGB0 must come last, or the divisor's code could overwrite
  // it.
  if (dividend == P_AARG && divisor_kid)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else {
    b.add(kid(0).ilist);
    if (divisor_kid)
      b.add(kid(1).ilist);
  }
  const Place8 a{dividend, kid(0)};
  // The dividend is copied first, and a slot dividend overwrites W, so it cannot be paired with a
  // divisor waiting in W.
  if (dividend != P_AARG)
    math8_load(b, a, AARGB0sym);
  const unsigned k = divisor == P_LITERAL ? cnst8_byte(p, CNST_RIGHT) : 0;
  const Place8 d{divisor, kid(1)};
  if (divisor == P_LITERAL)
    b.add(o18StoreLiteralF(BARGB0sym, 0, 0, INT_CONST, static_cast<gcnst_value_t>(k), 0, 0, p->line, p->file));
  else if (divisor != P_BARG)
    math8_load(b, d, BARGB0sym);
  b.add(o18CallZEQMATH(is_signed ? FXD0808Ssym : FXD0808Usym, p->line, p->file));
  if (fixup)
    remainder8_fixup(b, d, k);
  own().ilist = b.head;
}

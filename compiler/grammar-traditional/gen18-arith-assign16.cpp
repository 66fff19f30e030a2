// Families of the traditional build's 16-bit compound assignments.
#include "compiler/grammar-traditional/gen18-arith-assign16.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/mathlib.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/lowlevel.h"

namespace {

// The register an emit helper reaches a side through.
sym_t *helper_sym(at16_t at, const attrib_t &r) {
  // A pointer target or source is reached through its indirect register, not through the symbol in
  // the kid's attributes.
  switch (at) {
  case AT16_FSR0: return INDF0sym;
  case AT16_TBLPTR: return &TBLPTRDEREFsym;
  default: return r.sym;
  }
}
// The pointer already holds the complete address, so the kid's own offset must not be added again.
long helper_offset(at16_t at, const attrib_t &r) { return at == AT16_FSR0 || at == AT16_TBLPTR ? 0 : r.offset; }

// Kid 0's list, then kid 1's; a target through a pointer last.
IlistBuilder target_and_source(pcodell_t *p, at16_t target) {
  // The source is computed before a pointer target because its code may use FSR0 or TBLPTR itself;
  // in the other order it could destroy the address just loaded.
  IlistBuilder b(p->line, p->file);
  if (target == AT16_FSR0 || target == AT16_TBLPTR)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else
    b.add(kid(0).ilist).add(kid(1).ilist);
  return b;
}

// A target in RAM is the result.
void finish(IlistBuilder &b, at16_t target) {
  // For a target in RAM the parent reads the value from the target itself, with no copy made. For
  // other targets only the instruction list is set here.
  attrib_t &o = own();
  o.ilist = b.head;
  if (target == AT16_ACCESS || target == AT16_BANKED) {
    o.sym = kid(0).sym;
    o.offset = kid(0).offset;
  }
}

} // namespace

void assign16(pcodell_t *p, assign16_op_t op, at16_t target, at16_t source) {
  IlistBuilder b = target_and_source(p, target);
  const attrib_t &t = kid(0), &s = kid(1);
  sym_t *tsym = helper_sym(target, t), *ssym = helper_sym(source, s);
  const long toff = helper_offset(target, t), soff = helper_offset(source, s);
  const int tb = target == AT16_BANKED, sb = source == AT16_BANKED;
  // The node's operator is read only for ASSIGN16_COP; the other case is always a subtraction. The
  // bank flags are set for AT16_BANKED alone.
  b.add(op == ASSIGN16_COP ? o18cop16A(p->data.expr.cop, tsym, toff, tb, ssym, soff, sb, p->line, p->file)
                           : o18SUB16A(tsym, toff, tb, ssym, soff, sb, p->line, p->file));
  finish(b, target);
}

void assign16_const(pcodell_t *p, assign16_op_t op, at16_t target) {
  IlistBuilder b = target_and_source(p, target);
  const attrib_t &t = kid(0);
  sym_t *tsym = helper_sym(target, t);
  const long toff = helper_offset(target, t), k = kid(1).icnst;
  const int tb = target == AT16_BANKED;
  b.add(op == ASSIGN16_COP ? o18cop16A_Iconst(p->data.expr.cop, tsym, toff, tb, k, p->line, p->file)
                           : o18SUB16A_Iconst(tsym, toff, tb, k, p->line, p->file));
  finish(b, target);
}

void assign16_from_stack(pcodell_t *p, at16_t source) {
  IlistBuilder b = target_and_source(p, AT16_ACCESS);
  const attrib_t &t = kid(0);
  const Opnd16 s{source, kid(1)};
  // The low byte goes first and its carry feeds the high byte, so the second load must not change
  // C. For 0x01FF += 0x0001 the low byte becomes 0x00 with carry and the high byte 0x01 + 0x00 + 1
  // = 0x02.
  for (int i = 0; i < 2; ++i) {
    s.load(b, i);
    b.add(i == 0 ? o18copWF(p->data.expr.cop, t.sym, t.offset, 1, 0, p->line, p->file)
                 : o18copWFNext(p->data.expr.cop, t.sym, t.offset + 1, 1, 0, p->line, p->file));
  }
  own().ilist = b.head;
}

void assign16_stack_wze(pcodell_t *p) {
  // FSR2 points at the target's low byte here, and it is also the frame pointer, so each case that
  // steps it up to the high byte must step it back.
  IlistBuilder b = target_and_source(p, AT16_BASE);
  // The zero-extended source leaves the high byte alone for or and xor and
  // clears it for and.
  switch (p->data.expr.cop) {
  case B_ADD:
    // MOVLW leaves C alone, so the carry of the low byte reaches ADDWFC. For 0x12FF with W = 0x01
    // the result is 0x1300.
    b.add(i18_opWF(ADDWF, POSTINC2sym, 0, 1, 0)).add(i18_MOVLW(0)).add(i18_opWF(ADDWFC, POSTDEC2sym, 0, 1, 0));
    break;
  case B_AND: b.add(i18_opWF(ANDWF, POSTINC2sym, 0, 1, 0)).add(i18_CLRF(POSTDEC2sym, 0)); break;
  case B_OR: b.add(i18_opWF(IORWF, INDF2sym, 0, 1, 0)); break;
  case B_XOR: b.add(i18_opWF(XORWF, INDF2sym, 0, 1, 0)); break;
  default: _assert("0", __FILE__, __LINE__);
  }
  attrib_t &o = own();
  // Set by hand, since finish records a symbol only for access and banked targets.
  o.ilist = b.head;
  o.sym = kid(0).sym;
  o.offset = kid(0).offset;
}

// ---------------------------------------------------------------------------
// *= /= %=.

namespace {

int signed_op(const pcodell_t *p) {
  return p->opcode == I_MUL16AS || p->opcode == I_DIV16AS || p->opcode == I_MOD16AS;
}

} // namespace

void muldiv16_assign(pcodell_t *p, at16_t target, src16_t source) {
  IlistBuilder b = target_and_source(p, target);
  const attrib_t &t = kid(0), &s = kid(1);
  sym_t *tsym = helper_sym(target, t);
  const long toff = helper_offset(target, t);
  // A source already in the math library's argument registers is named by the register, with
  // offset 0; only SRC16_KID uses the kid's own place.
  sym_t *ssym = source == SRC16_BARG ? BARGB1sym : source == SRC16_AARG ? AARGB1sym : s.sym;
  const long soff = source == SRC16_KID ? s.offset : 0;
  switch (p->opcode) {
  case I_MUL16AS:
  // Both signs share one helper, because the low 16 bits of a product do not depend on sign:
  // 0xFFFF * 3 ends in 0xFFFD, which is also -3.
  case I_MUL16AU: b.add(o18MUL16A(tsym, toff, ssym, soff, p->line, p->file)); break;
  case I_DIV16AS:
  case I_DIV16AU: b.add(o18DIV16A(signed_op(p), tsym, toff, ssym, soff, p->line, p->file)); break;
  case I_MOD16AS:
  case I_MOD16AU:
    b.add(o18MOD16A(signed_op(p), MOD16_SIGN_AT_RUN_TIME, tsym, toff, ssym, soff, p->line, p->file));
    break;
  default: _assert("0", __FILE__, __LINE__);
  }
  finish(b, target);
}

void muldiv16_assign_const(pcodell_t *p, at16_t target) {
  IlistBuilder b = target_and_source(p, target);
  const attrib_t &t = kid(0);
  sym_t *tsym = helper_sym(target, t);
  // The mask turns a negative constant into its 16-bit pattern, so -2 reaches the helpers as
  // 0xFFFE; the sign flag is passed separately for division and remainder.
  const long toff = helper_offset(target, t), k = kid(1).icnst & 0xFFFF;
  const int tb = target == AT16_BANKED, s = signed_op(p);
  switch (p->opcode) {
  case I_MUL16AS:
  case I_MUL16AU: b.add(trad::o18MUL16A_Iconst(tsym, toff, tb, k, p->line, p->file)); break;
  case I_DIV16AS:
  case I_DIV16AU: b.add(o18DIV16A_Iconst(s, tsym, toff, tb, k, p->line, p->file)); break;
  case I_MOD16AS:
  case I_MOD16AU: b.add(o18MOD16A_Iconst(s, tsym, toff, tb, k, p->line, p->file)); break;
  default: _assert("0", __FILE__, __LINE__);
  }
  finish(b, target);
}

void mul16_assign_doubled(pcodell_t *p, int times) {
  IlistBuilder b(p->line, p->file);
  const attrib_t &t = kid(0);
  b.add(t.ilist).add(o18Banksel(t.sym, t.offset, p->line, p->file));
  // Each round doubles the target. C is cleared first so that a zero enters bit 0, and the low
  // byte must rotate before the high byte, which takes its bit 7 through C. With 0x0180 one round
  // gives 0x0300 and two give 0x0600. The single bank select above serves both bytes.
  for (int i = 0; i < times; ++i)
    b.add(i18_BCF(STATUSsym, 0, 0))
        .add(i18_opWF(RLCF, t.sym, t.offset, 1, 0))
        .add(i18_opWF(RLCF, t.sym, t.offset + 1, 1, 0));
  finish(b, AT16_BANKED);
}

void div16u_assign_256(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  const attrib_t &t = kid(0);
  // The high byte must be copied down before it is cleared: 0x1234 becomes 0x0012. This holds for
  // unsigned values only, as -1 / 256 is 0 but the move would give 0x00FF. MOVFF carries full
  // addresses, so the bank select is needed just for the CLRF.
  b.add(t.ilist).add(o18MovFFX(1, t.sym, t.offset + 1, t.sym, t.offset, p->line, p->file));
  b.add(o18Banksel(t.sym, t.offset + 1, p->line, p->file)).add(i18_CLRF(t.sym, t.offset + 1));
  finish(b, AT16_BANKED);
}

// Families of the traditional build's 24- and 32-bit ordered compares and
// tests.
#include "compiler/grammar-traditional/gen18-conditional24.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-traditional/mathlib.h"
#include "compiler/grammar-traditional/registers.h"

namespace {

constexpr int W = 0;

unsigned byte_of(long k, int i) { return static_cast<unsigned>((static_cast<unsigned long>(k) >> (8 * i)) & 0xFF); }

// A 24-bit operand of a constant compare: byte i as the subtraction reads
// it. Through FSR0 bytes 0 and 1 step POSTINC0 and byte 2 is INDF0; in
// program memory each byte is read into TABLAT first (TBLRD*+, TBLRD* for
// byte 2). Either way the pointer ends on the top byte.
struct Operand24 {
  cmpn_kind_t kind;
  CmpnLoc x;

  void fetch(IlistBuilder &b, int i) const {
    if (kind == CN_TBL)
      b.add(i < 2 ? i18_TBLRDPOSTINC() : i18_TBLRD());
  }
  inst_t *on(int opcode, int i) const {
    if (kind == CN_FSR0)
      return i18_opWF(opcode, i < 2 ? POSTINC0sym : INDF0sym, 0, W, 0);
    if (kind == CN_TBL)
      return i18_opWF(opcode, TABLATsym, 0, W, 0);
    return i18_opWF(opcode, x.sym, x.off + i, W, x.banked);
  }
  // One bank select heads the compare of a banked operand.
  void select_bank(IlistBuilder &b) const {
    if (x.banked)
      b.add(o18Banksel(x.sym, x.off, b.line, b.file));
  }
};

// x - k: MOVLW k_i, then SUBWF (byte 0) or SUBWFB x_i into W. Signed, C
// is preset to k's sign (bit 23) and BN passes over the six subtraction
// words when x's sign differs from k's, leaving that preset.
void x_minus_k(IlistBuilder &b, const Operand24 &x, int is_signed, long k) {
  x.select_bank(b);
  if (is_signed) {
    if (x.kind == CN_TBL)
      _assert("a signed compare of a program-memory operand", __FILE__, __LINE__);
    if (x.kind == CN_FSR0)
      b.add(i18_MOVLW(2));
    b.add((byte_of(k, 2) & 0x80) != 0 ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0));
    b.add(x.kind == CN_FSR0 ? i18_opWF(MOVF, PLUSW0sym, 0, W, 0) : x.on(MOVF, 2));
    b.add(i18_XORLW(byte_of(k, 2))).add(objBNLiteral(7, b.line, b.file));
  }
  for (int i = 0; i < 3; ++i) {
    b.add(i18_MOVLW(byte_of(k, i)));
    x.fetch(b, i);
    b.add(x.on(i == 0 ? SUBWF : SUBWFB, i));
  }
}

// k - x: BSF C, then MOVLW k_i and SUBFWB x_i into W per byte. Signed, C
// takes x's sign first and BN passes over the seven words when the signs
// differ.
void k_minus_x(IlistBuilder &b, const Operand24 &x, int is_signed, long k) {
  x.select_bank(b);
  if (is_signed) {
    if (x.kind == CN_FSR0 || x.kind == CN_TBL)
      _assert("a signed k - x compare through a pointer", __FILE__, __LINE__);
    b.add(x.on(RLCF, 2)).add(i18_MOVLW(byte_of(k, 2))).add(x.on(XORWF, 2));
    b.add(objBNLiteral(8, b.line, b.file));
  }
  b.add(i18_BSF(STATUSsym, 0, 0));
  for (int i = 0; i < 3; ++i) {
    b.add(i18_MOVLW(byte_of(k, i)));
    x.fetch(b, i);
    b.add(x.on(SUBFWB, i));
  }
}

} // namespace

void long_compare(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  IlistBuilder b(p->line, p->file);
  cmpn_join_kids(b, left, right);
  // The minuend P and the subtrahend Q: C clear when P < Q.
  const int pk = gt ? 1 : 0, qk = 1 - pk;
  const cmpn_kind_t pkind = gt ? right : left, qkind = gt ? left : right;
  if (qkind == CN_ICNST || pkind == CN_ICNST) {
    const bool x_first = qkind == CN_ICNST;
    const int xk = x_first ? pk : qk;
    const cmpn_kind_t xkind = x_first ? pkind : qkind;
    const CmpnLoc x = cmpn_location(xkind, kid(xk));
    const long k = kid(1 - xk).icnst;
    if (n == 3 && x_first)
      x_minus_k(b, Operand24{xkind, x}, is_signed, k);
    else if (n == 3)
      k_minus_x(b, Operand24{xkind, x}, is_signed, k);
    else if (x_first)
      b.add(o18CompareLong_Iconst1(is_signed, x.sym, x.off, x.banked, k, p->line, p->file));
    else
      b.add(o18CompareLong_Iconst2(is_signed, x.sym, x.off, x.banked, k, p->line, p->file));
  } else {
    const CmpnLoc a = cmpn_location(pkind, kid(pk)), c = cmpn_location(qkind, kid(qk));
    b.add(trad::o18CompareLong(is_signed, n, a.sym, a.off, a.banked, c.sym, c.off, c.banked, p->line, p->file));
  }
  own().ilist = b.head;
}

void long_sign_test(pcodell_t *p, int n) {
  const attrib_t &x = kid(0);
  own().ilist = IlistBuilder(p->line, p->file)
                    .add(x.ilist)
                    .add(o18Banksel(x.sym, x.offset, p->line, p->file))
                    .add(i18_MOVLW(0x80))
                    .add(i18_opWF(ANDWF, x.sym, x.offset + n - 1, W, 1))
                    .head;
}

bool long_cnst_is_zero(const pcodell_t *p, int n) {
  const auto k = static_cast<std::uint32_t>(p->right->data.expr.cnst.value.value.int32);
  return (n == 3 ? k & 0xFFFFFFu : k) == 0;
}

void long_test_aarg(pcodell_t *p, int n) {
  attrib_t &a = kid(0);
  a.sym = n == 3 ? AARGB2sym : AARGB3sym;
  a.offset = 0;
  tstn(p, n, CN_RAM8);
}

// 24-bit emit helpers: stepping a far program-memory pointer.
#include "compiler/grammar-extended/gen18-24.h"

#include "compiler/codegen/builder.h"

ocode_t *o18BumpFarRomPointer(long n, long line, const char *file) {
  const unsigned k[3] = {static_cast<unsigned>(n & 0xFF), static_cast<unsigned>((n >> 8) & 0xFF),
                         static_cast<unsigned>((n >> 16) & 0xFF)};
  IlistBuilder b(line, file);
  int first = 0;
  while (first < 3 && k[first] == 0)
    ++first;
  if (first == 3)
    return nullptr;
  // From the lowest non-zero byte up; the bytes above it carry even when 0.
  if (k[first] == 1)
    b.add(i18_opWF(INCF, TBLPTRLsym, first, 1, 0));
  else
    b.add(i18_MOVLW(k[first])).add(i18_opWF(ADDWF, TBLPTRLsym, first, 1, 0));
  for (int i = first + 1; i < 3; ++i)
    b.add(i18_MOVLW(k[i])).add(i18_opWF(ADDWFC, TBLPTRLsym, i, 1, 0));
  return b.head;
}

#include "compiler/errors.h"
#include "compiler/symbols.h"

namespace {

// One operand of a compare and the bank selections it still needs.
struct CmpOperand {
  sym_t *sym;
  long off;
  bool banked;
  bool bank_every = false; // both operands banked: before every access
  bool chain_bank_due = false;
  bool sign_bank_due = false;

  bool fsr0() const { return sym == INDF0sym; }
  bool tbl() const { return sym == &TBLPTRDEREFsym; }
  bool ram() const { return sym != nullptr && !fsr0() && !tbl(); }

  void banksel(IlistBuilder &b, bool &due) {
    if (!ram() || !banked)
      return;
    if (bank_every || due)
      b.add(o18Banksel(sym, off, b.line, b.file));
    due = false;
  }
  // op on byte i of the chain, result in W.
  void chain(IlistBuilder &b, int op, int i) {
    if (fsr0())
      b.add(i18_opWF(op, POSTINC0sym, 0, 0, 0));
    else if (tbl())
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(op, TABLATsym, 0, 0, 0));
    else if (sym == nullptr)
      b.add(i18_opWF_idx(op, off + i, 0));
    else {
      banksel(b, chain_bank_due);
      b.add(i18_opWF(op, sym, off + i, 0, 0));
    }
  }
  // op on the top byte n-1 in the sign test; an operand at FSR0 is reached
  // through PLUSW0 (W = n-1), which leaves FSR0 where it is.
  void top(IlistBuilder &b, int op, int n) {
    if (tbl())
      _assert("a signed compare of a program-memory operand", __FILE__, __LINE__);
    if (fsr0())
      b.add(i18_MOVLW(n - 1)).add(i18_opWF(op, PLUSW0sym, 0, 0, 0));
    else if (sym == nullptr)
      b.add(i18_opWF_idx(op, off + n - 1, 0));
    else {
      banksel(b, sign_bank_due);
      b.add(i18_opWF(op, sym, off + n - 1, 0, 0));
    }
  }
};

unsigned cmp_byte(long k, int i) { return static_cast<unsigned>((static_cast<unsigned long>(k) >> (8 * i)) & 0xFF); }

void carry_to(IlistBuilder &b, bool set) {
  b.add(set ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0));
}

} // namespace

ocode_t *o18CompareLong(int is_signed, int n, sym_t *asym, long aoff, int abanked, sym_t *bsym, long boff, int bbanked,
                        long line, const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  CmpOperand a{asym, aoff, abanked != 0}, bo{bsym, boff, bbanked != 0};
  const bool both = a.ram() && a.banked && bo.ram() && bo.banked;
  a.bank_every = bo.bank_every = both;
  a.chain_bank_due = a.sign_bank_due = bo.chain_bank_due = bo.sign_bank_due = true;
  if (is_signed) {
    // C := sign of B; N := sign(A) xor sign(B); when they differ C is the answer.
    const bool b_fsr0 = bo.fsr0();
    if (b_fsr0)
      b.add(i18_MOVLW(n - 1)).add(o18MovFFX(1, PLUSW0sym, 0, PRODLsym, 0, line, file))
          .add(i18_opWF(RLCF, PRODLsym, 0, 0, 0));
    else
      bo.top(b, RLCF, n);
    a.top(b, MOVF, n);
    if (b_fsr0)
      b.add(i18_opWF(XORWF, PRODLsym, 0, 0, 0));
    else
      bo.top(b, XORWF, n);
    b.add(objBNSymbol(label, line, file));
  }
  for (int i = 0; i < n; ++i) {
    bo.chain(b, MOVF, i);
    a.chain(b, i == 0 ? SUBWF : SUBWFB, i);
  }
  b.add(objLabel(label, line, file));
  return b.head;
}

ocode_t *o18CompareLongN_Iconst1(int is_signed, int n, sym_t *asym, long aoff, int abanked, long k, long line,
                                 const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  CmpOperand a{asym, aoff, abanked != 0};
  a.chain_bank_due = a.sign_bank_due = true;
  if (is_signed) {
    a.chain_bank_due = false; // one BANKSEL, in the sign test
    carry_to(b, (cmp_byte(k, n - 1) & 0x80) != 0);
    a.top(b, MOVF, n);
    b.add(i18_XORLW(cmp_byte(k, n - 1))).add(objBNSymbol(label, line, file));
  }
  for (int i = 0; i < n; ++i) {
    b.add(i18_MOVLW(cmp_byte(k, i)));
    a.chain(b, i == 0 ? SUBWF : SUBWFB, i);
  }
  b.add(objLabel(label, line, file));
  return b.head;
}

ocode_t *o18CompareLongN_Iconst2(int is_signed, int n, sym_t *asym, long aoff, int abanked, long k, long line,
                                 const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  CmpOperand a{asym, aoff, abanked != 0};
  a.chain_bank_due = a.sign_bank_due = true;
  if (is_signed) {
    a.chain_bank_due = false;
    if (a.fsr0())
      b.add(i18_MOVLW(n - 1)).add(o18MovFFX(1, PLUSW0sym, 0, PRODLsym, 0, line, file))
          .add(i18_opWF(RLCF, PRODLsym, 0, 0, 0));
    else
      a.top(b, RLCF, n);
    b.add(i18_MOVLW(cmp_byte(k, n - 1)));
    if (a.fsr0())
      b.add(i18_opWF(XORWF, PRODLsym, 0, 0, 0));
    else
      a.top(b, XORWF, n);
    b.add(objBNSymbol(label, line, file));
  }
  carry_to(b, true); // no borrow into byte 0
  for (int i = 0; i < n; ++i) {
    b.add(i18_MOVLW(cmp_byte(k, i)));
    a.chain(b, SUBFWB, i);
  }
  b.add(objLabel(label, line, file));
  return b.head;
}

ocode_t *o18CompareLong_Iconst1(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file) {
  return o18CompareLongN_Iconst1(is_signed, 4, asym, aoff, abanked, k, line, file);
}
ocode_t *o18CompareLong_Iconst2(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file) {
  return o18CompareLongN_Iconst2(is_signed, 4, asym, aoff, abanked, k, line, file);
}

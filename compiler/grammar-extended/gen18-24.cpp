// 24-bit emit helpers.
#include "compiler/grammar-extended/gen18-24.h"

#include "compiler/codegen/builder.h"

#include "compiler/support/errors.h"
#include "compiler/frontend/symbols.h"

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

// ---------------------------------------------------------------------------
// n-byte shifts.

#include "compiler/support/errors.h"

namespace {

enum lsh_place_t { LSH_RAM, LSH_FSR0, LSH_TBLPTR };

lsh_place_t lsh_place(const sym_t *s) {
  return s == INDF0sym ? LSH_FSR0 : s == &TBLPTRDEREFsym ? LSH_TBLPTR : LSH_RAM;
}

inst_t *lsh_rlcf(sym_t *s, long off) { return i18_opWF(RLCF, s, off, 1, 0); }
inst_t *lsh_rrcf(sym_t *s, long off) { return i18_opWF(RRCF, s, off, 1, 0); }
inst_t *lsh_clear_carry() { return i18_BCF(STATUSsym, 0, 0); }

void lsh_load_count(IlistBuilder &b, sym_t *x, long xoff, int xbanked) {
  if (x != WREGsym)
    b.add(o18LoadW(x, xoff, xbanked, b.line, b.file));
}

// The loop of a RAM location, after the BANKSEL; its BZ span is n+3+s
// instructions with the BANKSEL.
void lsh_ram_left_loop(IlistBuilder &b, int n, sym_t *d, long doff) {
  b.add(lsh_clear_carry());
  for (int i = 0; i < n; ++i)
    b.add(lsh_rlcf(d, doff + i));
  b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(-(n + 2), b.line, b.file));
}

void lsh_ram_right_loop(IlistBuilder &b, int is_signed, int n, sym_t *d, long doff) {
  if (is_signed)
    b.add(i18_MOVWF(INDF1sym, 0));
  b.add(is_signed ? i18_opWF(RLCF, d, doff + n - 1, 0, 0) : lsh_clear_carry());
  for (int i = n - 1; i >= 0; --i)
    b.add(lsh_rrcf(d, doff + i));
  b.add(is_signed ? i18_opWF(DECF, INDF1sym, 0, 1, 0) : i18_opWF(DECF, WREGsym, 0, 1, 0));
  b.add(objBNZLiteral(-(n + 2), b.line, b.file));
}

// One left pass through TBLPTR, ending back at byte 0.
void lsh_tbl_left_pass(IlistBuilder &b, int n) {
  for (int i = 0; i < n; ++i)
    b.add(i18_TBLRD()).add(lsh_rlcf(TABLATsym, 0)).add(i < n - 1 ? i18_TBLWTPOSTINC() : i18_TBLWT());
  for (int i = 1; i < n; ++i)
    b.add(i18_TBLRDPOSTDEC());
}

// One right pass through TBLPTR from byte 0: up to the top byte, then down.
void lsh_tbl_right_pass(IlistBuilder &b, int is_signed, int n) {
  for (int i = 1; i < n; ++i)
    b.add(i18_TBLRDPREINC());
  b.add(is_signed ? i18_opWF(RLCF, TABLATsym, 0, 0, 0) : lsh_clear_carry());
  b.add(lsh_rrcf(TABLATsym, 0));
  for (int i = n - 2; i >= 0; --i)
    b.add(i18_TBLWTPOSTDEC()).add(i18_TBLRD()).add(lsh_rrcf(TABLATsym, 0));
  b.add(i18_TBLWT());
}

// One right pass at FSR0, byte i at PLUSW0 with W = i.
void lsh_fsr0_right_pass(IlistBuilder &b, int is_signed, int n) {
  if (is_signed)
    b.add(i18_MOVLW(n - 1)).add(i18_opWF(RLCF, PLUSW0sym, 0, 0, 0));
  else
    b.add(lsh_clear_carry());
  for (int i = n - 1; i >= 1; --i)
    b.add(i18_MOVLW(i)).add(lsh_rrcf(PLUSW0sym, 0));
  b.add(lsh_rrcf(INDF0sym, 0));
}

void lsh_fsr0_left_pass(IlistBuilder &b, int n) {
  b.add(lsh_clear_carry()).add(lsh_rlcf(INDF0sym, 0));
  for (int i = 1; i < n; ++i)
    b.add(i18_MOVLW(i)).add(lsh_rlcf(PLUSW0sym, 0));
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

ocode_t *o18CompareLong_Iconst1(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file) {
  const int n = 4;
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

ocode_t *o18CompareLong_Iconst2(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file) {
  const int n = 4;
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

ocode_t *o18SHLLongA(int n, int mask, sym_t *dsym, long doff, int dbanked, sym_t *xsym, long xoff, int xbanked,
                     long line, const char *file) {
  IlistBuilder b(line, file);
  lsh_load_count(b, xsym, xoff, xbanked);
  const lsh_place_t at = lsh_place(dsym);
  if (mask) {
    const int skip = at == LSH_FSR0 ? 2 * n + 4 : at == LSH_TBLPTR ? 4 * n + 3 : n + 4 + (dbanked ? 1 : 0);
    b.add(i18_ANDLW(0x1F)).add(objBZLiteral(skip, line, file));
  }
  switch (at) {
  case LSH_RAM:
    if (dbanked)
      b.add(o18Banksel(dsym, doff, line, file));
    lsh_ram_left_loop(b, n, dsym, doff);
    break;
  case LSH_FSR0:
    // W indexes the bytes: the count waits in the free stack byte.
    b.add(i18_MOVWF(INDF1sym, 0));
    lsh_fsr0_left_pass(b, n);
    b.add(i18_opWF(DECF, INDF1sym, 0, 1, 0)).add(objBNZLiteral(-(2 * n + 1), line, file));
    break;
  case LSH_TBLPTR:
    b.add(lsh_clear_carry());
    lsh_tbl_left_pass(b, n);
    b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(-(4 * n + 1), line, file));
    break;
  }
  return b.head;
}

ocode_t *o18SHRLongA(int is_signed, int n, int mask, sym_t *dsym, long doff, int dbanked, sym_t *xsym, long xoff,
                     int xbanked, long line, const char *file) {
  IlistBuilder b(line, file);
  lsh_load_count(b, xsym, xoff, xbanked);
  const lsh_place_t at = lsh_place(dsym);
  const int s = is_signed ? 1 : 0;
  if (mask) {
    const int skip = at == LSH_FSR0 ? 2 * n + 4 + s : at == LSH_TBLPTR ? 4 * n + 2 + s : n + 4 + (dbanked ? 1 : 0) + s;
    b.add(i18_ANDLW(0x1F)).add(objBZLiteral(skip, line, file));
  }
  switch (at) {
  case LSH_RAM:
    if (dbanked)
      b.add(o18Banksel(dsym, doff, line, file));
    lsh_ram_right_loop(b, is_signed, n, dsym, doff);
    break;
  case LSH_FSR0:
    b.add(i18_MOVWF(INDF1sym, 0));
    lsh_fsr0_right_pass(b, is_signed, n);
    b.add(i18_opWF(DECF, INDF1sym, 0, 1, 0)).add(objBNZLiteral(-(2 * n + 1 + s), line, file));
    break;
  case LSH_TBLPTR:
    // The sign copy overwrites W: a signed loop counts in the free stack byte.
    if (is_signed)
      b.add(i18_MOVWF(INDF1sym, 0));
    lsh_tbl_right_pass(b, is_signed, n);
    b.add(is_signed ? i18_opWF(DECF, INDF1sym, 0, 1, 0) : i18_opWF(DECF, WREGsym, 0, 1, 0));
    b.add(objBNZLiteral(-(4 * n), line, file));
    break;
  }
  return b.head;
}

ocode_t *o18SHLLongA_Iconst(int n, sym_t *dsym, long doff, int dbanked, unsigned count, long line,
                            const char *file) {
  if (count == 0 || count >= 8u * static_cast<unsigned>(n))
    return nullptr;
  IlistBuilder b(line, file);
  const lsh_place_t at = lsh_place(dsym);
  if (count == 1) {
    switch (at) {
    case LSH_RAM:
      if (dbanked)
        b.add(o18Banksel(dsym, doff, line, file));
      b.add(lsh_clear_carry());
      for (int i = 0; i < n; ++i)
        b.add(lsh_rlcf(dsym, doff + i));
      break;
    case LSH_FSR0: lsh_fsr0_left_pass(b, n); break;
    case LSH_TBLPTR:
      // The first read before the BCF, as the loop's pass has it after.
      b.add(i18_TBLRD()).add(lsh_clear_carry()).add(lsh_rlcf(TABLATsym, 0)).add(n > 1 ? i18_TBLWTPOSTINC() : i18_TBLWT());
      for (int i = 1; i < n; ++i)
        b.add(i18_TBLRD()).add(lsh_rlcf(TABLATsym, 0)).add(i < n - 1 ? i18_TBLWTPOSTINC() : i18_TBLWT());
      for (int i = 1; i < n; ++i)
        b.add(i18_TBLRDPOSTDEC());
      break;
    }
    return b.head;
  }
  if (count == 8) {
    if (at != LSH_RAM && n != 3 && n != 4)
      _assert("n == 3 || n == 4", __FILE__, __LINE__);
    switch (at) {
    case LSH_RAM:
      for (int i = n - 1; i >= 1; --i)
        b.add(o18MovFFX(1, dsym, doff + i - 1, dsym, doff + i, line, file));
      if (dbanked)
        b.add(o18Banksel(dsym, doff, line, file));
      b.add(i18_CLRF(dsym, doff));
      break;
    case LSH_FSR0:
      // PRODH holds the byte that W cannot.
      b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0)).add(i18_CLRF(POSTINC0sym, 0));
      b.add(o18MovFFX(1, INDF0sym, 0, PRODLsym, 1, line, file)).add(i18_MOVWF(POSTINC0sym, 0));
      if (n == 4) {
        b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0)).add(o18MovFFX(1, PRODLsym, 1, POSTINC0sym, 0, line, file));
        b.add(i18_MOVWF(INDF0sym, 0));
      } else {
        b.add(o18MovFFX(1, PRODLsym, 1, POSTINC0sym, 0, line, file));
      }
      break;
    case LSH_TBLPTR:
      b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0)).add(i18_CLRF(TABLATsym, 0)).add(i18_TBLWTPOSTINC());
      b.add(i18_TBLRD()).add(o18MovFFX(1, TABLATsym, 0, PRODLsym, 1, line, file));
      b.add(i18_MOVWF(TABLATsym, 0)).add(i18_TBLWTPOSTINC());
      if (n == 4) {
        b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
        b.add(o18MovFFX(1, PRODLsym, 1, TABLATsym, 0, line, file)).add(i18_TBLWTPOSTINC());
        b.add(i18_MOVWF(TABLATsym, 0)).add(i18_TBLWT());
      } else {
        b.add(o18MovFFX(1, PRODLsym, 1, TABLATsym, 0, line, file)).add(i18_TBLWT());
      }
      break;
    }
    return b.head;
  }
  b.add(i18_MOVLW(count)).add(o18SHLLongA(n, 0, dsym, doff, dbanked, WREGsym, 0, 0, line, file));
  return b.head;
}

ocode_t *o18SHRLongA_Iconst(int is_signed, int n, sym_t *dsym, long doff, int dbanked, unsigned count, long line,
                            const char *file) {
  if (count == 0 || count >= 8u * static_cast<unsigned>(n))
    return nullptr;
  IlistBuilder b(line, file);
  if (count != 1) {
    b.add(i18_MOVLW(count)).add(o18SHRLongA(is_signed, n, 0, dsym, doff, dbanked, WREGsym, 0, 0, line, file));
    return b.head;
  }
  switch (lsh_place(dsym)) {
  case LSH_RAM:
    if (dbanked)
      b.add(o18Banksel(dsym, doff, line, file));
    b.add(is_signed ? i18_opWF(RLCF, dsym, doff + n - 1, 0, 0) : lsh_clear_carry());
    for (int i = n - 1; i >= 0; --i)
      b.add(lsh_rrcf(dsym, doff + i));
    break;
  case LSH_FSR0: lsh_fsr0_right_pass(b, is_signed, n); break;
  case LSH_TBLPTR: lsh_tbl_right_pass(b, is_signed, n); break;
  }
  return b.head;
}

namespace {

ocode_t *lsh_copy(bool left, int n, int is_signed, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff,
                    sym_t *xsym, long xoff, int xbanked, long line, const char *file) {
  if (dsym == nullptr)
    return nullptr;
  IlistBuilder b(line, file);
  lsh_load_count(b, xsym, xoff, xbanked);
  b.add(i18_ANDLW(0x1F));
  // MOVFF and the table reads leave the ANDLW's Z flag for the BZ.
  for (int i = 0; i < n; ++i) {
    switch (lsh_place(ssym)) {
    case LSH_RAM: b.add(o18MovFFX(1, ssym, soff + i, dsym, doff + i, line, file)); break;
    case LSH_FSR0: b.add(o18MovFFX(1, POSTINC0sym, 0, dsym, doff + i, line, file)); break;
    case LSH_TBLPTR: b.add(i18_TBLRDPOSTINC()).add(o18MovFFX(1, TABLATsym, 0, dsym, doff + i, line, file)); break;
    }
  }
  const int s = !left && is_signed ? 1 : 0;
  b.add(objBZLiteral(n + 4 + (dbanked ? 1 : 0) + s, line, file));
  if (dbanked)
    b.add(o18Banksel(dsym, doff, line, file));
  if (left)
    lsh_ram_left_loop(b, n, dsym, doff);
  else
    lsh_ram_right_loop(b, s, n, dsym, doff);
  return b.head;
}

} // namespace

ocode_t *o18SHLLong(int n, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff, int, sym_t *xsym, long xoff,
                    int xbanked, long line, const char *file) {
  return lsh_copy(true, n, 0, dsym, doff, dbanked, ssym, soff, xsym, xoff, xbanked, line, file);
}

ocode_t *o18SHRLong(int n, int is_signed, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff, int,
                    sym_t *xsym, long xoff, int xbanked, long line, const char *file) {
  return lsh_copy(false, n, is_signed, dsym, doff, dbanked, ssym, soff, xsym, xoff, xbanked, line, file);
}

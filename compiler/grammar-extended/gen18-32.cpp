// 24- and 32-bit emit helpers: the equality test against a constant.
#include "compiler/grammar-extended/gen18-32.h"

#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/symbols.h"

namespace {

constexpr int W = 0, F = 1;

bool is_fsr0(const sym_t *s) { return s == INDF0sym; }
bool is_tbl(const sym_t *s) { return s == &TBLPTRDEREFsym; }

void require(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

unsigned byte_of(long k, int i) { return static_cast<unsigned>((static_cast<unsigned long>(k) >> (8 * i)) & 0xFF); }

// One operand of the two-operand helpers.
struct Loc {
  sym_t *sym;
  long off;
  int banked;

  // W := byte i.
  void load(IlistBuilder &b, int i) const {
    if (is_fsr0(sym))
      b.add(i18_opWF(MOVF, POSTINC0sym, 0, W, 0));
    else if (is_tbl(sym))
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(MOVF, TABLATsym, 0, W, 0));
    else {
      if (banked)
        b.add(o18Banksel(sym, off + i, b.line, b.file));
      b.add(i18_opWF(MOVF, sym, off + i, W, 0));
    }
  }
  // The file operand of a combining instruction, result in W; the list of
  // that instruction comes from make(sym, offset).
  template <class Make> void combine(IlistBuilder &b, int i, Make make) const {
    if (is_fsr0(sym))
      b.add(make(POSTINC0sym, 0L));
    else if (is_tbl(sym))
      b.add(i18_TBLRDPOSTINC()).add(make(TABLATsym, 0L));
    else {
      if (banked)
        b.add(o18Banksel(sym, off + i, b.line, b.file));
      b.add(make(sym, off + i));
    }
  }
  // Byte i := W. TBLPTRL parks bytes 0 and 1 and is written last (finish).
  void store(IlistBuilder &b, int i) const {
    if (sym == TBLPTRLsym) {
      b.add(i18_MOVWF(i == 2 ? TBLPTRLsym : PRODLsym, i == 2 ? 2 : i));
    } else if (is_fsr0(sym))
      b.add(i18_MOVWF(POSTINC0sym, 0));
    else if (is_tbl(sym))
      b.add(i18_MOVWF(TABLATsym, 0)).add(i18_TBLWTPOSTINC());
    else {
      if (banked)
        b.add(o18Banksel(sym, off + i, b.line, b.file));
      b.add(i18_MOVWF(sym, off + i));
    }
  }
  void finish(IlistBuilder &b) const {
    if (sym == TBLPTRLsym)
      b.add(o18MovFFX(1, PRODLsym, 1, TBLPTRLsym, 1, b.line, b.file))
          .add(o18MovFFX(1, PRODLsym, 0, TBLPTRLsym, 0, b.line, b.file));
  }
};

void require_located(const sym_t *s) { require(s != nullptr, "sym != NULL"); }

// Whether the in-place helpers copy into C.
bool copies(const sym_t *csym, long coff, const sym_t *dsym, long doff) {
  return csym != nullptr && !(csym == dsym && coff == doff);
}

// The in-place helpers' destination: how one byte is reached as the file
// operand of a read-modify-write, and how its result is copied.
struct Target {
  IlistBuilder &b;
  sym_t *sym;
  long off;
  int banked;
  sym_t *csym;
  long coff;
  int cbanked;
  bool copy;

  // A copy into TBLPTR itself (a far address formed from an object in
  // program memory) would move the pointer under the object's own reads and
  // writes: bytes 0 and 1 wait in PRODL and PRODH, byte 2 goes to TBLPTRU
  // after the last table access, and TBLPTRH and TBLPTRL are written last.
  bool staged() const { return copy && csym == TBLPTRLsym && is_tbl(sym); }
  sym_t *copy_sym(int i) const { return staged() && i < 2 ? PRODLsym : csym; }
  long copy_off(int i) const { return staged() ? i : coff + i; }
  ocode_t *copy_from(sym_t *from, long from_off, int i) const {
    return o18MovFFX(1, from, from_off, copy_sym(i), copy_off(i), b.line, b.file);
  }

  // Applies the instruction make(sym, offset) (destination F) to byte i,
  // then copies the result.
  template <class Make> void apply(int i, Make make) {
    if (is_fsr0(sym)) {
      b.add(make(copy ? INDF0sym : POSTINC0sym, 0L));
      if (copy)
        b.add(copy_from(POSTINC0sym, 0, i));
    } else if (is_tbl(sym)) {
      b.add(i18_TBLRD()).add(make(TABLATsym, 0L)).add(i18_TBLWTPOSTINC());
      if (copy)
        b.add(copy_from(TABLATsym, 0, i));
    } else {
      if (banked)
        b.add(o18Banksel(sym, off, b.line, b.file));
      b.add(make(sym, off + i));
      if (copy)
        b.add(copy_from(sym, off + i, i));
    }
  }
  // Byte i unchanged: the pointer steps over it, the copy takes it.
  void skip(int i) {
    if (is_fsr0(sym))
      b.add(copy ? copy_from(POSTINC0sym, 0, i) : objInst(i18_opWF(MOVF, POSTINC0sym, 0, F, 0), b.line, b.file));
    else if (is_tbl(sym)) {
      b.add(i18_TBLRDPOSTINC());
      if (copy)
        b.add(copy_from(TABLATsym, 0, i));
    } else if (copy)
      b.add(copy_from(sym, off + i, i));
  }
  // SETF (set) or CLRF of byte i, the copy written directly first (a staged
  // copy after the table write).
  void fill(int i, bool set) {
    auto make = [&](sym_t *s, long o) { return set ? i18_SETF(s, o) : i18_CLRF(s, o); };
    if (copy && !staged()) {
      if (cbanked)
        b.add(o18Banksel(csym, coff, b.line, b.file));
      b.add(make(csym, coff + i));
    }
    if (is_fsr0(sym))
      b.add(make(POSTINC0sym, 0));
    else if (is_tbl(sym))
      b.add(make(TABLATsym, 0)).add(i18_TBLWTPOSTINC());
    else {
      if (banked)
        b.add(o18Banksel(sym, off, b.line, b.file));
      b.add(make(sym, off + i));
    }
    if (staged())
      b.add(make(copy_sym(i), copy_off(i)));
  }
  // The trailing pointer-only steps go; a staged copy is completed.
  ocode_t *result() {
    if (staged())
      Loc{TBLPTRLsym, 0, 0}.finish(b);
    if (is_fsr0(sym))
      return o18RemoveTrailingPOSTINCs(b.head, nullptr);
    if (is_tbl(sym))
      return o18RemoveTrailingTBLRDPOSTINCs(b.head, nullptr);
    return b.head;
  }
};

// The source byte i into W for the in-place helpers.
void load_source(IlistBuilder &b, sym_t *ssym, long soff, int sbanked, int i) {
  if (is_fsr0(ssym))
    b.add(i18_opWF(MOVF, POSTINC0sym, 0, W, 0));
  else if (is_tbl(ssym))
    b.add(i18_TBLRDPOSTINC()).add(i18_opWF(MOVF, TABLATsym, 0, W, 0));
  else
    b.add(o18LoadW(ssym, soff + i, sbanked, b.line, b.file));
}

// cop < 0 is the subtraction.
ocode_t *in_place(int cop, int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff,
                  int sbanked, long line, const char *file) {
  require_located(dsym);
  require_located(ssym);
  IlistBuilder b(line, file);
  Target t{b, dsym, doff, dbanked, csym, coff, 0, copies(csym, coff, dsym, doff)};
  for (int i = 0; i < n; ++i) {
    load_source(b, ssym, soff, sbanked, i);
    t.apply(i, [&](sym_t *s, long o) {
      if (cop < 0)
        return objInst(i18_opWF(i == 0 ? SUBWF : SUBWFB, s, o, F, 0), line, file);
      return i == 0 ? o18copWF(cop, s, o, F, 0, line, file) : o18copWFNext(cop, s, o, F, 0, line, file);
    });
  }
  if (t.staged())
    Loc{TBLPTRLsym, 0, 0}.finish(b);
  return b.head;
}

} // namespace

ocode_t *o18copLong(int cop, int n, sym_t *dsym, long doff, int dbanked, sym_t *asym, long aoff, int abanked,
                    sym_t *bsym, long boff, int bbanked, long line, const char *file) {
  require_located(dsym);
  require_located(asym);
  require_located(bsym);
  const Loc d{dsym, doff, dbanked}, a{asym, aoff, abanked}, c{bsym, boff, bbanked};
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i) {
    a.load(b, i);
    c.combine(b, i, [&](sym_t *s, long o) {
      return i == 0 ? o18copWF(cop, s, o, W, 0, line, file) : o18copWFNext(cop, s, o, W, 0, line, file);
    });
    d.store(b, i);
  }
  d.finish(b);
  return b.head;
}

ocode_t *o18SUBLong(int n, sym_t *dsym, long doff, int dbanked, sym_t *asym, long aoff, int abanked, sym_t *bsym,
                    long boff, int bbanked, long line, const char *file) {
  require_located(dsym);
  require_located(asym);
  require_located(bsym);
  const Loc d{dsym, doff, dbanked}, a{asym, aoff, abanked}, c{bsym, boff, bbanked};
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i) {
    c.load(b, i);
    a.combine(b, i, [&](sym_t *s, long o) { return objInst(i18_opWF(i == 0 ? SUBWF : SUBWFB, s, o, W, 0), line, file); });
    d.store(b, i);
  }
  d.finish(b);
  return b.head;
}

ocode_t *o18copLongA(int cop, int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, sym_t *ssym,
                     long soff, int sbanked, long line, const char *file) {
  require(cop >= B_ADD && cop <= B_XOR, "cop >= B_ADD && cop <= B_XOR");
  return in_place(cop, n, csym, coff, dsym, doff, dbanked, ssym, soff, sbanked, line, file);
}

ocode_t *o18SUBLongA(int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff,
                     int sbanked, long line, const char *file) {
  return in_place(-1, n, csym, coff, dsym, doff, dbanked, ssym, soff, sbanked, line, file);
}

ocode_t *o18copLongA_Iconst(int cop, int n, sym_t *csym, long coff, int cbanked, sym_t *dsym, long doff, int dbanked,
                            long k, long line, const char *file) {
  require_located(dsym);
  require(cop >= B_ADD && cop <= B_XOR, "cop >= B_ADD && cop <= B_XOR");
  IlistBuilder b(line, file);
  Target t{b, dsym, doff, dbanked, csym, coff, cbanked, copies(csym, coff, dsym, doff)};
  bool chain = false;
  for (int i = 0; i < n; ++i) {
    const unsigned x = byte_of(k, i);
    const bool one_bit = log2(x) >= 0, one_clear = log2(x ^ 0xFFu) >= 0;
    auto bit = [&](inst_t *(*make)(sym_t *, long, int), int n_bit) {
      t.apply(i, [&](sym_t *s, long o) { return objInst(make(s, o, n_bit), line, file); });
    };
    if (((cop == B_OR || cop == B_XOR) && x == 0) || (cop == B_AND && x == 0xFF) || (cop == B_ADD && x == 0 && !chain))
      t.skip(i);
    else if (cop == B_OR && x == 0xFF)
      t.fill(i, true);
    else if (cop == B_AND && x == 0)
      t.fill(i, false);
    else if (cop == B_XOR && x == 0xFF)
      t.apply(i, [&](sym_t *s, long o) { return objInst(i18_opWF(COMF, s, o, F, 0), line, file); });
    else if (cop == B_ADD && x == 1 && !chain) {
      t.apply(i, [&](sym_t *s, long o) { return objInst(i18_opWF(INCF, s, o, F, 0), line, file); });
      chain = true;
    } else if (cop == B_OR && one_bit)
      bit(i18_BSF, log2(x));
    else if (cop == B_XOR && one_bit)
      bit(i18_BTG, log2(x));
    else if (cop == B_AND && one_clear)
      bit(i18_BCF, log2(x ^ 0xFFu));
    else {
      b.add(i18_MOVLW(x));
      const bool next = chain;
      t.apply(i, [&](sym_t *s, long o) {
        return next ? o18copWFNext(cop, s, o, F, 0, line, file) : o18copWF(cop, s, o, F, 0, line, file);
      });
      chain = true;
    }
  }
  return t.result();
}

ocode_t *o18SUBLongA_Iconst(int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, long k, long line,
                            const char *file) {
  require_located(dsym);
  IlistBuilder b(line, file);
  Target t{b, dsym, doff, dbanked, csym, coff, 0, copies(csym, coff, dsym, doff)};
  bool chain = false;
  for (int i = 0; i < n; ++i) {
    const unsigned x = byte_of(k, i);
    if (x == 0 && !chain)
      t.skip(i);
    else if (x == 1 && !chain)
      t.apply(i, [&](sym_t *s, long o) { return objInst(i18_opWF(DECF, s, o, F, 0), line, file); });
    else {
      b.add(i18_MOVLW(x));
      const int op = chain ? SUBWFB : SUBWF;
      t.apply(i, [&](sym_t *s, long o) { return objInst(i18_opWF(op, s, o, F, 0), line, file); });
    }
    if (x != 0 || chain)
      chain = true;
  }
  return t.result();
}

ocode_t *o18NegateLong(int n, sym_t *dsym, long doff, int dbanked, long line, const char *file) {
  require_located(dsym);
  IlistBuilder b(line, file);
  // W = 0: the carry of the NEGF (set when byte 0 was 0) runs up the bytes.
  b.add(i18_MOVLW(0));
  if (is_fsr0(dsym)) {
    b.add(i18_NEGF(POSTINC0sym, 0));
    for (int i = 1; i < n; ++i)
      b.add(i18_opWF(COMF, INDF0sym, 0, F, 0)).add(i18_opWF(ADDWFC, i + 1 < n ? POSTINC0sym : INDF0sym, 0, F, 0));
    for (int i = 1; i < n; ++i)
      b.add(i18_opWF(MOVF, POSTDEC0sym, 0, F, 0));
  } else if (is_tbl(dsym)) {
    b.add(i18_TBLRD()).add(i18_NEGF(TABLATsym, 0)).add(i18_TBLWTPOSTINC());
    for (int i = 1; i < n; ++i)
      b.add(i18_TBLRD())
          .add(i18_opWF(COMF, TABLATsym, 0, F, 0))
          .add(i18_opWF(ADDWFC, TABLATsym, 0, F, 0))
          .add(i + 1 < n ? i18_TBLWTPOSTINC() : i18_TBLWT());
    for (int i = 1; i < n; ++i)
      b.add(i18_TBLRDPOSTDEC());
  } else {
    if (dbanked)
      b.add(o18Banksel(dsym, doff, line, file));
    b.add(i18_NEGF(dsym, doff));
    for (int i = 1; i < n; ++i) {
      if (dbanked)
        b.add(o18Banksel(dsym, doff, line, file));
      b.add(i18_opWF(COMF, dsym, doff + i, F, 0)).add(i18_opWF(ADDWFC, dsym, doff + i, F, 0));
    }
  }
  return b.head;
}

ocode_t *o18Com32(sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff, int sbanked, long line,
                  const char *file) {
  require_located(dsym);
  require_located(ssym);
  IlistBuilder b(line, file);
  for (int i = 0; i < 4; ++i) {
    if (sbanked)
      b.add(o18Banksel(ssym, soff + i, line, file));
    b.add(i18_opWF(COMF, ssym, soff + i, W, 0));
    if (dbanked)
      b.add(o18Banksel(dsym, doff + i, line, file));
    b.add(i18_MOVWF(dsym, doff + i));
  }
  return b.head;
}

ocode_t *o18LoadLiteral32(sym_t *dsym, long doff, int dbanked, int kind, gcnst_value_t value, long addr_offset,
                          long line, const char *file) {
  require_located(dsym);
  if (kind == FLOAT_CONST)
    return o18MovLiteralFloat(dsym, doff, dbanked, static_cast<unsigned>(value), line, file);
  IlistBuilder b(line, file);
  if (kind == RELOC_CONST) {
    // An address has 24 bits: its low, high and upper bytes, then 0.
    for (int i = 0; i < 3; ++i)
      b.add(o18StoreLiteralF(dsym, doff + i, dbanked, RELOC_CONST, value, addr_offset, i, line, file));
    b.add(i18_CLRF(dsym, doff + 3));
    return b.head;
  }
  require(kind == INT_CONST, "type == INT_CONST");
  for (int i = 0; i < 4; ++i) {
    const unsigned x = byte_of(static_cast<long>(value), i);
    if (x == 0)
      b.add(i18_CLRF(dsym, doff + i));
    else if (x == 0xFF)
      b.add(i18_SETF(dsym, doff + i));
    else
      b.add(i18_MOVLW(x)).add(i18_MOVWF(dsym, doff + i));
  }
  return b.head;
}

ocode_t *o18MOVLong_Gconst(int n, sym_t *dsym, long doff, int dbanked, int kind, gcnst_value_t value,
                           long addr_offset, long line, const char *file) {
  require_located(dsym);
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i) {
    if (is_fsr0(dsym))
      b.add(o18StoreLiteralF(POSTINC0sym, 0, 0, kind, value, addr_offset, i, line, file));
    else if (is_tbl(dsym))
      b.add(o18StoreLiteralF(TABLATsym, 0, 0, kind, value, addr_offset, i, line, file)).add(i18_TBLWTPOSTINC());
    else {
      if (dbanked)
        b.add(o18Banksel(dsym, doff, line, file));
      b.add(o18StoreLiteralF(dsym, doff + i, 0, kind, value, addr_offset, i, line, file));
    }
  }
  return b.head;
}

ocode_t *o18MOVLong(int n, sym_t *dsym, long doff, sym_t *ssym, long soff, long line, const char *file) {
  require_located(dsym);
  require_located(ssym);
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i) {
    if (is_fsr0(dsym))
      b.add(o18MovFFX(1, ssym, soff + i, POSTINC0sym, 0, line, file));
    else if (is_tbl(dsym))
      b.add(o18MovFFX(1, ssym, soff + i, TABLATsym, 0, line, file)).add(i18_TBLWTPOSTINC());
    else if (is_fsr0(ssym))
      b.add(o18MovFFX(1, POSTINC0sym, 0, dsym, doff + i, line, file));
    else if (is_tbl(ssym))
      b.add(i18_TBLRDPOSTINC()).add(o18MovFFX(1, TABLATsym, 0, dsym, doff + i, line, file));
    else if (ssym == INDF2sym) {
      if (soff + i == 0)
        b.add(o18MovFFX(1, INDF2sym, 0, dsym, doff + i, line, file));
      else
        b.add(i18_MOVLW(soff + i)).add(o18MovFFX(1, PLUSW2sym, 0, dsym, doff + i, line, file));
    } else
      b.add(o18MovFFX(1, ssym, soff + i, dsym, doff + i, line, file));
  }
  return b.head;
}

ocode_t *o18Equal(int n, sym_t *asym, long aoff, int abanked, sym_t *bsym, long boff, int bbanked, long line,
                  const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  auto ram = [](const sym_t *s) { return s != nullptr && s != INDF0sym && s != &TBLPTRDEREFsym; };
  const bool ab = abanked && ram(asym), bb = bbanked && ram(bsym);
  auto access = [&](int op, sym_t *s, long off, bool banked, int i) {
    if (s == nullptr)
      b.add(i18_opWF_idx(op, off + i, 0));
    else if (s == INDF0sym)
      b.add(i18_opWF(op, POSTINC0sym, 0, 0, 0));
    else if (s == &TBLPTRDEREFsym)
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(op, TABLATsym, 0, 0, 0));
    else {
      if (banked && (i == 0 || (ab && bb)))
        b.add(o18Banksel(s, off, line, file));
      b.add(i18_opWF(op, s, off + i, 0, 0));
    }
  };
  for (int i = 0; i < n; ++i) {
    access(MOVF, asym, aoff, ab, i);
    access(XORWF, bsym, boff, bb, i);
    if (i < n - 1)
      b.add(objBNZSymbol(label, line, file));
  }
  b.add(objLabel(label, line, file));
  return b.head;
}

// 16-bit emit helpers.
#include "compiler/grammar-extended/gen18-16.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/symbols.h"

namespace {

// Compares symbol and byte offset, so two 16-bit places that overlap by one byte count as
// different.
bool same_location(const sym_t *a, long aoff, const sym_t *b, long boff) { return a == b && aoff == boff; }
// INDF0 as an operand means the 16-bit value FSR0 points to. Its bytes are reached by stepping the
// pointer, not by adding to the offset.
bool through_fsr0(const sym_t *s) { return s == INDF0sym; }
// Likewise for a value at TBLPTR, whose bytes pass through TABLAT with table reads and writes.
bool through_tblptr(const sym_t *s) { return s == &TBLPTRDEREFsym; }

// Guards the opcode tables below, which are indexed by kind and so rely on the order add, and, or,
// xor starting at 0.
void check_kind(int kind) {
  if (kind < B_ADD || kind > B_XOR)
    _assert("0", __FILE__, __LINE__);
}

void check_size(int dstsize) {
  if (dstsize != 1 && dstsize != 2)
    _assert("dstsize == 1 || dstsize == 2", __FILE__, __LINE__);
}

// Byte 0 must be emitted before byte 1, with nothing between them that changes the carry. MOVLW,
// MOVWF, MOVF and a bank select leave it alone.
ocode_t *op_byte(int kind, int i, sym_t *sym, long off, int d, long line, const char *file) {
  return i == 0 ? o18copWF(kind, sym, off, d, 0, line, file) : o18copWFNext(kind, sym, off, d, 0, line, file);
}

void banksel_if(IlistBuilder &b, int banked, sym_t *sym, long off) {
  if (banked)
    b.add(o18Banksel(sym, off, b.line, b.file));
}

// The high byte of an add needs the carry; the other kinds a plain op.
int next_opcode(int kind) {
  static const int ops[] = {ADDWFC, ANDWF, IORWF, XORWF};
  check_kind(kind);
  return ops[kind];
}
// Differs from next_opcode in the add alone: ADDWF starts the sum and sets the carry that ADDWFC
// then takes in.
int first_opcode(int kind) {
  static const int ops[] = {ADDWF, ANDWF, IORWF, XORWF};
  check_kind(kind);
  return ops[kind];
}

// The 16-bit location cleared, what a shift by 16 or more leaves. Through
// FSR0 or TBLPTR the pointer ends at the low byte.
ocode_t *clear16(sym_t *dst, long dstoff, int dst_banked, long line, const char *file) {
  IlistBuilder b(line, file);
  if (through_fsr0(dst)) {
    b.add(i18_CLRF(POSTINC0sym, 0)).add(i18_CLRF(POSTDEC0sym, 0));
  } else if (through_tblptr(dst)) {
    b.add(i18_CLRF(TABLATsym, 0)).add(i18_TBLWTPOSTINC()).add(i18_CLRF(TABLATsym, 0)).add(i18_TBLWTPOSTDEC());
  } else {
    // One bank select serves both bytes, so the code relies on them lying in the same bank. The
    // other helpers that select once do too.
    banksel_if(b, dst_banked, dst, dstoff);
    b.add(i18_CLRF(dst, dstoff)).add(i18_CLRF(dst, dstoff + 1));
  }
  return b.head;
}

} // namespace

// Stores the complement of the 16-bit value at FSR2 + k. Offset 0 is read by stepping FSR2 up and
// back, which saves loading W; other offsets go through PLUSW2, which adds W as a signed byte.
ocode_t *o18ComplementStack16(long k, sym_t *dst, long dstoff, int, long line, const char *file) {
  IlistBuilder b(line, file);
  // POSTDEC1 moves by itself, so both bytes are written to the same register; offset + 1 would
  // name a different one.
  const bool pushed = dst == POSTDEC1sym;
  if (k == 0) {
    b.add(i18_opWF(COMF, POSTINC2sym, 0, 0, 0)).add(i18_MOVWF(dst, dstoff));
    b.add(i18_opWF(COMF, POSTDEC2sym, 0, 0, 0)).add(i18_MOVWF(dst, pushed ? dstoff : dstoff + 1));
  } else {
    b.add(i18_MOVLW(k)).add(i18_opWF(COMF, PLUSW2sym, 0, 0, 0)).add(i18_MOVWF(dst, dstoff));
    b.add(i18_MOVLW(k + 1)).add(i18_opWF(COMF, PLUSW2sym, 0, 0, 0));
    b.add(i18_MOVWF(dst, pushed ? dstoff : dstoff + 1));
  }
  return b.head;
}

// Computes src op literal bytewise through W. When dst is src the operation writes straight to the
// file register; with a null dst the result is left in W.
ocode_t *o18opLiteral16(int kind, int dstsize, sym_t *dst, long dstoff, int dst_banked, long literal, sym_t *src,
                        long srcoff, int src_banked, long line, const char *file) {
  check_size(dstsize);
  check_kind(kind);
  IlistBuilder b(line, file);
  const bool in_place = dst != nullptr && same_location(dst, dstoff, src, srcoff);
  for (int i = 0; i < dstsize; ++i) {
    // ANDing the low byte with 0xFF changes nothing, so it is just loaded, and in place it needs
    // no store. The high byte still takes the general path, where AND with 0 clears it.
    if (i == 0 && kind == B_AND && (literal & 0xFFFF) == 0xFF) {
      banksel_if(b, src_banked, src, srcoff);
      b.add(i18_opWF(MOVF, src, srcoff, 0, 0));
      if (in_place)
        continue;
    } else {
      b.add(i18_MOVLW((literal >> (8 * i)) & 0xFF));
      // Selected again for each byte, because storing the previous one may have switched to the
      // bank of dst.
      banksel_if(b, src_banked, src, srcoff);
      b.add(op_byte(kind, i, src, srcoff + i, in_place ? 1 : 0, line, file));
    }
    if (dst != nullptr && !in_place) {
      banksel_if(b, dst_banked, dst, dstoff + i);
      b.add(i18_MOVWF(dst, dstoff + i));
    }
  }
  return b.head;
}

ocode_t *o18opGconst16(int kind, int dstsize, sym_t *dst, long dstoff, int dst_banked, int ctype,
                       gcnst_value_t cvalue, long coffset, sym_t *src, long srcoff, int src_banked, long line,
                       const char *file) {
  check_size(dstsize);
  check_kind(kind);
  IlistBuilder b(line, file);
  const bool in_place = dst != nullptr && same_location(dst, dstoff, src, srcoff);
  for (int i = 0; i < dstsize; ++i) {
    // The value of the constant is examined for INT_CONST alone; other constant types get the full
    // sequence. ORing a zero low byte leaves the source byte, so loading it is enough.
    if (i == 0 && kind == B_OR && ctype == INT_CONST && (cvalue & 0xFF) == 0) {
      banksel_if(b, src_banked, src, srcoff);
      b.add(i18_opWF(MOVF, src, srcoff, 0, 0));
    } else {
      b.add(i == 0 ? o18LoadLiteralW(ctype, cvalue, coffset, line, file)
                   : o18LoadLiteralHighW(ctype, cvalue, coffset, line, file));
      banksel_if(b, src_banked, src, srcoff);
      b.add(op_byte(kind, i, src, srcoff + i, in_place ? 1 : 0, line, file));
    }
    if (dst != nullptr && !in_place) {
      banksel_if(b, dst_banked, dst, dstoff + i);
      b.add(i18_MOVWF(dst, dstoff + i));
    }
  }
  return b.head;
}

// Each byte goes from a to W, is combined with b and then stored, so neither operand is changed.
// With a null dst the result stays in W.
ocode_t *o18opF16(int kind, int dstsize, sym_t *dst, long dstoff, int dst_banked, sym_t *a, long aoff,
                  int a_banked, sym_t *bsym, long boff, int b_banked, long line, const char *file) {
  check_size(dstsize);
  check_kind(kind);
  IlistBuilder b(line, file);
  // Writing FSR0 while it still reads an operand would move the pointer.
  const bool guard = (a == POSTINC0sym || bsym == POSTINC0sym) && (dst == FSR0Lsym || dst == FSR0Hsym);
  for (int i = 0; i < dstsize; ++i) {
    b.add(o18LoadW(a, aoff + i, a_banked, line, file));
    banksel_if(b, b_banked, bsym, boff);
    // POSTINC0 has already stepped to the next byte, so its offset must not grow with i.
    b.add(op_byte(kind, i, bsym, bsym == POSTINC0sym ? boff : boff + i, 0, line, file));
    if (dst == nullptr)
      continue;
    if (guard) {
      // The low result waits in the free byte at FSR1. The high one can go directly to FSR0H,
      // since by then the last operand byte has been read.
      b.add(i18_MOVWF(i == 0 ? INDF1sym : FSR0Hsym, 0));
      continue;
    }
    const long doff = dst == POSTDEC1sym ? dstoff : dstoff + i;
    banksel_if(b, dst_banked, dst, doff);
    b.add(i18_MOVWF(dst, doff));
  }
  // FSR0L comes last, once nothing more is read through the pointer.
  if (guard)
    b.add(o18MovFFX(1, INDF1sym, 0, FSR0Lsym, 0, line, file));
  return b.head;
}

// Multiplies modulo 65536: the low byte is that of A0*B0, and the high byte is the sum of the high
// byte of A0*B0 and the low bytes of A1*B0 and A0*B1. For 0x0102 * 0x0304 that gives 0x08 and 0 +
// 4 + 6, so 0x0A08. The forms differ in which operand D overwrites. The first MULWF has no bank
// select of its own, so A's bank must be selected on entry.
ocode_t *o18Mul16(sym_t *d, long doff, int banked, sym_t *a, long aoff, sym_t *bs, long boff, long line,
                  const char *file) {
  IlistBuilder b(line, file);
  auto movff = [&](sym_t *s, long so, sym_t *t, long to) { b.add(o18MovFFX(1, s, so, t, to, line, file)); };
  auto bank = [&](sym_t *s, long o) { banksel_if(b, banked, s, o); };
  const bool d_is_b = same_location(d, doff, bs, boff), d_is_a = same_location(d, doff, a, aoff);
  if (d_is_a && d_is_b) {
    // A square in place: the D = B form would overwrite A+1 before it is read.
    // The cross product counts twice; the sum is built on the software stack.
    movff(a, aoff, WREGsym, 0);
    b.add(i18_MULWF(a, aoff));
    movff(PRODLsym, 0, POSTINC1sym, 0);
    movff(PRODHsym, 0, INDF1sym, 0);
    // W still holds A0 because MULWF changes only PROD, so this gives A0*A1.
    b.add(i18_MULWF(a, aoff + 1)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
    b.add(i18_opWF(ADDWF, INDF1sym, 0, 1, 0)).add(i18_opWF(ADDWF, INDF1sym, 0, 1, 0));
    movff(POSTDEC1sym, 0, d, doff + 1);
    movff(INDF1sym, 0, d, doff);
  } else if (d_is_b) {
    // B1 is used first because D+1 is the same byte and receives the running sum. B0 is needed
    // twice, so D's low byte is written last.
    movff(d, doff + 1, WREGsym, 0);
    b.add(i18_MULWF(a, aoff));
    movff(PRODLsym, 0, d, doff + 1);
    movff(d, doff, WREGsym, 0);
    b.add(i18_MULWF(a, aoff + 1)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
    bank(d, doff + 1);
    b.add(i18_opWF(ADDWF, d, doff + 1, 1, 0));
    movff(d, doff, WREGsym, 0);
    bank(a, aoff);
    b.add(i18_MULWF(a, aoff));
    movff(PRODLsym, 0, d, doff);
    b.add(i18_opWF(MOVF, PRODHsym, 0, 0, 0));
    bank(d, doff + 1);
    b.add(i18_opWF(ADDWF, d, doff + 1, 1, 0));
  } else if (d_is_a) {
    // The mirror case: A1 is used up before D+1 is overwritten, and A0 stays until the last
    // product. A and D share a bank, so no select is needed between steps.
    movff(bs, boff, WREGsym, 0);
    b.add(i18_MULWF(d, doff + 1));
    movff(PRODLsym, 0, d, doff + 1);
    movff(bs, boff + 1, WREGsym, 0);
    b.add(i18_MULWF(d, doff)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0)).add(i18_opWF(ADDWF, d, doff + 1, 1, 0));
    movff(bs, boff, WREGsym, 0);
    b.add(i18_MULWF(d, doff));
    movff(PRODLsym, 0, d, doff);
    b.add(i18_opWF(MOVF, PRODHsym, 0, 0, 0)).add(i18_opWF(ADDWF, d, doff + 1, 1, 0));
  } else {
    // Each MULWF overwrites PROD, so a result meant for PROD is built in two bytes on the software
    // stack and moved there at the end.
    const bool prod = d == PRODLsym;
    sym_t *lo = prod ? POSTINC1sym : d, *hi = prod ? INDF1sym : d;
    const long looff = prod ? 0 : doff, hioff = prod ? 0 : doff + 1;
    movff(bs, boff, WREGsym, 0);
    b.add(i18_MULWF(a, aoff));
    movff(PRODLsym, 0, lo, looff);
    movff(PRODHsym, 0, hi, hioff);
    b.add(i18_MULWF(a, aoff + 1)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
    bank(d, doff + 1);
    b.add(i18_opWF(ADDWF, hi, hioff, 1, 0));
    movff(bs, boff + 1, WREGsym, 0);
    bank(a, aoff);
    b.add(i18_MULWF(a, aoff)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
    bank(d, doff + 1);
    b.add(i18_opWF(ADDWF, hi, hioff, 1, 0));
    if (prod) {
      // Reading the high byte through POSTDEC1 also brings FSR1 back to where it started.
      movff(POSTDEC1sym, 0, PRODHsym, 0);
      movff(INDF1sym, 0, PRODLsym, 0);
    }
  }
  return b.head;
}

namespace {

// D op= S with op0/op1 the low and high byte opcodes.
ocode_t *compound_with_location(int op0, int op1, sym_t *dst, long dstoff, int dst_banked, sym_t *src,
                                long srcoff, int src_banked, long line, const char *file) {
  IlistBuilder b(line, file);
  const int ops[2] = {op0, op1};
  // POSTINC0 then POSTDEC0 leaves FSR0 at the low byte again. The MOVF between the two operations
  // does not touch the carry.
  if (through_fsr0(dst)) {
    banksel_if(b, src_banked, src, srcoff);
    b.add(i18_opWF(MOVF, src, srcoff, 0, 0)).add(i18_opWF(op0, POSTINC0sym, 0, 1, 0));
    b.add(i18_opWF(MOVF, src, srcoff + 1, 0, 0)).add(i18_opWF(op1, POSTDEC0sym, 0, 1, 0));
    return b.head;
  }
  if (through_tblptr(dst)) {
    banksel_if(b, src_banked, src, srcoff);
    for (int i = 0; i < 2; ++i) {
      // Each byte is read without moving TBLPTR, changed in TABLAT and written back; the write
      // then steps the pointer, up after the low byte and down after the high one.
      b.add(i18_opWF(MOVF, src, srcoff + i, 0, 0)).add(i18_TBLRD()).add(i18_opWF(ops[i], TABLATsym, 0, 1, 0));
      b.add(i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
    }
    return b.head;
  }
  for (int i = 0; i < 2; ++i) {
    // A source behind a pointer is read with two post-increments, so FSR0 or TBLPTR ends two bytes
    // past its start, unlike a destination pointer.
    if (through_fsr0(src)) {
      b.add(i18_opWF(MOVF, POSTINC0sym, 0, 0, 0));
    } else if (through_tblptr(src)) {
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
    } else {
      banksel_if(b, src_banked, src, srcoff);
      b.add(i18_opWF(MOVF, src, srcoff + i, 0, 0));
    }
    // Repeated for each byte, because loading the source may have selected its bank.
    banksel_if(b, dst_banked, dst, dstoff);
    b.add(i18_opWF(ops[i], dst, dstoff + i, 1, 0));
  }
  return b.head;
}

} // namespace

ocode_t *o18cop16A(int kind, sym_t *dst, long dstoff, int dst_banked, sym_t *src, long srcoff, int src_banked,
                   long line, const char *file) {
  return compound_with_location(first_opcode(kind), next_opcode(kind), dst, dstoff, dst_banked, src, srcoff,
                                src_banked, line, file);
}

// SUBWF takes W from the file register, so loading S into W gives D - S, and SUBWFB carries the
// borrow into the high byte.
ocode_t *o18SUB16A(sym_t *dst, long dstoff, int dst_banked, sym_t *src, long srcoff, int src_banked, long line,
                   const char *file) {
  return compound_with_location(SUBWF, SUBWFB, dst, dstoff, dst_banked, src, srcoff, src_banked, line, file);
}

namespace {

// The byte instruction a constant byte asks for (the nine-case chain table).
enum ByteStep { STEP_NONE, STEP_SETF, STEP_COMF, STEP_CLRF, STEP_INCF, STEP_BSF, STEP_BTG, STEP_BCF, STEP_W };

// Picks the shortest instruction for one constant byte. chain tells that an add has already
// produced a carry: the high byte must then take it in, even when x is 0, so the skip and the
// increment are ruled out. OR with 0x80 gives BSF on bit 7, AND with 0xFE gives BCF on bit 0.
ByteStep byte_step(int kind, unsigned x, bool chain, int *bit) {
  *bit = log2(kind == B_AND ? (~x & 0xFF) : x);
  if (((kind == B_OR || kind == B_XOR) && x == 0) || (kind == B_AND && x == 0xFF) ||
      (kind == B_ADD && x == 0 && !chain))
    return STEP_NONE;
  if (kind == B_OR && x == 0xFF)
    return STEP_SETF;
  if (kind == B_XOR && x == 0xFF)
    return STEP_COMF;
  if (kind == B_AND && x == 0)
    return STEP_CLRF;
  if (kind == B_ADD && x == 1 && !chain)
    return STEP_INCF;
  if (kind == B_OR && *bit >= 0)
    return STEP_BSF;
  if (kind == B_XOR && *bit >= 0)
    return STEP_BTG;
  if (kind == B_AND && *bit >= 0)
    return STEP_BCF;
  return STEP_W;
}

} // namespace

// Returns null when the constant changes nothing. Otherwise each byte gets its own step: adding
// 0x0100 becomes one INCF of the high byte, while adding 1 becomes INCF of the low byte, then
// MOVLW 0 and ADDWFC on the high one.
ocode_t *o18cop16A_Iconst(int kind, sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file) {
  check_kind(kind);
  const unsigned v = static_cast<unsigned>(k) & 0xFFFF;
  if (((kind == B_ADD || kind == B_OR || kind == B_XOR) && v == 0) || (kind == B_AND && v == 0xFFFF))
    return nullptr;
  IlistBuilder b(line, file);
  const bool fsr0 = through_fsr0(dst), tbl = through_tblptr(dst);
  bool chain = false;
  for (int i = 0; i < 2; ++i) {
    const unsigned x = (v >> (8 * i)) & 0xFF;
    int bit = 0;
    const ByteStep s = byte_step(kind, x, chain, &bit);
    sym_t *reg = fsr0 ? (i == 0 ? POSTINC0sym : POSTDEC0sym) : tbl ? TABLATsym : dst;
    const long roff = fsr0 || tbl ? 0 : dstoff + i;
    // Moving a register onto itself through POSTINC0 or POSTDEC0, or a table read with a step,
    // moves the pointer and leaves the data as it was.
    if (s == STEP_NONE) {
      // The byte stays; a pointer still steps to the next byte.
      if (fsr0)
        b.add(i18_opWF(MOVF, reg, 0, 1, 0));
      else if (tbl)
        b.add(i == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
      continue;
    }
    if (s == STEP_W)
      b.add(i18_MOVLW(x));
    // SETF and CLRF overwrite the whole byte, so they need no read first.
    if (tbl && s != STEP_SETF && s != STEP_CLRF)
      b.add(i18_TBLRD());
    if (!fsr0 && !tbl)
      banksel_if(b, dst_banked, dst, dstoff);
    switch (s) {
    case STEP_SETF: b.add(i18_SETF(reg, roff)); break;
    case STEP_CLRF: b.add(i18_CLRF(reg, roff)); break;
    case STEP_COMF: b.add(i18_opWF(COMF, reg, roff, 1, 0)); break;
    // INCF sets the carry on this processor, so the high byte has to continue the chain.
    case STEP_INCF: b.add(i18_opWF(INCF, reg, roff, 1, 0)); chain = true; break;
    case STEP_BSF: b.add(i18_BSF(reg, roff, bit)); break;
    case STEP_BTG: b.add(i18_BTG(reg, roff, bit)); break;
    case STEP_BCF: b.add(i18_BCF(reg, roff, bit)); break;
    default:
      b.add(i18_opWF(chain ? next_opcode(kind) : first_opcode(kind), reg, roff, 1, 0));
      chain = true;
      break;
    }
    if (tbl)
      b.add(i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
  }
  return b.head;
}

// Same scheme as for adding a constant, with DECF for 1 and a borrow in place of the carry.
// Subtracting 0x0100 is one DECF of the high byte.
ocode_t *o18SUB16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file) {
  const unsigned v = static_cast<unsigned>(k) & 0xFFFF;
  if (v == 0)
    return nullptr;
  IlistBuilder b(line, file);
  const bool fsr0 = through_fsr0(dst), tbl = through_tblptr(dst);
  bool chain = false;
  for (int i = 0; i < 2; ++i) {
    const unsigned x = (v >> (8 * i)) & 0xFF;
    // Reached for the low byte alone: the constant is not 0, so a zero high byte means the low one
    // has already started the chain. That is why the pointer steps only forward here.
    if (x == 0 && !chain) {
      if (fsr0)
        b.add(i18_opWF(MOVF, POSTINC0sym, 0, 1, 0));
      else if (tbl)
        b.add(i18_TBLRDPOSTINC());
      continue;
    }
    const int op = x == 1 && !chain ? DECF : chain ? SUBWFB : SUBWF;
    if (op != DECF)
      b.add(i18_MOVLW(x));
    if (fsr0) {
      b.add(i18_opWF(op, i == 0 ? POSTINC0sym : POSTDEC0sym, 0, 1, 0));
    } else if (tbl) {
      b.add(i18_TBLRD()).add(i18_opWF(op, TABLATsym, 0, 1, 0));
      b.add(i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
    } else {
      banksel_if(b, dst_banked, dst, dstoff);
      b.add(i18_opWF(op, dst, dstoff + i, 1, 0));
    }
    chain = true;
  }
  return b.head;
}

// Returns null for a move onto itself. A pointer on either side is stepped up and back, so it ends
// at the low byte.
ocode_t *o18MOV16(sym_t *dst, long dstoff, sym_t *src, long srcoff, long line, const char *file) {
  IlistBuilder b(line, file);
  auto movff = [&](sym_t *s, long so, sym_t *t, long to) { b.add(o18MovFFX(1, s, so, t, to, line, file)); };
  if (same_location(dst, dstoff, src, srcoff))
    return nullptr;
  if (through_fsr0(dst)) {
    movff(src, srcoff, POSTINC0sym, 0);
    movff(src, srcoff + 1, POSTDEC0sym, 0);
  } else if (through_tblptr(dst)) {
    movff(src, srcoff, TABLATsym, 0);
    b.add(i18_TBLWTPOSTINC());
    movff(src, srcoff + 1, TABLATsym, 0);
    b.add(i18_TBLWTPOSTDEC());
  } else if (through_fsr0(src)) {
    movff(POSTINC0sym, 0, dst, dstoff);
    movff(POSTDEC0sym, 0, dst, dstoff + 1);
  } else if (through_tblptr(src)) {
    b.add(i18_TBLRDPOSTINC());
    movff(TABLATsym, 0, dst, dstoff);
    b.add(i18_TBLRDPOSTDEC());
    movff(TABLATsym, 0, dst, dstoff + 1);
  } else {
    b.add(o18MovFFX(2, src, srcoff, dst, dstoff, line, file));
  }
  return b.head;
}

// Each byte is stored separately; the last number before line chooses the low (0) or high (1) byte
// of the constant.
ocode_t *o18MOV16_Gconst(sym_t *dst, long dstoff, int dst_banked, int ctype, gcnst_value_t cvalue, long coffset,
                         long line, const char *file) {
  IlistBuilder b(line, file);
  if (through_fsr0(dst)) {
    b.add(o18StoreLiteralF(POSTINC0sym, 0, 0, ctype, cvalue, coffset, 0, line, file));
    b.add(o18StoreLiteralF(POSTDEC0sym, 0, 0, ctype, cvalue, coffset, 1, line, file));
  } else if (through_tblptr(dst)) {
    b.add(o18StoreLiteralF(TABLATsym, 0, 0, ctype, cvalue, coffset, 0, line, file)).add(i18_TBLWTPOSTINC());
    b.add(o18StoreLiteralF(TABLATsym, 0, 0, ctype, cvalue, coffset, 1, line, file)).add(i18_TBLWTPOSTDEC());
  } else {
    banksel_if(b, dst_banked, dst, dstoff);
    b.add(o18StoreLiteralF(dst, dstoff, 0, ctype, cvalue, coffset, 0, line, file));
    b.add(o18StoreLiteralF(dst, dstoff + 1, 0, ctype, cvalue, coffset, 1, line, file));
  }
  return b.head;
}

// Negates as complement plus one. NEGF leaves a carry only when the low byte was 0, and ADDWFC
// adds it to the complemented high byte: 0x0100 gives 0x00 with carry, then 0xFE + 1, so 0xFF00.
ocode_t *o18Negate16(sym_t *dst, long dstoff, int dst_banked, long line, const char *file) {
  IlistBuilder b(line, file);
  if (through_fsr0(dst)) {
    // The high byte is complemented through INDF0 so that FSR0 stays on it for the add, which then
    // steps back.
    b.add(i18_NEGF(POSTINC0sym, 0)).add(i18_opWF(COMF, INDF0sym, 0, 1, 0)).add(i18_MOVLW(0));
    b.add(i18_opWF(ADDWFC, POSTDEC0sym, 0, 1, 0));
  } else if (through_tblptr(dst)) {
    b.add(i18_TBLRD()).add(i18_NEGF(TABLATsym, 0)).add(i18_TBLWTPOSTINC());
    b.add(i18_TBLRD()).add(i18_opWF(COMF, TABLATsym, 0, 1, 0)).add(i18_MOVLW(0));
    b.add(i18_opWF(ADDWFC, TABLATsym, 0, 1, 0)).add(i18_TBLWTPOSTDEC());
  } else {
    banksel_if(b, dst_banked, dst, dstoff);
    b.add(i18_NEGF(dst, dstoff)).add(i18_opWF(COMF, dst, dstoff + 1, 1, 0)).add(i18_MOVLW(0));
    b.add(i18_opWF(ADDWFC, dst, dstoff + 1, 1, 0));
  }
  return b.head;
}

// Shifts left one bit per pass with the count in W, which ends at 0. The count is not limited: 16
// or more passes simply leave 0.
ocode_t *o18SHL16A(sym_t *dst, long dstoff, int dst_banked, sym_t *count, long countoff, int count_banked,
                   int known_nonzero, long line, const char *file) {
  IlistBuilder b(line, file);
  const bool fsr0 = through_fsr0(dst), tbl = through_tblptr(dst);
  if (count != WREGsym)
    b.add(o18LoadW(count, countoff, count_banked, line, file));
  // A zero count must skip the loop, since DECF would wrap it to 255 and keep going. MOVF of W
  // onto itself sets the zero flag for the test.
  if (!known_nonzero) {
    b.add(i18_opWF(MOVF, WREGsym, 0, 0, 0));
    // Branch distances count instruction words from the branch itself to the one after the loop. A
    // bank select adds a word, hence 7 for 6. Adding or removing an instruction below means
    // changing these numbers and the one in the closing BNZ.
    b.add(objBZLiteral(tbl ? 10 : fsr0 ? 6 : dst_banked ? 7 : 6, line, file));
  }
  if (!fsr0 && !tbl)
    banksel_if(b, dst_banked, dst, dstoff);
  // The loop starts here, since DECF also changes the carry and RLCF would shift it into bit 0.
  b.add(i18_BCF(STATUSsym, 0, 0));
  if (fsr0) {
    b.add(i18_opWF(RLCF, POSTINC0sym, 0, 1, 0)).add(i18_opWF(RLCF, POSTDEC0sym, 0, 1, 0));
  } else if (tbl) {
    b.add(i18_TBLRD()).add(i18_opWF(RLCF, TABLATsym, 0, 1, 0)).add(i18_TBLWTPOSTINC());
    b.add(i18_TBLRD()).add(i18_opWF(RLCF, TABLATsym, 0, 1, 0)).add(i18_TBLWTPOSTDEC());
  } else {
    b.add(i18_opWF(RLCF, dst, dstoff, 1, 0)).add(i18_opWF(RLCF, dst, dstoff + 1, 1, 0));
  }
  b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(tbl ? -8 : -4, line, file));
  return b.head;
}

ocode_t *o18SHL16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long n, long line, const char *file) {
  const unsigned c = static_cast<unsigned>(n) & 0xFFFF;
  const bool fsr0 = through_fsr0(dst), tbl = through_tblptr(dst);
  IlistBuilder b(line, file);
  if (c == 0)
    return nullptr;
  // A negative count also lands here, because its low 16 bits read as a large number.
  if (c >= 16) {
    b.add(clear16(dst, dstoff, dst_banked, line, file));
  } else if (c == 8) {
    // A shift by 8 moves the low byte up and clears it, with no loop.
    if (fsr0) {
      b.add(i18_opWF(MOVF, POSTINC0sym, 0, 0, 0)).add(i18_MOVWF(POSTDEC0sym, 0)).add(i18_CLRF(INDF0sym, 0));
    } else if (tbl) {
      b.add(i18_TBLRDPOSTINC()).add(i18_TBLWTPOSTDEC()).add(i18_CLRF(TABLATsym, 0)).add(i18_TBLWT());
    } else {
      b.add(o18MovFFX(1, dst, dstoff, dst, dstoff + 1, line, file));
      banksel_if(b, dst_banked, dst, dstoff);
      b.add(i18_CLRF(dst, dstoff));
    }
  } else {
    // The count is between 1 and 15 here, so the zero test is left out.
    b.add(i18_MOVLW(c)).add(o18SHL16A(dst, dstoff, dst_banked, WREGsym, 0, 0, 1, line, file));
  }
  return b.head;
}

// Shifts right one bit per pass, high byte first so that its lowest bit reaches the low byte
// through the carry. Signed 0x8002 by 1: the sign goes to the carry, the high byte becomes 0xC0,
// the low byte 0x01.
ocode_t *o18SHR16A(int is_signed, sym_t *dst, long dstoff, int dst_banked, sym_t *count, long countoff,
                   int count_banked, long line, const char *file) {
  IlistBuilder b(line, file);
  const bool fsr0 = through_fsr0(dst), tbl = through_tblptr(dst);
  if (count != WREGsym)
    b.add(o18LoadW(count, countoff, count_banked, line, file));
  // Takes the count modulo 16, so 17 shifts by 1. It also sets the zero flag that the following BZ
  // tests.
  b.add(i18_ANDLW(15));
  auto rrcf = [&](sym_t *s, long o) { b.add(i18_opWF(RRCF, s, o, 1, 0)); };
  if (fsr0) {
    if (is_signed) {
      // Copying the sign into the carry with RLCF uses W, so the signed forms keep the counter in
      // the free byte at FSR1.
      b.add(objBZLiteral(7, line, file)).add(i18_MOVWF(INDF1sym, 0));
      b.add(i18_opWF(RLCF, PREINC0sym, 0, 0, 0));
      rrcf(POSTDEC0sym, 0);
      rrcf(INDF0sym, 0);
      b.add(i18_opWF(DECF, INDF1sym, 0, 1, 0)).add(objBNZLiteral(-4, line, file));
    } else {
      // The MOVF serves to step FSR0 to the high byte; POSTDEC0 brings it back within the same
      // pass, so each pass starts at the low byte.
      b.add(objBZLiteral(7, line, file)).add(i18_opWF(MOVF, PREINC0sym, 0, 1, 0)).add(i18_BCF(STATUSsym, 0, 0));
      rrcf(POSTDEC0sym, 0);
      rrcf(INDF0sym, 0);
      b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(-5, line, file));
    }
  } else if (tbl) {
    if (is_signed) {
      b.add(objBZLiteral(11, line, file)).add(i18_MOVWF(INDF1sym, 0));
      b.add(i18_TBLRDPREINC()).add(i18_opWF(RLCF, TABLATsym, 0, 0, 0));
    } else {
      b.add(objBZLiteral(10, line, file)).add(i18_BCF(STATUSsym, 0, 0)).add(i18_TBLRDPREINC());
    }
    rrcf(TABLATsym, 0);
    b.add(i18_TBLWTPOSTDEC()).add(i18_TBLRD());
    rrcf(TABLATsym, 0);
    b.add(i18_TBLWT());
    b.add(i18_opWF(DECF, is_signed ? INDF1sym : WREGsym, 0, 1, 0)).add(objBNZLiteral(-8, line, file));
  } else {
    // Stands before the BZ, so the branch distances are the same with or without it. A bank select
    // leaves the zero flag of the ANDLW intact.
    banksel_if(b, dst_banked, dst, dstoff);
    if (is_signed) {
      b.add(objBZLiteral(7, line, file)).add(i18_MOVWF(INDF1sym, 0));
      b.add(i18_opWF(RLCF, dst, dstoff + 1, 0, 0));
      rrcf(dst, dstoff + 1);
      rrcf(dst, dstoff);
      b.add(i18_opWF(DECF, INDF1sym, 0, 1, 0)).add(objBNZLiteral(-4, line, file));
    } else {
      b.add(objBZLiteral(6, line, file)).add(i18_BCF(STATUSsym, 0, 0));
      rrcf(dst, dstoff + 1);
      rrcf(dst, dstoff);
      b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(-4, line, file));
    }
  }
  return b.head;
}

ocode_t *o18SHR16A_Iconst(int is_signed, sym_t *dst, long dstoff, int dst_banked, long n, long line,
                          const char *file) {
  const unsigned c = static_cast<unsigned>(n) & 0xFFFF;
  // Has to be caught here, as the loop would reduce 16 to 0 and shift nothing.
  if (c > 15)
    return clear16(dst, dstoff, dst_banked, line, file);
  return IlistBuilder(line, file)
      .add(i18_MOVLW(c))
      .add(o18SHR16A(is_signed, dst, dstoff, dst_banked, WREGsym, 0, 0, line, file))
      .head;
}

// Tries the cheap forms first: a store of 0, a shift for a power of two, then a negation and
// shift. What remains is built from byte products modulo 65536.
ocode_t *o18MUL16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file) {
  const unsigned v = static_cast<unsigned>(k) & 0xFFFF;
  if (v == 0)
    return o18MOV16_Gconst(dst, dstoff, dst_banked, INT_CONST, 0, 0, line, file);
  if (const int s = log2(v); s >= 0)
    return o18SHL16A_Iconst(dst, dstoff, dst_banked, s, line, file);
  // Finds a constant that is minus a power of two: 0xFFFC gives 4, so the value is negated and
  // shifted left by 2.
  if (const int s = log2((0x10000 - v) & 0xFFFF); s >= 0) {
    IlistBuilder b(line, file);
    b.add(o18Negate16(dst, dstoff, dst_banked, line, file));
    b.add(o18SHL16A_Iconst(dst, dstoff, dst_banked, s, line, file));
    return b.head;
  }
  const unsigned lo = v & 0xFF, hi = v >> 8;
  IlistBuilder b(line, file);
  const bool tbl = through_tblptr(dst);
  // PROD (changed by every MULWF) and a value in program memory are worked
  // on in the two free bytes above the software stack, through FSR0: FSR0H
  // holds only 4 bits, so FSR0L:FSR0H cannot hold the value itself.
  auto movff = [&](sym_t *s, sym_t *t) { b.add(o18MovFFX(1, s, 0, t, 0, line, file)); };
  // Points FSR0 at the scratch bytes and calls this function again for INDF0, which takes neither
  // scratch path, so it nests once. The value must be stored there first with FSR1 back at its
  // start, and FSR0 is lost to the caller.
  auto on_scratch = [&]() {
    movff(FSR1Lsym, FSR0Lsym);
    movff(FSR1Hsym, FSR0Hsym);
    b.add(o18MUL16A_Iconst(INDF0sym, 0, 0, k, line, file));
  };
  // 0x0101 needs no MULWF, just the low byte added to the high one, so it can work in PROD
  // directly.
  if (dst == PRODLsym && v != 0x0101) {
    movff(PRODLsym, POSTINC1sym);
    movff(PRODHsym, POSTDEC1sym);
    on_scratch();
    movff(POSTINC0sym, PRODLsym);
    movff(POSTDEC0sym, PRODHsym);
    return b.head;
  }
  // With a low constant byte of 0 or 1 the low result is 0 or unchanged, so the table form below
  // manages with TABLAT alone.
  if (tbl && lo != 0 && lo != 1) {
    b.add(i18_TBLRDPOSTINC());
    movff(TABLATsym, POSTINC1sym);
    b.add(i18_TBLRDPOSTDEC());
    movff(TABLATsym, POSTDEC1sym);
    on_scratch();
    movff(POSTINC0sym, TABLATsym);
    b.add(i18_TBLWTPOSTINC());
    movff(POSTDEC0sym, TABLATsym);
    b.add(i18_TBLWTPOSTDEC());
    return b.head;
  }
  const bool fsr0 = through_fsr0(dst);
  if (tbl) {
    // Fetches the low byte and leaves TBLPTR on the high one; the TBLWTPOSTDEC in each form brings
    // it back.
    b.add(i18_TBLRDPOSTINC());
    if (v == 0x0101) {
      b.add(i18_opWF(MOVF, TABLATsym, 0, 0, 0)).add(i18_TBLRD()).add(i18_opWF(ADDWF, TABLATsym, 0, 1, 0));
      b.add(i18_TBLWTPOSTDEC());
    } else if (lo == 1) {
      b.add(i18_MOVLW(hi)).add(i18_MULWF(TABLATsym, 0)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
      b.add(i18_TBLRD()).add(i18_opWF(ADDWF, TABLATsym, 0, 1, 0)).add(i18_TBLWTPOSTDEC());
    } else {
      b.add(i18_MOVLW(hi)).add(i18_MULWF(TABLATsym, 0)).add(o18MovFFX(1, PRODLsym, 0, TABLATsym, 0, line, file));
      b.add(i18_TBLWTPOSTDEC()).add(i18_CLRF(TABLATsym, 0)).add(i18_TBLWT());
    }
    return b.head;
  }
  // Byte operands of the RAM form, or their FSR0 counterparts.
  auto at = [&](int i, sym_t *fsr_form) -> std::pair<sym_t *, long> {
    if (fsr0)
      return {fsr_form, 0};
    return {dst, dstoff + i};
  };
  // The caller names the FSR0 register for each access, and the steps must balance: every move up
  // to the high byte is matched by a POSTDEC0 before the low byte is used again.
  auto op = [&](int opcode, int i, sym_t *fsr_form, int d) {
    auto [s, o] = at(i, fsr_form);
    b.add(i18_opWF(opcode, s, o, d, 0));
  };
  auto mul = [&](int i, sym_t *fsr_form) {
    auto [s, o] = at(i, fsr_form);
    b.add(i18_MULWF(s, o));
  };
  auto prodl_to = [&](int i, sym_t *fsr_form) {
    auto [s, o] = at(i, fsr_form);
    b.add(o18MovFFX(1, PRODLsym, 0, s, o, line, file));
  };
  if (!fsr0)
    banksel_if(b, dst_banked, dst, dstoff);
  if (v == 0x0101) {
    op(MOVF, 0, POSTINC0sym, 0);
    op(ADDWF, 1, POSTDEC0sym, 1);
  } else if (lo == 1) {
    // With a low constant byte of 1 the low byte stays, and the high one gains the low byte of D0
    // * hi.
    b.add(i18_MOVLW(hi));
    mul(0, POSTINC0sym);
    b.add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
    op(ADDWF, 1, POSTDEC0sym, 1);
  } else if (lo == 0) {
    b.add(i18_MOVLW(hi));
    mul(0, POSTINC0sym);
    prodl_to(1, POSTDEC0sym);
    if (fsr0)
      b.add(i18_CLRF(INDF0sym, 0));
    else
      b.add(i18_CLRF(dst, dstoff));
  } else {
    // Full form, with the low result written last because D0 is needed for every product but the
    // first. For 0x0105 times 0x0203 the high byte goes 1*3 = 3, then plus 5*2 = 0x0D, and the low
    // byte is 5*3 = 0x0F, so 0x0D0F.
    b.add(i18_MOVLW(lo));
    mul(1, PREINC0sym);
    prodl_to(1, POSTDEC0sym);
    // A high constant byte of 1 adds D0 without multiplying, and 0 adds nothing.
    if (hi >= 2) {
      b.add(i18_MOVLW(hi));
      mul(0, POSTINC0sym);
      b.add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
      op(ADDWF, 1, POSTDEC0sym, 1);
    } else if (hi == 1) {
      op(MOVF, 0, POSTINC0sym, 0);
      op(ADDWF, 1, POSTDEC0sym, 1);
    }
    b.add(i18_MOVLW(lo));
    mul(0, INDF0sym);
    prodl_to(0, POSTINC0sym);
    b.add(i18_opWF(MOVF, PRODHsym, 0, 0, 0));
    op(ADDWF, 1, POSTDEC0sym, 1);
  }
  return b.head;
}

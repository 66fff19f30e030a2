// Math-library operation helpers of the traditional build.
#include "compiler/grammar-traditional/mathlib.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/symbols.h"

#include <cstdint>

sym_t *long_a_block(int n) { return n == 3 ? AARGB2sym : AARGB3sym; }
sym_t *long_b_block(int n) { return n == 3 ? BARGB2sym : BARGB3sym; }
sym_t *long_rem_block(int n) { return n == 3 ? REMB2sym : REMB3sym; }
// The low n bytes of a product come back in a different place from the arguments, so a
// multiplication's result is read from here and not from long_a_block, where a quotient is.
sym_t *long_product(int n) { return n == 3 ? AARGB5sym : AARGB7sym; }
sym_t *long_div_routine(int s, int n) {
  return n == 3 ? (s ? FXD2424Ssym : FXD2424Usym) : (s ? FXD3232Ssym : FXD3232Usym);
}
sym_t *long_mul_routine(int n) { return n == 3 ? FXM2424Usym : FXM3232sym; }

namespace {

bool via_fsr0(const sym_t *s) { return s == INDF0sym; }
bool via_tblptr(const sym_t *s) { return s == &TBLPTRDEREFsym; }
bool same(const sym_t *a, long aoff, const sym_t *b, long boff) { return a == b && aoff == boff; }

void banksel_if(IlistBuilder &b, int banked, sym_t *sym, long off) {
  if (banked)
    b.add(o18Banksel(sym, off, b.line, b.file));
}
void movff(IlistBuilder &b, sym_t *src, long soff, sym_t *dst, long doff) {
  b.add(o18MovFFX(1, src, soff, dst, doff, b.line, b.file));
}
void call(IlistBuilder &b, sym_t *routine) { b.add(o18CallZEQMATH(routine, b.line, b.file)); }

// Program words of a list: a two-word instruction is two nodes.
long words_of(const ocode_t *list) {
  long n = 0;
  for (; list != nullptr; list = list->next)
    ++n;
  return n;
}
void free_nodes(ocode_t *list) {
  while (list != nullptr) {
    ocode_t *next = list->next;
    ocodeFree(list);
    list = next;
  }
}

void check_width(int n) {
  if (n != 3 && n != 4)
    _assert("n == 3 || n == 4", __FILE__, __LINE__);
}

// Z+0 .. Z+n-1 := the n bytes at the operand. Through FSR0: POSTINC0 for
// every byte but the last, INDF0 for the last (FSR0 stops at the top byte);
// from program memory: TBLRD*+ for every byte but the last, TBLRD* for the
// last, each followed by MOVFF TABLAT (TABLAT ends holding the top byte);
// from the stack slot INDF2sym + k: INDF2 for frame offset 0, else PLUSW2
// after MOVLW with the byte's frame offset.
void load(IlistBuilder &b, int n, sym_t *z, long zoff, sym_t *src, long soff) {
  if (same(z, zoff, src, soff))
    return;
  for (int j = 0; j < n; ++j) {
    const bool last = j == n - 1;
    if (via_fsr0(src)) {
      movff(b, last ? INDF0sym : POSTINC0sym, 0, z, zoff + j);
    } else if (via_tblptr(src)) {
      b.add(last ? i18_TBLRD() : i18_TBLRDPOSTINC());
      movff(b, TABLATsym, 0, z, zoff + j);
    } else if (src == INDF2sym) {
      // This path uses W. A slot at frame offset 4 takes MOVLW 4, 5 and 6 for three bytes, while
      // one at offset 0 reads byte 0 by INDF2 and the later ones after MOVLW 1 and 2.
      if (soff + j != 0)
        b.add(i18_MOVLW(soff + j));
      movff(b, soff + j == 0 ? INDF2sym : PLUSW2sym, 0, z, zoff + j);
    } else {
      movff(b, src, soff + j, z, zoff + j);
    }
  }
}

// The n bytes from P back into T, top byte first when T is indirect, so that
// after load() the pointer ends where it first stood.
void store(IlistBuilder &b, int n, sym_t *t, long toff, sym_t *p, long poff) {
  if (same(t, toff, p, poff))
    return;
  if (via_fsr0(t)) {
    // FSR0 must stand on the top byte, where load() leaves it. For four bytes POSTDEC0 writes
    // bytes 3, 2 and 1, and INDF0 writes byte 0 without moving on.
    for (int i = n - 1; i >= 1; --i)
      movff(b, p, poff + i, POSTDEC0sym, 0);
    movff(b, p, poff, INDF0sym, 0);
  } else if (via_tblptr(t)) {
    for (int i = n - 1; i >= 1; --i) {
      movff(b, p, poff + i, TABLATsym, 0);
      b.add(i18_TBLWTPOSTDEC());
    }
    movff(b, p, poff, TABLATsym, 0);
    b.add(i18_TBLWT());
  } else {
    for (int i = 0; i < n; ++i)
      movff(b, p, poff + i, t, toff + i);
  }
}

// Steps FSR0 or TBLPTR back by k bytes.
void step_back(IlistBuilder &b, int k, const sym_t *via) {
  // The accesses are made only for their step: MOVF with destination F writes back the byte it
  // read, and the table read costs the contents of TABLAT.
  for (int i = 0; i < k; ++i)
    b.add(via_fsr0(via) ? i18_opWF(MOVF, POSTDEC0sym, 0, 1, 0) : i18_TBLRDPOSTDEC());
}

// The remainder register R negated in place: ~R + 1, the carry of INCF's
// byte running up with W = 0.
void negate_remainder(IlistBuilder &b, int n, sym_t *r) {
  for (int j = 0; j < n; ++j)
    b.add(i18_opWF(COMF, r, j, 1, 0));
  // MOVLW leaves the carry of INCF alone, so it may stand between them. For 0x0100 the complement
  // is 0xFEFF; INCF makes the low byte 0x00 with a carry, and ADDWFC turns 0xFE into 0xFF, giving
  // 0xFF00.
  b.add(i18_opWF(INCF, r, 0, 1, 0)).add(i18_MOVLW(0));
  for (int j = 1; j < n; ++j)
    b.add(i18_opWF(ADDWFC, r, j, 1, 0));
}

// The negation when bit 7 of TABLAT (the divisor's top byte) is set; the
// branch skips it otherwise.
void remainder_fixup(IlistBuilder &b, int n, sym_t *r) {
  // This has to match what negate_remainder emits, since the branch jumps by count: 5 words for
  // two bytes, 9 for four. One more is added below because distances count from the branch itself.
  const int words = 2 * n + 1; // n COMF, INCF, MOVLW 0, n-1 ADDWFC
  b.add(objBTFBCLiteral(TABLATsym, 0, inst_access_bit(TABLATsym), 7, words + 1, b.line, b.file));
  negate_remainder(b, n, r);
}

// k reduced to n bytes, and sign-extended from them.
unsigned long as_unsigned(int n, long k) {
  return static_cast<unsigned long>(k) & (n >= 4 ? 0xFFFFFFFFul : (1ul << (8 * n)) - 1);
}
long as_signed(int n, long k) {
  // With n = 3, 0xFFFFFF has bit 23 set, so 0x1000000 is taken off and -1 results; 0x7FFFFF stays
  // as it is.
  const unsigned long u = as_unsigned(n, k), sign = 1ul << (8 * n - 1);
  return (u & sign) ? static_cast<long>(u) - static_cast<long>(sign << 1) : static_cast<long>(u);
}
// m when u is 2^m, else -1.
int power_of_two(unsigned long u) {
  // Zero must leave here, because the loop below would never find a 1 bit to stop at. 1 gives 0
  // and 0x100 gives 8.
  if (u == 0 || (u & (u - 1)) != 0)
    return -1;
  int m = 0;
  while ((u >> m) != 1)
    ++m;
  return m;
}

} // namespace

namespace trad {

ocode_t *o18MUL16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file) {
  const unsigned long u = as_unsigned(2, k), lo = u & 0xFF;
  // Zero, a power of two and the negative of one shift in place.
  const bool by_multiplier = u != 0 && power_of_two(u) < 0 && power_of_two(as_unsigned(2, -as_signed(2, k))) < 0;
  // The hardware multiplier delivers into PRODH:PRODL, so a target standing there could be
  // overwritten while its bytes are still needed; it is worked on in AARGB1 instead. Constants
  // that by_multiplier rules out, such as 0xFFF8 (-8, a negated power of two), go straight to the
  // shared helper.
  const bool aside = by_multiplier && ((dst == PRODLsym && u != 0x0101) || (via_tblptr(dst) && lo >= 2));
  // The :: matters: inside namespace trad the bare name is this function, and the call would
  // recurse without end.
  if (!aside)
    return ::o18MUL16A_Iconst(dst, dstoff, dst_banked, k, line, file);
  IlistBuilder b(line, file);
  b.add(o18MOV16(AARGB1sym, 0, dst, dstoff, line, file));
  b.add(::o18MUL16A_Iconst(AARGB1sym, 0, 0, k, line, file));
  b.add(o18MOV16(dst, dstoff, AARGB1sym, 0, line, file));
  return b.head;
}

} // namespace trad

// ---- 16 bits -------------------------------------------------------------

ocode_t *o18MUL16A(sym_t *t, long toff, sym_t *bs, long boff, long line, const char *file) {
  IlistBuilder b(line, file);
  // Multiplication commutes, so a second operand that already stands in AARGB1 stays there and the
  // target goes to BARGB1. The low 16 bits of the product are then read from AARGB3.
  const bool b_in_a = same(bs, boff, AARGB1sym, 0);
  if (!same(bs, boff, BARGB1sym, 0) && !b_in_a)
    b.add(o18MOV16(BARGB1sym, 0, bs, boff, line, file));
  b.add(o18MOV16(b_in_a ? BARGB1sym : AARGB1sym, 0, t, toff, line, file));
  call(b, FXM1616Usym);
  b.add(o18MOV16(t, toff, AARGB3sym, 0, line, file));
  return b.head;
}

ocode_t *o18DIV16A(int s, sym_t *t, long toff, sym_t *bs, long boff, long line, const char *file) {
  IlistBuilder b(line, file);
  // The divisor is moved before the target is loaded: if it stands in AARGB1, the target's load
  // would overwrite it. The quotient comes back in AARGB1.
  if (!same(bs, boff, BARGB1sym, 0))
    b.add(o18MOV16(BARGB1sym, 0, bs, boff, line, file));
  b.add(o18MOV16(AARGB1sym, 0, t, toff, line, file));
  call(b, s ? FXD1616Ssym : FXD1616Usym);
  b.add(o18MOV16(t, toff, AARGB1sym, 0, line, file));
  return b.head;
}

ocode_t *o18DIV16A_Iconst(int s, sym_t *t, long toff, int t_banked, long k, long line, const char *file) {
  const unsigned long u = as_unsigned(2, k);
  if (u == 0)
    return nullptr; // x / 0 is left as it was
  // Unsigned x / 1 is a shift by 0, which tests the count and skips.
  if (!s && power_of_two(u) >= 0)
    return o18SHR16A_Iconst(0, t, toff, t_banked, power_of_two(u), line, file);
  // Dividing by -1 is a negation, but only when signed: unsigned 0xFFFF is 65535 and needs the
  // routine. A signed power of two goes to the routine as well, because even an arithmetic shift
  // turns -3 / 2 into -2 and not -1.
  if (s && u == 0xFFFF)
    return o18Negate16(t, toff, t_banked, line, file);
  IlistBuilder b(line, file);
  b.add(o18MOV16_Gconst(BARGB1sym, 0, 0, INT_CONST, static_cast<gcnst_value_t>(u), 0, line, file));
  b.add(o18DIV16A(s, t, toff, BARGB1sym, 0, line, file));
  return b.head;
}

ocode_t *o18MOD16A(int s, int mode, sym_t *t, long toff, sym_t *bs, long boff, long line, const char *file) {
  IlistBuilder b(line, file);
  if (!same(bs, boff, BARGB1sym, 0))
    b.add(o18MOV16(BARGB1sym, 0, bs, boff, line, file));
  b.add(o18MOV16(AARGB1sym, 0, t, toff, line, file));
  const bool test = s && mode == MOD16_SIGN_AT_RUN_TIME;
  // The sign is saved before the call because the routine may change BARGB1; remainder_fixup tests
  // it in TABLAT afterwards.
  if (test && !via_tblptr(bs))
    movff(b, BARGB1sym, 1, TABLATsym, 0);
  call(b, s ? FXD1616Ssym : FXD1616Usym);
  if (test)
    remainder_fixup(b, 2, REMB1sym);
  else if (s && mode == MOD16_NEGATIVE)
    negate_remainder(b, 2, REMB1sym);
  b.add(o18MOV16(t, toff, REMB1sym, 0, line, file));
  return b.head;
}

ocode_t *o18MOD16A_Iconst(int s, sym_t *t, long toff, int t_banked, long k, long line, const char *file) {
  const unsigned long u = as_unsigned(2, k);
  if (u == 0)
    return nullptr;
  if (u == 1 || (s && u == 0xFFFF))
    return o18MOV16_Gconst(t, toff, t_banked, INT_CONST, 0, 0, line, file);
  IlistBuilder b(line, file);
  if (const int m = power_of_two(u); !s && m >= 1) {
    const unsigned long mask = u - 1;
    // For x % 0x200 the mask is 0x01FF: lo is 0xFF, which changes nothing, and hi is 0x01. m is at
    // most 15, so hi never exceeds 0x7F and the high byte always needs its AND.
    const long lo = static_cast<long>(mask & 0xFF), hi = static_cast<long>(mask >> 8);
    if (via_fsr0(t)) {
      // A null from the AND helper stands for a byte that needs no change; FSR0 must still step
      // over it, so a plain MOVF does the step. POSTDEC0 on the high byte then brings FSR0 back to
      // byte 0.
      ocode_t *low = o18cop8A_Iconst(B_AND, POSTINC0sym, 0, 0, lo, nullptr, line, file);
      b.add(low != nullptr ? low : objInst(i18_opWF(MOVF, POSTINC0sym, 0, 1, 0), line, file));
      b.add(o18cop8A_Iconst(B_AND, POSTDEC0sym, 0, 0, hi, nullptr, line, file));
    } else if (via_tblptr(t)) {
      const unsigned long bytes[2] = {mask & 0xFF, mask >> 8};
      for (int j = 0; j < 2; ++j) {
        ocode_t *op = o18cop8A_Iconst(B_AND, TABLATsym, 0, 0, static_cast<long>(bytes[j]), nullptr, line, file);
        if (op == nullptr) {
          b.add(j == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
          continue;
        }
        if (bytes[j] != 0)
          b.add(i18_TBLRD());
        b.add(op).add(j == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
      }
    } else {
      ocode_t *high = o18cop8A_Iconst(B_AND, t, toff + 1, 0, hi, nullptr, line, file);
      ocode_t *low = o18cop8A_Iconst(B_AND, t, toff, 0, lo, nullptr, line, file);
      // The bank is selected once, and only when at least one AND is emitted, so both bytes must
      // lie in the same bank.
      if (high != nullptr || low != nullptr)
        banksel_if(b, t_banked, t, toff);
      b.add(high).add(low);
    }
    return b.head;
  }
  b.add(o18MOV16_Gconst(BARGB1sym, 0, 0, INT_CONST, static_cast<gcnst_value_t>(u), 0, line, file));
  b.add(o18MOD16A(s, as_signed(2, k) < 0 ? MOD16_NEGATIVE : MOD16_NOT_NEGATIVE, t, toff, BARGB1sym, 0, line, file));
  return b.head;
}

// ---- 24 and 32 bits ------------------------------------------------------

ocode_t *o18MULLong(int n, sym_t *a, long aoff, sym_t *bs, long boff, long line, const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  sym_t *x = long_a_block(n), *y = long_b_block(n);
  const bool a_in_x = same(a, aoff, x, 0), a_in_y = same(a, aoff, y, 0);
  const bool b_in_x = same(bs, boff, x, 0), b_in_y = same(bs, boff, y, 0);
  // The operands may stand in either argument block, since the order of a product does not matter.
  // a_now_in_y records which block a ended in, so that b is loaded into the other one.
  bool a_now_in_y = a_in_y;
  if (!a_in_x && !a_in_y) {
    load(b, n, b_in_x ? y : x, 0, a, aoff);
    a_now_in_y = b_in_x;
  }
  if (!b_in_x && !b_in_y)
    load(b, n, a_now_in_y ? x : y, 0, bs, boff);
  call(b, long_mul_routine(n));
  return b.head;
}

ocode_t *o18DIVLong(int s, int n, sym_t *a, long aoff, sym_t *bs, long boff, long line, const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  // The dividend is loaded first, so the divisor must not stand in the first argument block; a
  // dividend in the second one is moved out in time.
  load(b, n, long_a_block(n), 0, a, aoff);
  load(b, n, long_b_block(n), 0, bs, boff);
  call(b, long_div_routine(s, n));
  return b.head;
}

ocode_t *o18MODLong(int s, int n, sym_t *a, long aoff, sym_t *bs, long boff, long line, const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  load(b, n, long_a_block(n), 0, a, aoff);
  load(b, n, long_b_block(n), 0, bs, boff);
  if (s)
    movff(b, long_b_block(n), n - 1, TABLATsym, 0);
  call(b, long_div_routine(s, n));
  if (s) {
    // The negation is built before the branch that skips it, because the branch needs its length
    // in words.
    ocode_t *neg = o18NegateLong(n, long_rem_block(n), 0, 0, line, file);
    b.add(objBTFBCLiteral(TABLATsym, 0, inst_access_bit(TABLATsym), 7, words_of(neg) + 1, line, file));
    b.add(neg);
  }
  return b.head;
}

ocode_t *o18MULLongA(int n, sym_t *t, long toff, sym_t *bs, long boff, long line, const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  sym_t *x = long_a_block(n), *y = long_b_block(n);
  const bool b_in_x = same(bs, boff, x, 0);
  if (!b_in_x && !same(bs, boff, y, 0))
    load(b, n, y, 0, bs, boff);
  // The target is loaded last so that FSR0 or TBLPTR stands on its top byte when store() walks
  // back down. A second operand already in the first block keeps it, and the target takes the
  // other.
  load(b, n, b_in_x ? y : x, 0, t, toff);
  call(b, long_mul_routine(n));
  store(b, n, t, toff, long_product(n), 0);
  return b.head;
}

namespace {

// The bit number when the 32-bit value has exactly one bit set, else -1.
int log2_32(std::uint32_t v) { return power_of_two(v); }

// The constant's n bytes into the second argument registers.
ocode_t *constant_to_y(int n, long k, long line, const char *file) {
  return o18MOVLong_Gconst(n, long_b_block(n), 0, 0, INT_CONST, static_cast<gcnst_value_t>(as_unsigned(n, k)), 0, line,
                           file);
}

} // namespace

ocode_t *o18MULLongA_Iconst(int n, sym_t *t, long toff, int t_banked, long k, long line, const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  const std::uint32_t c = static_cast<std::uint32_t>(k);
  // How far past byte 0 the chosen path leaves FSR0 or TBLPTR: the zero
  // stores step on by n, a shift by exactly 8 moves whole bytes upward.
  int past = 0;
  auto shift = [&](int m) {
    b.add(o18SHLLongA_Iconst(n, t, toff, t_banked, static_cast<unsigned>(m), line, file));
    // A shift by 8 on three bytes ends with FSR0 3 past byte 0 but TBLPTR only 2 past; on four
    // bytes both end 3 past. Other counts leave past at 0.
    if (m == 8)
      past = via_fsr0(t) ? 3 : n - 1;
  };
  // This test comes before the power-of-two one: for n = 3, 0x1000000 has a single bit set but
  // contributes nothing to the low 24 bits.
  if (as_unsigned(n, k) == 0) {
    // No product byte survives (for 3 bytes also a constant 2^24 and up).
    b.add(o18MOVLong_Gconst(n, t, toff, t_banked, INT_CONST, 0, 0, line, file));
    past = n;
  } else if (const int m = log2_32(c); m >= 0) {
    shift(m);
  } else if (const int neg = log2_32(0u - c); neg >= 0) {
    // x * -8 is (-x) << 3. The test reads 32 bits, so a 24-bit constant passed as 0x00FFFFF8 is
    // not seen as negative here and takes the routine, with the same low 24 bits.
    b.add(o18NegateLong(n, t, toff, t_banked, line, file));
    shift(neg);
  } else {
    b.add(constant_to_y(n, k, line, file));
    b.add(o18MULLongA(n, t, toff, long_b_block(n), 0, line, file));
  }
  // The value of the *= through a pointer is read from its byte 0.
  if (via_fsr0(t) || via_tblptr(t))
    step_back(b, past, t);
  return b.head;
}

ocode_t *o18DIVLongA(int s, int n, sym_t *t, long toff, sym_t *bs, long boff, long line, const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  // The divisor goes first, the reverse of o18DIVLong: one standing in the first argument block is
  // moved out before the target overwrites it, and a target read through a pointer leaves that
  // pointer on its top byte for store().
  if (!same(bs, boff, long_b_block(n), 0))
    load(b, n, long_b_block(n), 0, bs, boff);
  load(b, n, long_a_block(n), 0, t, toff);
  call(b, long_div_routine(s, n));
  store(b, n, t, toff, long_a_block(n), 0);
  return b.head;
}

ocode_t *o18DIVLongA_Iconst(int s, int n, sym_t *t, long toff, int t_banked, long k, long line,
                            const char *file) {
  check_width(n);
  if (as_unsigned(n, k) == 0)
    return nullptr; // x / 0 is left as it was
  if (const int m = log2_32(static_cast<std::uint32_t>(k)); !s && m >= 0)
    return o18SHRLongA_Iconst(0, n, t, toff, t_banked, static_cast<unsigned>(m), line, file);
  IlistBuilder b(line, file);
  b.add(constant_to_y(n, k, line, file));
  b.add(o18DIVLongA(s, n, t, toff, long_b_block(n), 0, line, file));
  return b.head;
}

// sign_mode matters only when s is set. MOD_SIGN_AT_RUN_TIME emits a test of the divisor's top
// bit, MOD_SIGN_NEGATIVE negates the remainder outright, and any other mode keeps it as the
// routine gave it.
ocode_t *o18MODLongA(int s, int n, int sign_mode, sym_t *t, long toff, sym_t *bs, long boff, long line,
                     const char *file) {
  check_width(n);
  IlistBuilder b(line, file);
  if (!same(bs, boff, long_b_block(n), 0))
    load(b, n, long_b_block(n), 0, bs, boff);
  load(b, n, long_a_block(n), 0, t, toff);
  // After the target's table reads, which use TABLAT too.
  if (s && sign_mode == MOD_SIGN_AT_RUN_TIME && !via_tblptr(bs))
    movff(b, long_b_block(n), n - 1, TABLATsym, 0);
  call(b, long_div_routine(s, n));
  if (s && sign_mode == MOD_SIGN_AT_RUN_TIME)
    remainder_fixup(b, n, long_rem_block(n));
  else if (s && sign_mode == MOD_SIGN_NEGATIVE)
    negate_remainder(b, n, long_rem_block(n));
  store(b, n, t, toff, long_rem_block(n), 0);
  return b.head;
}

ocode_t *o18MODLongA_Iconst(int s, int n, sym_t *d, long doff, int d_banked, sym_t *t, long toff, int t_banked,
                            long k, long line, const char *file) {
  check_width(n);
  if (d != nullptr && same(d, doff, t, toff))
    d = nullptr;
  const unsigned long u = as_unsigned(n, k);
  if (u == 0)
    return nullptr;
  IlistBuilder b(line, file);
  if (u == 1 || (s && as_signed(n, k) == -1)) {
    b.add(o18MOVLong_Gconst(n, t, toff, t_banked, INT_CONST, 0, 0, line, file));
    if (d != nullptr)
      b.add(o18MOVLong_Gconst(n, d, doff, d_banked, INT_CONST, 0, 0, line, file));
    return b.head;
  }
  if (const int m = power_of_two(u); !s && m >= 1) {
    const unsigned long mask = u - 1;
    // For x % 0x1000 the mask is 0xFFF, so bytes 0 to 3 get 0xFF, 0x0F, 0x00 and 0x00.
    auto mask_byte = [&](int j) { return static_cast<long>((mask >> (8 * j)) & 0xFF); };
    auto copy_zero = [&](int j) {
      banksel_if(b, d_banked, d, doff);
      b.add(i18_CLRF(d, doff + j));
    };
    if (via_fsr0(t)) {
      for (int j = 0; j < n; ++j) {
        const long mb = mask_byte(j);
        // With a copy wanted, the AND works on INDF0 so that FSR0 stays on the byte, and the MOVFF
        // from POSTINC0 then both copies it and steps on. Without one, the AND steps by itself.
        ocode_t *op = o18cop8A_Iconst(B_AND, d != nullptr ? INDF0sym : POSTINC0sym, 0, 0, mb, nullptr, line, file);
        if (d == nullptr) {
          b.add(op != nullptr ? op : objInst(i18_opWF(MOVF, POSTINC0sym, 0, 1, 0), line, file));
        } else if (mb == 0) {
          // The byte becomes 0: clear it while stepping on, and in the copy.
          free_nodes(op);
          b.add(i18_CLRF(POSTINC0sym, 0));
          copy_zero(j);
        } else {
          b.add(op);
          movff(b, POSTINC0sym, 0, d, doff + j);
        }
      }
      b.head = o18RemoveTrailingPOSTINCs(b.head, nullptr);
    } else if (via_tblptr(t)) {
      for (int j = 0; j < n; ++j) {
        const long mb = mask_byte(j);
        ocode_t *op = o18cop8A_Iconst(B_AND, TABLATsym, 0, 0, mb, nullptr, line, file);
        // The byte is unchanged, so the read serves to step TBLPTR and, when a copy is wanted, to
        // leave the byte in TABLAT for it.
        if (op == nullptr) {
          b.add(i18_TBLRDPOSTINC());
        } else {
          if (mb != 0)
            b.add(i18_TBLRD());
          b.add(op).add(i18_TBLWTPOSTINC());
        }
        if (d != nullptr) {
          if (mb == 0)
            copy_zero(j);
          else
            movff(b, TABLATsym, 0, d, doff + j);
        }
      }
      b.head = o18RemoveTrailingTBLRDPOSTINCs(b.head, nullptr);
    } else {
      // The ANDs are collected apart so that the bank select is emitted only if there are some.
      // The copy to d follows all of them, since copy_zero may select d's bank while the ANDs rely
      // on t's.
      IlistBuilder ops(line, file);
      for (int j = 0; j < n; ++j)
        ops.add(o18cop8A_Iconst(B_AND, t, toff + j, t_banked, mask_byte(j), nullptr, line, file));
      if (ops.head != nullptr)
        banksel_if(b, t_banked, t, toff);
      b.add(ops.head);
      if (d != nullptr) {
        for (int j = 0; j < n; ++j)
          if (mask_byte(j) == 0)
            copy_zero(j);
          else
            movff(b, t, toff + j, d, doff + j);
      }
    }
    // Trimming the trailing steps replaced b.head directly, so the builder's tail is found again
    // here.
    b.tail = b.head != nullptr ? ocodeLast(b.head) : nullptr;
    return b.head;
  }
  b.add(constant_to_y(n, k, line, file));
  // The divisor's sign is that of its n-byte value: a 24-bit constant with
  // bit 23 set is negative however the caller widened it.
  b.add(o18MODLongA(s, n, as_signed(n, k) >= 0 ? MOD_SIGN_NOT_NEGATIVE : MOD_SIGN_NEGATIVE, t, toff, long_b_block(n), 0,
                    line, file));
  if (d != nullptr)
    load(b, n, d, doff, long_rem_block(n), 0);
  return b.head;
}

// ---- compare -------------------------------------------------------------

ocode_t *trad::o18CompareLong(int s, int n, sym_t *l, long loff, int l_banked, sym_t *r, long roff, int r_banked,
                              long line, const char *file) {
  // R is subtracted from L without keeping the difference, so that C is set exactly when L >= R. Z
  // reflects only the last byte subtracted and does not tell whether the whole values are equal.
  check_width(n);
  IlistBuilder b(line, file);
  sym_t *end = sym_temp_label(static_cast<int>(line), file);
  if (s) {
    if (via_tblptr(l) || via_tblptr(r))
      _assert("!via_tblptr(l) && !via_tblptr(r)", __FILE__, __LINE__);
    // The top bytes decide when the signs differ.
    sym_t *rtop = r;
    long rtopoff = roff + n - 1;
    // PLUSW0 reads the top byte without moving FSR0, so the subtraction can still start at byte 0.
    // R's byte goes to PRODL because W is wanted next for L's.
    if (via_fsr0(r)) {
      b.add(i18_MOVLW(n - 1));
      movff(b, PLUSW0sym, 0, PRODLsym, 0);
      rtop = PRODLsym;
      rtopoff = 0;
    }
    if (via_fsr0(l)) {
      b.add(i18_MOVLW(n - 1)).add(i18_opWF(MOVF, PLUSW0sym, 0, 0, 0));
    } else {
      banksel_if(b, l_banked, l, loff + n - 1);
      b.add(i18_opWF(MOVF, l, loff + n - 1, 0, 0));
    }
    const int rtop_banked = rtop == PRODLsym ? 0 : r_banked;
    banksel_if(b, rtop_banked, rtop, rtopoff);
    b.add(i18_opWF(XORWF, rtop, rtopoff, 0, 0));
    // Bit 7 of the XOR is set only when the signs differ; otherwise the branch passes over the
    // RLCF and the jump, on to the subtraction. For L = -1 and R = 0 the signs differ and R's
    // clear top bit gives C = 0, so L < R.
    b.add(objBTFBCLiteral(WREGsym, 0, inst_access_bit(WREGsym), 7, 3, line, file));
    // C := R's sign: L >= R exactly when R is the negative one. BSR still
    // selects R's bank.
    b.add(i18_opWF(RLCF, rtop, rtopoff, 0, 0));
    b.add(objBranchSymbol(end, line, file));
  }
  for (int i = 0; i < n; ++i) {
    if (via_fsr0(r)) {
      b.add(i18_opWF(MOVF, POSTINC0sym, 0, 0, 0));
    } else if (via_tblptr(r)) {
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
    } else {
      banksel_if(b, r_banked, r, roff + i);
      b.add(i18_opWF(MOVF, r, roff + i, 0, 0));
    }
    // The first byte starts without a borrow and the later ones take it from C, which the loads,
    // bank selects and table reads in between do not change. A pointer operand ends n bytes on,
    // but stays put when the sign test has already jumped to the end.
    const int op = i == 0 ? SUBWF : SUBWFB;
    if (via_fsr0(l)) {
      b.add(i18_opWF(op, POSTINC0sym, 0, 0, 0));
    } else if (via_tblptr(l)) {
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(op, TABLATsym, 0, 0, 0));
    } else {
      banksel_if(b, l_banked, l, loff + i);
      b.add(i18_opWF(op, l, loff + i, 0, 0));
    }
  }
  b.add(objLabel(end, line, file));
  return b.head;
}

// ---- floats in program memory --------------------------------------------

namespace {

ocode_t *rom_float_step(bool increment, bool post, sym_t *r, long roff, long line, const char *file) {
  IlistBuilder b(line, file);
  for (int i = 0; i < 4; ++i) {
    b.add(i == 3 ? i18_TBLRD() : i18_TBLRDPOSTINC());
    movff(b, TABLATsym, 0, AARGB2sym, i);
    if (post)
      movff(b, TABLATsym, 0, r, roff + i);
  }
  // The routine may use R's bytes: the old value waits on the stack. The
  // decrement keeps its copies in R, unless R is one of the library's own
  // registers, which the routine may change.
  const bool keep_on_stack = post && (increment || s_is_math_symbol(r));
  // Bytes 0 to 3 are pushed, so FSR1 ends one past byte 3. record() notes each push here and each
  // pop below, so the stack depth balances.
  for (int i = 0; keep_on_stack && i < 4; ++i)
    b.add(o18MovFFX(1, AARGB2sym, i, POSTINC1sym, 0, line, file)).record(+1);
  b.add(o18MovLiteralFloat(BARGB2sym, 0, 0, 0x3F800000u, line, file));
  call(b, increment ? FPA32sym : FPS32sym);
  // The last read above did not step, so TBLPTR is on the top byte; writing downward leaves it on
  // byte 0, where it began.
  for (int i = 3; i >= 1; --i) {
    movff(b, AARGB2sym, i, TABLATsym, 0);
    b.add(i18_TBLWTPOSTDEC());
  }
  movff(b, AARGB2sym, 0, TABLATsym, 0);
  b.add(i18_TBLWT());
  // Popping runs from byte 3 to 0: each MOVF moves FSR1 down by one and the MOVFF then reads the
  // byte it points to. These copies replace what the read loop put in r.
  for (int i = 3; keep_on_stack && i >= 0; --i) {
    b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1);
    movff(b, INDF1sym, 0, r, roff + i);
  }
  return b.head;
}

} // namespace

ocode_t *o18PreIncROMFloat(long line, const char *file) { return rom_float_step(true, false, nullptr, 0, line, file); }
ocode_t *o18PreDecROMFloat(long line, const char *file) { return rom_float_step(false, false, nullptr, 0, line, file); }
ocode_t *o18PstIncROMFloat(sym_t *r, long roff, long line, const char *file) {
  return rom_float_step(true, true, r, roff, line, file);
}
ocode_t *o18PstDecROMFloat(sym_t *r, long roff, long line, const char *file) {
  return rom_float_step(false, true, r, roff, line, file);
}

ocode_t *o18LoadLW(long k, long line, const char *file) { return objInst(i18_MOVLW(k), line, file); }

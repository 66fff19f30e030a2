// Families of the 16-bit shifts, shift-assignments and complement.
#include "compiler/grammar-extended/gen18-shift16.h"

#include <cstdio>

#include "compiler/codegen/rule_code.h"
#include "compiler/codegen/reducer.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-8.h"

unsigned shift16_count(const pcodell_t *p) {
  return static_cast<unsigned char>(p->right->data.expr.cnst.value.value.int8);
}

bool sh16_count_is(const pcodell_t *p, unsigned n) { return shift16_count(p) == n; }
bool sh16_count_from(const pcodell_t *p, unsigned n) { return shift16_count(p) >= n; }
bool sh16_count16_low_is(const pcodell_t *p, unsigned n) { return shift16_count(p) == n; }
bool sh16_left_is_one(const pcodell_t *p) { return p->left->data.expr.cnst.value.value.int16 == 1; }

namespace {

// The rule's count checked as its cost condition tested it; n = 16 in a row
// of the stack or slot families stands for 16 to 255. The text names the
// count as the rule writes it.
void check_count(const pcodell_t *p, unsigned n, bool from, bool spaced) {
  const unsigned c = shift16_count(p);
  if (from ? c >= n : c == n)
    return;
  char text[80];
  std::snprintf(text, sizeof text, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8%s%u",
                from ? " >= " : spaced ? " == " : "==", n);
  _assert(text, __FILE__, __LINE__);
}
// Rows of the stack-result and slot families: 16 means 16 and up.
void check_row(const pcodell_t *p, unsigned n) { check_count(p, n, n >= 16, true); }

// One byte operand: a register (its access bit follows the symbol) or the
// stack slot [k].
struct Byte {
  sym_t *sym;
  long off;
  bool slot;
  inst_t *op(int opcode, int d) const { return slot ? i18_opWF_idx(opcode, off, d) : i18_opWF(opcode, sym, off, d, 0); }
  inst_t *clrf() const { return slot ? i18_CLRF_idx(off) : i18_CLRF(sym, off); }
  inst_t *setf() const { return slot ? i18_SETF_idx(off) : i18_SETF(sym, off); }
  inst_t *movwf() const { return slot ? i18_MOVWF_idx(off) : i18_MOVWF(sym, off); }
  inst_t *bsf(int bit) const { return slot ? i18_BSF_idx(off, bit) : i18_BSF(sym, off, bit); }
  inst_t *bcf(int bit) const { return slot ? i18_BCF_idx(off, bit) : i18_BCF(sym, off, bit); }
  Byte next() const { return {sym, off + 1, slot}; }
};
Byte reg(sym_t *s, long off = 0) { return {s, off, false}; }
Byte slot(long k) { return {nullptr, k, true}; }
const Byte W() { return reg(WREGsym); }

// Bytes 0 and 1 of a record's location: RAM, or its stack slots.
Byte low_of(const attrib_t &r, bool in_slot) { return in_slot ? slot(r.offset) : reg(r.sym, r.offset); }

// The builder of one action, which records a pop after every read through
// POSTDEC1 (the pushed helper argument leaving the stack).
struct ShiftCode : CodeSteps<ShiftCode> {
  using CodeSteps::CodeSteps;
  // An instruction that reads `read`: a pop of the software stack is
  // recorded.
  ShiftCode &put(inst_t *i, const Byte &read) {
    add(i);
    if (!read.slot && read.sym == POSTDEC1sym)
      record(-1);
    return *this;
  }
  ShiftCode &put(inst_t *i) { return add(i); }
  ShiftCode &subfsr1(int k) {
    add(i18_SUBFSR(1, k));
    record(-k);
    return *this;
  }
};

// One bit left (from the low byte up) or right (from the high byte down),
// in place, the carry cleared first.
void rotate_in_place(ShiftCode &b, int left, const Byte &lo, const Byte &hi) {
  b.bcf_c();
  if (left)
    b.put(lo.op(RLCF, 1)).put(hi.op(RLCF, 1));
  else
    b.put(hi.op(RRCF, 1)).put(lo.op(RRCF, 1));
}

// The counted loop by a constant: MOVLW n, the rotate, W run down to 0.
void const_loop(ShiftCode &b, int left, unsigned n, const Byte &lo, const Byte &hi, int decf_d) {
  b.put(i18_MOVLW(n));
  rotate_in_place(b, left, lo, hi);
  b.put(i18_opWF(DECF, WREGsym, 0, decf_d, 0)).add(objBNZLiteral(-4, b.line, b.file));
}

// The loops by a count: entered at the decrement and repeated while the
// counter stays non-negative (W_PLAIN), or skipped on Z and repeated until
// W reaches 0 (W_Z, counter W).
void count_loop(ShiftCode &b, int left, sh16_w_t w, const Byte &lo, const Byte &hi, const Byte &counter, int decf_d) {
  if (w == W_Z) {
    b.add(objBZLiteral(6, b.line, b.file));
    rotate_in_place(b, left, lo, hi);
    b.put(counter.op(DECF, decf_d)).add(objBNZLiteral(-4, b.line, b.file));
  } else {
    b.add(objBranchLiteral(4, b.line, b.file));
    rotate_in_place(b, left, lo, hi);
    b.put(counter.op(DECF, decf_d)).add(objBNNLiteral(-4, b.line, b.file));
  }
}

// x shifted by k (0 to 7) towards the other byte into W, cut to 8 bits:
// `left` moves the bits up. Nothing for k = 0 of W itself. `again` is the
// destination of the later steps on WREG.
void step(ShiftCode &b, int left, unsigned k, const Byte &x, int again) {
  static const unsigned char lmask[8] = {0, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80},
                             rmask[8] = {0, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  const bool in_w = !x.slot && x.sym == WREGsym;
  // The rotates towards the shift and away from it, and through the carry.
  const int up = left ? RLNCF : RRNCF, down = left ? RRNCF : RLNCF, carry = left ? RLCF : RRCF;
  auto first = [&](int opcode) { b.put(x.op(opcode, 0), x); };
  auto w = [&](int opcode) { b.put(i18_opWF(opcode, WREGsym, 0, again, 0)); };
  switch (k) {
  case 0:
    if (!in_w)
      first(MOVF);
    return;
  case 1: first(up); break;
  case 2: first(up); w(up); break;
  case 3: first(SWAPF); w(down); break;
  case 4: first(SWAPF); break;
  case 5: first(SWAPF); w(carry); break;
  case 6: first(down); w(down); break;
  default: first(down); break;
  }
  b.put(i18_ANDLW((left ? lmask : rmask)[k]));
}

// Count 7 of L:H into D0:D1: one rotate back through the carry, which puts
// the last bit into the byte that is otherwise cleared.
void by_seven(ShiftCode &b, int left, const Byte &L, const Byte &H, const Byte &D0, const Byte &D1) {
  const Byte &first = left ? H : L, &second = left ? L : H, &stored = left ? D1 : D0, &cleared = left ? D0 : D1;
  const int op = left ? RRCF : RLCF;
  b.put(first.op(op, 0), first).put(second.op(op, 0), second).put(stored.movwf()).put(cleared.clrf());
  b.add(objBNCLiteral(2, b.line, b.file)).put(cleared.bsf(left ? 7 : 0));
}

// How the shapes below copy the operand whole (counts 3, 5, 6) or move one
// byte (count 8): through W, by MOVSF from slots into RAM, by MOVSS.
enum copy_t { BY_W, BY_MOVSF, BY_MOVSS };

void copy_byte(ShiftCode &b, copy_t how, const Byte &from, const Byte &to) {
  if (how == BY_MOVSF)
    b.add(o18MovSF(from.off, to.sym, to.off, b.line, b.file));
  else if (how == BY_MOVSS)
    b.add(o18MovSS(from.off, to.off, b.line, b.file));
  else
    b.put(from.op(MOVF, 0), from).put(to.movwf());
}

// The count shapes of a shift of L:H into D0:D1 (distinct bytes), left or
// right, counts 1 to 15 and 16 for 16 and up; `same` runs counts 1 to 6 in
// place on D (L:H is D). `again` and `decf_d` are the destinations of the
// steps on WREG and of the loop's decrement. `near` is the byte whose bits
// cross into the other (L for a left shift), `far` that other one.
void shape(ShiftCode &b, int left, unsigned n, const Byte &L, const Byte &H, const Byte &D0, const Byte &D1, copy_t copy,
           bool same, int again = 0, int decf_d = 0) {
  if (same && n <= 6) {
    if (n <= 2) {
      for (unsigned i = 0; i < n; ++i)
        rotate_in_place(b, left, D0, D1);
    } else {
      const_loop(b, left, n, D0, D1, decf_d);
    }
    return;
  }
  const Byte &near = left ? L : H, &far = left ? H : L, &dnear = left ? D0 : D1, &dfar = left ? D1 : D0;
  switch (n) {
  case 1:
  case 2: {
    const int op = left ? RLCF : RRCF;
    b.bcf_c().put(near.op(op, 0), near).put(dnear.movwf()).put(far.op(op, 0), far).put(dfar.movwf());
    if (n == 2)
      rotate_in_place(b, left, D0, D1);
    return;
  }
  case 3:
  case 5:
  case 6:
    copy_byte(b, copy, L, D0);
    copy_byte(b, copy, H, D1);
    const_loop(b, left, n, D0, D1, decf_d);
    return;
  case 4: {
    // The nibble that crosses over is or-ed into the far byte.
    const int keep = left ? 0xF0 : 0x0F, cross = left ? 0x0F : 0xF0;
    b.put(far.op(SWAPF, 0), far).put(i18_ANDLW(keep)).put(dfar.movwf());
    b.put(near.op(SWAPF, 0), near).put(i18_ANDLW(cross)).put(dfar.op(IORWF, 1));
    b.put(near.op(SWAPF, 0), near).put(i18_ANDLW(keep)).put(dnear.movwf());
    return;
  }
  case 7: by_seven(b, left, L, H, D0, D1); return;
  case 8:
    if (copy != BY_W) {
      copy_byte(b, copy, near, dfar);
      b.put(dnear.clrf());
      return;
    }
    [[fallthrough]];
  default:
    if (n >= 16) {
      b.put(D0.clrf()).put(D1.clrf());
      return;
    }
    step(b, left, n - 8, near, again);
    b.put(dfar.movwf()).put(dnear.clrf());
  }
}

bool banked(dest_t d) { return d == DEST_BANKED; }

// The RAM-result rows by a constant count, both directions: counts 0 to 3
// and 7 in place, 8 to 10 by a byte move and rotates, 11 to 15 built in W
// from one byte (the clear of the other byte between the reads and the
// store), 16 two clears.
void ram_const(pcodell_t *p, int left, unsigned n, sh16_src_t src, dest_t dest) {
  check_count(p, n, false, n == 7);
  const attrib_t &a = kid(0), &d = own();
  ShiftCode b(p);
  b.add(a.ilist);
  const Byte a0 = reg(a.sym, a.offset), a1 = a0.next(), d0 = reg(d.sym, d.offset), d1 = d0.next();
  // Left: the value moves up; the byte read is a0, the one cleared d0.
  const Byte &from = left ? a0 : a1, &cleared = left ? d0 : d1, &stored = left ? d1 : d0;
  if (n == 0) {
    own().ilist = b.head;
    return;
  }
  if (src == SH_IN_PLACE) {
    if (banked(dest))
      b.bank(d);
  } else if (src == SH_BANKED) {
    if (n >= 11 && n <= 15)
      b.bank(a);
    else if (banked(dest) || n >= 16)
      b.bank(d);
  }
  if (n <= 3) {
    for (unsigned i = 0; i < n; ++i)
      rotate_in_place(b, left, d0, d1);
  } else if (n == 7) {
    by_seven(b, left, a0, a1, d0, d1);
  } else if (n <= 10) {
    b.add(o18MovFFX(1, from.sym, from.off, stored.sym, stored.off, p->line, p->file)).put(cleared.clrf());
    for (unsigned i = 8; i < n; ++i)
      b.bcf_c().put(stored.op(left ? RLCF : RRCF, 1));
  } else if (n <= 15) {
    auto w = [&](int opcode) { b.put(i18_opWF(opcode, WREGsym, 0, 0, 0)); };
    // The part before the clear reads the operand; the rest works on W.
    const int k = static_cast<int>(n);
    if (k == 11)
      b.put(from.op(MOVF, 0));
    else if (k == 12 || k == 13)
      b.put(from.op(SWAPF, 0));
    else
      b.put(from.op(left ? RRNCF : RLNCF, 0));
    if (k == 14)
      w(left ? RRNCF : RLNCF);
    if (src != SH_IN_PLACE && banked(dest))
      b.bank(d);
    b.put(cleared.clrf());
    if (k == 11)
      for (int i = 0; i < 3; ++i)
        w(left ? RLCF : RRCF);
    if (k == 13)
      w(left ? RLCF : RRCF);
    static const unsigned char lmask[5] = {0xF8, 0xF0, 0xE0, 0xC0, 0x80}, rmask[5] = {0x1F, 0x0F, 0x07, 0x03, 0x01};
    b.put(i18_ANDLW((left ? lmask : rmask)[k - 11])).put(stored.movwf());
  } else {
    b.put(d0.clrf()).put(d1.clrf());
  }
  own().ilist = b.head;
}

// The low and high bytes of a 16-bit stack or RAM operand.
struct Pair {
  Byte lo, hi;
};
Pair pair_of(const attrib_t &r, bool in_slot) {
  const Byte l = low_of(r, in_slot);
  return {l, l.next()};
}

// A RAM operand copied into d by MOVFF, then the loop by W (the count) on d:
// MOVFF leaves Z as the count set it; `test_w` tests W again first.
void ram_by_w_loop(ShiftCode &b, int left, const attrib_t &a, const attrib_t &d, dest_t dest, bool test_w) {
  const Byte d0 = reg(d.sym, d.offset), d1 = d0.next();
  b.add(o18MovFFX(2, a.sym, a.offset, d.sym, d.offset, b.line, b.file));
  if (test_w)
    b.put(i18_XORLW(0));
  b.add(objBZLiteral(banked(dest) ? 7 : 6, b.line, b.file));
  if (banked(dest))
    b.bank(d);
  rotate_in_place(b, left, d0, d1);
  b.put(i18_opWF(DECF, WREGsym, 0, 0, 0)).add(objBNZLiteral(-4, b.line, b.file));
}

// A stack slot operand copied into RAM by MOVSF, then the loop by W on it.
void slot_to_ram_by_w_loop(ShiftCode &b, int left, const attrib_t &a, const attrib_t &d, dest_t dest, sh16_w_t w) {
  const Byte d0 = reg(d.sym, d.offset), d1 = d0.next();
  if (banked(dest))
    b.bank(d);
  b.add(o18MovSF(a.offset, d.sym, d.offset, b.line, b.file));
  b.add(o18MovSF(a.offset + 1, d.sym, d.offset + 1, b.line, b.file));
  count_loop(b, left, w, d0, d1, W(), 0);
}

void slot_to_ram(pcodell_t *p, int left, unsigned n, dest_t dest) {
  check_row(p, n);
  const attrib_t &a = kid(0), &d = own();
  const Pair s = pair_of(a, true), t = pair_of(d, false);
  ShiftCode b(p);
  b.add(a.ilist);
  if (banked(dest))
    b.bank(d);
  shape(b, left, n, s.lo, s.hi, t.lo, t.hi, BY_MOVSF, false);
  own().ilist = b.head;
}

// The stack-result rows of an operand in a slot (or the own slot) or in RAM;
// false for the other sources, which each direction reads its own way.
bool stk_const_plain(ShiftCode &b, int left, unsigned n, sh16_src_t src, const attrib_t &a, const Pair &t) {
  switch (src) {
  case SH_IN_SLOT:
  case SH_SLOT: {
    const Pair s = pair_of(a, true);
    shape(b, left, n, s.lo, s.hi, t.lo, t.hi, BY_MOVSS, src == SH_IN_SLOT || a.offset == own().offset);
    return true;
  }
  case SH_ACCESS:
  case SH_BANKED: {
    if (src == SH_BANKED && n < 16)
      b.bank(a);
    const Pair s = pair_of(a, false);
    shape(b, left, n, s.lo, s.hi, t.lo, t.hi, BY_W, false);
    return true;
  }
  default: return false;
  }
}

// The stack-result rows by a constant count: `other` reads the sources
// that stk_const_plain leaves.
void stk_const(pcodell_t *p, int left, unsigned n, sh16_src_t src,
               void (*other)(ShiftCode &, unsigned, sh16_src_t, const Byte &, const Byte &)) {
  check_row(p, n);
  const attrib_t &a = kid(0);
  const Pair t = pair_of(own(), true);
  ShiftCode b(p);
  b.add(a.ilist);
  if (!stk_const_plain(b, left, n, src, a, t))
    other(b, n, src, t.lo, t.hi);
  own().ilist = b.head;
}

// A program-memory operand read low byte first into [d0], [d1], TBLPTR back
// where it began, then the counted loop.
void table_copy_loop(ShiftCode &b, int left, unsigned n, const Byte &d0, const Byte &d1) {
  const Byte tab = reg(TABLATsym);
  b.put(i18_TBLRDPOSTINC()).put(tab.op(MOVF, 0)).put(d0.movwf());
  b.put(i18_TBLRDPOSTDEC()).put(tab.op(MOVF, 0)).put(d1.movwf());
  const_loop(b, left, n, d0, d1, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Left shifts into RAM.

void shl16_ram_by_w(pcodell_t *p, dest_t dest, sh16_w_t w) {
  const attrib_t &a = kid(0), &d = own();
  ShiftCode b(p);
  b.add(a.ilist).add(kid(1).ilist);
  ram_by_w_loop(b, 1, a, d, dest, w == W_PLAIN);
  own().ilist = b.head;
}

void shl16_one_by_w(pcodell_t *p) {
  if (!sh16_left_is_one(p))
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 1", __FILE__, __LINE__);
  const attrib_t &d = own();
  const Byte d0 = reg(d.sym, d.offset), d1 = d0.next();
  ShiftCode b(p);
  b.add(kid(0).ilist);
  // d = 1, then the whole count run on it: 16 passes and more leave 0.
  b.put(d1.clrf()).put(d0.clrf()).put(d0.op(INCF, 1)).put(i18_opWF(MOVF, WREGsym, 0, 0, 0));
  count_loop(b, 1, W_Z, d0, d1, W(), 0);
  own().ilist = b.head;
}

void shl16_one_by_w_call(pcodell_t *p) {
  if (!sh16_left_is_one(p))
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 1", __FILE__, __LINE__);
  ShiftCode b(p);
  b.add(kid(0).ilist);
  b.add(o18CallZEQMATH(pow2x16sym, p->line, p->file));
  attrib_t &o = own();
  o.sym = PRODLsym;
  o.offset = 0;
  o.ilist = b.head;
}

void shl16_ram_const(pcodell_t *p, unsigned n, sh16_src_t src, dest_t dest) { ram_const(p, 1, n, src, dest); }

void shl16_byte_by_8(pcodell_t *p, dest_t dest) {
  const attrib_t &x = kid(0), &d = own();
  ShiftCode b(p);
  b.add(x.ilist).add(o18MovFFX(1, x.sym, x.offset, d.sym, d.offset + 1, p->line, p->file));
  if (banked(dest))
    b.bank(d);
  b.put(i18_CLRF(d.sym, d.offset));
  own().ilist = b.head;
}

void shl16_wze_ram(pcodell_t *p, unsigned n, dest_t dest) {
  const attrib_t &d = own();
  ShiftCode b(p);
  b.add(kid(0).ilist);
  if (banked(dest))
    b.bank(d);
  b.put(i18_CLRF(d.sym, d.offset));
  if (n == 12)
    b.put(i18_opWF(SWAPF, WREGsym, 0, 0, 0)).put(i18_ANDLW(0xF0));
  b.put(i18_MOVWF(d.sym, d.offset + 1));
  own().ilist = b.head;
}

void shl16_slot_to_ram_by_w(pcodell_t *p, dest_t dest, sh16_w_t w) {
  ShiftCode b(p);
  b.add(kid(0).ilist).add(kid(1).ilist);
  slot_to_ram_by_w_loop(b, 1, kid(0), own(), dest, w);
  own().ilist = b.head;
}

void shl16_slot_to_ram(pcodell_t *p, unsigned n, dest_t dest) { slot_to_ram(p, 1, n, dest); }

// ---------------------------------------------------------------------------
// Left shifts into the own stack slot.

namespace {

// The operand of a by-W stack row copied into [d0], [d1], and the register
// that counts the loop.
Byte copy_for_w_loop(ShiftCode &b, sh16_src_t src, const Pair &t) {
  const attrib_t &a = kid(0);
  switch (src) {
  case SH_SLOT:
    // A variable shifted into itself is not copied.
    if (a.offset != own().offset) {
      b.add(o18MovSS(a.offset, t.lo.off, b.line, b.file));
      b.add(o18MovSS(a.offset + 1, t.hi.off, b.line, b.file));
    }
    return W();
  case SH_MARG:
    b.put(i18_MOVWF(PRODLsym, 0)).subfsr1(1);
    b.put(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0), reg(POSTDEC1sym)).put(t.hi.movwf());
    b.put(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).put(t.lo.movwf());
    return reg(PRODLsym);
  case SH_CONST:
    if (a.gcnst.type == FLOAT_CONST)
      _assert("L_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
    b.put(i18_MOVWF(INDF1sym, 0));
    b.add(o18LoadLiteralW(a.gcnst.type, a.gcnst.value, a.gcnst.offset, b.line, b.file)).put(t.lo.movwf());
    b.add(o18LoadLiteralHighW(a.gcnst.type, a.gcnst.value, a.gcnst.offset, b.line, b.file)).put(t.hi.movwf());
    return reg(INDF1sym);
  default: // SH_ACCESS, SH_BANKED: the count waits in the free byte at FSR1
    if (src == SH_BANKED)
      b.bank(a);
    b.put(i18_MOVWF(INDF1sym, 0));
    b.put(i18_opWF(MOVF, a.sym, a.offset, 0, 0)).put(t.lo.movwf());
    b.put(i18_opWF(MOVF, a.sym, a.offset + 1, 0, 0)).put(t.hi.movwf());
    return reg(INDF1sym);
  }
}

} // namespace

void shl16_stk_by_w(pcodell_t *p, sh16_src_t src, sh16_w_t w) {
  const Pair t = pair_of(own(), true);
  ShiftCode b(p);
  b.add(kid(0).ilist).add(kid(1).ilist);
  const Byte counter = copy_for_w_loop(b, src, t);
  count_loop(b, 1, w, t.lo, t.hi, counter, counter.sym == WREGsym ? 0 : 1);
  own().ilist = b.head;
}

void shl16_stk_wze(pcodell_t *p, unsigned n) {
  check_row(p, n);
  const Pair t = pair_of(own(), true);
  ShiftCode b(p);
  b.add(kid(0).ilist);
  if (n == 7) {
    b.bcf_c().put(i18_opWF(RRCF, WREGsym, 0, 0, 0)).put(t.hi.movwf()).put(t.lo.clrf());
    b.add(objBNCLiteral(2, p->line, p->file)).put(t.lo.bsf(7));
  } else if (n >= 16) {
    b.put(t.lo.clrf()).put(t.hi.clrf());
  } else {
    step(b, 1, n - 8, W(), 0);
    b.put(t.lo.clrf()).put(t.hi.movwf());
  }
  own().ilist = b.head;
}

namespace {

// The sources that a left shift into the own slot reads its own way.
void shl_stk_read(ShiftCode &b, unsigned n, sh16_src_t src, const Byte &d0, const Byte &d1) {
  switch (src) {
  case SH_MARG: {
    // Popped while read: the high byte first through POSTDEC1, then the low
    // byte at INDF1; from 8 on only the low byte counts.
    const Byte H = reg(POSTDEC1sym), L = reg(INDF1sym);
    if (n >= 8) {
      b.subfsr1(2);
      shape(b, 1, n, L, H, d0, d1, BY_W, false);
    } else if (n == 4 || n == 7) {
      b.subfsr1(1);
      shape(b, 1, n, L, H, d0, d1, BY_W, false);
    } else if (n <= 2) {
      b.subfsr1(1).put(H.op(MOVF, 0), H).put(d1.movwf());
      b.bcf_c().put(L.op(RLCF, 0)).put(d0.movwf()).put(d1.op(RLCF, 1));
      if (n == 2)
        rotate_in_place(b, 1, d0, d1);
    } else {
      b.subfsr1(1).put(H.op(MOVF, 0), H).put(d1.movwf()).put(L.op(MOVF, 0)).put(d0.movwf());
      const_loop(b, 1, n, d0, d1, 0);
    }
    break;
  }
  case SH_FSR0: {
    const Byte inc = reg(POSTINC0sym), dec = reg(POSTDEC0sym), ind = reg(INDF0sym);
    if (n == 4) {
      b.put(i18_opWF(SWAPF, PREINC0sym, 0, 0, 0)).put(i18_ANDLW(0xF0)).put(d1.movwf()).put(i18_SUBFSR(0, 1));
      b.put(ind.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d1.op(IORWF, 1));
      b.put(ind.op(SWAPF, 0)).put(i18_ANDLW(0xF0)).put(d0.movwf());
    } else if (n == 7) {
      b.put(i18_ADDFSR(0, 1));
      shape(b, 1, n, ind, dec, d0, d1, BY_W, false);
    } else if (n >= 8) {
      shape(b, 1, n, ind, ind, d0, d1, BY_W, false);
    } else {
      shape(b, 1, n, inc, dec, d0, d1, BY_W, false);
    }
    break;
  }
  case SH_TBLPTR: {
    const Byte tab = reg(TABLATsym);
    auto rd = [&](inst_t *i) { b.put(i); };
    switch (n) {
    case 1:
    case 2:
      b.bcf_c();
      rd(i18_TBLRDPOSTINC());
      b.put(tab.op(RLCF, 0)).put(d0.movwf());
      rd(i18_TBLRDPOSTDEC());
      b.put(tab.op(RLCF, 0)).put(d1.movwf());
      if (n == 2)
        rotate_in_place(b, 1, d0, d1);
      break;
    case 3:
    case 5:
    case 6: table_copy_loop(b, 1, n, d0, d1); break;
    case 4:
      rd(i18_TBLRDPOSTINC());
      b.put(tab.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d1.movwf());
      b.put(tab.op(SWAPF, 0)).put(i18_ANDLW(0xF0)).put(d0.movwf());
      rd(i18_TBLRDPOSTDEC());
      b.put(tab.op(SWAPF, 0)).put(i18_ANDLW(0xF0)).put(d1.op(IORWF, 1));
      break;
    case 7:
      rd(i18_TBLRDPREINC());
      b.put(tab.op(RRCF, 0));
      rd(i18_TBLRDPOSTDEC());
      rd(i18_TBLRD());
      b.put(tab.op(RRCF, 0)).put(d1.movwf()).put(d0.clrf());
      b.add(objBNCLiteral(2, b.line, b.file)).put(d0.bsf(7));
      break;
    default:
      if (n < 16)
        rd(i18_TBLRD());
      shape(b, 1, n, tab, tab, d0, d1, BY_W, false);
    }
    break;
  }
  default: _assert("16-bit shift operand", __FILE__, __LINE__);
  }
}

} // namespace

void shl16_stk_const(pcodell_t *p, unsigned n, sh16_src_t src) { stk_const(p, 1, n, src, shl_stk_read); }

// ---------------------------------------------------------------------------
// Right shifts into RAM.

void shr16_ram_by_w(pcodell_t *p, sh16_src_t src, dest_t dest, sh16_w_t w) {
  const attrib_t &a = kid(0), &d = own();
  ShiftCode b(p);
  b.add(a.ilist).add(kid(1).ilist);
  if (src == SH_SLOT)
    slot_to_ram_by_w_loop(b, 0, a, d, dest, w);
  else
    ram_by_w_loop(b, 0, a, d, dest, false);
  own().ilist = b.head;
}

void shr16_in_place_icnst(pcodell_t *p) {
  const attrib_t &d = own();
  const Byte d0 = reg(d.sym, d.offset), d1 = d0.next();
  ShiftCode b(p);
  b.add(kid(1).ilist).add(kid(0).ilist);
  // A count that is 0 as a whole leaves the operand (the loop would run 256
  // passes on its low byte of 0); any other value runs the loop, which a
  // low byte of 0 still gives 256 passes and 0.
  if (kid(1).icnst != 0)
    const_loop(b, 0, static_cast<unsigned>(kid(1).icnst) & 0xFF, d0, d1, 0);
  own().ilist = b.head;
}

void shr16_ram_const(pcodell_t *p, unsigned n, sh16_src_t src, dest_t dest) { ram_const(p, 0, n, src, dest); }

void shr16_slot_to_ram(pcodell_t *p, unsigned n, dest_t dest) { slot_to_ram(p, 0, n, dest); }

// ---------------------------------------------------------------------------
// Right shifts into the own stack slot.

void shr16_stk_by_w(pcodell_t *p, sh16_src_t src, sh16_w_t w) {
  const Pair t = pair_of(own(), true);
  ShiftCode b(p);
  b.add(kid(0).ilist).add(kid(1).ilist);
  const Byte counter = copy_for_w_loop(b, src, t);
  // Every counter here is run down in place (DECF WREG,F for W).
  count_loop(b, 0, w, t.lo, t.hi, counter, w == W_Z ? 0 : 1);
  own().ilist = b.head;
}

void shr16_stk_wze(pcodell_t *p, unsigned n) {
  check_count(p, n, n >= 8, true);
  const Pair t = pair_of(own(), true);
  const Byte d0 = t.lo, d1 = t.hi;
  ShiftCode b(p);
  b.add(kid(0).ilist);
  auto w = [&](int opcode, int d) { b.put(i18_opWF(opcode, WREGsym, 0, d, 0)); };
  switch (n) {
  case 1:
  case 2:
  case 3:
    // The bits that the rotations bring round are cleared first.
    b.put(d1.clrf()).put(i18_ANDLW(0xFF << n)).put(d0.movwf());
    for (unsigned i = 0; i < n; ++i)
      b.put(d0.op(RRNCF, 1));
    break;
  case 4: b.put(d1.clrf()); w(SWAPF, 0); b.put(i18_ANDLW(0x0F)).put(d0.movwf()); break;
  case 5:
    b.put(d1.clrf());
    w(SWAPF, 0);
    b.put(i18_ANDLW(0x0E)).put(d0.movwf()).put(d0.op(RRNCF, 1));
    break;
  case 6:
    b.put(d1.clrf());
    w(RLNCF, 1);
    w(RLNCF, 1);
    b.put(i18_ANDLW(0x03)).put(d0.movwf());
    break;
  case 7:
    b.put(d0.clrf()).put(d1.clrf());
    w(RLCF, 1);
    b.put(d0.op(RLCF, 1));
    break;
  default: b.put(d0.clrf()).put(d1.clrf());
  }
  own().ilist = b.head;
}

namespace {

// The sources that a right shift into the own slot reads its own way.
void shr_stk_read(ShiftCode &b, unsigned n, sh16_src_t src, const Byte &d0, const Byte &d1) {
  switch (src) {
  case SH_MARG: {
    const Byte H = reg(POSTDEC1sym), L = reg(INDF1sym);
    if (n >= 16) {
      b.subfsr1(2);
      shape(b, 0, n, L, H, d0, d1, BY_W, false);
    } else if (n <= 2 || n >= 8) {
      b.subfsr1(1);
      shape(b, 0, n, L, H, d0, d1, BY_W, false);
    } else if (n == 4) {
      b.subfsr1(1).put(L.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d1.movwf());
      b.put(H.op(SWAPF, 0), H).put(i18_ANDLW(0xF0)).put(d0.movwf());
      b.put(L.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d0.op(IORWF, 1));
    } else if (n == 7) {
      // PLUSW1 with W = -1 reads the low byte while FSR1 stands on the high
      // one; the bit test through POSTDEC1 completes the pop.
      b.subfsr1(1).put(i18_MOVLW(0xFF)).put(i18_opWF(RLCF, PLUSW1sym, 0, 0, 0));
      b.put(L.op(RLCF, 0)).put(d0.movwf()).put(d1.clrf());
      b.add(objBTFBCLiteral(POSTDEC1sym, 0, 0, 7, 2, b.line, b.file)).record(-1);
      b.put(d1.bsf(0));
    } else {
      b.subfsr1(1).put(H.op(MOVF, 0), H).put(d1.movwf()).put(L.op(MOVF, 0)).put(d0.movwf());
      const_loop(b, 0, n, d0, d1, 0);
    }
    break;
  }
  case SH_FSR0: {
    const Byte inc = reg(POSTINC0sym), dec = reg(POSTDEC0sym), ind = reg(INDF0sym), pre = reg(PREINC0sym);
    if (n <= 2) {
      b.put(i18_ADDFSR(0, 1));
      shape(b, 0, n, ind, dec, d0, d1, BY_W, false);
    } else if (n == 4) {
      b.put(inc.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d0.movwf());
      b.put(ind.op(SWAPF, 0)).put(i18_ANDLW(0xF0)).put(d0.op(IORWF, 1));
      b.put(dec.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d1.movwf());
    } else if (n >= 8) {
      shape(b, 0, n, pre, pre, d0, d1, BY_W, false);
    } else {
      shape(b, 0, n, inc, dec, d0, d1, BY_W, false);
    }
    break;
  }
  case SH_TBLPTR: {
    const Byte tab = reg(TABLATsym);
    switch (n) {
    case 1:
    case 2:
      b.bcf_c().put(i18_TBLRDPOSTINC()).put(i18_TBLRDPOSTDEC()).put(tab.op(RRCF, 0)).put(d1.movwf());
      b.put(i18_TBLRD()).put(tab.op(RRCF, 0)).put(d0.movwf());
      if (n == 2)
        rotate_in_place(b, 0, d0, d1);
      break;
    case 3:
    case 5:
    case 6: table_copy_loop(b, 0, n, d0, d1); break;
    case 4:
      b.put(i18_TBLRDPOSTINC()).put(tab.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d0.movwf());
      b.put(i18_TBLRDPOSTDEC()).put(tab.op(SWAPF, 0)).put(i18_ANDLW(0xF0)).put(d0.op(IORWF, 1));
      b.put(tab.op(SWAPF, 0)).put(i18_ANDLW(0x0F)).put(d1.movwf());
      break;
    case 7:
      // Table reads leave STATUS alone, but the high byte's bit 7 is tested
      // in TABLAT itself.
      b.put(i18_TBLRDPOSTINC()).put(tab.op(RLCF, 0)).put(i18_TBLRDPOSTDEC()).put(tab.op(RLCF, 0));
      b.put(d0.movwf()).put(d1.clrf());
      b.add(objBTFBCLiteral(TABLATsym, 0, 0, 7, 2, b.line, b.file)).put(d1.bsf(0));
      break;
    default:
      if (n < 16)
        b.put(i18_TBLRDPREINC());
      shape(b, 0, n, tab, tab, d0, d1, BY_W, false);
    }
    break;
  }
  default: _assert("16-bit shift operand", __FILE__, __LINE__);
  }
}

} // namespace

void shr16_stk_const(pcodell_t *p, unsigned n, sh16_src_t src) { stk_const(p, 0, n, src, shr_stk_read); }

// ---------------------------------------------------------------------------
// Shift-assignments.

void shift16a_helper(pcodell_t *p, int left, sh16a_lv_t lv, sh16a_count_t count) {
  const attrib_t &a = kid(0), &c = kid(1);
  attrib_t &o = own();
  sym_t *sym = lv == LV_FSR0 ? INDF0sym : lv == LV_TBLPTR ? &TBLPTRDEREFsym : a.sym;
  const long off = lv == LV_FSR0 || lv == LV_TBLPTR ? 0 : a.offset;
  const int bk = lv == LV_BANKED;
  ShiftCode b(p);
  // A pointer lvalue's code loads the pointer after the count is computed.
  if (lv == LV_FSR0 || lv == LV_TBLPTR)
    b.add(c.ilist).add(a.ilist);
  else
    b.add(a.ilist).add(c.ilist);
  if (count == CNT_CONST) {
    const long n = static_cast<long>(static_cast<unsigned>(c.icnst) & 0xFFFF);
    b.add(left ? o18SHL16A_Iconst(sym, off, bk, n, p->line, p->file)
               : o18SHR16A_Iconst(0, sym, off, bk, n, p->line, p->file));
  } else {
    sym_t *cs = count == CNT_W ? WREGsym : c.sym;
    const long coff = count == CNT_W ? 0 : c.offset;
    const int cb = count == CNT_BANKED;
    b.add(left ? o18SHL16A(sym, off, bk, cs, coff, cb, 0, p->line, p->file)
               : o18SHR16A(0, sym, off, bk, cs, coff, cb, p->line, p->file));
  }
  o.sym = sym;
  o.offset = static_cast<std::int32_t>(off);
  o.ilist = b.head;
}

void shr16a_inline(pcodell_t *p, shr16a_inline_t form) {
  const attrib_t &a = kid(0);
  const Byte a0 = reg(a.sym, a.offset), a1 = a0.next();
  ShiftCode b(p);
  b.add(a.ilist);
  if (form == SHR16A_BANKED_1) {
    b.bcf_c().bank(a).put(a1.op(RRCF, 1)).put(a0.op(RRCF, 1));
  } else {
    b.add(o18MovFFX(1, a.sym, a.offset + 1, a.sym, a.offset, p->line, p->file));
    if (form == SHR16A_BANKED_8)
      b.bank(a.sym, a.offset + 1);
    b.put(a1.clrf());
  }
  attrib_t &o = own();
  o.sym = a.sym;
  o.offset = a.offset;
  o.ilist = b.head;
}

void shift16a_slot_by_w(pcodell_t *p, int left, sh16_w_t w) {
  const Pair s = pair_of(kid(0), true);
  ShiftCode b(p);
  b.add(kid(0).ilist).add(kid(1).ilist);
  count_loop(b, left, w, s.lo, s.hi, W(), 1);
  own().offset = kid(0).offset;
  own().ilist = b.head;
}

void shift16a_slot_const(pcodell_t *p, int left, unsigned n) {
  check_row(p, n);
  const Pair s = pair_of(kid(0), true);
  ShiftCode b(p);
  b.add(kid(0).ilist);
  shape(b, left, n, s.lo, s.hi, s.lo, s.hi, BY_MOVSS, true, 1, 1);
  own().offset = kid(0).offset;
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// Complements.

void com16_in_place(pcodell_t *p, dest_t dest) {
  const Pair d = pair_of(own(), dest == DEST_SLOT);
  ShiftCode b(p);
  b.add(kid(0).ilist);
  if (banked(dest))
    b.bank(own());
  b.put(d.lo.op(COMF, 1)).put(d.hi.op(COMF, 1));
  own().ilist = b.head;
}

void com16_low_w(pcodell_t *p, com16_src_t src) {
  const attrib_t &a = kid(0);
  ShiftCode b(p);
  b.add(a.ilist);
  if (src == COM_BANKED)
    b.bank(a);
  b.put(low_of(a, src == COM_SLOT).op(COMF, 0));
  own().ilist = b.head;
}

void com16_to_slot(pcodell_t *p, com16_src_t src) {
  const attrib_t &a = kid(0);
  const Pair d = pair_of(own(), true);
  ShiftCode b(p);
  b.add(a.ilist);
  auto both = [&](const Byte &lo, const Byte &hi) {
    b.put(lo.op(COMF, 0), lo).put(d.lo.movwf()).put(hi.op(COMF, 0), hi).put(d.hi.movwf());
  };
  auto w_low = [&]() { b.put(d.lo.movwf()).put(d.lo.op(COMF, 1)); };
  switch (src) {
  case COM_SLOT:
    if (a.offset == own().offset)
      b.put(d.lo.op(COMF, 1)).put(d.hi.op(COMF, 1));
    else
      both(slot(a.offset), slot(a.offset + 1));
    break;
  case COM_BANKED:
  case COM_ACCESS:
    if (src == COM_BANKED)
      b.bank(a);
    both(reg(a.sym, a.offset), reg(a.sym, a.offset + 1));
    break;
  case COM_MARG:
    // Popped high byte first; FSR1 ends where the value began.
    b.subfsr1(1).put(i18_opWF(COMF, POSTDEC1sym, 0, 0, 0), reg(POSTDEC1sym)).put(d.hi.movwf());
    b.put(i18_opWF(COMF, INDF1sym, 0, 0, 0)).put(d.lo.movwf());
    break;
  case COM_FSR0: both(reg(POSTINC0sym), reg(POSTDEC0sym)); break;
  case COM_TBLPTR:
    b.put(i18_TBLRDPOSTINC()).put(i18_opWF(COMF, TABLATsym, 0, 0, 0)).put(d.lo.movwf());
    b.put(i18_TBLRDPOSTDEC()).put(i18_opWF(COMF, TABLATsym, 0, 0, 0)).put(d.hi.movwf());
    break;
  case COM_WZE:
    w_low();
    b.put(d.hi.setf());
    break;
  case COM_WC:
    // The high byte is 0xFF less the carry (bit 8).
    w_low();
    b.put(d.hi.setf()).add(objBTFBCLiteral(STATUSsym, 0, 0, 0, 2, p->line, p->file)).put(d.hi.bcf(0));
    break;
  case COM_SEXT:
    // W still holds the byte: its sign decides the high byte.
    w_low();
    b.put(d.hi.clrf()).add(objBTFBSLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file)).put(d.hi.setf());
    break;
  }
  own().ilist = b.head;
}

void com16_slot_to_ram(pcodell_t *p, dest_t dest) {
  const attrib_t &a = kid(0);
  const Pair d = pair_of(own(), false);
  ShiftCode b(p);
  b.add(a.ilist);
  if (banked(dest))
    b.bank(own());
  b.put(slot(a.offset).op(COMF, 0)).put(d.lo.movwf()).put(slot(a.offset + 1).op(COMF, 0)).put(d.hi.movwf());
  own().ilist = b.head;
}

// Families of the traditional build's 16-bit add, and, or, xor, subtract,
// increment and decrement.
#include "compiler/grammar-traditional/gen18-arithmetic16.h"

#include <initializer_list>
#include <utility>

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/mathlib.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/symbols.h"

namespace {

// The mask makes negative constants comparable as unsigned values: -1 becomes 0xFFFF.
unsigned cnst16_of(const pcodell_t *c) { return static_cast<unsigned>(c->data.expr.cnst.value.value.int16) & 0xFFFF; }

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

// The add and the logic forms treat the high byte and the carry differently, so a node that
// reaches the wrong form must stop the compiler.
void check_add(const pcodell_t *p, int add) {
  if (add)
    check(p->data.expr.cop == B_ADD, "p->data.expr.cop == B_ADD");
  else
    check(p->data.expr.cop != B_ADD, "p->data.expr.cop != B_ADD");
}

// The kid joined second runs last, so what it leaves in W, the carry, FSR0 or TBLPTR is still
// there for the instructions that follow.
IlistBuilder kids16(pcodell_t *p, kids16_t order) {
  IlistBuilder b(p->line, p->file);
  if (order == KIDS_01)
    b.add(kid(0).ilist).add(kid(1).ilist);
  else
    b.add(kid(1).ilist).add(kid(0).ilist);
  return b;
}

// The order that joins kid `last` after the other kid.
kids16_t joined_last(int last) { return last == 1 ? KIDS_01 : KIDS_10; }

void banksel(IlistBuilder &b, const attrib_t &x, long offset = 0) {
  b.add(o18Banksel(x.sym, x.offset + offset, b.line, b.file));
}

// The bank selects of a sequence: a single banked location is selected
// once before everything; of several, each is selected before every
// access to it.
struct Banks {
  bool each = false;
  // Emits code, so it must be constructed after the kids' code is joined and before the first
  // access. Locations are counted by entry: the same variable given twice as banked counts as two
  // and is selected before each access.
  Banks(IlistBuilder &b, std::initializer_list<std::pair<const attrib_t *, bool>> locations) {
    int n = 0;
    const attrib_t *only = nullptr;
    for (const auto &[x, banked] : locations)
      if (banked) {
        ++n;
        only = x;
      }
    each = n > 1;
    if (n == 1)
      banksel(b, *only);
  }
  // Emits nothing when one location or none is banked, because the constructor's select still
  // holds. `offset` picks the byte whose bank is named.
  void before(IlistBuilder &b, const attrib_t &x, bool banked, long offset = 0) const {
    if (each && banked)
      banksel(b, x, offset);
  }
};

// The low byte starts the operation and the high byte continues it, which for an add has to bring
// in the carry. Callers must therefore emit i = 0 first and nothing that changes the carry in
// between.
ocode_t *op_byte(const pcodell_t *p, int kind, int i, sym_t *sym, long offset, int d) {
  return i == 0 ? o18copWF(kind, sym, offset, d, 0, p->line, p->file)
                : o18copWFNext(kind, sym, offset, d, 0, p->line, p->file);
}

// Used between the two halves of a carry chain, so loading a literal byte must leave the carry
// alone.
ocode_t *literal_byte(const pcodell_t *p, const attrib_t &c, int i) {
  return i == 0 ? o18LoadLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, p->line, p->file)
                : o18LoadLiteralHighW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, p->line, p->file);
}

} // namespace

// For a slot this overwrites W. For TBLPTR it moves the pointer on by one, so it must be called
// once for each byte, low byte first. The mask wraps a negative offset: -1 gives 0xFF for the low
// byte and 0x00 for the high one.
void Opnd16::setup(IlistBuilder &b, int i) const {
  if (at == AT16_SLOT)
    b.add(i18_MOVLW((r.offset + i) & 0xFF));
  else if (at == AT16_TBLPTR)
    b.add(i18_TBLRDPOSTINC());
}

sym_t *Opnd16::reg(int i) const {
  switch (at) {
  // The two accesses cancel out, so FSR2 ends where it was, but only if each byte is accessed
  // exactly once and in order.
  case AT16_BASE: return i == 0 ? POSTINC2sym : POSTDEC2sym;
  case AT16_SLOT: return PLUSW2sym;
  // Both bytes step the pointer, so FSR0 ends two higher than it began.
  case AT16_FSR0: return POSTINC0sym;
  case AT16_TBLPTR: return TABLATsym;
  default: return r.sym;
  }
}

// Only a named RAM location has an offset to add; the other registers already select the byte
// themselves.
long Opnd16::reg_offset(int i) const { return at == AT16_ACCESS || at == AT16_BANKED ? r.offset + i : 0; }

void Opnd16::load(IlistBuilder &b, int i) const {
  setup(b, i);
  b.add(i18_opWF(MOVF, reg(i), reg_offset(i), 0, 0));
}

bool cop_not_add(const pcodell_t *p) { return p->data.expr.cop != B_ADD; }
bool cnst16_right_is_one(const pcodell_t *p) { return cnst16_of(p->right) == 1; }
bool cnst16_and_ffff(const pcodell_t *p) { return p->data.expr.cop == B_AND && cnst16_of(p->right) == 0xFFFF; }

int cop16_cost_by_kind(const pcodell_t *p, int add, int and_, int or_xor) {
  switch (p->data.expr.cop) {
  case B_ADD: return add;
  case B_AND: return and_;
  case B_OR: case B_XOR: return or_xor;
  default: return 10000;
  }
}

// ---------------------------------------------------------------------------
// add, and, or, xor into a RAM location.

void cop16_pair(pcodell_t *p, kids16_t order, at16_t a, at16_t b, dest_t dest) {
  IlistBuilder code = kids16(p, order);
  const attrib_t &t = own(), &x = kid(0), &y = kid(1);
  // The 2 is the number of bytes; the low-byte forms further down pass 1 and no target.
  code.add(o18opF16(p->data.expr.cop, 2, t.sym, t.offset, dest == DEST_BANKED, x.sym, x.offset, a == AT16_BANKED,
                    y.sym, y.offset, b == AT16_BANKED, p->line, p->file));
  own().ilist = code.head;
}

void cop16_fsr0(pcodell_t *p, int v_kid, at16_t v, dest_t dest) {
  // The kid that loads FSR0 runs last, so the RAM operand's code cannot overwrite the pointer.
  IlistBuilder code = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own(), &x = kid(v_kid);
  // POSTINC0 is named once but accessed for both bytes, which yields low and then high. The
  // operands may trade sides because add, and, or and xor are commutative.
  code.add(o18opF16(p->data.expr.cop, 2, t.sym, t.offset, dest == DEST_BANKED, x.sym, x.offset, v == AT16_BANKED,
                    POSTINC0sym, 0, 0, p->line, p->file));
  own().ilist = code.head;
}

void cop16_tblptr(pcodell_t *p, int v_kid, at16_t v, dest_t dest) {
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own();
  const Opnd16 x{v, kid(v_kid)};
  // A result for TBLPTR itself waits in PRODL:PRODH until both table reads
  // are done.
  const bool park = t.sym == TBLPTRLsym;
  // Table reads, MOVF, MOVWF and bank selects all keep the carry, so the low byte's carry reaches
  // the second pass.
  for (int i = 0; i < 2; ++i) {
    b.add(i18_TBLRDPOSTINC()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
    // Selected again in each pass, since storing to a banked target may have switched banks.
    if (x.banked())
      banksel(b, x.r);
    b.add(op_byte(p, p->data.expr.cop, i, x.r.sym, x.r.offset + i, 0));
    // Writing TBLPTRL in the first pass would send the second table read to another address.
    if (park) {
      b.add(i18_MOVWF(PRODLsym, i));
      continue;
    }
    if (dest == DEST_BANKED)
      banksel(b, t);
    b.add(i18_MOVWF(t.sym, t.offset + i));
  }
  if (park)
    b.add(o18MovFFX(2, PRODLsym, 0, t.sym, t.offset, p->line, p->file));
  own().ilist = b.head;
}

void cop16_stack(pcodell_t *p, int v_kid, at16_t v, at16_t stack, dest_t dest) {
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own();
  const Opnd16 x{v, kid(v_kid)}, s{stack, kid(1 - v_kid)};
  // If the RAM operand already is the result, the operation writes it directly and the MOVWF is
  // saved.
  const bool in_place = x.at_location(t);
  for (int i = 0; i < 2; ++i) {
    // For a slot this loads W with an offset first, which is harmless here because W holds nothing
    // needed between the bytes and MOVLW keeps the carry.
    s.load(b, i);
    if (x.banked())
      banksel(b, x.r);
    b.add(op_byte(p, p->data.expr.cop, i, x.r.sym, x.r.offset + i, in_place ? 1 : 0));
    if (in_place)
      continue;
    if (dest == DEST_BANKED)
      banksel(b, t);
    b.add(i18_MOVWF(t.sym, t.offset + i));
  }
  own().ilist = b.head;
}

void cop16_stack_wze(pcodell_t *p) {
  IlistBuilder b = kids16(p, KIDS_01);
  const attrib_t &t = own();
  const long k = kid(0).offset;
  // W carries the stack offsets; the operand waits in the free byte at FSR1.
  b.add(i18_MOVWF(INDF1sym, 0));
  // Copies the whole pair into the target first, so that the operation needs no further stack
  // access and W is free again.
  for (int i = 0; i < 2; ++i)
    b.add(i18_MOVLW((k + i) & 0xFF)).add(o18MovFFX(1, PLUSW2sym, 0, t.sym, t.offset + i, p->line, p->file));
  b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(o18copWF(p->data.expr.cop, t.sym, t.offset, 1, 0, p->line, p->file));
  // The operand's high byte is 0. An add still passes on the carry (0x12F0 + 0x20 gives low 0x10
  // and high 0x13), an and clears the high byte, and an or or xor leaves the copied one as it is.
  if (p->data.expr.cop == B_ADD)
    b.add(i18_MOVLW(0)).add(i18_opWF(ADDWFC, t.sym, t.offset + 1, 1, 0));
  else if (p->data.expr.cop == B_AND)
    b.add(i18_CLRF(t.sym, t.offset + 1));
  own().ilist = b.head;
}

void cop16_gconst(pcodell_t *p, int c_kid, at16_t s, dest_t dest) {
  // The variable's code is joined last; the constant stands in the instructions themselves.
  IlistBuilder b = kids16(p, c_kid == 0 ? KIDS_01 : KIDS_10);
  const attrib_t &t = own(), &c = kid(c_kid), &x = kid(1 - c_kid);
  b.add(o18opGconst16(p->data.expr.cop, 2, t.sym, t.offset, dest == DEST_BANKED, c.gcnst.type, c.gcnst.value,
                      c.gcnst.offset, x.sym, x.offset, s == AT16_BANKED, p->line, p->file));
  own().ilist = b.head;
}

void cop16_gconst_in_place(pcodell_t *p, int c_kid, dest_t dest) {
  IlistBuilder b = kids16(p, c_kid == 0 ? KIDS_01 : KIDS_10);
  const attrib_t &t = own(), &c = kid(c_kid);
  const int banked = dest == DEST_BANKED;
  // The node's own location serves as both source and target, so the variable must already lie
  // there.
  b.add(o18opGconst16(p->data.expr.cop, 2, t.sym, t.offset, banked, c.gcnst.type, c.gcnst.value, c.gcnst.offset,
                      t.sym, t.offset, banked, p->line, p->file));
  own().ilist = b.head;
}

void cop16_gconst_wze(pcodell_t *p) {
  IlistBuilder b = kids16(p, KIDS_01);
  const attrib_t &t = own(), &c = kid(0);
  // Clears the high byte before the add, so that it can take the constant's high byte and the
  // carry at the end. With the constant 0x01F0 and W = 0x20 the low byte is 0x10 with carry, and
  // the high byte is 0 + 1 + 1 = 2: 0x0210.
  b.add(i18_CLRF(t.sym, t.offset + 1));
  b.add(o18AddLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, p->line, p->file));
  b.add(i18_MOVWF(t.sym, t.offset)).add(literal_byte(p, c, 1));
  b.add(i18_opWF(ADDWFC, t.sym, t.offset + 1, 1, 0));
  own().ilist = b.head;
}

void and_ffff_in_place(pcodell_t *p) {
  check(cnst16_of(p->right) == 0xFFFF, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int16==0xFFFF");
  // Every bit is kept, so the operand's code is the whole result and no instruction is added.
  own().ilist = kid(0).ilist;
}

// ---------------------------------------------------------------------------
// The low byte alone into W.

void cop16_low_pair(pcodell_t *p, at16_t a, at16_t b) {
  IlistBuilder code = kids16(p, KIDS_01);
  const attrib_t &x = kid(0), &y = kid(1);
  // The operation belongs to the kid node, whose result this node narrows. The high bytes cannot
  // affect the low byte for these four operations, so they are not read.
  code.add(o18opF16(p->left->data.expr.cop, 1, nullptr, 0, 0, x.sym, x.offset, a == AT16_BANKED, y.sym, y.offset,
                    b == AT16_BANKED, p->line, p->file));
  own().ilist = code.head;
}

void cop16_low_literal(pcodell_t *p, int s_kid, at16_t s) {
  IlistBuilder b = kids16(p, s_kid == 0 ? KIDS_10 : KIDS_01);
  const attrib_t &x = kid(s_kid);
  // One byte without a target: the result stays in W, and the other kid supplies only its
  // constant.
  b.add(o18opLiteral16(p->left->data.expr.cop, 1, nullptr, 0, 0, kid(1 - s_kid).icnst, x.sym, x.offset,
                       s == AT16_BANKED, p->line, p->file));
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// W operands: a zero-extended byte, a 9-bit value with bit 8 in the carry.

void cop16_bytes(pcodell_t *p, int v_kid, at16_t v, int add) {
  // An add leaves a 9-bit result, with bit 8 in the carry: 200 + 100 gives W = 0x2C and carry 1.
  // Code that follows must use that carry before anything changes it.
  check_add(p, add);
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &x = kid(v_kid);
  if (v == AT16_BANKED)
    banksel(b, x);
  b.add(o18copWF(p->data.expr.cop, x.sym, x.offset, 0, 0, p->line, p->file));
  own().ilist = b.head;
}

void cop16_wc_add(pcodell_t *p, int v_kid, at16_t v, dest_t dest) {
  check_add(p, 1);
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own(), &x = kid(v_kid);
  const bool t_banked = dest == DEST_BANKED, v_banked = v == AT16_BANKED;
  if (x.sym == t.sym && x.offset == t.offset) {
    // In place: bit 8 waits in the free byte at FSR1, since t+1 is still to
    // be read.
    b.add(i18_CLRF(INDF1sym, 0)).add(i18_opWF(RLCF, INDF1sym, 0, 1, 0));
    // Bit 8 is saved by now, so the additions may change the carry. The select keeps W, which
    // still holds the low byte.
    if (t_banked)
      banksel(b, t);
    b.add(i18_opWF(ADDWF, t.sym, t.offset, 1, 0)).add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
    b.add(i18_opWF(ADDWFC, t.sym, t.offset + 1, 1, 0));
    own().ilist = b.head;
    return;
  }
  const Banks banks(b, {{&t, t_banked}, {&x, v_banked}});
  banks.before(b, t, t_banked);
  // Moves bit 8 into t+1 before the add below overwrites the carry. CLRF keeps the carry. With
  // 0x1F0 in carry and W and v = 0x0120, t+1 becomes 1, the low byte 0x10 with carry, and t+1 ends
  // as 1 + 1 + 1 = 3: 0x0310.
  b.add(i18_CLRF(t.sym, t.offset + 1)).add(i18_opWF(RLCF, t.sym, t.offset + 1, 1, 0));
  banks.before(b, x, v_banked);
  b.add(i18_opWF(ADDWF, x.sym, x.offset, 0, 0));
  banks.before(b, t, t_banked);
  b.add(i18_MOVWF(t.sym, t.offset));
  banks.before(b, x, v_banked);
  b.add(i18_opWF(MOVF, x.sym, x.offset + 1, 0, 0));
  banks.before(b, t, t_banked);
  b.add(i18_opWF(ADDWFC, t.sym, t.offset + 1, 1, 0));
  own().ilist = b.head;
}

void cop16_wc_logic(pcodell_t *p, int v_kid, at16_t v, dest_t dest) {
  // Bit 8 has to survive the low byte's operation. And, or and xor keep the carry, while an add
  // would replace it.
  check_add(p, 0);
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own(), &x = kid(v_kid);
  const bool t_banked = dest == DEST_BANKED, v_banked = v == AT16_BANKED;
  const Banks banks(b, {{&t, t_banked}, {&x, v_banked}});
  for (int i = 0; i < 2; ++i) {
    if (i == 1) // bit 8 into W as 0 or 1
      b.add(i18_CLRF(WREGsym, 0)).add(i18_opWF(RLCF, WREGsym, 0, 0, 0));
    // W is rebuilt for the second byte before the select, which does not disturb it.
    banks.before(b, x, v_banked);
    b.add(op_byte(p, p->data.expr.cop, i, x.sym, x.offset + i, 0));
    banks.before(b, t, t_banked);
    b.add(i18_MOVWF(t.sym, t.offset + i));
  }
  own().ilist = b.head;
}

void cop16_wze_add(pcodell_t *p, int v_kid, at16_t v, dest_t dest, int v_high_bank) {
  check_add(p, 1);
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own(), &x = kid(v_kid);
  const bool t_banked = dest == DEST_BANKED, v_banked = v == AT16_BANKED;
  if (!t_banked && x.sym == t.sym && x.offset == t.offset) {
    // In place: clearing t+1 first would lose v+1; the high byte of a
    // zero-extended W is 0.
    b.add(i18_opWF(ADDWF, t.sym, t.offset, 1, 0)).add(i18_MOVLW(0));
    b.add(i18_opWF(ADDWFC, t.sym, t.offset + 1, 1, 0));
    own().ilist = b.head;
    return;
  }
  const Banks banks(b, {{&t, t_banked}, {&x, v_banked}});
  if (!t_banked) {
    // t+1 collects the carry of the low byte.
    b.add(i18_CLRF(t.sym, t.offset + 1)).add(i18_opWF(ADDWF, x.sym, x.offset, 0, 0));
    b.add(i18_MOVWF(t.sym, t.offset)).add(i18_opWF(MOVF, x.sym, x.offset + 1, 0, 0));
    b.add(i18_opWF(ADDWFC, t.sym, t.offset + 1, 1, 0));
    own().ilist = b.head;
    return;
  }
  // A banked target is not cleared beforehand. v+1 is read before t+1 is written, so this order
  // also works when v and t are the same location.
  banks.before(b, x, v_banked);
  b.add(i18_opWF(ADDWF, x.sym, x.offset, 0, 0));
  banks.before(b, t, t_banked);
  // MOVLW 0 and MOVWF keep the carry of the low byte, so the next ADDWFC yields v+1 plus that
  // carry.
  b.add(i18_MOVWF(t.sym, t.offset)).add(i18_MOVLW(0));
  // `v_high_bank` is the offset named in the select for v's high byte; it matters only when both
  // locations are banked.
  banks.before(b, x, v_banked, v_high_bank);
  b.add(i18_opWF(ADDWFC, x.sym, x.offset + 1, 0, 0));
  banks.before(b, t, t_banked, 1);
  b.add(i18_MOVWF(t.sym, t.offset + 1));
  own().ilist = b.head;
}

void cop16_wze_logic(pcodell_t *p, int v_kid, at16_t v, dest_t dest) {
  check_add(p, 0);
  IlistBuilder b = kids16(p, joined_last(1 - v_kid));
  const attrib_t &t = own(), &x = kid(v_kid);
  const bool t_banked = dest == DEST_BANKED, v_banked = v == AT16_BANKED;
  const Banks banks(b, {{&t, t_banked}, {&x, v_banked}});
  banks.before(b, x, v_banked);
  // Only the low byte meets W; no carry arises that the high byte would need.
  b.add(o18copWF(p->data.expr.cop, x.sym, x.offset, 0, 0, p->line, p->file));
  banks.before(b, t, t_banked);
  b.add(i18_MOVWF(t.sym, t.offset));
  // The high byte of W's operand is 0.
  if (p->data.expr.cop == B_AND)
    b.add(i18_CLRF(t.sym, t.offset + 1));
  else
    b.add(o18MovFFX(1, x.sym, x.offset + 1, t.sym, t.offset + 1, p->line, p->file));
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// Subtraction.

void sub16(pcodell_t *p, kids16_t order, at16_t a, at16_t b, dest_t dest, int in_place) {
  IlistBuilder c = kids16(p, order);
  const attrib_t &r = own();
  const Opnd16 x{a, kid(0)}, y{b, kid(1)};
  const bool r_banked = dest == DEST_BANKED;
  const bool ram_a = a == AT16_ACCESS || a == AT16_BANKED, ram_b = b == AT16_ACCESS || b == AT16_BANKED;
  // Used only when the result is not banked, so that storing it needs no third select between the
  // accesses.
  if (x.banked() && y.banked() && !r_banked) {
    // After SUBWF a,W the minuend's bank stays selected: its high byte goes
    // into W and the subtrahend's is taken from it, one bank switch less.
    banksel(c, y.r);
    c.add(i18_opWF(MOVF, y.r.sym, y.r.offset, 0, 0));
    banksel(c, x.r);
    c.add(i18_opWF(SUBWF, x.r.sym, x.r.offset, 0, 0)).add(i18_MOVWF(r.sym, r.offset));
    c.add(i18_opWF(MOVF, x.r.sym, x.r.offset + 1, 0, 0));
    banksel(c, y.r);
    // SUBFWB computes W - f - borrow, the reverse of SUBWFB, which fits the minuend's byte in W.
    // For 0x0300 - 0x0101 the low byte is 0xFF with a borrow, and the high byte is 3 - 1 - 1 = 1:
    // 0x01FF.
    c.add(i18_opWF(SUBFWB, y.r.sym, y.r.offset + 1, 0, 0)).add(i18_MOVWF(r.sym, r.offset + 1));
    own().ilist = c.head;
    return;
  }
  // Both conditions are needed: the rule must allow it, and the minuend must really lie where the
  // result goes.
  const bool straight = in_place && x.at_location(r);
  // A result for FSR0 while an operand is read through it: the low byte
  // waits in TABLAT until the second read. One for TBLPTR while an operand
  // is read through it waits in PRODL:PRODH until the end.
  const bool fsr0_park = (a == AT16_FSR0 || b == AT16_FSR0) && r.sym == FSR0Lsym;
  const bool tbl_park = (a == AT16_TBLPTR || b == AT16_TBLPTR) && r.sym == TBLPTRLsym;
  const Banks banks(c, {{&y.r, y.banked()}, {&x.r, x.banked()}, {&r, r_banked}});
  // In each pass the subtrahend's byte goes into W and is taken from the minuend. The instructions
  // between SUBWF and SUBWFB must keep the carry, which holds the inverted borrow.
  for (int i = 0; i < 2; ++i) {
    if (ram_b) {
      banks.before(c, y.r, y.banked());
      c.add(i18_opWF(MOVF, y.r.sym, y.r.offset + i, 0, 0));
    } else {
      y.load(c, i);
    }
    // FSR0 has just been read for the last time, so FSR0L may take its value now. MOVFF keeps W
    // and the borrow that the SUBWFB below needs.
    if (fsr0_park && i == 1 && b == AT16_FSR0)
      c.add(o18MovFFX(1, TABLATsym, 0, r.sym, r.offset, p->line, p->file));
    const int op = i == 0 ? SUBWF : SUBWFB;
    if (ram_a) {
      banks.before(c, x.r, x.banked(), i == 1 && b == AT16_SLOT ? 1 : 0);
      c.add(i18_opWF(op, x.r.sym, x.r.offset + i, straight ? 1 : 0, 0));
    } else {
      // W already holds the subtrahend's byte, so the minuend's place must be one whose setup
      // keeps W. A table read does.
      x.setup(c, i);
      c.add(i18_opWF(op, x.reg(i), x.reg_offset(i), 0, 0));
    }
    // With the minuend behind FSR0, its last read is the SUBWFB just emitted, so the low byte can
    // be released only here. W keeps the high byte for the store below.
    if (fsr0_park && i == 1 && a == AT16_FSR0)
      c.add(o18MovFFX(1, TABLATsym, 0, r.sym, r.offset, p->line, p->file));
    if (straight)
      continue;
    // Only the low byte is parked in TABLAT; the high byte is stored after the last read through
    // FSR0.
    if (fsr0_park && i == 0) {
      c.add(i18_MOVWF(TABLATsym, 0));
    } else if (tbl_park) {
      c.add(i18_MOVWF(PRODLsym, i));
    } else {
      banks.before(c, r, r_banked);
      c.add(i18_MOVWF(r.sym, r.offset + i));
    }
  }
  // Both table reads are done, so TBLPTR may change now.
  if (tbl_park)
    c.add(o18MovFFX(2, PRODLsym, 0, r.sym, r.offset, p->line, p->file));
  own().ilist = c.head;
}

void sub16_const(pcodell_t *p, dest_t dest) {
  IlistBuilder b = kids16(p, KIDS_10);
  const attrib_t &r = own(), &c = kid(1);
  // One select is enough, as only the result is accessed and the literals come from the
  // instructions.
  if (dest == DEST_BANKED)
    banksel(b, r);
  for (int i = 0; i < 2; ++i)
    b.add(literal_byte(p, c, i)).add(i18_opWF(i == 0 ? SUBWF : SUBWFB, r.sym, r.offset + i, 1, 0));
  own().ilist = b.head;
}

void sub16_one(pcodell_t *p) {
  check(cnst16_of(p->right) == 1, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int16==1");
  IlistBuilder b(p->line, p->file);
  const attrib_t &r = own();
  // On PIC18 DECF sets the carry as a subtraction does, so SUBWFB with W = 0 takes only the borrow
  // from the high byte: 0x0100 becomes 0xFF with a borrow and then 0x00.
  b.add(kid(0).ilist).add(i18_opWF(DECF, r.sym, r.offset, 1, 0)).add(i18_MOVLW(0));
  b.add(i18_opWF(SUBWFB, r.sym, r.offset + 1, 1, 0));
  own().ilist = b.head;
}

void sub16_from_const(pcodell_t *p, dest_t dest) {
  IlistBuilder b = kids16(p, KIDS_10);
  const attrib_t &r = own(), &c = kid(0);
  if (dest == DEST_BANKED)
    banksel(b, r);
  // SUBFWB r: W - r - borrow, with no borrow into the low byte.
  b.add(literal_byte(p, c, 0)).add(i18_BSF(STATUSsym, 0, 0)).add(i18_opWF(SUBFWB, r.sym, r.offset, 1, 0));
  // The borrow of the low byte must reach this SUBFWB. For 0x0200 - 0x0001 the low byte is 0xFF
  // with a borrow, and the high byte is 2 - 0 - 1 = 1.
  b.add(literal_byte(p, c, 1)).add(i18_opWF(SUBFWB, r.sym, r.offset + 1, 1, 0));
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// ++ and --.

bool incdec16_step_is_one(const pcodell_t *p) { return p->data.expr.step == 1; }

namespace {

// The step added to or subtracted from one byte pair: the short form INCF
// or DECF for the low byte when the step allows it, the high byte with its
// own MOVLW and the carry.
struct Step16 {
  const pcodell_t *p;
  incdec16_dir_t dir;
  // May be set only when the low byte of the step is 1, as INCF and DECF change by exactly that.
  bool short_low;

  void low(IlistBuilder &b, sym_t *sym, long offset) const {
    // The short form saves the MOVLW and still sets the carry that `high` uses.
    if (short_low) {
      b.add(i18_opWF(dir == INC16 ? INCF : DECF, sym, offset, 1, 0));
      return;
    }
    b.add(i18_MOVLW(p->data.expr.step & 0xFF)).add(i18_opWF(dir == INC16 ? ADDWF : SUBWF, sym, offset, 1, 0));
  }
  // Must follow `low` with the carry untouched. It is needed even when the step's high byte is 0,
  // since it also passes on the carry or borrow. MOVLW replaces W, so a register reached through
  // PLUSW2 cannot be used here.
  void high(IlistBuilder &b, sym_t *sym, long offset) const {
    b.add(i18_MOVLW((p->data.expr.step >> 8) & 0xFF));
    b.add(i18_opWF(dir == INC16 ? ADDWFC : SUBWFB, sym, offset, 1, 0));
  }
};

// Keeps W and the flags, so a copy may stand between the low and the high step.
void movff(IlistBuilder &b, sym_t *from, long from_offset, sym_t *to, long to_offset) {
  b.add(o18MovFFX(1, from, from_offset, to, to_offset, b.line, b.file));
}

// The stack pair at k by the step 1: the carry or borrow of the low byte is
// taken by a branch over the INCF or DECF of the high byte.
void incdec16_stack(IlistBuilder &b, const pcodell_t *p, incdec16_dir_t dir, long k, incdec16_result_t result) {
  const attrib_t &r = own();
  const int opcode = dir == INC16 ? INCF : DECF;
  sym_t *low = k == 0 ? INDF2sym : PLUSW2sym;
  // INDF2 reaches the byte at offset 0 without W, which saves the MOVLW for the low byte.
  if (k != 0)
    b.add(i18_MOVLW(k & 0xFF));
  // An old value is copied just before its byte changes and a new one just after, so no temporary
  // is needed.
  if (result == R16_OLD)
    movff(b, low, 0, r.sym, r.offset);
  b.add(i18_opWF(opcode, low, 0, 1, 0));
  if (result == R16_NEW)
    movff(b, low, 0, r.sym, r.offset);
  // MOVLW and the copies keep the carry of the low byte until the branch tests it.
  b.add(i18_MOVLW((k + 1) & 0xFF));
  if (result == R16_OLD)
    movff(b, PLUSW2sym, 0, r.sym, r.offset + 1);
  // Skips just the next instruction; the copy after it must run either way. For 0x01FF + 1 the low
  // byte becomes 0 with carry, so the branch is not taken and the high byte becomes 2. When
  // decrementing, a set carry means no borrow.
  b.add(dir == INC16 ? objBNCLiteral(2, p->line, p->file) : objBCLiteral(2, p->line, p->file));
  b.add(i18_opWF(opcode, PLUSW2sym, 0, 1, 0));
  if (result == R16_NEW)
    movff(b, PLUSW2sym, 0, r.sym, r.offset + 1);
}

// The stack pair at k by any other step: W is needed for the offsets, so
// the pair is worked on in PRODL:PRODH and copied back.
void incdec16_stack_by_step(IlistBuilder &b, const Step16 &step, long k, incdec16_result_t result) {
  const attrib_t &r = own();
  for (int i = 0; i < 2; ++i)
    b.add(i18_MOVLW((k + i) & 0xFF)).add(o18MovFFX(1, PLUSW2sym, 0, PRODLsym, i, b.line, b.file));
  // PRODL:PRODH still holds the old value here; after the two steps the same pair serves as the
  // new one.
  if (result == R16_OLD)
    b.add(o18MovFFX(2, PRODLsym, 0, r.sym, r.offset, b.line, b.file));
  step.low(b, PRODLsym, 0);
  step.high(b, PRODLsym, 1);
  // The steps have used W, so both offsets are loaded again for the way back.
  for (int i = 0; i < 2; ++i)
    b.add(i18_MOVLW((k + i) & 0xFF)).add(o18MovFFX(1, PRODLsym, i, PLUSW2sym, 0, b.line, b.file));
  if (result == R16_NEW)
    b.add(o18MovFFX(2, PRODLsym, 0, r.sym, r.offset, b.line, b.file));
}

} // namespace

void incdec16(pcodell_t *p, incdec16_dir_t dir, at16_t at, incdec16_result_t result) {
  const attrib_t &x = kid(0);
  attrib_t &r = own();
  IlistBuilder b(p->line, p->file);
  b.add(x.ilist);
  // Data memory takes INCF or DECF for a step whose low byte is 1, program
  // memory only for the step 1.
  const bool short_low = at == AT16_TBLPTR ? p->data.expr.step == 1 : (p->data.expr.step & 0xFF) == 1;
  const Step16 step{p, dir, short_low};
  switch (at) {
  case AT16_ACCESS:
  case AT16_BANKED:
    if (at == AT16_BANKED)
      banksel(b, x);
    // The old value is copied as a whole before the first step changes it.
    if (result == R16_OLD)
      b.add(o18MovFFX(2, x.sym, x.offset, r.sym, r.offset, p->line, p->file));
    step.low(b, x.sym, x.offset);
    step.high(b, x.sym, x.offset + 1);
    // The node stands for the variable itself, so no value is copied.
    if (result == R16_OBJECT) {
      r.sym = x.sym;
      r.offset = x.offset;
    }
    break;
  case AT16_FSR0: {
    // A value for FSR0 itself waits in PRODL:PRODH while FSR0 is in use.
    const bool park = r.sym == FSR0Lsym || r.sym == FSR0Hsym;
    sym_t *to = park ? PRODLsym : r.sym;
    const long to_offset = park ? 0 : r.offset;
    // Reading up and down again leaves FSR0 on the low byte, where the steps below expect it.
    if (result == R16_OLD) {
      movff(b, POSTINC0sym, 0, to, to_offset);
      movff(b, POSTDEC0sym, 0, to, to_offset + 1);
    }
    step.low(b, POSTINC0sym, 0);
    // The low step has moved FSR0 to the high byte. For a new value it steps back, because both
    // bytes are read once more; otherwise INDF0 leaves the pointer one up.
    step.high(b, result == R16_NEW ? POSTDEC0sym : INDF0sym, 0);
    if (result == R16_NEW) {
      movff(b, POSTINC0sym, 0, to, to_offset);
      movff(b, POSTDEC0sym, 0, to, to_offset + 1);
    }
    // FSR0 may be overwritten only now, after the last access through it.
    if (park && (result == R16_OLD || result == R16_NEW))
      b.add(o18MovFFX(2, PRODLsym, 0, r.sym, r.offset, p->line, p->file));
    break;
  }
  case AT16_SLOT:
    // A step of exactly 1 can do without a value in W for the high byte, so the pair is changed
    // where it lies.
    if (p->data.expr.step == 1)
      incdec16_stack(b, p, dir, x.offset, result);
    else
      incdec16_stack_by_step(b, step, x.offset, result);
    break;
  case AT16_TBLPTR: {
    // A value for TBLPTR itself waits in PRODL:PRODH until both table
    // writes are done.
    const bool park = r.sym == TBLPTRLsym;
    sym_t *to = park ? PRODLsym : r.sym;
    const long to_offset = park ? 0 : r.offset;
    // Each pass reads a byte into TABLAT, changes it there and writes it back. Table instructions
    // and MOVFF keep the carry, so it passes from the low step to the high one.
    for (int i = 0; i < 2; ++i) {
      b.add(i18_TBLRD());
      if (result == R16_OLD)
        movff(b, TABLATsym, 0, to, to_offset + i);
      if (i == 0)
        step.low(b, TABLATsym, 0);
      else
        step.high(b, TABLATsym, 0);
      // The first write moves TBLPTR on to the high byte; the second leaves it there.
      b.add(i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWT());
      if (result == R16_NEW && i == 0)
        movff(b, TABLATsym, 0, to, to_offset);
      else if (result == R16_NEW && !park)
        movff(b, TABLATsym, 0, r.sym, r.offset + 1);
    }
    if (park && result == R16_OLD)
      b.add(o18MovFFX(2, PRODLsym, 0, r.sym, r.offset, p->line, p->file));
    // Only the low byte went to PRODL; the new high byte is still in TABLAT from the last write.
    if (park && result == R16_NEW) {
      movff(b, PRODLsym, 0, r.sym, r.offset);
      movff(b, TABLATsym, 0, r.sym, r.offset + 1);
    }
    break;
  }
  default: _assert("0", __FILE__, __LINE__);
  }
  r.ilist = b.head;
}

// ---------------------------------------------------------------------------
// Multiply, divide and modulo.

namespace {

bool is_signed16(const pcodell_t *p) {
  return p->opcode == I_MUL16S || p->opcode == I_DIV16S || p->opcode == I_MOD16S;
}

// Division and modulo share a routine, since it delivers quotient and remainder together.
sym_t *routine16(const pcodell_t *p) {
  switch (p->opcode) {
  case I_MUL16S: return FXM1616Ssym;
  case I_MUL16U: return FXM1616Usym;
  case I_DIV16S: case I_MOD16S: return FXD1616Ssym;
  case I_DIV16U: case I_MOD16U: return FXD1616Usym;
  default: _assert("0", __FILE__, __LINE__);
  }
}

// The operand's two bytes into the pair, low byte first. A stack pair at
// offset 0 may leave FSR2 one up, its high byte read through INDF2.
void to_pair(IlistBuilder &b, const Opnd16 &v, sym_t *pair, bool keep_fsr2_up = false) {
  for (int i = 0; i < 2; ++i) {
    v.setup(b, i);
    // INDF2 reads the high byte without stepping back, so FSR2 stays on it for the caller's later
    // test.
    sym_t *from = keep_fsr2_up && i == 1 ? INDF2sym : v.reg(i);
    movff(b, from, v.reg_offset(i), pair, i);
  }
}

// Branches over the negation of the remainder when bit 7 of x is clear.
void negate_remainder_if_set(IlistBuilder &b, sym_t *x, long offset, int access) {
  // The branch has a literal distance, so it depends on the length of the negation emitted next.
  b.add(objBTFBCLiteral(x, offset, access, 7, 5, b.line, b.file));
  b.add(o18Negate16(REMB1sym, 0, 0, b.line, b.file));
}

} // namespace

void mlib16(pcodell_t *p, kids16_t order, int v_kid, at16_t v, pair16_t pair, mlib16_result_t result) {
  IlistBuilder b = kids16(p, order);
  const Opnd16 x{v, kid(v_kid)};
  const bool remainder = result == MLIB_SIGNED_REMAINDER;
  if (remainder)
    check(p->opcode == I_MOD16S, "p->opcode == I_MOD16S");
  // A divisor at frame offset 0 is read again after the call, through
  // POSTDEC2, which steps FSR2 back.
  const bool test_base = remainder && pair == PAIR_B && v == AT16_BASE;
  // Only one pair is loaded here; the other operand must already be in its pair when this code
  // runs.
  to_pair(b, x, pair == PAIR_A ? AARGB1sym : BARGB1sym, test_base);
  // Saves the divisor's high byte, which holds the sign, before the call can change the B pair.
  if (remainder && pair == PAIR_A)
    movff(b, BARGB1sym, 1, TABLATsym, 0);
  b.add(o18CallZEQMATH(routine16(p), p->line, p->file));
  if (remainder) {
    if (pair == PAIR_A) {
      negate_remainder_if_set(b, TABLATsym, 0, inst_access_bit(TABLATsym));
    } else {
      switch (v) {
      // The bank is selected after the call instead of relying on the selection from before it.
      case AT16_BANKED: banksel(b, x.r); [[fallthrough]];
      case AT16_ACCESS: negate_remainder_if_set(b, x.r.sym, x.r.offset + 1, inst_access_bit(x.r.sym)); break;
      case AT16_BASE: negate_remainder_if_set(b, POSTDEC2sym, 0, 0); break;
      case AT16_SLOT:
        // W is not relied on after the call, so the offset of the high byte is loaded again.
        b.add(i18_MOVLW((x.r.offset + 1) & 0xFF));
        negate_remainder_if_set(b, PLUSW2sym, 0, 0);
        break;
      default: _assert("0", __FILE__, __LINE__);
      }
    }
  }
  // The other results stay in the math registers and add no copy.
  if (result == MLIB_QUOTIENT) {
    const attrib_t &r = own();
    b.add(o18MovFFX(2, AARGB1sym, 0, r.sym, r.offset, p->line, p->file));
  }
  own().ilist = b.head;
}

void muldiv16_const(pcodell_t *p, dest_t dest) {
  IlistBuilder b = kids16(p, KIDS_10);
  const attrib_t &r = own();
  const int banked = dest == DEST_BANKED, s = is_signed16(p);
  // Keeps the low 16 bits, so -3 is passed on as 0xFFFD; division and modulo are told the
  // signedness separately.
  const long k = kid(1).icnst & 0xFFFF;
  switch (p->opcode) {
  case I_MUL16S:
  // Needs no signedness, because the low 16 bits of a product are the same either way: 0xFFFD * 5
  // ends in 0xFFF1, which is -15.
  case I_MUL16U: b.add(trad::o18MUL16A_Iconst(r.sym, r.offset, banked, k, p->line, p->file)); break;
  case I_DIV16S:
  case I_DIV16U: b.add(o18DIV16A_Iconst(s, r.sym, r.offset, banked, k, p->line, p->file)); break;
  case I_MOD16S:
  case I_MOD16U: b.add(o18MOD16A_Iconst(s, r.sym, r.offset, banked, k, p->line, p->file)); break;
  default: _assert("0", __FILE__, __LINE__);
  }
  own().ilist = b.head;
}

void negate16_stack(pcodell_t *p, at16_t v) {
  check(cnst16_of(p->right) == 0xFFFF, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int16==-1");
  IlistBuilder b(p->line, p->file);
  const attrib_t &r = own();
  b.add(kid(0).ilist);
  // Works on a copy in the result, so the stack pair keeps its value.
  to_pair(b, Opnd16{v, kid(0)}, r.sym);
  // -r = ~r + 1: the carry of NEGF goes into the complemented high byte
  // (COMF and MOVLW keep it).
  if (v == AT16_BASE)
    b.add(i18_MOVLW(0));
  b.add(i18_NEGF(r.sym, r.offset)).add(i18_opWF(COMF, r.sym, r.offset + 1, 1, 0));
  if (v != AT16_BASE)
    b.add(i18_MOVLW(0));
  // W must be 0 here so that only the carry is added. For 0x0100, NEGF of 0 gives 0 with carry,
  // COMF turns 0x01 into 0xFE, and the sum is 0xFF: 0xFF00. The value 0x8000 comes out unchanged.
  b.add(i18_opWF(ADDWFC, r.sym, r.offset + 1, 1, 0));
  own().ilist = b.head;
}

void double_stack_byte16(pcodell_t *p, at16_t v) {
  check(cnst16_of(p->right) == 2, "RIGHT_CHILD(p)->data.expr.cnst.value.value.int16==2");
  IlistBuilder b(p->line, p->file);
  const attrib_t &r = own(), &x = kid(0);
  b.add(x.ilist);
  if (v == AT16_SLOT)
    b.add(i18_MOVLW(x.offset & 0xFF));
  // RLCF moves bit 7 into the carry, ANDLW clears the old carry's bit 0,
  // and the carry goes into the cleared high byte; CLRF, ANDLW and MOVWF
  // keep the carry.
  b.add(i18_CLRF(r.sym, r.offset + 1)).add(i18_opWF(RLCF, v == AT16_SLOT ? PLUSW2sym : INDF2sym, 0, 0, 0));
  // With the byte 0xC1, RLCF gives 0x82 or 0x83 depending on the old carry, ANDLW makes it 0x82,
  // and the carry turns the high byte into 1: 0x0182, twice 193. The stack byte itself is not
  // changed, as the shift goes to W.
  b.add(i18_ANDLW(0xFE)).add(i18_opWF(RLCF, r.sym, r.offset + 1, 1, 0)).add(i18_MOVWF(r.sym, r.offset));
  own().ilist = b.head;
}

// Families of the 16-bit add, and, or and xor rules.
#include "compiler/grammar-extended/gen18-arithmetic16.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-8.h"

// A node that narrows 16 bits to 8 carries no operation of its own, so the kind is read from its
// child. This lets the same families and cost functions serve full results and low-byte results.
int cop16_kind(const pcodell_t *p) { return p->opcode == I_C16TO8 ? p->left->data.expr.cop : p->data.expr.cop; }

// The set holds one bit per kind, bit k for kind k. The range test comes first, so a kind outside
// B_ADD to B_XOR is never used as a shift count.
bool cop16_kinds(const pcodell_t *p, int set) {
  const int k = cop16_kind(p);
  return k >= B_ADD && k <= B_XOR && (set & (1 << k)) != 0;
}

namespace {

// The mask makes the comparison independent of sign: a constant stored as -1 reads as 0xFFFF,
// which cop16_and_ffff looks for.
unsigned cnst16(const pcodell_t *c) { return static_cast<unsigned>(c->data.expr.cnst.value.value.int16) & 0xFFFF; }
const pcodell_t *side_of(const pcodell_t *p, int side) { return side == 0 ? p->left : p->right; }

} // namespace

// CODE_KID is for rules with a single kid and must not touch kid 1. For two kids the order matters
// because the later code may overwrite W, the flags or a pointer that the earlier one left for the
// operation.
IlistBuilder start_kids(pcodell_t *p, code_order_t order) {
  IlistBuilder b(p->line, p->file);
  if (order == CODE_KID)
    b.add(kid(0).ilist);
  else if (order == CODE_L)
    b.add(kid(0).ilist).add(kid(1).ilist);
  else
    b.add(kid(1).ilist).add(kid(0).ilist);
  return b;
}

// The side is a child of the tree, not a kid number. A constant matched inside the rule is no kid,
// so it has to be looked up in the tree.
bool cop16_add_one(const pcodell_t *p, int side) {
  return p->data.expr.cop == B_ADD && cnst16(side_of(p, side)) == 1;
}
bool cop16_and_ffff(const pcodell_t *p, int side) {
  return p->data.expr.cop == B_AND && cnst16(side_of(p, side)) == 0xFFFF;
}
bool low16_add_one(const pcodell_t *p, int side) {
  return p->left->data.expr.cop == B_ADD && cnst16(side_of(p->left, side)) == 1;
}

int cop16_kind_cost(const pcodell_t *p, int add, int and_, int or_xor) {
  switch (cop16_kind(p)) {
  case B_ADD: return add;
  case B_AND: return and_;
  case B_OR: case B_XOR: return or_xor;
  default: return 10000;
  }
}

// This runs from the node to its kid, against the direction of the instruction lists, so it must
// happen before kid 1's code is generated. Kid 1 then aims at the node's own destination, and
// fields not asked for stay as they were.
void hand_down_right(pcodell_t *, unsigned fields) {
  if (fields & REC_SYM)
    kid(1).sym = own().sym;
  if (fields & REC_OFFSET)
    kid(1).offset = own().offset;
}

namespace {

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

// The checks of a constant operand that the cost assumed.
void check_one(const pcodell_t *p, int side) {
  // The increment sequences have the 1 built in and do not read the constant, so a rule chosen for
  // another value or kind would silently produce wrong code without this check.
  check(cnst16(side_of(p, side)) == 1, side == 0 ? "LEFT_CHILD (p)->data.expr.cnst.value.value.int16 == 1"
                                                 : "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == 1");
  check(p->data.expr.cop == B_ADD, "p->data.expr.cop == B_ADD");
}
void check_not_float(int c_kid) {
  check(kid(c_kid).gcnst.type != FLOAT_CONST,
        c_kid == 0 ? "L_GCNST.type != FLOAT_CONST" : "R_GCNST.type != FLOAT_CONST");
}
void check_add(const pcodell_t *p, bool add) {
  if (add)
    check(p->data.expr.cop == B_ADD, "p->data.expr.cop == B_ADD");
  else
    check(p->data.expr.cop != B_ADD, "p->data.expr.cop != B_ADD");
}

// An operand as the sequences reach byte i of it.
struct Op {
  form16_t form;
  const attrib_t &r;

  // Names the two forms with a symbol and an offset; the rest go through a pointer, a table latch
  // or a [k] slot.
  bool ram() const { return form == F16_ACCESS || form == F16_BANKED; }
  sym_t *reg(int i) const {
    switch (form) {
    // Byte 0 moves FSR0 up and byte 1 moves it back, so the pointer ends where it began. That
    // holds only if each byte is accessed once, low byte first.
    case F16_FSR0: return i == 0 ? POSTINC0sym : POSTDEC0sym;
    // TABLAT holds the byte of the latest table read, so read(b, i) or an explicit TBLRD has to
    // come before the access.
    case F16_TBLPTR: return TABLATsym;
    default: return r.sym;
    }
  }
  // Pointer forms get offset 0 because the pointer itself moves between the bytes.
  long off(int i) const { return ram() ? r.offset + i : 0; }
  inst_t *file(int opcode, int i, int d) const {
    if (form == F16_SLOT)
      return i18_opWF_idx(opcode, r.offset + i, d);
    return i18_opWF(opcode, reg(i), off(i), d, 0);
  }
  // Byte 1 uses the Next helper, which continues the operation of byte 0. An add therefore needs
  // its carry kept between the two; MOVF, MOVWF, MOVLW, MOVFF, bank selects, table reads and
  // SUBFSR all leave it alone.
  ocode_t *cop(int kind, int i, int d, long line, const char *f) const {
    if (form == F16_SLOT)
      return i == 0 ? o18copWF_idx(kind, r.offset + i, d, line, f) : o18copWFNext_idx(kind, r.offset + i, d, line, f);
    return i == 0 ? o18copWF(kind, reg(i), off(i), d, 0, line, f) : o18copWFNext(kind, reg(i), off(i), d, 0, line, f);
  }
  void bank(IlistBuilder &b) const {
    // The select is worked out from byte 0's offset and serves both bytes.
    if (form == F16_BANKED)
      b.add(o18Banksel(r.sym, r.offset, b.line, b.file));
  }
  // The table read of byte i that leaves TBLPTR where it started after both.
  void read(IlistBuilder &b, int i) const {
    if (form == F16_TBLPTR)
      b.add(i == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
  }
  // Compares RAM locations alone; a slot is matched against the result by slot_here instead.
  bool at(const attrib_t &d) const { return ram() && r.sym == d.sym && r.offset == d.offset; }
};

// The node's RAM destination.
struct Dest {
  const attrib_t &o;
  bool banked;
  // The byte index allows a fresh select for the high byte's own address.
  void bank(IlistBuilder &b, int i = 0) const {
    if (banked)
      b.add(o18Banksel(o.sym, o.offset + i, b.line, b.file));
  }
  inst_t *movwf(int i) const { return i18_MOVWF(o.sym, o.offset + i); }
};

// Here the constant is the instruction's literal and the other operand is in W. This suits the low
// byte alone, since no literal add takes the carry; for a high byte the constant goes into W and
// the operation works on a register.
ocode_t *literal_op(int kind, const attrib_t &c, long line, const char *file) {
  switch (kind) {
  case B_ADD: return o18AddLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  case B_AND: return o18AndLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  case B_OR: return o18ORLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  case B_XOR: return o18XORLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  default: _assert("0", __FILE__, __LINE__);
  }
}

// Callers place this between the low add and the high one, so it must change W and not the carry.
ocode_t *const_byte(const attrib_t &c, int i, long line, const char *file) {
  return i == 0 ? o18LoadLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file)
                : o18LoadLiteralHighW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
}

// The low byte of a value pushed on the software stack into W, then the
// high byte after SUBFSR: each step that moves FSR1 recorded for the stack
// analysis (the read through PLUSW1 moves nothing).
void marg_low(IlistBuilder &b, int opcode = MOVF) {
  // PLUSW1 adds W to FSR1 as a signed index and 0xFE is -2. FSR1 points at the next free byte, so
  // the low byte of a pushed pair lies at FSR1 - 2 and the high byte at FSR1 - 1. The old W is
  // lost.
  b.add(i18_MOVLW(0xFE)).add(i18_opWF(opcode, PLUSW1sym, 0, 0, 0));
}
// FSR1 now points at the high byte, and a following access through POSTDEC1 reads it and finishes
// the pop, two bytes in all. SUBFSR keeps the flags, so a carry from the low byte survives.
void marg_step(IlistBuilder &b) { b.add(i18_SUBFSR(1, 1)).record(-1); }

} // namespace

// ---------------------------------------------------------------------------
// Results in RAM.

void ram_pair(pcodell_t *p, code_order_t order, form16_t left, form16_t right, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const attrib_t &o = own(), &l = kid(0), &r = kid(1);
  // The 2 is the number of bytes; low_pair uses the same helper with 1 and no destination.
  b.add(o18opF16(p->data.expr.cop, 2, o.sym, o.offset, dest == DEST_BANKED, l.sym, l.offset, left == F16_BANKED,
                 r.sym, r.offset, right == F16_BANKED, p->line, p->file));
  own().ilist = b.head;
}

void ram_with_fsr0(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const attrib_t &o = own(), &x = kid(v_kid);
  // The pointed-to value is handed over as the register POSTINC0, which advances FSR0 at each
  // access, so FSR0 is not restored here.
  b.add(o18opF16(p->data.expr.cop, 2, o.sym, o.offset, dest == DEST_BANKED, x.sym, x.offset, v == F16_BANKED,
                 POSTINC0sym, 0, 0, p->line, p->file));
  own().ilist = b.head;
}

void slot_with_fsr0(pcodell_t *p, code_order_t order, int k_kid, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op k{F16_SLOT, kid(k_kid)}, ptr{F16_FSR0, kid(1 - k_kid)};
  // FSR0L is written only after the high byte has been read through FSR0.
  const bool park = d.o.sym == FSR0Lsym || d.o.sym == FSR0Hsym;
  // One select is enough, because neither FSR0 nor the slot is reached through the bank register.
  d.bank(b);
  for (int i = 0; i < 2; ++i) {
    b.add(ptr.file(MOVF, i, 0)).add(k.cop(p->data.expr.cop, i, 0, p->line, p->file));
    // When the result is FSR0 itself, its low byte waits in INDF1, the free byte at the top of the
    // software stack. The high byte can be written directly, since the second pointer read is over
    // by then.
    b.add(i == 0 && park ? i18_MOVWF(INDF1sym, 0) : d.movwf(i));
  }
  if (park)
    b.add(o18MovFFX(1, INDF1sym, 0, d.o.sym, d.o.offset, p->line, p->file));
  own().ilist = b.head;
}

void ram_with_tblptr(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op x{v, kid(v_kid)};
  // A result for TBLPTR itself waits in PRODL:PRODH until both reads are done.
  const bool park = d.o.sym == TBLPTRLsym;
  for (int i = 0; i < 2; ++i) {
    b.add(i18_TBLRDPOSTINC()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
    // The operand's bank is selected again for each byte because the destination's select, below,
    // may have replaced it. Neither select disturbs the carry.
    x.bank(b);
    b.add(x.cop(p->data.expr.cop, i, 0, p->line, p->file));
    if (park) {
      // PRODH follows PRODL, so the index i reaches both halves, and one two-byte copy later moves
      // them to TBLPTR.
      b.add(i18_MOVWF(PRODLsym, i));
    } else {
      d.bank(b, i);
      b.add(d.movwf(i));
    }
  }
  if (park)
    b.add(o18MovFFX(2, PRODLsym, 0, TBLPTRLsym, 0, p->line, p->file));
  own().ilist = b.head;
}

void slot_with_tblptr(pcodell_t *p, code_order_t order, int k_kid, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op k{F16_SLOT, kid(k_kid)};
  const bool park = d.o.sym == TBLPTRLsym;
  d.bank(b);
  for (int i = 0; i < 2; ++i) {
    // The second read steps back, so TBLPTR keeps its value unless it is itself the destination.
    b.add(i == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
    b.add(k.cop(p->data.expr.cop, i, 0, p->line, p->file));
    // Replacing TBLPTRL before the second read would fetch the high byte from a wrong address, so
    // the low result waits in INDF1. TBLPTRH is written after that read and needs no parking.
    b.add(i == 0 && park ? i18_MOVWF(INDF1sym, 0) : d.movwf(i));
  }
  if (park)
    b.add(o18MovFFX(1, INDF1sym, 0, d.o.sym, d.o.offset, p->line, p->file));
  own().ilist = b.head;
}

void ram_slot_mix(pcodell_t *p, code_order_t order, int w_kid, form16_t w, int f_kid, form16_t f, dest_t dest,
                  select16_t select, int in_place) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op wo{w, kid(w_kid)}, fo{f, kid(f_kid)};
  const Op &v = wo.ram() ? wo : fo;
  // When the f operand already sits at the destination, the operation writes back into it and no
  // MOVWF is needed.
  const bool here = in_place && fo.at(d.o);
  if (select == SEL_V_FIRST)
    v.bank(b);
  else if (select == SEL_D_FIRST)
    d.bank(b);
  for (int i = 0; i < 2; ++i) {
    b.add(wo.file(MOVF, i, 0));
    // With SEL_EACH the destination's select replaces the operand's, so it is renewed for each
    // byte. In place the two are one location, and the select of byte 0 still holds. The select
    // follows the MOVF, so this mode fits a RAM operand on the f side.
    if (select == SEL_EACH && (!here || i == 0))
      v.bank(b);
    b.add(fo.cop(p->data.expr.cop, i, here ? 1 : 0, p->line, p->file));
    if (here)
      continue;
    if (select == SEL_EACH)
      d.bank(b);
    b.add(d.movwf(i));
  }
  own().ilist = b.head;
}

void ram_const(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const attrib_t &o = own(), &x = kid(v_kid), &c = kid(1 - v_kid);
  b.add(o18opGconst16(p->data.expr.cop, 2, o.sym, o.offset, dest == DEST_BANKED, c.gcnst.type, c.gcnst.value,
                      c.gcnst.offset, x.sym, x.offset, v == F16_BANKED, p->line, p->file));
  own().ilist = b.head;
}

void slot_const(pcodell_t *p, code_order_t order, int k_kid, dest_t dest) {
  check_not_float(1 - k_kid);
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op k{F16_SLOT, kid(k_kid)};
  d.bank(b);
  for (int i = 0; i < 2; ++i) {
    b.add(const_byte(kid(1 - k_kid), i, p->line, p->file)).add(k.cop(p->data.expr.cop, i, 0, p->line, p->file));
    b.add(d.movwf(i));
  }
  own().ilist = b.head;
}

// Kid 0 is the slot whichever side the constant is on. INCF sets the carry when the low byte
// wraps, and MOVWF and MOVLW keep it for ADDWFC: 0x12FF gives low 0x00 with carry, then high 0x12
// + 0 + 1 = 0x13.
void slot_plus_one(pcodell_t *p, int cnst_side, dest_t dest) {
  check_one(p, cnst_side);
  IlistBuilder b = start_kids(p, CODE_KID);
  const Dest d{own(), dest == DEST_BANKED};
  const long k = kid(0).offset;
  d.bank(b);
  b.add(i18_opWF_idx(INCF, k, 0)).add(d.movwf(0)).add(i18_MOVLW(0)).add(i18_opWF_idx(ADDWFC, k + 1, 0));
  b.add(d.movwf(1));
  own().ilist = b.head;
}

void in_place_const(pcodell_t *p, code_order_t order, int c_kid, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const attrib_t &o = own(), &c = kid(c_kid);
  const int banked = dest == DEST_BANKED;
  // The destination is passed as the source too, so the variable operand's kid is not consulted
  // for an address.
  b.add(o18opGconst16(p->data.expr.cop, 2, o.sym, o.offset, banked, c.gcnst.type, c.gcnst.value, c.gcnst.offset,
                      o.sym, o.offset, banked, p->line, p->file));
  own().ilist = b.head;
}

void in_place_and_ffff(pcodell_t *p, dest_t dest) {
  check(cnst16(p->right) == 0xFFFF, dest == DEST_BANKED ? "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16==0xFFFF"
                                                        : "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == 0xFFFF");
  // x & 0xFFFF is x, and the variable is already the destination, so kid 0's code is all that
  // remains.
  own().ilist = kid(0).ilist;
}

void in_place_plus_one(pcodell_t *p, int cnst_side, dest_t dest) {
  check_one(p, cnst_side);
  IlistBuilder b = start_kids(p, CODE_KID);
  const Dest d{own(), dest == DEST_BANKED};
  d.bank(b);
  // INCF supplies the carry and ADDWFC adds it to the high byte with W = 0. Both work on the
  // variable itself, under one bank select.
  b.add(i18_opWF(INCF, d.o.sym, d.o.offset, 1, 0)).add(i18_MOVLW(0));
  b.add(i18_opWF(ADDWFC, d.o.sym, d.o.offset + 1, 1, 0));
  own().ilist = b.head;
}

void slot_with_marg(pcodell_t *p, code_order_t order, int k_kid, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op k{F16_SLOT, kid(k_kid)};
  const int kind = p->data.expr.cop;
  d.bank(b);
  // The low byte is read by index, before FSR1 moves; the high byte is then read by the access
  // that ends the pop. Slots are addressed from FSR2, so moving FSR1 does not shift them.
  marg_low(b);
  b.add(k.cop(kind, 0, 0, p->line, p->file)).add(d.movwf(0));
  marg_step(b);
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1);
  b.add(k.cop(kind, 1, 0, p->line, p->file)).add(d.movwf(1));
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// The low byte in W.

void low_pair(pcodell_t *p, code_order_t order, form16_t left, form16_t right) {
  IlistBuilder b = start_kids(p, order);
  const attrib_t &l = kid(0), &r = kid(1);
  // Carries run upward only, so the low byte of the result does not depend on either high byte,
  // and one byte of work with no destination suffices.
  b.add(o18opF16(cop16_kind(p), 1, nullptr, 0, 0, l.sym, l.offset, left == F16_BANKED, r.sym, r.offset,
                 right == F16_BANKED, p->line, p->file));
  own().ilist = b.head;
}

void low_literal(pcodell_t *p, code_order_t order, int v_kid, form16_t v) {
  IlistBuilder b = start_kids(p, order);
  const attrib_t &x = kid(v_kid);
  b.add(o18opLiteral16(cop16_kind(p), 1, nullptr, 0, 0, kid(1 - v_kid).icnst, x.sym, x.offset, v == F16_BANKED,
                       p->line, p->file));
  own().ilist = b.head;
}

void low_with_slot(pcodell_t *p, code_order_t order, int w_kid, form16_t w, int k_kid) {
  IlistBuilder b = start_kids(p, order);
  const Op wo{w, kid(w_kid)}, k{F16_SLOT, kid(k_kid)};
  if (w == F16_CONST) {
    b.add(const_byte(kid(w_kid), 0, p->line, p->file));
  } else if (w == F16_TBLPTR) {
    // TBLRD* here, and INDF0 below, leave the pointer unmoved. Op's own pointer registers step
    // after byte 0 and count on a second access that does not happen here.
    b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
  } else if (w == F16_FSR0) {
    b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0));
  } else {
    wo.bank(b);
    b.add(wo.file(MOVF, 0, 0));
  }
  b.add(k.cop(cop16_kind(p), 0, 0, p->line, p->file));
  own().ilist = b.head;
}

void low_slot_plus_one(pcodell_t *p, int cnst_side) {
  // The node is the narrowing one, so the constant belongs to its left child's operands.
  check(cnst16(side_of(p->left, cnst_side)) == 1,
        cnst_side == 0 ? "LEFT_CHILD (LEFT_CHILD (p))->data.expr.cnst.value.value.int16 == 1"
                       : "RIGHT_CHILD (LEFT_CHILD (p))->data.expr.cnst.value.value.int16 == 1");
  IlistBuilder b = start_kids(p, CODE_KID);
  b.add(i18_opWF_idx(INCF, kid(0).offset, 0));
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// W forms.

void slot_wze_to_ram(pcodell_t *p, code_order_t order, int k_kid, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const long k = kid(k_kid).offset;
  const int kind = p->data.expr.cop;
  d.bank(b);
  b.add(o18copWF_idx(kind, k, 0, p->line, p->file)).add(d.movwf(0));
  // W stands for a 16-bit value whose high byte is 0. An add passes on just the carry: 0x12F0 +
  // 0x20 gives low 0x10 and high 0x13. An and clears the high byte, while or and xor copy the
  // slot's.
  if (kind == B_ADD)
    b.add(i18_MOVLW(0)).add(i18_opWF_idx(ADDWFC, k + 1, 0)).add(d.movwf(1));
  else if (kind == B_AND)
    b.add(i18_CLRF(d.o.sym, d.o.offset + 1));
  else
    b.add(o18MovSF(k + 1, d.o.sym, d.o.offset + 1, p->line, p->file));
  own().ilist = b.head;
}

void bytes_to_w(pcodell_t *p, code_order_t order, form16_t left, form16_t right, int add) {
  check_add(p, add != 0);
  IlistBuilder b = start_kids(p, order);
  const int kind = p->data.expr.cop;
  // With two slots nothing is in W yet, so one is loaded first. Otherwise one operand is already
  // in W and the other is the file operand. An add leaves bit 8 of the sum in the carry: 0xF0 +
  // 0x20 is 0x10 with C = 1.
  if (left == F16_SLOT && right == F16_SLOT) {
    b.add(i18_opWF_idx(MOVF, kid(1).offset, 0)).add(o18copWF_idx(kind, kid(0).offset, 0, p->line, p->file));
  } else {
    const Op x{left == F16_WZE ? right : left, kid(left == F16_WZE ? 1 : 0)};
    x.bank(b);
    b.add(x.cop(kind, 0, 0, p->line, p->file));
  }
  own().ilist = b.head;
}

void wc_add_to_ram(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest, select16_t select,
                   int in_place) {
  check_add(p, true);
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op x{v, kid(v_kid)};
  const long doff = d.o.offset;
  if (in_place && x.at(d.o)) {
    // Bit 8 waits in INDF1 while the low byte is added in place.
    b.add(i18_CLRF(INDF1sym, 0)).add(i18_opWF(RLCF, INDF1sym, 0, 1, 0));
    d.bank(b);
    b.add(i18_opWF(ADDWF, d.o.sym, doff, 1, 0)).add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
    b.add(i18_opWF(ADDWFC, d.o.sym, doff + 1, 1, 0));
    own().ilist = b.head;
    return;
  }
  if (select == SEL_V_FIRST)
    x.bank(b);
  else if (select == SEL_D_FIRST || select == SEL_EACH)
    d.bank(b);
  // The carry becomes the high byte before anything changes the flags.
  b.add(i18_CLRF(d.o.sym, doff + 1)).add(i18_opWF(RLCF, d.o.sym, doff + 1, 1, 0));
  if (select == SEL_EACH)
    x.bank(b);
  b.add(x.file(ADDWF, 0, 0));
  if (select == SEL_EACH)
    d.bank(b);
  b.add(d.movwf(0));
  if (select == SEL_EACH)
    x.bank(b);
  // MOVF keeps the carry of the low add. ADDWFC then sums the operand's high byte, the saved bit 8
  // and that carry.
  b.add(x.file(MOVF, 1, 0));
  if (select == SEL_EACH)
    d.bank(b);
  b.add(i18_opWF(ADDWFC, d.o.sym, doff + 1, 1, 0));
  own().ilist = b.head;
}

// Each shape limits the selects to the operands that are banked. In all three the high byte is the
// operand's high byte plus the carry, as W brings no high byte of its own.
void wze_add_to_ram(pcodell_t *p, code_order_t order, int v_kid, wze_add_shape_t shape) {
  check_add(p, true);
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), shape != WZE_BANKED_TO_ACCESS};
  const Op x{shape == WZE_ACCESS_TO_BANKED ? F16_ACCESS : F16_BANKED, kid(v_kid)};
  switch (shape) {
  case WZE_ACCESS_TO_BANKED:
    d.bank(b);
    b.add(x.file(ADDWF, 0, 0)).add(d.movwf(0)).add(i18_MOVLW(0)).add(x.file(ADDWFC, 1, 0)).add(d.movwf(1));
    break;
  case WZE_BANKED_TO_BANKED:
    x.bank(b);
    b.add(x.file(ADDWF, 0, 0));
    d.bank(b);
    b.add(d.movwf(0)).add(i18_MOVLW(0));
    x.bank(b);
    b.add(x.file(ADDWFC, 1, 0));
    // The high byte gets its own select, computed from offset + 1.
    d.bank(b, 1);
    b.add(d.movwf(1));
    break;
  case WZE_BANKED_TO_ACCESS:
    x.bank(b);
    // The access-RAM destination needs no select, so the operand's bank holds throughout. Clearing
    // the high byte first lets ADDWFC build it in place as 0 + high + carry.
    b.add(i18_CLRF(d.o.sym, d.o.offset + 1)).add(x.file(ADDWF, 0, 0)).add(d.movwf(0)).add(x.file(MOVF, 1, 0));
    b.add(i18_opWF(ADDWFC, d.o.sym, d.o.offset + 1, 1, 0));
    break;
  }
  own().ilist = b.head;
}

void wc_logic_to_ram(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest, select16_t select,
                     int rlcf_d, int in_place) {
  check_add(p, false);
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const Op x{v, kid(v_kid)};
  const int kind = p->data.expr.cop;
  if (in_place && x.at(d.o)) {
    // Bit 8 is parked in INDF1 so that W stays free for the low operation; it is loaded into W
    // afterwards as the high operand.
    b.add(i18_CLRF(INDF1sym, 0)).add(i18_opWF(RLCF, INDF1sym, 0, 1, 0));
    x.bank(b);
    b.add(x.cop(kind, 0, 1, p->line, p->file)).add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
    b.add(x.cop(kind, 1, 1, p->line, p->file));
    own().ilist = b.head;
    return;
  }
  if (select == SEL_V_FIRST || select == SEL_EACH)
    x.bank(b);
  else if (select == SEL_D_FIRST)
    d.bank(b);
  b.add(x.cop(kind, 0, 0, p->line, p->file));
  if (select == SEL_EACH)
    d.bank(b);
  // And, or and xor keep the carry, so bit 8 can still be fetched after the low operation. The low
  // byte must be stored first, because WREG is then cleared and turned into 0 or 1. Since the
  // register rotated is WREG itself, rlcf_d = 0 and 1 both leave the result in W.
  b.add(d.movwf(0)).add(i18_CLRF(WREGsym, 0)).add(i18_opWF(RLCF, WREGsym, 0, rlcf_d, 0));
  if (select == SEL_EACH)
    x.bank(b);
  b.add(x.cop(kind, 1, 0, p->line, p->file));
  if (select == SEL_EACH)
    d.bank(b);
  b.add(d.movwf(1));
  own().ilist = b.head;
}

void wze_logic_to_ram(pcodell_t *p, code_order_t order, int v_kid, dest_t dest, select16_t select) {
  check_add(p, false);
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest == DEST_BANKED};
  const attrib_t &vr = kid(v_kid);
  // The operand's form follows from the select mode: selecting the destination first means the
  // operand is in access RAM.
  const Op x{select == SEL_D_FIRST ? F16_ACCESS : F16_BANKED, vr};
  const int kind = p->data.expr.cop;
  if (select == SEL_D_FIRST)
    d.bank(b);
  else
    x.bank(b);
  b.add(x.cop(kind, 0, 0, p->line, p->file));
  if (select == SEL_EACH)
    d.bank(b);
  b.add(d.movwf(0));
  // The operand in W has a zero high byte, so an and gives 0, while or and xor keep the other high
  // byte. MOVFF carries full addresses and copies it whatever bank is selected.
  if (kind == B_AND)
    b.add(i18_CLRF(d.o.sym, d.o.offset + 1));
  else
    b.add(o18MovFFX(1, vr.sym, vr.offset + 1, d.o.sym, d.o.offset + 1, p->line, p->file));
  own().ilist = b.head;
}

void byte_with_wze(pcodell_t *p, code_order_t order, int x_kid, form16_t x, int add) {
  check_add(p, add != 0);
  IlistBuilder b = start_kids(p, order);
  const Op o{x, kid(x_kid)};
  o.bank(b);
  // Only the low bytes take part, and an add leaves bit 8 in the carry.
  b.add(o.cop(p->data.expr.cop, 0, 0, p->line, p->file));
  own().ilist = b.head;
}

void const_plus_wze(pcodell_t *p, dest_t dest) {
  if (dest == DEST_BANKED)
    check_add(p, true);
  IlistBuilder b = start_kids(p, CODE_L);
  const Dest d{own(), dest == DEST_BANKED};
  const attrib_t &c = kid(0);
  d.bank(b);
  // The high byte starts at 0 and collects the constant's high byte and the carry: 0x12F0 plus W =
  // 0x20 gives low 0x10, then 0 + 0x12 + 1 = 0x13.
  b.add(i18_CLRF(d.o.sym, d.o.offset + 1));
  b.add(o18AddLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, p->line, p->file)).add(d.movwf(0));
  b.add(const_byte(c, 1, p->line, p->file)).add(i18_opWF(ADDWFC, d.o.sym, d.o.offset + 1, 1, 0));
  own().ilist = b.head;
}

// ---------------------------------------------------------------------------
// Results in a stack slot [d].

namespace {

long slot_of_own() { return own().offset; }

// The byte-pair of a slot result: W from byte i of w (after its read), op
// with byte i of f into W, or into f itself when f is the slot.
void pair_into_slot(IlistBuilder &b, pcodell_t *p, const Op &w, const Op &f, bool here) {
  // The caller selects the bank beforehand, as nothing here does. At most one of the operands may
  // be in program memory, because both would be read into the same TABLAT.
  const long d = slot_of_own();
  for (int i = 0; i < 2; ++i) {
    w.read(b, i);
    f.read(b, i);
    b.add(w.file(MOVF, i, 0)).add(f.cop(p->data.expr.cop, i, here ? 1 : 0, p->line, p->file));
    if (!here)
      b.add(i18_MOVWF_idx(d + i));
  }
}

// The form is tested first, since a RAM offset may equal a slot number without being the same
// place.
bool slot_here(const Op &x) { return x.form == F16_SLOT && x.r.offset == slot_of_own(); }

} // namespace

void slot_pair(pcodell_t *p, code_order_t order, int w_kid, form16_t w, int f_kid, form16_t f) {
  IlistBuilder b = start_kids(p, order);
  const Op wo{w, kid(w_kid)}, fo{f, kid(f_kid)};
  // Both selects come before the loop, so the second would replace the first. Two variables in
  // different banks belong in slot_pair_banked.
  wo.bank(b);
  fo.bank(b);
  pair_into_slot(b, p, wo, fo, false);
  own().ilist = b.head;
}

void slot_pair_banked(pcodell_t *p) {
  IlistBuilder b = start_kids(p, CODE_L);
  const Op l{F16_BANKED, kid(0)}, r{F16_BANKED, kid(1)};
  const int kind = p->data.expr.cop;
  const long d = slot_of_own();
  r.bank(b);
  b.add(r.file(MOVF, 0, 0));
  l.bank(b);
  // The roles swap for the high byte: the left operand is loaded while its bank is still selected,
  // then the right one is combined with it. That takes three selects instead of four and is
  // allowed because all four operations commute.
  b.add(l.cop(kind, 0, 0, p->line, p->file)).add(i18_MOVWF_idx(d)).add(l.file(MOVF, 1, 0));
  r.bank(b);
  b.add(r.cop(kind, 1, 0, p->line, p->file)).add(i18_MOVWF_idx(d + 1));
  own().ilist = b.head;
}

void slot_stack_with(pcodell_t *p, code_order_t order, int v_kid, form16_t v, int k_kid) {
  IlistBuilder b = start_kids(p, order);
  const Op vo{v, kid(v_kid)}, k{F16_SLOT, kid(k_kid)};
  vo.bank(b);
  pair_into_slot(b, p, vo, k, slot_here(k));
  own().ilist = b.head;
}

void slot_two_stack(pcodell_t *p) {
  IlistBuilder b = start_kids(p, CODE_L);
  const Op l{F16_SLOT, kid(0)}, r{F16_SLOT, kid(1)};
  // The operand lying in the result slot is made the f operand, so the operation writes into it
  // directly. Order of operands does not matter for these kinds.
  if (slot_here(l))
    pair_into_slot(b, p, r, l, true);
  else if (slot_here(r))
    pair_into_slot(b, p, l, r, true);
  else
    pair_into_slot(b, p, r, l, false);
  own().ilist = b.head;
}

void slot_marg(pcodell_t *p, code_order_t order, int x_kid, form16_t x) {
  IlistBuilder b = start_kids(p, order);
  const Op o{x, kid(x_kid)};
  const bool here = slot_here(o);
  const long d = slot_of_own();
  const int kind = p->data.expr.cop;
  o.bank(b);
  marg_low(b);
  // A table read changes neither W nor the flags, so it can come between loading the pushed byte
  // and using it.
  o.read(b, 0);
  b.add(o.cop(kind, 0, here ? 1 : 0, p->line, p->file));
  if (!here)
    b.add(i18_MOVWF_idx(d));
  marg_step(b);
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1);
  o.read(b, 1);
  b.add(o.cop(kind, 1, here ? 1 : 0, p->line, p->file));
  if (!here)
    b.add(i18_MOVWF_idx(d + 1));
  own().ilist = b.head;
}

void slot_pointer(pcodell_t *p, code_order_t order, int ptr_kid, form16_t ptr, int x_kid, form16_t x,
                  ptr_role_t role) {
  IlistBuilder b = start_kids(p, order);
  const Op po{ptr, kid(ptr_kid)}, xo{x, kid(x_kid)};
  xo.bank(b);
  // As W, the pointer's bytes can be combined straight into a slot that is also the result. In the
  // other role the pointer is the f operand and the result is stored separately.
  if (role == PTR_AS_W)
    pair_into_slot(b, p, po, xo, slot_here(xo));
  else
    pair_into_slot(b, p, xo, po, false);
  own().ilist = b.head;
}

void slot_gconst(pcodell_t *p, code_order_t order, int c_kid, int x_kid, form16_t x) {
  check_not_float(c_kid);
  IlistBuilder b = start_kids(p, order);
  const Op o{x, kid(x_kid)};
  const bool here = slot_here(o);
  const long d = slot_of_own();
  o.bank(b);
  for (int i = 0; i < 2; ++i) {
    b.add(const_byte(kid(c_kid), i, p->line, p->file));
    // The constant is already in W at this point, and the table read leaves it there.
    o.read(b, i);
    b.add(o.cop(p->data.expr.cop, i, here ? 1 : 0, p->line, p->file));
    if (!here)
      b.add(i18_MOVWF_idx(d + i));
  }
  own().ilist = b.head;
}

void slot_marg_gconst(pcodell_t *p, int c_kid) {
  check_not_float(c_kid);
  IlistBuilder b = start_kids(p, CODE_L);
  const attrib_t &c = kid(c_kid);
  const long d = slot_of_own();
  const int kind = p->data.expr.cop;
  marg_low(b);
  b.add(literal_op(kind, c, p->line, p->file)).add(i18_MOVWF_idx(d));
  marg_step(b);
  // The constant's high byte is in W, and the operation itself reads the pushed high byte through
  // POSTDEC1, which completes the pop. The carry of the low literal add has survived the store,
  // SUBFSR and load.
  b.add(const_byte(c, 1, p->line, p->file)).add(o18copWFNext(kind, POSTDEC1sym, 0, 0, 0, p->line, p->file)).record(-1);
  b.add(i18_MOVWF_idx(d + 1));
  own().ilist = b.head;
}

void slot_increment(pcodell_t *p, int cnst_side, form16_t x) {
  check_one(p, cnst_side);
  IlistBuilder b = start_kids(p, CODE_KID);
  const Op o{x, kid(0)};
  const long d = slot_of_own();
  if (x == F16_MARG) {
    // INCF through PLUSW1 brings the low byte plus one into W and leaves the pushed copy
    // unchanged. Its carry lasts through the store, SUBFSR and MOVLW up to ADDWFC, so 0x00FF
    // yields 0x0100.
    marg_low(b, INCF);
    b.add(i18_MOVWF_idx(d));
    marg_step(b);
    b.add(i18_MOVLW(0)).add(i18_opWF(ADDWFC, POSTDEC1sym, 0, 0, 0)).record(-1).add(i18_MOVWF_idx(d + 1));
  } else if (slot_here(o)) {
    b.add(o.file(INCF, 0, 1)).add(i18_MOVLW(0)).add(o.file(ADDWFC, 1, 1));
  } else {
    o.bank(b);
    o.read(b, 0);
    b.add(o.file(INCF, 0, 0)).add(i18_MOVWF_idx(d)).add(i18_MOVLW(0));
    o.read(b, 1);
    b.add(o.file(ADDWFC, 1, 0)).add(i18_MOVWF_idx(d + 1));
  }
  own().ilist = b.head;
}

void slot_wze(pcodell_t *p, code_order_t order, int x_kid, form16_t x) {
  IlistBuilder b = start_kids(p, order);
  const Op o{x, kid(x_kid)};
  const long d = slot_of_own();
  const int kind = p->data.expr.cop;
  if (x == F16_MARG) {
    if (kind == B_ADD) {
      // W must be saved before marg_low puts its index there. The slot starts as the zero-extended
      // operand, and the pushed value is added into it byte by byte.
      b.add(i18_MOVWF_idx(d)).add(i18_CLRF_idx(d + 1));
      marg_low(b);
      b.add(i18_opWF_idx(ADDWF, d, 1));
      marg_step(b);
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1).add(i18_opWF_idx(ADDWFC, d + 1, 1));
    } else if (kind == B_AND) {
      // The high byte of an and is 0, so the pushed one need not be read. Dropping both bytes
      // first puts the low one at INDF1, and W keeps the operand because no index is needed.
      b.add(i18_SUBFSR(1, 2)).record(-2).add(i18_opWF(ANDWF, INDF1sym, 0, 0, 0)).add(i18_MOVWF_idx(d));
      b.add(i18_CLRF_idx(d + 1));
    } else {
      b.add(i18_MOVWF_idx(d));
      // The high byte is copied first, unchanged, as its partner is 0. The pop leaves FSR1 on the
      // low byte, which INDF1 then reads.
      marg_step(b);
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1).add(i18_MOVWF_idx(d + 1));
      b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(o18copWF_idx(kind, d, 1, p->line, p->file));
    }
    own().ilist = b.head;
    return;
  }
  const bool here = slot_here(o);
  o.bank(b);
  b.add(o.cop(kind, 0, here ? 1 : 0, p->line, p->file));
  if (!here)
    b.add(i18_MOVWF_idx(d));
  if (kind == B_ADD) {
    b.add(i18_MOVLW(0)).add(o.file(ADDWFC, 1, here ? 1 : 0));
    if (!here)
      b.add(i18_MOVWF_idx(d + 1));
  } else if (kind == B_AND) {
    b.add(i18_CLRF_idx(d + 1));
  } else if (!here) {
    if (x == F16_SLOT)
      b.add(o18MovSS(o.r.offset + 1, d + 1, p->line, p->file));
    else
      b.add(o.file(MOVF, 1, 0)).add(i18_MOVWF_idx(d + 1));
  }
  own().ilist = b.head;
}

void slot_wc(pcodell_t *p, code_order_t order, int x_kid, form16_t x, int kinds) {
  // The sequences below depend on the kind, so the rule's claim about it is checked before any
  // code is built.
  switch (kinds) {
  case KINDS_ADD: check_add(p, true); break;
  case KINDS_NOT_ADD: check_add(p, false); break;
  case KINDS_OR: check(p->data.expr.cop == B_OR, "p->data.expr.cop == B_OR"); break;
  default:
    check(p->data.expr.cop != B_ADD && p->data.expr.cop != B_OR,
          "(p->data.expr.cop != B_ADD) && (p->data.expr.cop != B_OR)");
    break;
  }
  IlistBuilder b = start_kids(p, order);
  const Op o{x, kid(x_kid)};
  const long d = slot_of_own();
  const int kind = p->data.expr.cop;
  // Turns the carry into a byte of 0 or 1 and consumes it, so for an add this must run before the
  // low add sets a new carry.
  auto carry_into = [&](long slot) { b.add(i18_CLRF_idx(slot)).add(i18_opWF_idx(RLCF, slot, 1)); };
  // W is overwritten, so the low result has to be stored before this runs.
  auto carry_into_w = [&]() { b.add(i18_CLRF(WREGsym, 0)).add(i18_opWF(RLCF, WREGsym, 0, 1, 0)); };
  // BNC over the one-word instruction that follows.
  auto skip_unless_carry = [&]() { b.add(objBNCLiteral(2, p->line, p->file)); };
  if (x == F16_MARG) {
    // Storing W and the carry turns the nine-bit value into a full pair in the slot and frees W
    // for the pushed bytes.
    b.add(i18_MOVWF_idx(d));
    carry_into(d + 1);
    if (kind == B_ADD) {
      marg_low(b);
      b.add(i18_opWF_idx(ADDWF, d, 1));
      marg_step(b);
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1).add(i18_opWF_idx(ADDWFC, d + 1, 1));
    } else {
      // Logic operations pass nothing between bytes, so the high one can go first. The pop then
      // leaves the low byte at INDF1, with no index to load.
      marg_step(b);
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1).add(o18copWFNext_idx(kind, d + 1, 1, p->line, p->file));
      b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0)).add(o18copWF_idx(kind, d, 1, p->line, p->file));
    }
    own().ilist = b.head;
    return;
  }
  const bool here = slot_here(o);
  if (x != F16_SLOT) {
    o.bank(b);
    if (kind == B_ADD) {
      carry_into(d + 1);
      b.add(o.file(ADDWF, 0, 0)).add(i18_MOVWF_idx(d)).add(o.file(MOVF, 1, 0)).add(i18_opWF_idx(ADDWFC, d + 1, 1));
    } else {
      b.add(o.cop(kind, 0, 0, p->line, p->file)).add(i18_MOVWF_idx(d));
      carry_into_w();
      b.add(o.cop(kind, 1, 0, p->line, p->file)).add(i18_MOVWF_idx(d + 1));
    }
  } else if (kind == B_ADD) {
    const long k = o.r.offset;
    if (here) {
      // The slot's high byte is live, so bit 8 cannot be parked there; it is counted in by one
      // increment and the low add's carry by another. With 0x01F0 in the slot and 0x120 coming in,
      // the high byte goes 1, 2, 3 and the low byte becomes 0x10.
      skip_unless_carry();
      b.add(i18_opWF_idx(INCF, k + 1, 1)).add(i18_opWF_idx(ADDWF, k, 1));
      skip_unless_carry();
      b.add(i18_opWF_idx(INCF, k + 1, 1));
    } else {
      // The slot differs from the result, so bit 8 can be placed in the result's high byte at once
      // and the rest added to it.
      carry_into(d + 1);
      b.add(i18_opWF_idx(ADDWF, k, 0)).add(i18_MOVWF_idx(d)).add(i18_opWF_idx(MOVF, k + 1, 0));
      b.add(i18_opWF_idx(ADDWFC, d + 1, 1));
    }
  } else if (kind == B_OR) {
    const long k = o.r.offset;
    if (here) {
      // IORWF keeps the carry, and bit 8 can affect just bit 0 of the high byte, so one
      // conditional BSF completes the or.
      b.add(i18_opWF_idx(IORWF, k, 1));
      skip_unless_carry();
      b.add(i18_BSF_idx(k + 1, 0));
    } else {
      // MOVSS leaves the carry alone as well, so it can be tested after the high byte has been
      // copied.
      b.add(i18_opWF_idx(IORWF, k, 0)).add(i18_MOVWF_idx(d)).add(o18MovSS(k + 1, d + 1, p->line, p->file));
      skip_unless_carry();
      b.add(i18_BSF_idx(d + 1, 0));
    }
  } else {
    b.add(o.cop(kind, 0, here ? 1 : 0, p->line, p->file));
    if (!here)
      b.add(i18_MOVWF_idx(d));
    // An and needs all eight high bits, not bit 0 alone, so bit 8 becomes a whole byte: 0x13FF &
    // 0x010F gives low 0x0F and high 0x13 & 0x01 = 0x01.
    carry_into_w();
    b.add(o.cop(kind, 1, here ? 1 : 0, p->line, p->file));
    if (!here)
      b.add(i18_MOVWF_idx(d + 1));
  }
  own().ilist = b.head;
}

void slot_in_place_const(pcodell_t *p, int c_kid) {
  check_not_float(c_kid);
  // Either way the constant's code comes first and the other operand's last, so that operand's
  // value is in [d] when the loop starts.
  IlistBuilder b = start_kids(p, c_kid == 1 ? CODE_R : CODE_L);
  const long d = slot_of_own();
  for (int i = 0; i < 2; ++i) {
    b.add(const_byte(kid(c_kid), i, p->line, p->file));
    b.add(i == 0 ? o18copWF_idx(p->data.expr.cop, d, 1, p->line, p->file)
                 : o18copWFNext_idx(p->data.expr.cop, d + 1, 1, p->line, p->file));
  }
  own().ilist = b.head;
}

void slot_in_place_one(pcodell_t *p, int cnst_side) {
  check_one(p, cnst_side);
  IlistBuilder b = start_kids(p, CODE_KID);
  const long d = slot_of_own();
  // The increment's carry goes through MOVLW untouched into ADDWFC, so a slot of 0x00FF becomes
  // 0x0100 and 0xFFFF wraps to 0.
  b.add(i18_opWF_idx(INCF, d, 1)).add(i18_MOVLW(0)).add(i18_opWF_idx(ADDWFC, d + 1, 1));
  own().ilist = b.head;
}

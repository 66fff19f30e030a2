// Families of the 16-bit subtraction rules.
#include "compiler/grammar-extended/gen18-sub16.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"

bool sub16_minus_one_cnst(const pcodell_t *p) {
  return p->right != nullptr && p->right->opcode == I_CNST16 &&
         (static_cast<unsigned>(p->right->data.expr.cnst.value.value.int16) & 0xFFFF) == 1;
}

namespace {

constexpr int W = 0, F = 1;

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}
void check_one(const pcodell_t *p) {
  check(sub16_minus_one_cnst(p), "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == 1");
}
void check_not_float(int c_kid) {
  check(kid(c_kid).gcnst.type != FLOAT_CONST, c_kid == 0 ? "L_GCNST.type != FLOAT_CONST" : "R_GCNST.type != FLOAT_CONST");
}

// Bank selects: a sequence with a banked destination and a banked operand
// selects before each access (skipping a select of the bank just selected);
// any other selects once, first.
struct Banks {
  IlistBuilder &b;
  bool each;
  const attrib_t *last = nullptr;
  long last_off = 0;
  void select(const attrib_t &r, long off) {
    if (last == &r && last_off == off)
      return;
    b.add(o18Banksel(r.sym, off, b.line, b.file));
    last = &r;
    last_off = off;
  }
};

// An operand as the sequences reach byte i of it.
struct Op {
  form16_t form;
  const attrib_t &r;
  bool rewind;

  bool banked() const { return form == F16_BANKED; }
  bool ram() const { return form == F16_ACCESS || form == F16_BANKED; }
  bool pointer() const { return form == F16_FSR0 || form == F16_TBLPTR; }
  // The step before byte i is used as a file operand.
  void prep(IlistBuilder &b, int i) const {
    if (form == F16_TBLPTR)
      b.add(i == 0 || !rewind ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
    else if (form == F16_MARG) {
      if (i == 0)
        b.add(i18_MOVLW(0xFE));
      else
        b.add(i18_SUBFSR(1, 1)).record(-1);
    }
  }
  inst_t *file(int opcode, int i, int d) const {
    switch (form) {
    case F16_SLOT: return i18_opWF_idx(opcode, r.offset + i, d);
    case F16_FSR0: return i18_opWF(opcode, i == 0 || !rewind ? POSTINC0sym : POSTDEC0sym, 0, d, 0);
    case F16_TBLPTR: return i18_opWF(opcode, TABLATsym, 0, d, 0);
    case F16_MARG: return i18_opWF(opcode, i == 0 ? PLUSW1sym : POSTDEC1sym, 0, d, 0);
    case F16_ACCESS: case F16_BANKED: return i18_opWF(opcode, r.sym, r.offset + i, d, 0);
    default: _assert("0", __FILE__, __LINE__);
    }
  }
  // Byte i as the file operand of opcode, with its preparation.
  void use(IlistBuilder &b, int opcode, int i, int d) const {
    prep(b, i);
    b.add(file(opcode, i, d));
    // The low byte is read at FSR1-2 in place, the high byte popped.
    if (form == F16_MARG && i == 1)
      b.record(-1);
  }
  // Byte i into W.
  void load(IlistBuilder &b, int i) const {
    switch (form) {
    case F16_CONST:
      b.add(i == 0 ? o18LoadLiteralW(r.gcnst.type, r.gcnst.value, r.gcnst.offset, b.line, b.file)
                   : o18LoadLiteralHighW(r.gcnst.type, r.gcnst.value, r.gcnst.offset, b.line, b.file));
      break;
    case F16_WZE:
      if (i == 1)
        b.add(i18_MOVLW(0));
      break;
    default: use(b, MOVF, i, W);
    }
  }
};

// The destination: RAM (access or banked) or the own stack slot.
struct Dest {
  const attrib_t &o;
  dest_t kind;
  bool banked() const { return kind == DEST_BANKED; }
  inst_t *movwf(int i) const { return kind == DEST_SLOT ? i18_MOVWF_idx(o.offset + i) : i18_MOVWF(o.sym, o.offset + i); }
  inst_t *clrf(int i) const { return kind == DEST_SLOT ? i18_CLRF_idx(o.offset + i) : i18_CLRF(o.sym, o.offset + i); }
  inst_t *file(int opcode, int i, int d) const {
    return kind == DEST_SLOT ? i18_opWF_idx(opcode, o.offset + i, d) : i18_opWF(opcode, o.sym, o.offset + i, d, 0);
  }
  // D is the left operand: the same RAM location, or the same slot.
  bool is(const Op &x) const {
    if (kind == DEST_SLOT)
      return x.form == F16_SLOT && x.r.offset == o.offset;
    return x.ram() && x.r.sym == o.sym && x.r.offset == o.offset;
  }
};

// The one select of a sequence that selects once: the banked operand's, or
// the destination's when no operand is banked.
void select_first(IlistBuilder &b, const Op *a, const Op *c, const Dest &d) {
  if (a != nullptr && a->banked())
    b.add(o18Banksel(a->r.sym, a->r.offset, b.line, b.file));
  else if (c != nullptr && c->banked())
    b.add(o18Banksel(c->r.sym, c->r.offset, b.line, b.file));
  else if (d.banked())
    b.add(o18Banksel(d.o.sym, d.o.offset, b.line, b.file));
}

const attrib_t &none() {
  static const attrib_t empty{};
  return empty;
}

} // namespace

void sub16_w(pcodell_t *p, code_order_t order, form16_t left, form16_t right, dest_t dest, int rewind,
             int in_place) {
  IlistBuilder b = start_kids(p, order);
  const Op l{left, kid(0), rewind != 0}, r{right, kid(1), rewind != 0};
  const Dest d{own(), dest};
  if (right == F16_CONST)
    check_not_float(1);
  const bool back = in_place && d.is(l);
  // A result for the pointer the sequence reads through waits (TABLAT for
  // FSR0, PRODL for TBLPTR: a table read overwrites TABLAT) and reaches D
  // right after the last access through the pointer.
  sym_t *park = nullptr;
  const Op *via = l.pointer() ? &l : r.pointer() ? &r : nullptr;
  if (!back && via != nullptr && dest != DEST_SLOT) {
    if (via->form == F16_FSR0 && d.o.sym == FSR0Lsym)
      park = TABLATsym;
    else if (via->form == F16_TBLPTR && d.o.sym == TBLPTRLsym)
      park = PRODLsym;
  }
  Banks banks{b, d.banked() && (l.banked() || r.banked())};
  if (!banks.each)
    select_first(b, &l, &r, d);
  for (int i = 0; i < 2; ++i) {
    if (banks.each && r.banked())
      banks.select(r.r, r.r.offset);
    r.load(b, i);
    if (i == 1 && park != nullptr && via == &r)
      b.add(o18MovFFX(1, park, 0, d.o.sym, d.o.offset, b.line, b.file));
    if (banks.each && l.banked())
      banks.select(l.r, l.r.offset);
    l.prep(b, i);
    if (i == 1 && park != nullptr && via == &l && l.form == F16_TBLPTR)
      b.add(o18MovFFX(1, park, 0, d.o.sym, d.o.offset, b.line, b.file));
    b.add(l.file(i == 0 ? SUBWF : SUBWFB, i, back ? F : W));
    if (l.form == F16_MARG && i == 1)
      b.record(-1);
    if (i == 1 && park != nullptr && via == &l && l.form == F16_FSR0)
      b.add(o18MovFFX(1, park, 0, d.o.sym, d.o.offset, b.line, b.file));
    if (back)
      continue;
    if (i == 0 && park != nullptr) {
      b.add(i18_MOVWF(park, 0));
      continue;
    }
    if (banks.each)
      banks.select(d.o, d.o.offset);
    b.add(d.movwf(i));
  }
  own().ilist = b.head;
}

void sub16_minuend_w(pcodell_t *p, code_order_t order, form16_t left, form16_t right, dest_t dest, int rewind) {
  IlistBuilder b = start_kids(p, order);
  const Op l{left, kid(0), rewind != 0}, r{right, kid(1), rewind != 0};
  const Dest d{own(), dest};
  select_first(b, &r, nullptr, d);
  l.load(b, 0);
  b.add(i18_BSF(STATUSsym, 0, 0));
  r.use(b, SUBFWB, 0, W);
  b.add(d.movwf(0));
  if (left == F16_WZE) {
    b.add(i18_MOVLW(0));
    r.use(b, SUBFWB, 1, W);
  } else {
    r.load(b, 1);
    l.use(b, SUBWFB, 1, W);
  }
  b.add(d.movwf(1));
  own().ilist = b.head;
}

void sub16_const_minuend(pcodell_t *p, code_order_t order, form16_t right, dest_t dest, int rewind) {
  check_not_float(0);
  IlistBuilder b = start_kids(p, order);
  const attrib_t &c = kid(0);
  const Op r{right, kid(1), rewind != 0};
  const Dest d{own(), dest};
  select_first(b, &r, nullptr, d);
  r.load(b, 0);
  b.add(o18SubLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, b.line, b.file));
  b.add(d.movwf(0));
  b.add(o18LoadLiteralHighW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, b.line, b.file));
  r.use(b, SUBFWB, 1, W);
  b.add(d.movwf(1));
  own().ilist = b.head;
}

void sub16_minus_one(pcodell_t *p, form16_t left, dest_t dest, int rewind, int in_place) {
  check_one(p);
  IlistBuilder b = start_kids(p, CODE_KID);
  const Op l{left, kid(0), rewind != 0};
  const Dest d{own(), dest};
  const bool back = in_place && d.is(l);
  select_first(b, &l, nullptr, d);
  l.use(b, DECF, 0, back ? F : W);
  if (!back)
    b.add(d.movwf(0));
  b.add(i18_MOVLW(0));
  l.use(b, SUBWFB, 1, back ? F : W);
  if (!back)
    b.add(d.movwf(1));
  own().ilist = b.head;
}

void sub16_wc_right(pcodell_t *p, code_order_t order, form16_t left, dest_t dest, int in_place) {
  IlistBuilder b = start_kids(p, order);
  const Op l{left, kid(0), false};
  const Dest d{own(), dest};
  select_first(b, &l, nullptr, d);
  if (in_place && d.is(l)) {
    // D+1 still holds L's high byte: bit 8 waits in the free byte above the stack.
    b.add(i18_CLRF(INDF1sym, 0)).add(i18_opWF(RLCF, INDF1sym, 0, F, 0));
    b.add(l.file(SUBWF, 0, F)).add(i18_opWF(MOVF, INDF1sym, 0, W, 0)).add(l.file(SUBWFB, 1, F));
  } else {
    b.add(d.clrf(1)).add(d.file(RLCF, 1, F));
    b.add(l.file(SUBWF, 0, W)).add(d.movwf(0));
    b.add(l.file(MOVF, 1, W)).add(d.file(SUBFWB, 1, F));
  }
  own().ilist = b.head;
}

void sub16_wc_left(pcodell_t *p, code_order_t order, form16_t right, dest_t dest, int in_place) {
  IlistBuilder b = start_kids(p, order);
  const Op r{right, kid(1), false};
  const Dest d{own(), dest};
  select_first(b, &r, nullptr, d);
  if (in_place && d.is(r)) {
    b.add(i18_CLRF(INDF1sym, 0)).add(i18_opWF(RLCF, INDF1sym, 0, F, 0));
    b.add(i18_BSF(STATUSsym, 0, 0)).add(r.file(SUBFWB, 0, F));
    b.add(i18_opWF(MOVF, INDF1sym, 0, W, 0)).add(r.file(SUBFWB, 1, F));
  } else {
    b.add(d.clrf(1)).add(d.file(RLCF, 1, F));
    b.add(i18_BSF(STATUSsym, 0, 0)).add(r.file(SUBFWB, 0, W)).add(d.movwf(0));
    b.add(r.file(MOVF, 1, W)).add(d.file(SUBWFB, 1, F));
  }
  own().ilist = b.head;
}

void sub16_w_marg(pcodell_t *p, code_order_t order, form16_t w, int marg_side) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), DEST_SLOT};
  const Op m{F16_MARG, none(), false};
  b.add(d.movwf(0)).add(d.clrf(1));
  if (w == F16_WC)
    b.add(d.file(RLCF, 1, F));
  m.load(b, 0);
  if (marg_side == 0) {
    b.add(i18_BSF(STATUSsym, 0, 0)).add(d.file(SUBFWB, 0, F));
    m.load(b, 1);
    b.add(d.file(SUBFWB, 1, F));
  } else {
    b.add(d.file(SUBWF, 0, F));
    m.load(b, 1);
    b.add(d.file(SUBWFB, 1, F));
  }
  own().ilist = b.head;
}

void sub16_two_banked(pcodell_t *p, dest_t dest) {
  IlistBuilder b = start_kids(p, CODE_L);
  const attrib_t &l = kid(0), &r = kid(1);
  const Dest d{own(), dest};
  // The high byte is taken with L's bank still selected; SUBFWB turns the
  // operands round so that R's high byte needs the only further select.
  b.add(o18Banksel(r.sym, r.offset, b.line, b.file)).add(i18_opWF(MOVF, r.sym, r.offset, W, 0));
  b.add(o18Banksel(l.sym, l.offset, b.line, b.file)).add(i18_opWF(SUBWF, l.sym, l.offset, W, 0)).add(d.movwf(0));
  b.add(i18_opWF(MOVF, l.sym, l.offset + 1, W, 0));
  b.add(o18Banksel(r.sym, r.offset + (dest == DEST_SLOT ? 1 : 0), b.line, b.file));
  b.add(i18_opWF(SUBFWB, r.sym, r.offset + 1, W, 0)).add(d.movwf(1));
  own().ilist = b.head;
}

void sub16_marg_const(pcodell_t *p, code_order_t order) {
  check_not_float(1);
  IlistBuilder b = start_kids(p, order);
  const attrib_t &c = kid(1);
  const Dest d{own(), DEST_SLOT};
  // High byte first: after the pop FSR1 points at the low byte, and its
  // borrow is taken back from the high byte.
  b.add(o18LoadLiteralHighW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, b.line, b.file));
  b.add(i18_SUBFSR(1, 1)).record(-1);
  b.add(i18_opWF(SUBWF, POSTDEC1sym, 0, W, 0)).record(-1);
  b.add(d.movwf(1));
  b.add(o18LoadLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, b.line, b.file));
  b.add(i18_opWF(SUBWF, INDF1sym, 0, W, 0)).add(d.movwf(0));
  b.add(objBTFBSLiteral(STATUSsym, 0, 0, 0, 2, b.line, b.file));
  b.add(d.file(DECF, 1, F));
  own().ilist = b.head;
}

void sub16_in_place(pcodell_t *p, code_order_t order, int what, dest_t dest) {
  IlistBuilder b = start_kids(p, order);
  const Dest d{own(), dest};
  if (d.banked())
    b.add(o18Banksel(d.o.sym, d.o.offset, b.line, b.file));
  if (what == 1) {
    check_one(p);
    b.add(d.file(DECF, 0, F)).add(i18_MOVLW(0)).add(d.file(SUBWFB, 1, F));
    own().ilist = b.head;
    return;
  }
  const attrib_t &c = kid(what == 0 ? 1 : 0);
  check_not_float(what == 0 ? 1 : 0);
  b.add(o18LoadLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, b.line, b.file));
  if (what == 2)
    b.add(i18_BSF(STATUSsym, 0, 0));
  b.add(d.file(what == 0 ? SUBWF : SUBFWB, 0, F));
  b.add(o18LoadLiteralHighW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, b.line, b.file));
  b.add(d.file(what == 0 ? SUBWFB : SUBFWB, 1, F));
  own().ilist = b.head;
}

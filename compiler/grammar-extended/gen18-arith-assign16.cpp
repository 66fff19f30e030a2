// Families of the 16-bit compound assignments.
#include "compiler/grammar-extended/gen18-arith-assign16.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

// The mask drops the sign extension of a negative int16, so the callers compare plain 16-bit
// patterns.
unsigned cnst16(const pcodell_t *c) { return static_cast<unsigned>(c->data.expr.cnst.value.value.int16) & 0xFFFF; }

bool pointer_target(form16_t t) { return t == F16_FSR0 || t == F16_TBLPTR; }

// The target's address code first, except where it loads FSR0 or TBLPTR:
// then the source's code runs first so the pointer survives.
IlistBuilder start(pcodell_t *p, form16_t target) {
  IlistBuilder b(p->line, p->file);
  if (pointer_target(target))
    b.add(kid(1).ilist).add(kid(0).ilist);
  else
    b.add(kid(0).ilist).add(kid(1).ilist);
  return b;
}

// Call this last, because it publishes the list head as it stands then. A slot result has a null
// symbol and only an offset. For a pointer target the node's own symbol and offset are left
// untouched.
void finish(IlistBuilder &b, form16_t target) {
  attrib_t &o = own();
  const attrib_t &t = kid(0);
  o.ilist = b.head;
  if (!pointer_target(target)) {
    o.sym = target == F16_SLOT ? nullptr : t.sym;
    o.offset = t.offset;
  }
}

sym_t *target_sym(form16_t target, const attrib_t &t) {
  switch (target) {
  case F16_FSR0: return INDF0sym;
  case F16_TBLPTR: return &TBLPTRDEREFsym;
  default: return t.sym;
  }
}
long target_off(form16_t target, const attrib_t &t) { return pointer_target(target) ? 0 : t.offset; }

sym_t *source_sym(form16_t src, const attrib_t &s) {
  switch (src) {
  case F16_FSR0: return INDF0sym;
  case F16_TBLPTR: return &TBLPTRDEREFsym;
  default: return s.sym;
  }
}

// Low and high byte operation on a file operand or a slot.
struct Ops {
  assign16_op_t op;
  int kind;
  // Byte 0 sets the carry or borrow and byte 1 consumes it (SUBWFB, or ADDWFC for an add), so
  // whatever a caller emits between the two must leave the carry alone. SUBWF computes f minus W,
  // which is why the source goes in W and the target is the file operand.
  ocode_t *on(int i, sym_t *sym, long off, long line, const char *f) const {
    if (op == ASG16_SUB)
      return objInst(i18_opWF(i == 0 ? SUBWF : SUBWFB, sym, off, 1, 0), line, f);
    return i == 0 ? o18copWF(kind, sym, off, 1, 0, line, f) : o18copWFNext(kind, sym, off, 1, 0, line, f);
  }
  ocode_t *slot(int i, long k, long line, const char *f) const {
    if (op == ASG16_SUB)
      return objInst(i18_opWF_idx(i == 0 ? SUBWF : SUBWFB, k, 1), line, f);
    return i == 0 ? o18copWF_idx(kind, k, 1, line, f) : o18copWFNext_idx(kind, k, 1, line, f);
  }
};

// The kind given for a subtraction is only a filler: on and slot both test op before they would
// read it.
Ops ops_of(const pcodell_t *p, assign16_op_t op) { return Ops{op, op == ASG16_SUB ? B_ADD : p->data.expr.cop}; }

// Stops the compiler when the form chosen by cost disagrees with the node's operator. A
// subtraction passes with either value of add.
void check_add(const pcodell_t *p, assign16_op_t op, int add) {
  if (op == ASG16_SUB)
    return;
  if (add)
    check(p->data.expr.cop == B_ADD, "p->data.expr.cop == B_ADD");
  else
    check(p->data.expr.cop != B_ADD, "p->data.expr.cop != B_ADD");
}

} // namespace

void assign16_loc(pcodell_t *p, assign16_op_t op, form16_t target, form16_t src) {
  IlistBuilder b = start(p, target);
  const attrib_t &t = kid(0), &s = kid(1);
  sym_t *d = target_sym(target, t), *ss = source_sym(src, s);
  const long doff = target_off(target, t), soff = pointer_target(src) ? 0 : s.offset;
  const int db = target == F16_BANKED, sb = src == F16_BANKED;
  if (op == ASG16_SUB)
    b.add(o18SUB16A(d, doff, db, ss, soff, sb, p->line, p->file));
  else
    b.add(o18cop16A(p->data.expr.cop, d, doff, db, ss, soff, sb, p->line, p->file));
  finish(b, target);
}

void assign16_from_slot(pcodell_t *p, assign16_op_t op, form16_t target) {
  IlistBuilder b = start(p, target);
  const attrib_t &t = kid(0), &s = kid(1);
  const Ops o = ops_of(p, op);
  for (int i = 0; i < 2; ++i) {
    // MOVF changes Z and N but not C, so the carry from byte 0 survives this load of byte 1.
    b.add(i18_opWF_idx(MOVF, s.offset + i, 0));
    switch (target) {
    // The low byte steps FSR0 up and the high byte steps it back, so it ends on the low byte
    // again.
    case F16_FSR0: b.add(o.on(i, i == 0 ? POSTINC0sym : POSTDEC0sym, 0, p->line, p->file)); break;
    case F16_TBLPTR:
      // A plain TBLRD* keeps TBLPTR on the byte being modified, so the write goes back to the same
      // address. The write then moves the pointer: up after byte 0, back after byte 1.
      b.add(i18_TBLRD()).add(o.on(i, TABLATsym, 0, p->line, p->file));
      b.add(i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
      break;
    default:
      // One bank selection serves both bytes, so t.offset and t.offset + 1 must lie in the same
      // bank.
      if (i == 0 && target == F16_BANKED)
        b.add(o18Banksel(t.sym, t.offset, p->line, p->file));
      b.add(o.on(i, t.sym, t.offset + i, p->line, p->file));
    }
  }
  finish(b, target);
}

void assign16_const(pcodell_t *p, assign16_op_t op, form16_t target) {
  IlistBuilder b = start(p, target);
  const attrib_t &t = kid(0);
  sym_t *d = target_sym(target, t);
  // A negative constant becomes its 16-bit pattern: -1 is passed on as 0xFFFF.
  const long doff = target_off(target, t), k = kid(1).icnst & 0xFFFF;
  const int db = target == F16_BANKED;
  if (op == ASG16_SUB)
    b.add(o18SUB16A_Iconst(d, doff, db, k, p->line, p->file));
  else
    b.add(o18cop16A_Iconst(p->data.expr.cop, d, doff, db, k, p->line, p->file));
  finish(b, target);
}

void assign16_to_slot(pcodell_t *p, assign16_op_t op, form16_t src) {
  IlistBuilder b = start(p, F16_SLOT);
  const long k = kid(0).offset;
  const attrib_t &s = kid(1);
  const Ops o = ops_of(p, op);
  const bool sub = op == ASG16_SUB;
  if (src == F16_CONST)
    check(s.gcnst.type != FLOAT_CONST, "R_GCNST.type != FLOAT_CONST");
  // Each case must leave source byte i in W without disturbing the carry, since the shared
  // operation after the switch uses both.
  for (int i = 0; i < 2; ++i) {
    switch (src) {
    case F16_SLOT: b.add(i18_opWF_idx(MOVF, s.offset + i, 0)); break;
    case F16_ACCESS:
    case F16_BANKED:
      if (i == 0 && src == F16_BANKED)
        b.add(o18Banksel(s.sym, s.offset, p->line, p->file));
      b.add(i18_opWF(MOVF, s.sym, s.offset + i, 0, 0));
      break;
    case F16_CONST:
      b.add(i == 0 ? o18LoadLiteralW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file)
                   : o18LoadLiteralHighW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file));
      break;
    // W already holds the low byte, so nothing is loaded for it. The high byte is 0 but must still
    // be applied, as it takes in the carry: 0x00FF + 1 gives low 0x00 with carry, then high 0 + 0
    // + 1, so 0x0100.
    case F16_WZE:
      if (i == 1)
        b.add(i18_MOVLW(0));
      break;
    case F16_FSR0:
      // A subtraction brings FSR0 back; the others leave it one byte on.
      b.add(i18_opWF(MOVF, i == 0 ? POSTINC0sym : sub ? POSTDEC0sym : INDF0sym, 0, 0, 0));
      break;
    case F16_TBLPTR:
      // TBLPTR moves as FSR0 does above: back to the start for a subtraction, one byte on
      // otherwise.
      b.add(i == 0 ? i18_TBLRDPOSTINC() : sub ? i18_TBLRDPOSTDEC() : i18_TBLRD());
      b.add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
      break;
    default: check(false, "0");
    }
    b.add(o.slot(i, k + i, p->line, p->file));
  }
  finish(b, F16_SLOT);
}

void assign16_slot_wc(pcodell_t *p, assign16_op_t op, int add) {
  check_add(p, op, add);
  IlistBuilder b = start(p, F16_SLOT);
  const long k = kid(0).offset;
  const Ops o = ops_of(p, op);
  if (op == ASG16_SUB) {
    // CLRF leaves C intact, so RLCF turns PRODH into bit 8 of the source before SUBWF overwrites
    // the carry. With 0x0300 in the slot and 0x101 as source, the low byte becomes 0xFF with a
    // borrow and the high byte 3 - 1 - 1, giving 0x01FF.
    b.add(i18_CLRF(PRODHsym, 0)).add(i18_opWF(RLCF, PRODHsym, 0, 1, 0)).add(i18_opWF_idx(SUBWF, k, 1));
    b.add(i18_opWF(MOVF, PRODHsym, 0, 0, 0)).add(i18_opWF_idx(SUBWFB, k + 1, 1));
  } else if (add) {
    // The carry (bit 8) goes into the high byte first.
    b.add(objBNCLiteral(2, p->line, p->file)).add(i18_opWF_idx(INCF, k + 1, 1));
    // ADDWF replaces the carry, so bit 8 had to be used before it. For 0x00FF + 0x102 the high
    // byte is first raised to 1, the low byte becomes 0x01 with carry, and the high byte ends at
    // 2: 0x0201.
    b.add(i18_opWF_idx(ADDWF, k, 1)).add(i18_MOVLW(0)).add(i18_opWF_idx(ADDWFC, k + 1, 1));
  } else {
    // The logic instructions keep C, so bit 8 can still be rotated into W after the low byte is
    // done. W may be cleared only then, as it held the low operand.
    b.add(o.slot(0, k, p->line, p->file)).add(i18_CLRF(WREGsym, 0)).add(i18_opWF(RLCF, WREGsym, 0, 0, 0));
    b.add(o.slot(1, k + 1, p->line, p->file));
  }
  finish(b, F16_SLOT);
}

void assign16_slot_sx(pcodell_t *p, assign16_op_t op, int add) {
  check_add(p, op, add);
  IlistBuilder b = start(p, F16_SLOT);
  const long k = kid(0).offset;
  const Ops o = ops_of(p, op);
  if (op == ASG16_SUB || add) {
    // PRODH is the sign extension of W.
    b.add(i18_CLRF(PRODHsym, 0)).add(objBTFBCLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file));
    b.add(i18_SETF(PRODHsym, 0)).add(o.slot(0, k, p->line, p->file)).add(i18_opWF(MOVF, PRODHsym, 0, 0, 0));
    b.add(o.slot(1, k + 1, p->line, p->file));
  } else {
    b.add(o.slot(0, k, p->line, p->file));
    // The low operation writes to the slot, so W still has its sign bit. The extension byte is
    // 0x00 or 0xFF, and one of the two is an identity for each operator, so one conditional
    // instruction does the high byte: AND clears it for a positive W, OR sets it and XOR
    // complements it for a negative one.
    switch (p->data.expr.cop) {
    case B_AND: b.add(objBTFBSLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file)).add(i18_CLRF_idx(k + 1)); break;
    case B_OR: b.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file)).add(i18_SETF_idx(k + 1)); break;
    case B_XOR:
      b.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file)).add(i18_opWF_idx(COMF, k + 1, 1));
      break;
    default: check(false, "p->data.expr.cop != B_ADD");
    }
  }
  finish(b, F16_SLOT);
}

void assign16_slot_marg(pcodell_t *p, assign16_op_t op, int add) {
  check_add(p, op, add);
  IlistBuilder b = start(p, F16_SLOT);
  const long k = kid(0).offset;
  const Ops o = ops_of(p, op);
  if (op == ASG16_SUB || add) {
    // The low byte at FSR1-2 first, then the high byte popped.
    b.add(i18_MOVLW(0xFE)).add(i18_opWF(MOVF, PLUSW1sym, 0, 0, 0));
    b.add(o.slot(0, k, p->line, p->file));
    // Both decrements are recorded one by one, so the tracked stack depth follows FSR1 down by
    // two. Neither instruction changes the carry that the high byte needs.
    b.add(i18_SUBFSR(1, 1)).record(-1).add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1);
    b.add(o.slot(1, k + 1, p->line, p->file));
  } else {
    // Without a carry the order of bytes is free, so the high byte is popped first. FSR1 then
    // rests on the low byte, which INDF1 reads with no index in W.
    b.add(i18_SUBFSR(1, 1)).record(-1).add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1);
    b.add(o.slot(1, k + 1, p->line, p->file)).add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
    b.add(o.slot(0, k, p->line, p->file));
  }
  finish(b, F16_SLOT);
}

void assign16_shift(pcodell_t *p, int k) {
  check(cnst16(p->right) == static_cast<unsigned>(k), "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == K");
  IlistBuilder b(p->line, p->file);
  const attrib_t &t = kid(0);
  b.add(t.ilist).add(o18Banksel(t.sym, t.offset, p->line, p->file));
  // k is the multiplier, not the count: 2 takes one pass and 4 takes two.
  for (int n = k == 4 ? 2 : 1; n > 0; --n) {
    // Clearing C makes a 0 enter bit 0, and the carry out of the low byte then enters the high
    // byte. One pass takes 0x00C0 to 0x0180, a second to 0x0300.
    b.add(i18_BCF(STATUSsym, 0, 0)).add(i18_opWF(RLCF, t.sym, t.offset, 1, 0));
    b.add(i18_opWF(RLCF, t.sym, t.offset + 1, 1, 0));
  }
  finish(b, F16_BANKED);
}

void assign16_div256(pcodell_t *p) {
  check(cnst16(p->right) == 256, "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == 256");
  IlistBuilder b(p->line, p->file);
  const attrib_t &t = kid(0);
  // The high byte must be copied down before it is cleared: 0x1234 becomes 0x0012. MOVFF holds
  // full addresses, so a bank is selected only for the CLRF. The zero high byte is right for
  // unsigned values alone.
  b.add(t.ilist).add(i18_MOVFF(t.sym, t.offset + 1), i18_MOVFF2(t.sym, t.offset + 1, t.sym, t.offset));
  b.add(o18Banksel(t.sym, t.offset + 1, p->line, p->file)).add(i18_CLRF(t.sym, t.offset + 1));
  finish(b, F16_BANKED);
}

// The traditional build's stack-slot moves. Each pass-2 family joins the
// kids' lists in the rule's order and appends the move.
#include "compiler/grammar-traditional/gen18-main-moves8.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/types.h"

// Emits 8-bit moves to and from stack slots, and supplies the list joining and result setting that
// the wider moves also start and end with. A move is reduced to a source and a destination
// register, with an MOVLW before a slot is touched through PLUSW2. Because that MOVLW overwrites
// W, a value held there is first parked in INDF1 or PRODL. INDF registers do not step their
// pointer, so a single byte needs no return step.
IlistBuilder stack_kids_joined(pcodell_t *p, kid_order_t order) {
  IlistBuilder b(p->line, p->file);
  // Any order but K10 and K01 takes kid 0's code alone; constant moves use this, as their value is
  // built into the instructions.
  if (order == K10)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else if (order == K01)
    b.add(kid(0).ilist).add(kid(1).ilist);
  else
    b.add(kid(0).ilist);
  return b;
}

// Location and slot results copy the same two fields, sym and offset; any other result, KEEP among
// them, leaves the own record's fields as they are.
void stack_move_result(move_result_t result) {
  const attrib_t *from = nullptr;
  if (result == SRC_LOCATION || result == SRC_SLOT)
    from = &kid(1);
  else if (result == DST_LOCATION || result == DST_SLOT)
    from = &kid(0);
  if (from != nullptr) {
    own().sym = from->sym;
    own().offset = from->offset;
  }
}

namespace {

// The register an end is read or written as, once W holds its frame offset.
struct End {
  sym_t *sym;
  long offset;
};
End register_of(stack_end_t e, const attrib_t &r) {
  switch (e) {
  case AT_FILE: return {r.sym, r.offset};
  case AT_BASE: return {INDF2sym, 0};
  case AT_SLOT: return {PLUSW2sym, 0};
  case AT_FSR0: return {INDF0sym, 0};
  case AT_TBLPTR: return {TABLATsym, 0};
  default: _assert("0", __FILE__, __LINE__);
  }
}

} // namespace

// A float's value field is not its stored bytes, so it is converted first and byte 0 taken from
// the image. Integers and addresses go to the shared literal load, which receives type, value and
// offset.
ocode_t *load_low_byte(const attrib_t &c, long line, const char *file) {
  if (c.gcnst.type == FLOAT_CONST)
    return objInst(i18_MOVLW(get_float_representation(static_cast<unsigned>(c.gcnst.value)) & 0xFF), line, file);
  return o18LoadLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
}

void stack_move8(pcodell_t *p, stack_end_t to, stack_end_t from, kid_order_t order, move_result_t result) {
  IlistBuilder b = stack_kids_joined(p, order);
  const attrib_t &dst = kid(0);
  const attrib_t &src = kid(1);
  if (from == AT_GCNST_W) {
    // Once loaded, the constant is an ordinary value in W and takes the branch below.
    b.add(load_low_byte(src, p->line, p->file));
    from = AT_W;
  }
  if (from == AT_W) {
    if (to == AT_BASE) {
      b.add(i18_MOVWF(INDF2sym, 0));
    } else {
      VELA_ASSERT(to == AT_SLOT);
      // The byte must leave W before the offset is loaded; afterwards W holds the offset, not the
      // value.
      b.add(i18_MOVWF(INDF1sym, 0)).add(i18_MOVLW(dst.offset & 0xFF));
      b.add(o18MovFFX(1, INDF1sym, 0, PLUSW2sym, 0, p->line, p->file));
    }
  } else if (!(from == AT_BASE && to == AT_BASE)) { // the base slot is its own source
    // Unlike the 16-bit form, the base slot may be copied to another slot here, as INDF2 leaves
    // FSR2 in place for the PLUSW2 that follows.
    End s = register_of(from, src);
    if (from == AT_SLOT)
      b.add(i18_MOVLW(src.offset & 0xFF));
    else if (from == AT_TBLPTR)
      b.add(i18_TBLRD());
    if (from == AT_SLOT && to == AT_SLOT) {
      // W is needed for the second offset: the byte waits in INDF1.
      b.add(o18MovFFX(1, s.sym, s.offset, INDF1sym, 0, p->line, p->file));
      s = {INDF1sym, 0};
    }
    if (to == AT_SLOT)
      b.add(i18_MOVLW(dst.offset & 0xFF));
    const End d = register_of(to, dst);
    b.add(o18MovFFX(1, s.sym, s.offset, d.sym, d.offset, p->line, p->file));
    // The write comes after the MOVFF, which has just put the byte in TABLAT.
    if (to == AT_TBLPTR)
      b.add(i18_TBLWT());
  }
  own().ilist = b.head;
  stack_move_result(result);
}

void stack_constant8(pcodell_t *p, stack_end_t to, unsigned value) {
  // The constant is compared as an unsigned byte, so -1 matches 0xFF. The caller must pass 0 or
  // 0xFF, since any nonzero value is emitted as SETF.
  VELA_ASSERT(static_cast<unsigned char>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8) == value);
  IlistBuilder b = stack_kids_joined(p, K0);
  sym_t *at = INDF2sym;
  if (to == AT_SLOT) {
    b.add(i18_MOVLW(kid(0).offset & 0xFF));
    at = PLUSW2sym;
  }
  b.add(value == 0 ? i18_CLRF(at, 0) : i18_SETF(at, 0));
  own().ilist = b.head;
  own().icnst = static_cast<std::int32_t>(value);
}

void stack_gcnst8(pcodell_t *p, stack_end_t to) {
  IlistBuilder b = stack_kids_joined(p, K10);
  const attrib_t &c = kid(1);
  const long k = kid(0).offset;
  if (to == AT_BASE) {
    b.add(o18StoreLiteralF(INDF2sym, 0, 0, c.gcnst.type, c.gcnst.value, c.gcnst.offset, 0, p->line, p->file));
  } else {
    // A relocatable address has no byte value yet, so it must not be tested for 0 or 0xFF,
    // whatever its value field holds.
    const bool known = c.gcnst.type != RELOC_CONST;
    const unsigned byte = (c.gcnst.type == FLOAT_CONST ? get_float_representation(static_cast<unsigned>(c.gcnst.value))
                                                       : static_cast<unsigned>(c.gcnst.value)) &
                          0xFF;
    if (known && (byte == 0 || byte == 0xFF)) {
      b.add(i18_MOVLW(k & 0xFF)).add(byte == 0 ? i18_CLRF(PLUSW2sym, 0) : i18_SETF(PLUSW2sym, 0));
    } else if (k == 1) {
      // FSR2 steps to the slot and back; the value is stored on the way back.
      b.add(i18_opWF(MOVF, POSTINC2sym, 0, 1, 0)).add(load_low_byte(c, p->line, p->file));
      b.add(i18_MOVWF(POSTDEC2sym, 0));
    } else {
      // For 0x12 at offset 3, W holds 0x12 until PRODL has it, then 3 for the PLUSW2 store.
      b.add(load_low_byte(c, p->line, p->file)).add(i18_MOVWF(PRODLsym, 0)).add(i18_MOVLW(k & 0xFF));
      b.add(o18MovFFX(1, PRODLsym, 0, PLUSW2sym, 0, p->line, p->file));
    }
  }
  own().ilist = b.head;
  own().gcnst = c.gcnst;
}

void move_gcnst_w(pcodell_t *p, move_dst_t dst) {
  // The shared W load knows integers and addresses; a float loads its
  // image's byte like every other constant path.
  attrib_t &c = kid(1);
  // Kid 1's record is rewritten only for the call to move(); the saved copy restores its float
  // type and value afterwards, so later readers of the record still see a float.
  const auto saved = c.gcnst;
  if (c.gcnst.type == FLOAT_CONST) {
    c.gcnst.type = INT_CONST;
    c.gcnst.value = static_cast<gcnst_value_t>(get_float_representation(static_cast<unsigned>(c.gcnst.value)));
  }
  move(p, 1, dst, FROM_GCNST_W, K10, KEEP);
  c.gcnst = saved;
}

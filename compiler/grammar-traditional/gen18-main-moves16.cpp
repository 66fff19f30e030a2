// The traditional build's 16-bit stack-pair moves. Each pass-2 family joins
// the kids' lists in the rule's order and appends the move, low byte first.
#include "compiler/grammar-traditional/gen18-main-moves16.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/driver/options.h"

namespace {

// Emits PIC18 code for 16-bit moves that touch a stack pair, the work going through a shared table
// of how byte 0 and byte 1 of an end are reached. Pointer ends step up on byte 0 and down on byte
// 1, so FSR2, FSR0 and TBLPTR return to where they were, provided the two bytes are emitted once
// and in that order. Constants avoid that general path: bytes of 0x00 and 0xFF become clears and
// sets, others are stored as literals. Results go to the own record as a list plus a location or a
// constant.
unsigned cnst16(const pcodell_t *p) {
  return static_cast<unsigned short>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16);
}

// Byte i of a pair once the MOVLW a slot needs is out.
struct PairByte {
  sym_t *sym;
  long offset;
};
// Choosing a POSTINC or POSTDEC register implies a pointer step when the instruction runs, so the
// entry for i = 0 must be used before the one for i = 1. PLUSW2 and TABLAT carry no position: the
// caller emits the MOVLW or the table read and write around them.
PairByte pair_byte(stack_end_t e, const attrib_t &r, int i) {
  switch (e) {
  case AT_FILE: return {r.sym, r.offset + i};
  case AT_BASE: return {i == 0 ? POSTINC2sym : POSTDEC2sym, 0};
  case AT_SLOT: return {PLUSW2sym, 0};
  case AT_FSR0: return {i == 0 ? POSTINC0sym : POSTDEC0sym, 0};
  case AT_TBLPTR: return {TABLATsym, 0};
  default: _assert("0", __FILE__, __LINE__);
  }
}

// Limited to the two bytes that need no literal, so W is left alone and may still hold the offset
// PLUSW2 is using.
void known_byte(IlistBuilder &b, sym_t *at, unsigned byte) {
  VELA_ASSERT(byte == 0x00 || byte == 0xFF);
  b.add(byte == 0 ? i18_CLRF(at, 0) : i18_SETF(at, 0));
}

} // namespace

void stack_move16(pcodell_t *p, stack_end_t to, stack_end_t from, kid_order_t order, move_result_t result) {
  IlistBuilder b = stack_kids_joined(p, order);
  const attrib_t &dst = kid(0);
  const attrib_t &src = kid(1);
  if (from == AT_W) {
    VELA_ASSERT(to == AT_BASE);
    // The value goes to the low byte while FSR2 steps up; the high byte is cleared on the way
    // back, so W = 0x80 is stored as 0x0080.
    b.add(i18_MOVWF(POSTINC2sym, 0)).add(i18_CLRF(POSTDEC2sym, 0));
  } else if (from == AT_SLOT && to == AT_SLOT) {
    // W is needed for both offsets: the pair waits in PRODL:PRODH.
    sym_t *const park[2] = {PRODLsym, PRODHsym};
    // Both bytes are read before either is written, so the slots may overlap: from offset 4 to
    // offset 5, a direct copy of byte 4 would destroy byte 5 before it was read. The mask keeps a
    // negative offset usable, as PLUSW2 takes W as signed: -2 becomes 0xFE.
    for (int i = 0; i < 2; ++i)
      b.add(i18_MOVLW((src.offset + i) & 0xFF)).add(o18MovFFX(1, PLUSW2sym, 0, park[i], 0, p->line, p->file));
    for (int i = 0; i < 2; ++i)
      b.add(i18_MOVLW((dst.offset + i) & 0xFF)).add(o18MovFFX(1, park[i], 0, PLUSW2sym, 0, p->line, p->file));
  } else if (!(from == AT_BASE && to == AT_BASE)) { // the base pair is its own source
    // Reading the base pair steps FSR2, the register PLUSW2 adds W to, so fixed offsets for the
    // other slot would not hold through the move.
    VELA_ASSERT(!(from == AT_BASE && to == AT_SLOT));
    for (int i = 0; i < 2; ++i) {
      // Into the base pair W keeps the source offset: POSTINC2 has stepped
      // FSR2 by one, so PLUSW2 reaches the source's high byte.
      if (from == AT_SLOT && !(to == AT_BASE && i == 1))
        b.add(i18_MOVLW((src.offset + i) & 0xFF));
      // TABLAT has to be filled before the MOVFF reads it; for a write, the TBLWT follows the
      // MOVFF for the same reason.
      if (from == AT_TBLPTR)
        b.add(i == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
      if (to == AT_SLOT)
        b.add(i18_MOVLW((dst.offset + i) & 0xFF));
      const PairByte s = pair_byte(from, src, i);
      const PairByte d = pair_byte(to, dst, i);
      b.add(o18MovFFX(1, s.sym, s.offset, d.sym, d.offset, p->line, p->file));
      if (to == AT_TBLPTR)
        b.add(i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
    }
  }
  // For a move of the base pair onto itself this is just the kids' joined code, yet the result is
  // still set.
  own().ilist = b.head;
  stack_move_result(result);
}

void stack_register16(pcodell_t *p) {
  if (kid(0).offset != 1) {
    stack_move16(p, AT_SLOT, AT_FILE, K01, DST_SLOT);
    return;
  }
  IlistBuilder b = stack_kids_joined(p, K01);
  const attrib_t &src = kid(1);
  // MOVF onto its own register is used only for its step and keeps W. With FSR2 at F, the four
  // instructions leave it at F+1, F+2, F+1 and F, the two MOVFFs writing F+1 and F+2.
  b.add(i18_opWF(MOVF, POSTINC2sym, 0, 1, 0));
  b.add(o18MovFFX(1, src.sym, src.offset, POSTINC2sym, 0, p->line, p->file));
  b.add(o18MovFFX(1, src.sym, src.offset + 1, POSTDEC2sym, 0, p->line, p->file));
  b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
  own().ilist = b.head;
  stack_move_result(DST_SLOT);
}

// The value must match the rule's constant and consist of 0x00 and 0xFF bytes, or an assertion
// fails. For 0xFF00 the low byte gets CLRF and the high byte SETF.
void stack_constant16(pcodell_t *p, stack_end_t to, unsigned value) {
  VELA_ASSERT(cnst16(p) == value);
  IlistBuilder b = stack_kids_joined(p, K0);
  for (int i = 0; i < 2; ++i) {
    sym_t *at = i == 0 ? POSTINC2sym : POSTDEC2sym;
    if (to == AT_SLOT) {
      b.add(i18_MOVLW((kid(0).offset + i) & 0xFF));
      at = PLUSW2sym;
    }
    known_byte(b, at, (value >> (8 * i)) & 0xFF);
  }
  own().ilist = b.head;
  own().icnst = static_cast<std::int32_t>(value);
}

void stack_constant16_w(pcodell_t *p) {
  const unsigned v = cnst16(p);
  // The high byte is written by CLRF, so a constant with upper bits set would be stored truncated.
  VELA_ASSERT((v & 0xFF00u) == 0);
  IlistBuilder b = stack_kids_joined(p, K0);
  b.add(i18_MOVLW(static_cast<long>(v))).add(i18_MOVWF(POSTINC2sym, 0)).add(i18_CLRF(POSTDEC2sym, 0));
  own().ilist = b.head;
}

void stack_cnst16_bytes(pcodell_t *p) {
  const unsigned v = cnst16(p);
  IlistBuilder b = stack_kids_joined(p, K0);
  for (int i = 0; i < 2; ++i) {
    const unsigned byte = (v >> (8 * i)) & 0xFF;
    const long at = (kid(0).offset + i) & 0xFF;
    // W can hold the value or the offset, not both. For 0x12FF at offset 3, the low byte is MOVLW
    // 3 and SETF; the high byte goes by way of PRODL, after which W is reloaded with 4.
    if (byte == 0 || byte == 0xFF) {
      b.add(i18_MOVLW(at));
      known_byte(b, PLUSW2sym, byte);
    } else {
      b.add(i18_MOVLW(static_cast<long>(byte))).add(i18_MOVWF(PRODLsym, 0)).add(i18_MOVLW(at));
      b.add(o18MovFFX(1, PRODLsym, 0, PLUSW2sym, 0, p->line, p->file));
    }
  }
  own().ilist = b.head;
  stack_move_result(DST_SLOT);
}

void stack_gcnst16(pcodell_t *p, stack_end_t to) {
  IlistBuilder b = stack_kids_joined(p, K10);
  const attrib_t &c = kid(1);
  sym_t *bytes[2] = {POSTINC2sym, POSTDEC2sym};
  if (to == AT_SLOT) {
    const long k = kid(0).offset;
    // The carry of this ADDLW must last until the ADDWFC below; the MOVWF, MOVFF and MOVLW between
    // them leave it alone. With FSR2 = 0x0AF0 and k = 0x20 the low sum is 0x10 with carry, giving
    // FSR0 = 0x0B10.
    b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(k & 0xFF)).add(i18_MOVWF(FSR0Lsym, 0));
    b.add(o18MovFFX(1, FSR2Lsym, 1, FSR0Lsym, 1, p->line, p->file));
    // A single-bank stack never carries into FSR0H.
    if (stack_multi_bank_flag)
      b.add(i18_MOVLW((k >> 8) & 0xFF)).add(i18_opWF(ADDWFC, FSR0Lsym, 1, 1, 0));
    bytes[0] = POSTINC0sym;
    bytes[1] = POSTDEC0sym;
  }
  for (int i = 0; i < 2; ++i)
    b.add(o18StoreLiteralF(bytes[i], 0, 0, c.gcnst.type, c.gcnst.value, c.gcnst.offset, i, p->line, p->file));
  own().ilist = b.head;
  own().gcnst = c.gcnst;
}

void member_clear_through_slot(pcodell_t *p, stack_end_t slot) {
  VELA_ASSERT(cnst16(p) == 0);
  const unsigned m = static_cast<unsigned>(p->left->left->data.expr.member.offset);
  // PLUSW0 reads W as signed, so the high byte at m + 1 must not pass 127.
  VELA_ASSERT(m <= 126);
  IlistBuilder b = stack_kids_joined(p, K0);
  const long k = kid(0).offset;
  for (int i = 0; i < 2; ++i) {
    if (slot == AT_SLOT)
      b.add(i18_MOVLW((k + i) & 0xFF));
    const PairByte s = pair_byte(slot, kid(0), i);
    b.add(o18MovFFX(1, s.sym, s.offset, FSR0Lsym, i, p->line, p->file));
  }
  // From a slot pair at offset k the member at 0 is a POSTINC0/POSTDEC0
  // pair; the base pair's form always indexes.
  if (m == 0 && slot == AT_SLOT) {
    b.add(i18_CLRF(POSTINC0sym, 0)).add(i18_CLRF(POSTDEC0sym, 0));
  } else {
    for (unsigned i = 0; i < 2; ++i)
      b.add(i18_MOVLW(static_cast<long>(m + i))).add(i18_CLRF(PLUSW0sym, 0));
  }
  own().ilist = b.head;
}

// Tests both bytes together: 0x0100 is charged the second price although its low byte is 0.
int cnst16_cost(const pcodell_t *p, int if_zero, int otherwise) { return cnst16(p) == 0 ? if_zero : otherwise; }

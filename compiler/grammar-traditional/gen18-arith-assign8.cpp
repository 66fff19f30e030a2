// Families of the traditional build's 8-bit compound assignments.
#include "compiler/grammar-traditional/gen18-arith-assign8.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-extended/gen18-bitfields.h"
#include "compiler/grammar-traditional/registers.h"

namespace {

// The operation on the register x, the operand in W; `to_w` leaves the new
// value in W and writes it back with MOVWF.
void apply(IlistBuilder &b, pcodell_t *p, op8_t op, sym_t *x, long xoff, bool to_w) {
  // SUBWF takes W from the register, so the operand in W is the subtrahend: x = 9 and W = 2 give
  // 7.
  switch (op) {
  case OP8_COP: b.add(o18copWF(p->data.expr.cop, x, xoff, to_w ? 0 : 1, 0, b.line, b.file)); break;
  case OP8_SUB: b.add(i18_opWF(SUBWF, x, xoff, to_w ? 0 : 1, 0)); break;
  // MULWF leaves x and W alone and puts the product in PRODH:PRODL. Only the low byte is kept (20
  // * 13 = 260 stores 4), and the return skips the write-back below, so `to_w` has no effect on a
  // product.
  case OP8_MUL: b.add(i18_MULWF(x, xoff)).add(o18MovFFX(1, PRODLsym, 0, x, xoff, b.line, b.file)); return;
  }
  // MOVWF changes no flags, so Z still describes the new value afterwards.
  if (to_w)
    b.add(i18_MOVWF(x, xoff));
}

// Hands the collected code to the node. The location of kid 0 is taken over only for A8_PLACE and
// A8_W; for the other results the node's location fields stay as they were.
void finish(IlistBuilder &b, place8_t target, a8_result_t result) {
  attrib_t &o = own();
  o.ilist = b.head;
  if (result == A8_PLACE || result == A8_W)
    take_place(o, kid(0), target);
}

// The operand into W from its place.
void load_w(IlistBuilder &b, const Place8 &s) {
  // `prepare` has to come first, as it may emit what makes the register name valid, such as the
  // slot offset in W or a bank select.
  s.prepare(b);
  b.add(s.file(MOVF, 0));
}

// The stack byte at frame offset k into INDF1 and back.
void park_slot(IlistBuilder &b, long k) {
  // MOVLW overwrites W, so the slot must be parked before the operand is loaded into W. MOVFF
  // itself touches neither W nor the flags.
  b.add(i18_MOVLW(k)).add(o18MovFFX(1, PLUSW2sym, 0, INDF1sym, 0, b.line, b.file));
}
// The operand has replaced k in W by now, so k is loaded again; whatever W held is lost.
void unpark_slot(IlistBuilder &b, long k, sym_t *from) {
  b.add(i18_MOVLW(k)).add(o18MovFFX(1, from, 0, PLUSW2sym, 0, b.line, b.file));
}

struct Special8 {
  int kind; // the operation checked first, -1 for none
  int value; // the constant checked, -1 for a one-bit one, -2 for a one-clear-bit one, -3 for none
  int opcode; // the instruction, 0 for none
};

// Adding 0xFF and subtracting 1 are the same modulo 256, hence DECF for both S8_ADD_FF and
// S8_SUB_1, and INCF for S8_ADD_1 and S8_SUB_FF.
Special8 special_of(special8_t c) {
  switch (c) {
  case S8_OR_BIT: return {B_OR, -1, BSF};
  case S8_OR_FF: return {B_OR, 0xFF, SETF};
  case S8_OR_0: return {B_OR, 0, 0};
  case S8_ADD_1: return {B_ADD, 1, INCF};
  case S8_ADD_FF: return {B_ADD, 0xFF, DECF};
  case S8_ADD_0: return {B_ADD, 0, 0};
  case S8_XOR_BIT: return {B_XOR, -1, BTG};
  case S8_XOR_FF: return {B_XOR, 0xFF, COMF};
  case S8_XOR_0: return {B_XOR, 0, 0};
  case S8_AND_CLEAR_BIT: return {B_AND, -2, BCF};
  case S8_AND_0: return {B_AND, 0, CLRF};
  case S8_AND_FF: return {B_AND, 0xFF, 0};
  case S8_SUB_FF: return {-1, 0xFF, INCF};
  case S8_SUB_1: return {-1, 1, DECF};
  case S8_SUB_0: return {-1, 0, 0};
  case S8_CLEAR: return {-1, -3, CLRF};
  }
  _assert("special case", __FILE__, __LINE__);
}

void check_special(const pcodell_t *p, const Special8 &s) {
  // Indexed by the operation's own number, so the texts must stand in the numeric order of B_ADD,
  // B_AND, B_OR and B_XOR.
  static const char *const kinds[] = {"p->data.expr.cop == B_ADD", "p->data.expr.cop == B_AND",
                                      "p->data.expr.cop == B_OR", "p->data.expr.cop == B_XOR"};
  if (s.kind >= 0 && p->data.expr.cop != s.kind)
    _assert(kinds[s.kind], __FILE__, __LINE__);
  const unsigned k = cnst8_byte(p, CNST_RIGHT);
  // Relies on log2 being negative for a byte that is not a power of two: 0x08 gives 3 and passes,
  // 0x0C is refused. The next test does the same on the complement, where 0xF7 becomes 0x08.
  if (s.value == -1 && log2(k) < 0)
    _assert("log2((unsigned char)RIGHT_CHILD(p)->data.expr.cnst.value.value.int8) >= 0", __FILE__, __LINE__);
  if (s.value == -2 && log2(~k & 0xFF) < 0)
    _assert("log2 ((unsigned char)~(unsigned char)RIGHT_CHILD(p)->data.expr.cnst.value.value.int8) >= 0",
            __FILE__, __LINE__);
  // The values -1, -2 and -3 are markers and never compared with the constant itself.
  if (s.value >= 0)
    check_cnst8(p, CNST_RIGHT, s.value);
}

// The constant's exponent: log2 of k, or of -k.
int exponent(const pcodell_t *p, bool negated) {
  const unsigned k = cnst8_byte(p, CNST_RIGHT);
  // The mask brings the negated value back to a byte: k = 0xFC (-4) gives 4 and so the exponent 2.
  return log2(negated ? (0u - k) & 0xFF : k);
}

// A structure's address or value made of names, members and constant
// offsets only.
bool fixed_address(const pcodell_t *n) {
  // A missing kid adds nothing that has to be computed at run time, so it counts as fixed.
  if (n == nullptr)
    return true;
  switch (n->opcode) {
  case I_IDRAM8: case I_IDRAM16: case I_IDSTK: case I_CNST8: case I_CNST16: return true;
  case I_MEMBERRAM8: case I_MEMBERRAM16: case I_IND8RAM8: case I_IND8RAM16: case I_BITFRAM8: case I_BITFRAM16:
    return fixed_address(n->left);
  // A sum is fixed only if both sides are; one variable index anywhere below makes the whole
  // address computed. Other operations on addresses are refused.
  case I_cop16: return n->data.expr.cop == B_ADD && fixed_address(n->left) && fixed_address(n->right);
  default: return false;
  }
}

} // namespace

bool odd_into_field_in_place(const pcodell_t *p) {
  // An even constant has bit 0 clear and cannot change a one-bit field, so there is nothing to
  // toggle.
  return (cnst8_byte(p, CNST_RIGHT) & 1) != 0 && fixed_address(p->left);
}

void assign8_with_w(pcodell_t *p, op8_t op, place8_t target, a8_result_t result) {
  const Place8 t{target, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(kid(1).ilist);
  // W already holds the operand here. Only a banked target is prepared, because a bank select
  // keeps W.
  if (target == P_BANKED)
    t.prepare(b);
  apply(b, p, op, t.reg(), t.reg_offset(), result == A8_W);
  finish(b, target, result);
}

void assign8_slot_copy(pcodell_t *p, op8_t op, place8_t source, a8_result_t result) {
  const long k = kid(0).offset;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(kid(1).ilist);
  // Comes before load_w, since parking uses W for the offset and the operand must be in W last.
  park_slot(b, k);
  load_w(b, Place8{source, kid(1)});
  // The product goes from PRODL straight to the slot. Going through `apply` would copy it to INDF1
  // first, one MOVFF more.
  if (op == OP8_MUL) {
    b.add(i18_MULWF(INDF1sym, 0));
    unpark_slot(b, k, PRODLsym);
  } else {
    apply(b, p, op, INDF1sym, 0, false);
    unpark_slot(b, k, INDF1sym);
  }
  finish(b, P_SLOT, result);
}

void assign8_into(pcodell_t *p, op8_t op, place8_t target, place8_t source, a8_result_t result) {
  const Place8 t{target, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(kid(0).ilist);
  load_w(b, Place8{source, kid(1)});
  // Preparing the target after the load means that it must not disturb W; the table read for
  // TBLPTR does not.
  t.prepare(b);
  apply(b, p, op, t.reg(), 0, result == A8_W);
  if (target == P_TBLPTR)
    b.add(i18_TBLWT());
  own().ilist = b.head;
}

void assign8_stack_bits(pcodell_t *p, int opcode) {
  const unsigned k = cnst8_byte(p, CNST_RIGHT);
  const attrib_t &d = kid(0);
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist).add(i18_MOVLW(d.offset));
  // BCF and BSF leave W alone, so the single MOVLW serves all the bit instructions. With BCF and
  // the constant 0xF5, bits 1 and 3 are clear and two BCF follow.
  for (int i = 0; i < 8; ++i) {
    const bool set = (k >> i) & 1;
    if (opcode == BCF && !set)
      b.add(i18_BCF(PLUSW2sym, 0, i));
    else if (opcode == BSF && set)
      b.add(i18_BSF(PLUSW2sym, 0, i));
  }
  finish(b, P_SLOT, A8_PLACE);
}

void special8a(pcodell_t *p, special8_t c, place8_t target, a8_result_t result) {
  const Special8 s = special_of(c);
  // Done before anything is emitted, so that a rule chosen for the wrong constant stops here.
  check_special(p, s);
  const Place8 t{target, kid(0)};
  const unsigned k = cnst8_byte(p, CNST_RIGHT);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  // The constant changes nothing, so the target is neither prepared nor written.
  if (s.opcode == 0) {
    if (result == A8_READ) // the byte wanted in TABLAT
      b.add(i18_TBLRD());
  } else {
    // SETF and CLRF only write a byte in program memory.
    if (target != P_TBLPTR || (s.opcode != SETF && s.opcode != CLRF))
      t.prepare(b);
    sym_t *x = t.reg();
    const long off = t.reg_offset();
    switch (s.opcode) {
    case BSF: b.add(i18_BSF(x, off, log2(k))); break;
    case BTG: b.add(i18_BTG(x, off, log2(k))); break;
    // The bit to clear is found in the complement: 0xEF gives 0x10 and so bit 4.
    case BCF: b.add(i18_BCF(x, off, log2(~k & 0xFF))); break;
    case SETF: b.add(i18_SETF(x, off)); break;
    case CLRF: b.add(i18_CLRF(x, off)); break;
    default: b.add(i18_opWF(s.opcode, x, off, 1, 0)); break;
    }
    if (target == P_TBLPTR)
      b.add(i18_TBLWT());
  }
  finish(b, target, result);
  // Fits only SETF and CLRF, whose outcome does not depend on the old byte.
  if (result == A8_KNOWN)
    own().icnst = s.opcode == SETF ? 0xFF : 0;
}

void one_bit8a_slot(pcodell_t *p, int toggle) {
  const attrib_t &f = kid(0);
  require_one_bit(f);
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist).add(i18_MOVLW(f.offset));
  // Subtracting from one bit is xor with bit 0 of the constant.
  b.add(o18copBitfieldOneLiteral(toggle ? B_XOR : p->data.expr.cop, PLUSW2sym, 0, 0, f.bit_offset,
                                 cnst8_byte(p, CNST_RIGHT), p->line, p->file));
  // The node gets the field's position, size and signedness, but not its location.
  attrib_t &o = own();
  o.ilist = b.head;
  o.bit_offset = f.bit_offset;
  o.bit_size = f.bit_size;
  o.bit_signed = f.bit_signed;
}

void stack8a_in_place(pcodell_t *p, in_place8_t what, int at_base) {
  const long k = kid(0).offset;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  // NEGF needs nothing in W besides the offset, so the copy in INDF1 can be saved.
  if (!at_base && what == IP_NEGATE) {
    b.add(i18_MOVLW(k)).add(i18_NEGF(PLUSW2sym, 0));
  } else {
    sym_t *x = at_base ? INDF2sym : INDF1sym;
    if (!at_base)
      park_slot(b, k);
    switch (what) {
    // Negating first and shifting afterwards gives the product modulo 256: 3 * -4 is 3 -> 0xFD ->
    // 0xF4, which is -12.
    case IP_MUL_NEG: b.add(i18_NEGF(x, 0)); [[fallthrough]];
    case IP_MUL: b.add(o18SHL8InPlaceByConst(x, 0, 0, exponent(p, what == IP_MUL_NEG), p->line, p->file)); break;
    case IP_NEGATE: b.add(i18_NEGF(x, 0)); break;
    case IP_SHR: b.add(o18SHR8InPlaceByConst(x, 0, 0, exponent(p, false), p->line, p->file)); break;
    // For the constant 8 the mask is 7. MOVLW replaces the offset in W, which is why a slot is
    // masked in its copy.
    case IP_MASK: b.add(i18_MOVLW((cnst8_byte(p, CNST_RIGHT) - 1) & 0xFF)).add(i18_opWF(ANDWF, x, 0, 1, 0)); break;
    }
    if (!at_base)
      unpark_slot(b, k, INDF1sym);
  }
  finish(b, at_base ? P_BASE : P_SLOT, A8_PLACE);
}

void divmod8a(pcodell_t *p, int is_signed, int remainder, place8_t target, place8_t divisor, a8_result_t result) {
  const Place8 t{target, kid(0)};
  const bool divisor_kid = divisor != P_LITERAL;
  IlistBuilder b(p->line, p->file);
  // The target's pointer is loaded after the divisor's code, which could otherwise overwrite it.
  if (divisor_kid && (target == P_FSR0 || target == P_TBLPTR))
    b.add(kid(1).ilist).add(kid(0).ilist);
  else {
    b.add(kid(0).ilist);
    if (divisor_kid)
      b.add(kid(1).ilist);
  }
  // The dividend leaves TABLAT here, before a divisor's copy may be stored there.
  math8_load(b, t, AARGB0sym);
  const bool fixup = is_signed && remainder;
  const unsigned k = divisor == P_LITERAL ? cnst8_byte(p, CNST_RIGHT) : 0;
  // The place where the fix-up finds the divisor's sign after the call.
  const Place8 d{divisor == P_BARG && fixup ? P_TABLAT : divisor, kid(1)};
  if (divisor == P_LITERAL)
    b.add(o18StoreLiteralF(BARGB0sym, 0, 0, INT_CONST, static_cast<gcnst_value_t>(k), 0, 0, p->line, p->file));
  else if (divisor != P_BARG)
    math8_load(b, d, BARGB0sym);
  else if (fixup) // the routine may change __BARGB0, not TABLAT
    b.add(o18MovFFX(1, BARGB0sym, 0, TABLATsym, 0, p->line, p->file));
  b.add(o18CallZEQMATH(is_signed ? FXD0808Ssym : FXD0808Usym, p->line, p->file));
  if (fixup)
    remainder8_fixup(b, d, k);
  // W is not kept across the call: a stack slot's offset is loaded again.
  if (target == P_SLOT)
    t.prepare(b);
  // One call yields both results: the quotient in AARGB0 and the remainder in REMB0. This runs
  // after the fix-up, so TABLAT is free again for the new byte.
  b.add(o18MovFFX(1, remainder ? REMB0sym : AARGB0sym, 0, t.reg(), t.reg_offset(), p->line, p->file));
  if (target == P_TBLPTR)
    b.add(i18_TBLWT());
  finish(b, target, result);
}

void divmod8a_field(pcodell_t *p, int is_signed, int remainder, place8_t target, place8_t divisor) {
  const attrib_t &field = kid(0);
  const Place8 d{divisor, kid(1)};
  sym_t *reg = target == P_TBLPTR ? TABLATsym : INDF0sym;
  sym_t *result = remainder ? REMB0sym : AARGB0sym;
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(field.ilist);
  if (target == P_TBLPTR)
    b.add(i18_TBLRD());
  s_field_read(b, reg, field);
  // s_field_read leaves the field in W. MOVFF carries full addresses, so the divisor needs no bank
  // select; it must also be readable without any preparation.
  b.add(i18_MOVWF(AARGB0sym, 0)).add(o18MovFFX(1, d.reg(), d.reg_offset(), BARGB0sym, 0, p->line, p->file));
  b.add(o18CallZEQMATH(is_signed ? FXD0808Ssym : FXD0808Usym, p->line, p->file));
  if (is_signed && remainder)
    remainder8_fixup(b, d, 0);
  // The value to merge is handed to s_field_write in W, with its register as scratch.
  b.add(i18_opWF(MOVF, result, 0, 0, 0));
  s_field_write(b, reg, field, result);
  own().ilist = b.head;
}

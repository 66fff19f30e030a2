// Families of the 8-bit compound add, and, or, xor and subtract rules.
#include "compiler/grammar-extended/gen18-arith-assign8.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-extended/gen18-bitfields.h"

// A negative log2 marks a byte that is not a single bit, so k = 0x10 gives 4 and passes while 0x12
// fails. emit_const takes its bit number from the same log2(k), so ASSIGN_BSF and ASSIGN_BTG fit
// just the constants that pass here.
bool cop_k_bit(const pcodell_t *p, int kind) {
  return p->data.expr.cop == kind && log2(cnst8_byte(p, CNST_RIGHT)) >= 0;
}

// The complement is cut to eight bits before log2, because ~ works on a wider integer and would
// leave high ones in it. With k = 0xEF the masked complement is 0x10, so the clear bit is number
// 4.
bool cop_k_clear_bit(const pcodell_t *p, int kind) {
  return p->data.expr.cop == kind && log2(~cnst8_byte(p, CNST_RIGHT) & 0xFF) >= 0;
}

bool cnst8_odd(const pcodell_t *p) { return (cnst8_byte(p, CNST_RIGHT) & 1) != 0; }

bool odd_into_field(const pcodell_t *p, int nt) { return cnst8_odd(p) && bitf_target_in_place(p, nt); }

// Prices the BCFs that stack_bit_loop emits: k = 0xF5 has six bits set, so the cost is 8 - 6 = 2
// plus extra. The two must change together, or the cost no longer matches the code.
int and_clear_bits_cost(const pcodell_t *p, int extra) {
  return p->data.expr.cop == B_AND ? 8 - count_set_bits(cnst8_byte(p, CNST_RIGHT)) + extra : 10000;
}

// k = 0x81 costs 2 plus extra, one for each BSF of stack_bit_loop; k = 0 costs extra alone, as the
// loop then emits nothing.
int or_set_bits_cost(const pcodell_t *p, int extra) {
  return p->data.expr.cop == B_OR ? count_set_bits(cnst8_byte(p, CNST_RIGHT)) + extra : 10000;
}

namespace {

// The destination's code, then the W operand's.
IlistBuilder dest_then_w(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  // The W operand comes last, since the destination's address code may itself use W and would
  // destroy a value loaded earlier.
  b.add(kid(0).ilist).add(kid(1).ilist);
  return b;
}

// The source's code, then the code that sets up the destination's pointer;
// then the source into W.
IlistBuilder source_into_w(pcodell_t *p, operand_form_t source) {
  IlistBuilder b(p->line, p->file);
  // The source is fetched into W after the pointer setup, not before it, because that setup may go
  // through W.
  b.add(kid(1).ilist).add(kid(0).ilist);
  const Operand8 y{source, kid(1)};
  y.prepare(b);
  b.add(y.file(MOVF, 0));
  return b;
}

// The operation on INDF0, or on TABLAT between the read and the write back.
void into(IlistBuilder &b, operand_form_t dest, ocode_t *op_on_reg) {
  // TBLRD* and TBLWT* leave TBLPTR where it is, so the byte returns to the address it came from.
  // The table read does not touch W, so an operand loaded before it is still there for the
  // operation.
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD()).add(op_on_reg).add(i18_TBLWT());
  else
    b.add(op_on_reg);
}

sym_t *field_reg(operand_form_t dest) { return dest == FORM_TBLPTR ? TABLATsym : INDF0sym; }

// Appends the instruction and what it needs around it; the caller has already added the
// destination's code and sets the node's result afterwards.
void emit_const(pcodell_t *p, IlistBuilder &b, assign_const_t what, operand_form_t form) {
  const Operand8 d{form, kid(0)};
  const unsigned k = cnst8_byte(p, CNST_RIGHT);
  if (what == ASSIGN_NONE) {
    if (form == FORM_TBLPTR) // the byte wanted in TABLAT
      b.add(i18_TBLRD());
    return;
  }
  // SETF and CLRF do not depend on the old byte, so a program-memory target skips the table read.
  // A banked target still needs its bank selected, whatever the instruction.
  const bool writes_only = what == ASSIGN_SETF || what == ASSIGN_CLRF;
  if (form == FORM_BANKED || (form == FORM_TBLPTR && !writes_only))
    d.prepare(b);
  switch (what) {
  case ASSIGN_BSF: b.add(d.bit(BSF, log2(k))); break;
  case ASSIGN_BTG: b.add(d.bit(BTG, log2(k))); break;
  // The bit to clear is the single zero of k: 0xFB gives a masked complement of 0x04, hence BCF on
  // bit 2.
  case ASSIGN_BCF: b.add(d.bit(BCF, log2(~k & 0xFF))); break;
  case ASSIGN_SETF: b.add(d.whole(SETF)); break;
  case ASSIGN_CLRF: b.add(d.whole(CLRF)); break;
  case ASSIGN_INCF: b.add(d.file(INCF, 1)); break;
  case ASSIGN_DECF: b.add(d.file(DECF, 1)); break;
  case ASSIGN_COMF: b.add(d.file(COMF, 1)); break;
  case ASSIGN_NONE: break;
  }
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
}

} // namespace

void cop8a_with_w(pcodell_t *p, operand_form_t form, int to_w) {
  const Operand8 d{form, kid(0)};
  const int kind = p->data.expr.cop;
  IlistBuilder b = dest_then_w(p);
  d.prepare(b);
  // Operating into W and then storing leaves the new value in both places; the one-instruction
  // form leaves the old operand in W. MOVWF changes no flags.
  if (to_w)
    b.add(d.cop(kind, 0, p->line, p->file)).add(i18_MOVWF(d.reg(), d.reg_offset()));
  else
    b.add(d.cop(kind, 1, p->line, p->file));
  attrib_t &o = own();
  o.ilist = b.head;
  take_location(o, kid(0), form);
}

// Each bit has its own instruction, so W is not needed. An and with 0xF5 clears bits 1 and 3, an
// or with 0x81 sets bits 0 and 7, and bits the constant does not change cost nothing.
void stack_bit_loop(pcodell_t *p, int opcode) {
  const unsigned k = cnst8_byte(p, CNST_RIGHT);
  const attrib_t &d = kid(0);
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist);
  for (int i = 0; i < 8; ++i) {
    const bool set = (k >> i) & 1;
    if (opcode == BCF && !set)
      b.add(i18_BCF_idx(d.offset, i));
    else if (opcode == BSF && set)
      b.add(i18_BSF_idx(d.offset, i));
  }
  attrib_t &o = own();
  o.ilist = b.head;
  o.offset = d.offset;
}

void cop8a_into(pcodell_t *p, operand_form_t dest, operand_form_t source) {
  IlistBuilder b = source_into_w(p, source);
  into(b, dest, o18copWF(p->data.expr.cop, field_reg(dest), 0, 1, 0, p->line, p->file));
  own().ilist = b.head;
}

void cop8a_field(pcodell_t *p, operand_form_t dest, operand_form_t source) {
  const attrib_t &field = kid(0);
  const Operand8 y{source, kid(1)};
  sym_t *reg = field_reg(dest);
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(field.ilist);
  // The whole byte is read first, because the field is then extracted from TABLAT and merged back
  // into it.
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD());
  s_field_read(b, reg, field);
  y.prepare(b);
  b.add(y.cop(p->data.expr.cop, 0, p->line, p->file));
  s_field_write(b, reg, field);
  own().ilist = b.head;
}

void assign8_const(pcodell_t *p, assign_const_t what, operand_form_t form) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  emit_const(p, b, what, form);
  attrib_t &o = own();
  o.ilist = b.head;
  take_location(o, kid(0), form);
}

// The value is passed on unchecked as the node's constant, so it must agree with the instruction,
// for example 0 with ASSIGN_CLRF.
void assign8_known(pcodell_t *p, assign_const_t what, operand_form_t form, int value) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  emit_const(p, b, what, form);
  attrib_t &o = own();
  o.ilist = b.head;
  o.icnst = value;
}

void one_bit_field(pcodell_t *p, operand_form_t form, int keep_location) {
  const attrib_t &f = kid(0);
  require_one_bit(f);
  const int kind = p->data.expr.cop;
  const long value = cnst8_byte(p, CNST_RIGHT);
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist);
  switch (form) {
  case FORM_SLOT: b.add(o18copBitfieldOneLiteral_idx(kind, f.offset, f.bit_offset, value, p->line, p->file)); break;
  case FORM_FSR0:
    b.add(o18copBitfieldOneLiteral(kind, INDF0sym, 0, 0, f.bit_offset, value, p->line, p->file));
    break;
  default:
    // Access RAM and banked variables share this path and differ in the bank select alone, which
    // must directly precede the bit operation.
    if (form == FORM_BANKED)
      b.add(o18Banksel(f.sym, f.offset, p->line, p->file));
    b.add(o18copBitfieldOneLiteral(kind, f.sym, f.offset, 0, f.bit_offset, value, p->line, p->file));
    break;
  }
  attrib_t &o = own();
  o.ilist = b.head;
  // The bit position, size and sign go to the parent in each case; the symbol and offset go only
  // when the caller wants the field named as the result.
  o.bit_offset = f.bit_offset;
  o.bit_size = f.bit_size;
  o.bit_signed = f.bit_signed;
  if (keep_location) {
    o.sym = f.sym;
    o.offset = f.offset;
  }
}

// SUBWF computes f - W, so the subtrahend, kid 1, has to be the one in W: a destination of 10 with
// W = 3 becomes 7.
void sub8a_with_w(pcodell_t *p, operand_form_t form, int to_w) {
  const Operand8 d{form, kid(0)};
  IlistBuilder b = dest_then_w(p);
  d.prepare(b);
  if (to_w)
    b.add(d.file(SUBWF, 0)).add(i18_MOVWF(d.reg(), d.reg_offset()));
  else
    b.add(d.file(SUBWF, 1));
  attrib_t &o = own();
  o.ilist = b.head;
  take_location(o, kid(0), form);
}

void sub8a_into(pcodell_t *p, operand_form_t dest, operand_form_t source) {
  IlistBuilder b = source_into_w(p, source);
  into(b, dest, objInst(i18_opWF(SUBWF, field_reg(dest), 0, 1, 0), p->line, p->file));
  own().ilist = b.head;
}

void sub8a_field(pcodell_t *p, operand_form_t dest, operand_form_t source) {
  const attrib_t &field = kid(0);
  const Operand8 y{source, kid(1)};
  sym_t *reg = field_reg(dest);
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(field.ilist);
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD());
  s_field_read(b, reg, field);
  y.prepare(b);
  // W holds the field and the variable is the subtrahend, so this needs W - f, which SUBFWB gives
  // less a borrow. The borrow is the inverted carry, so the carry is set first: 5 - 2 gives 3, but
  // would give 2 with the carry clear.
  b.add(i18_BSF(STATUSsym, 0, 0)).add(y.file(SUBFWB, 0));
  s_field_write(b, reg, field);
  own().ilist = b.head;
}

// Modulo 2, 0 - 1 is 1 and 1 - 1 is 0, which is a toggle. Subtracting 2 changes nothing, so bit 0
// of the constant decides.
void sub8a_toggle(pcodell_t *p, operand_form_t form) {
  const attrib_t &f = kid(0);
  require_one_bit(f);
  // Subtracting from one bit is xor with bit 0 of the constant.
  const long value = cnst8_byte(p, CNST_RIGHT);
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist);
  if (form == FORM_BANKED) {
    b.add(o18Banksel(f.sym, f.offset, p->line, p->file));
    b.add(o18copBitfieldOneLiteral(B_XOR, f.sym, f.offset, 0, f.bit_offset, value, p->line, p->file));
  } else {
    b.add(i18_MOVLW(f.offset)).add(o18copBitfieldOneLiteral_idx(B_XOR, f.offset, f.bit_offset, value, p->line, p->file));
  }
  own().ilist = b.head;
}

namespace {

inst_t *negf_on(const Operand8 &d) {
  return d.form == FORM_SLOT ? i18_NEGF_idx(d.r.offset) : i18_NEGF(d.reg(), d.reg_offset());
}

ocode_t *shift_in_place(const Operand8 &d, bool left, int n, long line, const char *file) {
  if (d.form == FORM_SLOT)
    return left ? o18SHL8InPlaceByConst_idx(d.r.offset, n, line, file)
                : o18SHR8InPlaceByConst_idx(d.r.offset, n, line, file);
  return left ? o18SHL8InPlaceByConst(d.reg(), d.reg_offset(), 0, n, line, file)
              : o18SHR8InPlaceByConst(d.reg(), d.reg_offset(), 0, n, line, file);
}

// The destination's code, its bank or its table read, what `body` adds, and
// the table write of a program-memory byte; the result is the destination.
template <typename Body> void in_place(pcodell_t *p, operand_form_t form, Body body) {
  const Operand8 d{form, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  // After this the operand is reachable, by its bank or in TABLAT, and `body` may operate on it
  // directly.
  d.prepare(b);
  body(b, d);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  take_location(o, kid(0), form);
}

// For a negative factor the byte is negated modulo 256 first: -8 is 0xF8, its negation 8, and the
// exponent 3. A result below zero means no power of two, and the cost functions turn that into
// 10000.
int pow2_exponent(const pcodell_t *p, int negate) {
  const unsigned c = cnst8_byte(p, CNST_RIGHT);
  return log2(negate ? (0u - c) & 0xFF : c);
}

} // namespace

void mul8a_with_w(pcodell_t *p, operand_form_t form, int keep_location) {
  const Operand8 d{form, kid(0)};
  IlistBuilder b = dest_then_w(p);
  d.prepare(b);
  if (form == FORM_SLOT) {
    // MOVFF reaches no [k]: the product goes through W.
    b.add(i18_MULWF_idx(d.r.offset)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0)).add(i18_MOVWF_idx(d.r.offset));
  } else {
    // MULWF is unsigned, yet the low product byte is the same for signed operands. PRODL alone is
    // stored, so 0x20 * 0x10 = 0x200 leaves 0x00.
    b.add(i18_MULWF(d.reg(), d.reg_offset()));
    b.add(o18MovFFX(1, PRODLsym, 0, d.reg(), d.reg_offset(), p->line, p->file));
  }
  attrib_t &o = own();
  o.ilist = b.head;
  if (keep_location)
    take_location(o, kid(0), form);
}

void mul8a_into(pcodell_t *p, operand_form_t dest, operand_form_t source) {
  IlistBuilder b = source_into_w(p, source);
  sym_t *reg = field_reg(dest);
  // The read and write back are spelled out here because two instructions stand between them and
  // into() takes one.
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD());
  b.add(i18_MULWF(reg, 0)).add(o18MovFFX(1, PRODLsym, 0, reg, 0, p->line, p->file));
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLWT());
  own().ilist = b.head;
}

void mul8a_field(pcodell_t *p, operand_form_t dest, operand_form_t source) {
  const attrib_t &field = kid(0);
  const attrib_t &m = kid(1);
  sym_t *reg = field_reg(dest);
  IlistBuilder b(p->line, p->file);
  b.add(m.ilist).add(field.ilist);
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD());
  s_field_read(b, reg, field);
  if (source == FORM_BANKED)
    b.add(o18Banksel(m.sym, m.offset, p->line, p->file));
  // Multiplication commutes, so the field stays in W and the variable is the file operand. The low
  // product byte must return to W, where s_field_write expects the new value.
  b.add(i18_MULWF(m.sym, m.offset)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
  s_field_write(b, reg, field);
  own().ilist = b.head;
}

// Negating first works because x * -4 equals (-x) << 2 modulo 256: x = 3 becomes 0xFD, then 0xF4,
// which is -12. The exponent must not be negative, which mul8a_shift_cost ensures by its 10000.
void mul8a_shift(pcodell_t *p, operand_form_t form, int negate) {
  const int n = pow2_exponent(p, negate);
  in_place(p, form, [&](IlistBuilder &b, const Operand8 &d) {
    if (negate)
      b.add(negf_on(d));
    b.add(shift_in_place(d, true, n, p->line, p->file));
  });
}

int mul8a_shift_cost(const pcodell_t *p, int negate, int extra, int max_n) {
  const int n = pow2_exponent(p, negate);
  if (n < 0 || n > max_n)
    return 10000;
  return o18SHL8InPlaceByConstCost(n) + extra;
}

// NEGF wraps, so -128 stays -128 (0x80).
void div8a_negate(pcodell_t *p, operand_form_t form) {
  in_place(p, form, [&](IlistBuilder &b, const Operand8 &d) { b.add(negf_on(d)); });
}

void div8a_shift(pcodell_t *p, operand_form_t form) {
  const int n = pow2_exponent(p, 0);
  in_place(p, form,
           [&](IlistBuilder &b, const Operand8 &d) { b.add(shift_in_place(d, false, n, p->line, p->file)); });
}

int div8a_shift_cost(const pcodell_t *p, int extra) {
  const int n = pow2_exponent(p, 0);
  return n < 0 ? 10000 : o18SHR8InPlaceByConstCost(n) + extra;
}

// With c = 8 the mask is 7 and 29 becomes 5; with c = 1 the mask is 0 and so is the remainder. The
// constant must be a power of two, and W is overwritten by the mask.
void mod8a_mask(pcodell_t *p, operand_form_t form) {
  const unsigned c = cnst8_byte(p, CNST_RIGHT);
  in_place(p, form, [&](IlistBuilder &b, const Operand8 &d) {
    b.add(i18_MOVLW((c - 1) & 0xFF)).add(d.cop(B_AND, 1, p->line, p->file));
  });
}

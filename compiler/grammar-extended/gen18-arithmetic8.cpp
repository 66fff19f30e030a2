// Families of the 8-bit add, and, or, xor, subtract, increment and decrement
// rules, and the operand and bit-field sequences they share.
#include "compiler/grammar-extended/gen18-arithmetic8.h"

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"

// Builds the PIC18 instruction lists for 8-bit arithmetic and bit-field access. A family reads its
// operands through kid(), chains their lists and its own instructions in an IlistBuilder, and
// leaves the head in own().ilist for the parent. Operand8 hides the addressing form: prepare() has
// to follow the kids' code, which may change the bank or TABLAT, and precede the instruction that
// reaches the byte. The constant tests read the tree node itself rather than the kids' records.
unsigned cnst8_byte(const pcodell_t *p, int side) {
  const pcodell_t *c = side == CNST_LEFT ? p->left : p->right;
  return static_cast<unsigned char>(c->data.expr.cnst.value.value.int8);
}

// k has to be given as 0 to 255: the constant is compared as an unsigned byte, so a k of -1 would
// not match 0xFF.
bool cop_k(const pcodell_t *p, int kind, int side, unsigned k) {
  return p->data.expr.cop == kind && cnst8_byte(p, side) == k;
}

bool side_cnst8_is(const pcodell_t *p, int side, unsigned k) { return cnst8_byte(p, side) == k; }

void Operand8::prepare(IlistBuilder &b) const {
  if (form == FORM_BANKED)
    b.add(o18Banksel(r.sym, r.offset, b.line, b.file));
  else if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
}

// A stack slot has no symbol to name, so file(), bit(), whole() and cop() branch off for FORM_SLOT
// before they call this.
sym_t *Operand8::reg() const {
  switch (form) {
  case FORM_ACCESS: case FORM_BANKED: return r.sym;
  case FORM_FSR0: return INDF0sym;
  case FORM_TBLPTR: return TABLATsym;
  default: _assert("form has a register", __FILE__, __LINE__);
  }
}

// INDF0 and TABLAT stand for the operand byte themselves, so the record's offset must not be added
// to them.
long Operand8::reg_offset() const { return form == FORM_ACCESS || form == FORM_BANKED ? r.offset : 0; }

inst_t *Operand8::file(int opcode, int d) const {
  if (form == FORM_SLOT)
    return i18_opWF_idx(opcode, r.offset, d);
  return i18_opWF(opcode, reg(), reg_offset(), d, 0);
}

// An opcode other than BSF or BCF is taken as BTG, in both the slot and the register form.
inst_t *Operand8::bit(int opcode, int bit) const {
  if (form == FORM_SLOT) {
    switch (opcode) {
    case BSF: return i18_BSF_idx(r.offset, bit);
    case BCF: return i18_BCF_idx(r.offset, bit);
    default: return i18_BTG_idx(r.offset, bit);
    }
  }
  switch (opcode) {
  case BSF: return i18_BSF(reg(), reg_offset(), bit);
  case BCF: return i18_BCF(reg(), reg_offset(), bit);
  default: return i18_BTG(reg(), reg_offset(), bit);
  }
}

inst_t *Operand8::whole(int opcode) const {
  if (form == FORM_SLOT)
    return opcode == CLRF ? i18_CLRF_idx(r.offset) : i18_SETF_idx(r.offset);
  return opcode == CLRF ? i18_CLRF(reg(), reg_offset()) : i18_SETF(reg(), reg_offset());
}

ocode_t *Operand8::cop(int kind, int d, long line, const char *file) const {
  if (form == FORM_SLOT)
    return o18copWF_idx(kind, r.offset, d, line, file);
  return o18copWF(kind, reg(), reg_offset(), d, 0, line, file);
}

namespace {

// m is the mask at bit 0 and M the same mask in place: pos 2 and width 3 give m 0x07 and M 0x1C.
struct FieldShape {
  unsigned pos, m, M;
  int width;
  bool is_signed;
};

FieldShape shape_of(const attrib_t &field) {
  const int p = field.bit_offset, w = field.bit_size;
  // A field lies inside one byte and is at least one bit wide.
  if (p < 0 || w < 1 || p + w > 8)
    _assert("bit_offset >= 0 && bit_size >= 1 && bit_offset + bit_size <= 8", __FILE__, __LINE__);
  const unsigned m = (1u << w) - 1;
  return {static_cast<unsigned>(p), m, (m << p) & 0xFF, w, field.bit_signed != 0};
}

// Bit w-1 of W set: the ones above the field's width. The bit test passes
// over the one instruction that follows when the bit is clear.
void sign_extend(IlistBuilder &b, const FieldShape &s) {
  if (!s.is_signed)
    return;
  b.add(objBTFBCLiteral(WREGsym, 0, 0, s.width - 1, 2, b.line, b.file));
  // For width 3, a field value of 5 (binary 101) becomes 5 | 0xF8 = 0xFD, which is -3.
  b.add(i18_IORLW(~s.m & 0xFF));
}

} // namespace

void s_field_read(IlistBuilder &b, sym_t *reg, const attrib_t &field) {
  const FieldShape s = shape_of(field);
  // The mask comes before the rotates, so no neighbouring bit can wrap into the result. With pos 2
  // and width 3, 0x94 gives 0x14, then 5.
  b.add(i18_opWF(MOVF, reg, 0, 0, 0)).add(i18_ANDLW(s.M));
  for (unsigned i = 0; i < s.pos; ++i)
    b.add(i18_opWF(RRNCF, WREGsym, 0, 1, 0));
  sign_extend(b, s);
}

void s_field_write(IlistBuilder &b, sym_t *reg, const attrib_t &field, sym_t *scratch) {
  const FieldShape s = shape_of(field);
  sym_t *t = scratch != nullptr ? scratch : PRODLsym;
  // Two copies are kept: t is rotated into position for the merge, t+1 stays right-aligned to
  // become the result in W. Masking first keeps excess bits of the new value out of the
  // neighbouring fields.
  b.add(i18_ANDLW(s.m)).add(i18_MOVWF(t, 0)).add(i18_MOVWF(t, 1));
  for (unsigned i = 0; i < s.pos; ++i)
    b.add(i18_opWF(RLNCF, t, 0, 1, 0));
  const unsigned keep = ~s.M & 0xFF;
  if (keep == 0xFF)
    b.add(i18_opWF(MOVF, reg, 0, 0, 0));
  else
    b.add(i18_MOVLW(keep)).add(i18_opWF(ANDWF, reg, 0, 0, 0));
  // The merge happens in W, so the register is written once, with its final byte.
  b.add(i18_opWF(IORWF, t, 0, 0, 0)).add(i18_MOVWF(reg, 0));
  if (reg == TABLATsym)
    b.add(i18_TBLWT());
  // W holds the whole merged byte here, hence the reload; the sign extension affects W alone, not
  // the stored field.
  b.add(i18_opWF(MOVF, t, 1, 0, 0));
  sign_extend(b, s);
}

void take_location(attrib_t &to, const attrib_t &from, operand_form_t form) {
  switch (form) {
  case FORM_ACCESS: case FORM_BANKED: case FORM_WREG: to.sym = from.sym; to.offset = from.offset; break;
  case FORM_SLOT: to.offset = from.offset; break;
  default: break;
  }
}

// The operand in W is evaluated last because the other operand's code may overwrite W. Either kid
// may be the one in W, since add, and, or and xor commute.
void cop8_with_w(pcodell_t *p, operand_form_t form, int w_kid) {
  const attrib_t &y = kid(1 - w_kid);
  const int kind = p->data.expr.cop;
  IlistBuilder b(p->line, p->file);
  b.add(y.ilist).add(kid(w_kid).ilist);
  if (form == FORM_LITERAL) {
    b.add(o18copLW(kind, y.icnst, p->line, p->file));
  } else {
    const Operand8 o{form, y};
    o.prepare(b);
    b.add(o.cop(kind, 0, p->line, p->file));
  }
  own().ilist = b.head;
}

void unary_to_w(pcodell_t *p, int opcode, operand_form_t form) {
  const Operand8 o{form, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  o.prepare(b);
  b.add(o.file(opcode, 0));
  own().ilist = b.head;
}

void take_operand(pcodell_t *, operand_form_t form) {
  attrib_t &o = own();
  o.ilist = kid(0).ilist;
  take_location(o, kid(0), form);
}

// The kid's code is kept although its value is not needed, so its side effects still take place.
void known_constant(pcodell_t *, int value) {
  attrib_t &o = own();
  o.ilist = kid(0).ilist;
  o.icnst = value;
}

// Kid 1's code runs first so that kid 0's value is still in W at the subtraction. Carry is set
// after both lists, as either may change it.
void sub8_w_minus(pcodell_t *p, operand_form_t form) {
  const Operand8 y{form, kid(1)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(kid(0).ilist);
  if (form == FORM_BANKED)
    y.prepare(b);
  // C set: SUBFWB then subtracts no borrow.
  b.add(i18_BSF(STATUSsym, 0, 0)).add(y.file(SUBFWB, 0));
  own().ilist = b.head;
}

// SUBWF computes f - W, already the wanted order, so carry needs no setup: y = 10 and W = 3 give
// 7.
void sub8_minus_w(pcodell_t *p, operand_form_t form) {
  const Operand8 y{form, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(kid(1).ilist);
  if (form == FORM_BANKED)
    y.prepare(b);
  b.add(y.file(SUBWF, 0));
  own().ilist = b.head;
}

// SUBLW would compute constant - W, so the complement is added instead: for v = 3, W = 10 gives 10
// + 0xFD = 0x107, low byte 7.
void sub8_w_minus_cnst(pcodell_t *p) {
  const unsigned v = static_cast<unsigned>(kid(1).icnst) & 0xFF;
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(kid(0).ilist).add(i18_ADDLW((0x100 - v) & 0xFF));
  own().ilist = b.head;
}

// Uses -1 - y = -(y + 1): y = 5 gives 6, then 0xFA, which is -6. The operand itself is unchanged.
void negated_increment(pcodell_t *p, operand_form_t form) {
  const Operand8 y{form, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  y.prepare(b);
  b.add(y.file(INCF, 0)).add(i18_NEGF(WREGsym, 0));
  own().ilist = b.head;
}

void incdec8(pcodell_t *p, int opcode, operand_form_t form, incdec_result_t result) {
  const Operand8 x{form, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  x.prepare(b);
  // The old value must be copied before the step; the step writes to the byte and leaves W alone.
  if (result == RESULT_OLD_W)
    b.add(x.file(MOVF, 0));
  b.add(x.file(opcode, 1));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  if (result == RESULT_LOCATION)
    take_location(o, kid(0), form);
}

bool cnst8_pow2(const pcodell_t *p, int side, int lo, int hi) {
  const int n = log2(cnst8_byte(p, side));
  return n >= lo && n <= hi;
}

// For -4 the byte 0xFC negates to 0x04, so n is 2. The byte 0x80 is its own negation and gives n =
// 7 here and in cnst8_pow2.
bool cnst8_neg_pow2(const pcodell_t *p, int side, int lo, int hi) {
  const int n = log2((0u - cnst8_byte(p, side)) & 0xFF);
  return n >= lo && n <= hi;
}

bool cnst8_either(const pcodell_t *p, int side, unsigned a, unsigned b) {
  const unsigned c = cnst8_byte(p, side);
  return c == a || c == b;
}

// The low product byte is the same for signed and unsigned factors: 0xFF * 3 = 0x2FD, and 0xFD is
// -3.
void mul8_prodl(pcodell_t *p, operand_form_t form, int w_kid) {
  const attrib_t &m = kid(1 - w_kid);
  IlistBuilder b(p->line, p->file);
  b.add(m.ilist).add(kid(w_kid).ilist);
  switch (form) {
  case FORM_LITERAL: b.add(i18_MULLW(m.icnst & 0xFF)); break;
  case FORM_SLOT: b.add(i18_MULWF_idx(m.offset)); break;
  default:
    if (form == FORM_BANKED)
      b.add(o18Banksel(m.sym, m.offset, p->line, p->file));
    b.add(i18_MULWF(m.sym, m.offset));
    break;
  }
  own().ilist = b.head;
}

// The parent must have put the destination into own() beforehand. MOVFF carries full addresses, so
// a bank is needed just for NEGF.
void mul8_negated_copy(pcodell_t *p, operand_form_t dest) {
  const attrib_t &m = kid(0);
  attrib_t &d = own();
  IlistBuilder b(p->line, p->file);
  b.add(m.ilist).add(o18MovFFX(1, m.sym, m.offset, d.sym, d.offset, p->line, p->file));
  if (dest == FORM_BANKED)
    b.add(o18Banksel(d.sym, d.offset, p->line, p->file));
  b.add(i18_NEGF(d.sym, d.offset));
  d.ilist = b.head;
}

namespace {

inst_t *on_w(int opcode) { return i18_opWF(opcode, WREGsym, 0, 1, 0); }

} // namespace

void mul8_w_shift(pcodell_t *p, int n, int negate) {
  if (n < 1 || n > 7)
    _assert("n >= 1 && n <= 7", __FILE__, __LINE__);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_ANDLW(0xFF >> n));
  // The rotates wrap around; the mask has cleared what would wrap.
  switch (n) {
  case 1: case 2: case 3:
    for (int i = 0; i < n; ++i)
      b.add(on_w(RLNCF));
    break;
  case 4: b.add(on_w(SWAPF)); break;
  case 5: b.add(on_w(SWAPF)).add(on_w(RLNCF)); break;
  // Rotating left by n equals rotating right by 8 - n, so 6 and 7 take the short way round. For n
  // = 5, W = 0x0B is masked to 0x03, swapped to 0x30 and rotated to 0x60, the low byte of 11 * 32.
  case 6: b.add(on_w(RRNCF)).add(on_w(RRNCF)); break;
  case 7: b.add(on_w(RRNCF)); break;
  }
  if (negate)
    b.add(i18_NEGF(WREGsym, 0));
  own().ilist = b.head;
}

// No mask is needed, unlike with the rotates: the bit shifted out goes to carry.
void mul8_w_double(pcodell_t *p, int times) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  for (int i = 0; i < times; ++i)
    b.add(i18_opWF(ADDWF, WREGsym, 0, 0, 0));
  own().ilist = b.head;
}

void mul8_w_zero(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_CLRF(WREGsym, 0));
  own().ilist = b.head;
}

// -128 stays 0x80, as +128 does not fit in a signed byte.
void div8_w_negate(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_NEGF(WREGsym, 0));
  own().ilist = b.head;
}

// The cleared low bits wrap round to become the zeros at the top. For n = 5, 183 (0xB7) is masked
// to 0xA0, swapped to 0x0A and rotated to 5.
void div8_w_shift(pcodell_t *p, int n) {
  if (n < 1 || n > 7)
    _assert("n >= 1 && n <= 7", __FILE__, __LINE__);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_ANDLW((0xFF << n) & 0xFF));
  switch (n) {
  case 1: case 2: case 3:
    for (int i = 0; i < n; ++i)
      b.add(on_w(RRNCF));
    break;
  case 4: b.add(on_w(SWAPF)); break;
  case 5: b.add(on_w(SWAPF)).add(on_w(RRNCF)); break;
  case 6: b.add(on_w(RLNCF)).add(on_w(RLNCF)); break;
  case 7: b.add(on_w(RLNCF)); break;
  }
  own().ilist = b.head;
}

// With c = 8 the mask is 7, so 29 gives 5. The power of two is a precondition that is not checked
// here.
void mod8_w_mask(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_ANDLW((cnst8_byte(p, CNST_RIGHT) - 1) & 0xFF));
  own().ilist = b.head;
}

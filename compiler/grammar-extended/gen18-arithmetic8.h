// Families and cost conditions of the 8-bit add, and, or, xor, subtract,
// increment and decrement rules, and the operand access and bit-field
// sequences that the compound-assignment rules share with them. Every
// family sets the node's list from its kids' lists (the operand that ends in
// W last) and appends its own instructions.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/frontend/lowlevel.h"

// How a rule reaches an 8-bit operand, from its record: f (symbol plus
// offset) in access RAM, BANKSEL f then f, the stack slot [k] (k the low
// byte of the offset), INDF0, TBLRD* then TABLAT, the value in W, or the
// low byte of an integer constant.
enum operand_form_t { FORM_ACCESS, FORM_BANKED, FORM_SLOT, FORM_FSR0, FORM_TBLPTR, FORM_WREG, FORM_LITERAL };

// Which kid of the node holds the I_CNST8 that a condition reads.
enum cnst_side_t { CNST_LEFT, CNST_RIGHT };

// The low byte of that constant, unsigned (so -1 and 255 are one case).
unsigned cnst8_byte(const pcodell_t *p, int side);

// The operator kind is `kind` and the constant's byte is k.
bool cop_k(const pcodell_t *p, int kind, int side, unsigned k);
// The constant's byte is k, whatever the operator.
bool side_cnst8_is(const pcodell_t *p, int side, unsigned k);

// An operand as a rule's instructions reach it.
struct Operand8 {
  operand_form_t form;
  const attrib_t &r;

  // BANKSEL f for a banked operand, TBLRD* for one in program memory.
  void prepare(IlistBuilder &b) const;
  // The register of a byte-oriented instruction: f, INDF0 or TABLAT.
  sym_t *reg() const;
  long reg_offset() const;
  // A file instruction with destination d, a bit instruction, CLRF/SETF.
  inst_t *file(int opcode, int d) const;
  inst_t *bit(int opcode, int bit) const;
  inst_t *whole(int opcode) const;
  // The add/and/or/xor file form of the kind with destination d.
  ocode_t *cop(int kind, int d, long line, const char *file) const;
};

// The field read and write of a bit-field in the byte at `reg` (INDF0 or
// TABLAT); the record gives the field's position, width and signedness.
// Read: W = the field's value, sign-extended for a signed field. Write: the
// unmasked new value in W goes into the field (TBLWT* after TABLAT), the
// byte's other bits kept; W ends with the new field value, sign-extended
// for a signed field; the scratch byte and the one after it (PRODL and
// PRODH unless named) are changed.
void s_field_read(IlistBuilder &b, sym_t *reg, const attrib_t &field);
void s_field_write(IlistBuilder &b, sym_t *reg, const attrib_t &field, sym_t *scratch = nullptr);

// The result's location taken over from an operand's record: symbol and
// offset for a variable or register, the offset for a stack slot, nothing
// for a byte through FSR0 or TBLPTR.
void take_location(attrib_t &to, const attrib_t &from, operand_form_t form);

// I_cop8 with one operand in W: opWF f,W (access, banked), opWF [k],W, or
// the literal form; the W operand is kid w_kid.
void cop8_with_w(pcodell_t *p, operand_form_t form, int w_kid);
// COMF, INCF or DECF of kid 0 into W.
void unary_to_w(pcodell_t *p, int opcode, operand_form_t form);
// The node is kid 0 itself.
void take_operand(pcodell_t *p, operand_form_t form);
// Kid 0's code, and a known constant as the value.
void known_constant(pcodell_t *p, int value);

// W - y (kid 0 in W), y - W (kid 1 in W), W - constant, -1 - y.
void sub8_w_minus(pcodell_t *p, operand_form_t form);
void sub8_minus_w(pcodell_t *p, operand_form_t form);
void sub8_w_minus_cnst(pcodell_t *p);
void negated_increment(pcodell_t *p, operand_form_t form);

// ++ and -- in place (INCF or DECF on the byte); the parent gets the code
// only, the old value in W, or the changed variable.
enum incdec_result_t { RESULT_CODE, RESULT_OLD_W, RESULT_LOCATION };
void incdec8(pcodell_t *p, int opcode, operand_form_t form, incdec_result_t result);

// The constant's byte is 2^n for some n from lo to hi; its negation (the
// byte 0 - c) is; it is a or b.
bool cnst8_pow2(const pcodell_t *p, int side, int lo, int hi);
bool cnst8_neg_pow2(const pcodell_t *p, int side, int lo, int hi);
bool cnst8_either(const pcodell_t *p, int side, unsigned a, unsigned b);

// The product into PRODL: the other operand's code, then the W operand's
// (kid w_kid), then MULWF f (BANKSEL first), MULWF [k] or MULLW v.
void mul8_prodl(pcodell_t *p, operand_form_t form, int w_kid);
// A copy of the byte negated at the location the parent chose: MOVFF f,d;
// NEGF d (BANKSEL d first for a banked destination).
void mul8_negated_copy(pcodell_t *p, operand_form_t dest);
// W times 2^n (n 1 to 7): the bits that stay in the byte kept, then rotated
// into place; NEGF WREG after it for a factor of -2^n.
void mul8_w_shift(pcodell_t *p, int n, int negate);
// W times 2 or 4 by ADDWF WREG,W once or twice; times 0 by CLRF WREG.
void mul8_w_double(pcodell_t *p, int times);
void mul8_w_zero(pcodell_t *p);

// Signed W / -1: NEGF WREG.
void div8_w_negate(pcodell_t *p);
// Unsigned W / 2^n (n 1 to 7): the low n bits cleared, then rotated down.
void div8_w_shift(pcodell_t *p, int n);
// Unsigned W % c for c a power of two: ANDLW c - 1.
void mod8_w_mask(pcodell_t *p);

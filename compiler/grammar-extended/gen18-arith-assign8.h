// Families and cost conditions of the 8-bit compound add, and, or, xor and
// subtract rules. Kid 0 is the destination (the address kid of an
// I_IND8RAM8 or I_IND8RAM16, a byte through FSR0 or TBLPTR, or a bit-field),
// kid 1 the value, unless it is the rule's I_CNST8.
#pragma once

#include "compiler/grammar-extended/gen18-arithmetic8.h"

// k (the right kid's byte) has exactly one bit set, or exactly one clear.
bool cop_k_bit(const pcodell_t *p, int kind);
bool cop_k_clear_bit(const pcodell_t *p, int kind);
bool cnst8_odd(const pcodell_t *p);
// An odd k into a one-bit field that lies in its structure (derived as nt).
bool odd_into_field(const pcodell_t *p, int nt);
// One BCF [k] per clear bit of an and, one BSF [k] per set bit of an or,
// plus `extra`; 10000 for the other kinds.
int and_clear_bits_cost(const pcodell_t *p, int extra);
int or_set_bits_cost(const pcodell_t *p, int extra);

// dest op= W in place (opWF f,F or [k],F), or op f,W; MOVWF f with the new
// value left in W.
void cop8a_with_w(pcodell_t *p, operand_form_t form, int to_w);
// BCF [k],i for each clear bit i of an and, BSF [k],i for each set bit of an
// or, from bit 0 up.
void stack_bit_loop(pcodell_t *p, int opcode);
// INDF0 or the program-memory byte op= a variable or slot, through W.
void cop8a_into(pcodell_t *p, operand_form_t dest, operand_form_t source);
// A bit-field through FSR0 or TBLPTR op= a variable; W = the new field value.
void cop8a_field(pcodell_t *p, operand_form_t dest, operand_form_t source);

// The single instruction a constant's compound assignment becomes.
enum assign_const_t {
  ASSIGN_NONE,
  ASSIGN_BSF,
  ASSIGN_SETF,
  ASSIGN_INCF,
  ASSIGN_DECF,
  ASSIGN_BTG,
  ASSIGN_COMF,
  ASSIGN_BCF,
  ASSIGN_CLRF,
};
// The instruction on the destination (read first and written back with
// TBLWT* in program memory, but for SETF and CLRF, which only write); the
// destination is the result. assign8_known leaves the known value instead.
void assign8_const(pcodell_t *p, assign_const_t what, operand_form_t form);
void assign8_known(pcodell_t *p, assign_const_t what, operand_form_t form, int value);
// A one-bit field op= a constant, by bit 0 of the constant.
void one_bit_field(pcodell_t *p, operand_form_t form, int keep_location);

// dest -= W in place, or SUBWF f,W; MOVWF f with the difference in W.
void sub8a_with_w(pcodell_t *p, operand_form_t form, int to_w);
// INDF0 or the program-memory byte -= a variable or slot, through W.
void sub8a_into(pcodell_t *p, operand_form_t dest, operand_form_t source);
// A bit-field through FSR0 or TBLPTR -= a variable; W = the new field value.
void sub8a_field(pcodell_t *p, operand_form_t dest, operand_form_t source);
// A one-bit field -= a constant: its bit toggled by an odd one, left as it
// is by an even one.
void sub8a_toggle(pcodell_t *p, operand_form_t form);

// dest *= W: MULWF on the destination, PRODL stored back (MOVFF, or MOVF
// PRODL,W; MOVWF [k]); keep_location names the destination as the result,
// else the product is wanted in PRODL.
void mul8a_with_w(pcodell_t *p, operand_form_t form, int keep_location);
// INDF0 or the program-memory byte *= a variable or slot, loaded into W.
void mul8a_into(pcodell_t *p, operand_form_t dest, operand_form_t source);
// A bit-field through FSR0 or TBLPTR *= a variable; W = the new field value.
void mul8a_field(pcodell_t *p, operand_form_t dest, operand_form_t source);
// dest *= 2^n (or -2^n: NEGF first) as an in-place left shift by n.
void mul8a_shift(pcodell_t *p, operand_form_t form, int negate);
// S(n) plus extra for the n of c = 2^n (or of -c = 2^n), n up to max_n;
// 10000 when c is no such power.
int mul8a_shift_cost(const pcodell_t *p, int negate, int extra, int max_n);

// Signed dest /= -1: NEGF in place.
void div8a_negate(pcodell_t *p, operand_form_t form);
// Unsigned dest /= 2^n: an in-place right shift by n (n 0 to 7).
void div8a_shift(pcodell_t *p, operand_form_t form);
int div8a_shift_cost(const pcodell_t *p, int extra);
// Unsigned dest %= 2^n: MOVLW 2^n - 1; ANDWF in place.
void mod8a_mask(pcodell_t *p, operand_form_t form);

// Action families of the 8-bit compares and tests: one family, by the row's
// template and the kinds of its two operands as the tree holds them.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-extended/gen18-branch.h"

// Templates. Unsigned and equality (C = 0 when L < R, Z = 1 when equal):
// U1 SUBWF X,W (R in W); U2 BSF C, SUBFWB R,W (L in W); U3 MOVF R,W, SUBWF
// L,W; U4 MOVLW c, SUBWF L,W; U5 MOVF R,W, SUBLW c; U6 SUBLW c against W;
// E1 DECF X,W (equal to 1); T1 IORLW 0 or MOVF X,W (test). Signed: S1 both
// in registers, W loaded with P and XORed with Q, (P, Q) = (R, L) or (L,
// R), LATE_TBLRD putting the table read after the first step; S2 one
// operand in W, kept in INDF1; S3 R a constant; S4 L a constant. Against 0:
// Z1 RLCF X,W (x < 0 in C); Z2 0 < x on a slot; Z3 x < 0 as Z clear; Z4
// unsigned x < 0, never; Z5 unsigned 0 < x as Z clear.
enum cmp8_template_t {
  T_U1, T_U2, T_U3, T_U4, T_U5, T_U6, T_E1, T_T1,
  T_S1_RL, T_S1_LR, T_S1_LR_LATE_TBLRD, T_S2, T_S3, T_S4,
  T_Z1, T_Z2, T_Z3, T_Z4, T_Z5,
};

// Operand kinds: W, a special-function register, a variable in access or
// banked RAM, a stack byte [k], the byte at FSR0, the program-memory byte
// at TBLPTR, a byte pushed by a helper routine, a general constant, an
// I_CNST8 leaf (no kid), and none (a test's missing right operand).
enum cmp8_operand_t {
  OP_WREG, OP_S8RAM8, OP_V8RAM8, OP_V8RAM16, OP_V8STK, OP_FSR0, OP_TBLPTR, OP_MARG8, OP_GCNST, OP_CNST8, OP_NONE,
};

void compare8(pcodell_t *p, cmp8_template_t tmpl, cmp8_operand_t left, cmp8_operand_t right);

// The byte of an I_CNST8 left or right child, unsigned.
bool cnst8_left_is(const pcodell_t *p, unsigned value);
bool cnst8_right_is(const pcodell_t *p, unsigned value);


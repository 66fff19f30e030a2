// Families of the traditional build's 16-bit compares and truth tests whose
// code differs from the extended build's: the stack forms (INDF2 for frame
// offset 0, MOVLW k then PLUSW2 otherwise), the signed compares that test
// the signs' exclusive or in W first, the constant as the minuend of an
// unsigned compare, and the zero-extended byte beside a 16-bit variable.
// The other rows share the extended build's families. The outcome is the
// last effect of the list; no family emits the branch.
//
// A and B are the operands of A < B: the left and right kid of I_LT16x, the
// right and left kid of I_GT16x (so kinds are given in that order).
#pragma once

#include "compiler/grammar-extended/gen18-conditional16.h"

// Unsigned K < x (x = the right kid) or x > K (x = the left kid), K the
// general constant: MOVLW K.lo; BSF STATUS,C; SUBFWB x,W; MOVLW K.hi;
// SUBFWB x+1,W, after BANKSEL x for a banked x; the constant's list first.
void ltu16_minuend(pcodell_t *p, int banked);
// Unsigned a < b or a > b with a the zero-extended byte (the left kid) and
// b the 16-bit variable; the high byte of a is MOVLW 0.
void cmp16_zero_extended(pcodell_t *p, int a_banked, int b_banked);
// Signed A < B of two RAM variables: bit 7 of A.hi ^ B.hi decides whether
// the sign of B (RLCF B+1,W) or the unsigned subtraction answers.
void lt16s_sign_xor(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b);
// Signed a < W, W zero-extended, a banked: a negative a is less at once.
void lt16s_below_w(pcodell_t *p);
// Signed a < 0 as Z clear: bit 7 of the high byte masked into W.
void lt16s_sign_mask(pcodell_t *p);

// How a 16-bit operand of these families is reached.
enum frame16_t {
  FRAME16_ACCESS, // a, a+1 in access RAM
  FRAME16_BASE,   // the stack slot at FSR2+0: INDF2, the high byte by MOVF POSTINC2,F then POSTDEC2
  FRAME16_SLOT,   // the stack slot at FSR2+k: MOVLW k (k+1); PLUSW2
};
// L == R with one stack operand or two: the operand with a frame offset (or
// else R) into W byte by byte, XORed with the other; the kids' lists in
// tree order unless `right_first`.
void eq16_frame(pcodell_t *p, frame16_t left, frame16_t right, int right_first);
// I_TST16 of x AND K for x a stack slot (at frame offset 0 when `base`):
// byte `byte` of x into W, ANDLW with the same byte of K.
void tst16_and_frame(pcodell_t *p, int base, int byte);

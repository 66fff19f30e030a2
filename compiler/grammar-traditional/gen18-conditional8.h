// Families of the traditional build's 8-bit compares and truth tests. R is
// in W unless a row says otherwise; the outcome is the last effect of the
// list. The ?: rules use the shared families of the statement and branch
// rules.
#pragma once

#include "compiler/grammar-extended/gen18-branch.h"
#include "compiler/grammar-traditional/gen18-arithmetic8.h"

// L < 0 signed: RLCF L,W puts the sign into C; or MOVLW 0x80; ANDWF L,W
// leaves Z clear for a negative L. The constant is checked again.
void cmp8_sign_carry(pcodell_t *p, place8_t place);
void cmp8_sign_mask(pcodell_t *p, place8_t place);
// Signed L < R or L > R: C = 0 exactly when it holds.
void cmp8_signed(pcodell_t *p, int greater, place8_t place);
// SUBWF x,W with x the kid that is not in W (kid w_kid is).
void cmp8_sub(pcodell_t *p, place8_t place, int w_kid);
// BSF STATUS,C; SUBFWB L,W: R - L with no borrow in.
void cmp8_sub_from_w(pcodell_t *p, place8_t place);
// L a stack byte at k: R saved in PRODL while W addresses L; unsigned L < R
// (C) or L == R (Z).
void cmp8_stack_slot(pcodell_t *p, int equal);
// SUBLW of R's general constant against W.
void cmp8_sub_literal(pcodell_t *p);
// IORLW 0: Z from W.
void test8_w(pcodell_t *p);

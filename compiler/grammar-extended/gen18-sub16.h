// Families of the 16-bit subtraction rules. L - R is computed low byte
// first; the borrow of the low byte reaches the high byte through C, so
// nothing between the two subtractions may change C. Every family sets the
// node's list from its kids' lists in the order the row gives and appends
// its own instructions; the destination is the parent's choice (access or
// banked RAM, possibly FSR0L or TBLPTRL, or the own stack slot).
#pragma once

#include "compiler/grammar-extended/gen18-arithmetic16.h"

// The right child is an I_CNST16 whose low 16 bits are 1.
bool sub16_minus_one_cnst(const pcodell_t *p);

// rewind: a value read through FSR0 or TBLPTR takes its high byte stepping
// back, so the pointer ends where it started; otherwise it ends two above.
// in_place: the row has the form that writes back into L when D is L.

// R's bytes into W, subtracted from L's with SUBWF and SUBWFB.
void sub16_w(pcodell_t *p, code_order_t order, form16_t left, form16_t right, dest_t dest, int rewind,
             int in_place);
// L (W with a zero high byte, or a pushed argument) in W, minus R by SUBFWB.
void sub16_minuend_w(pcodell_t *p, code_order_t order, form16_t left, form16_t right, dest_t dest, int rewind);
// A constant minus R: SUBLW for the low byte.
void sub16_const_minuend(pcodell_t *p, code_order_t order, form16_t right, dest_t dest, int rewind);
// L - 1: DECF, then the borrow.
void sub16_minus_one(pcodell_t *p, form16_t left, dest_t dest, int rewind, int in_place);
// L - R with R's bit 8 in the carry, and L with bit 8 in the carry minus R.
void sub16_wc_right(pcodell_t *p, code_order_t order, form16_t left, dest_t dest, int in_place);
void sub16_wc_left(pcodell_t *p, code_order_t order, form16_t right, dest_t dest, int in_place);
// A W value and a pushed argument, into the own slot.
void sub16_w_marg(pcodell_t *p, code_order_t order, form16_t w, int marg_side);
// Two banked operands, into access RAM or the own slot.
void sub16_two_banked(pcodell_t *p, dest_t dest);
// A pushed argument minus a constant, into the own slot.
void sub16_marg_const(pcodell_t *p, code_order_t order);
// The kid computed into D already: D - K (what 0), D - 1 (1), K - D (2).
void sub16_in_place(pcodell_t *p, code_order_t order, int what, dest_t dest);

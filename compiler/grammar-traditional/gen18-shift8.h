// Families of the traditional build's 8-bit shifts, shift assignments and
// complement: the forms that reach a stack byte through INDF2 or MOVLW k
// then PLUSW2 (W holds k for as long as PLUSW2 is used, so a shift that
// needs W works on a copy in PRODL), and the checks of the constant counts.
// The extended build's families serve the rows without a stack operand
// (compiler/grammar-extended/gen18-shift8.h); the shift sequences are its
// emit helpers (gen18-8.h). Every loop takes the whole count, so a count of
// 8 or more gives 0 here as there. Kid 0 is the value or the target, kid 1
// the count unless it is the rule's I_CNST8.
#pragma once

#include "compiler/grammar-extended/gen18-shift8.h"
#include "compiler/grammar-traditional/gen18-arithmetic8.h"

// W << W: the count held in a fresh one-byte temporary (access RAM), which
// the loop runs down.
void shl8_w_by_temp(pcodell_t *p);
// W shifted by the stack byte at frame offset 0: the count tested in place,
// copied to PRODL and run down there.
void shift8_w_by_base(pcodell_t *p, int left);
// W << the stack byte at frame offset k: W parked in PRODL and shifted there
// through the carry, the count (read through PLUSW2) run down in W.
void shl8_w_by_frame_slot(pcodell_t *p);
// A value shifted by a count in a register, into W: the value (W, or loaded
// from its place) and the count copied to INDF1 (COUNT_COPY), run down
// where it is (COUNT_CONSUME), copied from INDF0 (COUNT_FSR0) or read into
// TABLAT (COUNT_TBLPTR). A value in W has its code joined last.
void shift8_by_count(pcodell_t *p, int left, place8_t value, shift_count_t count);
// A value at its place shifted by the constant n into W; the count is
// checked again, a mismatch being an internal error.
void shift8_by_const(pcodell_t *p, int n, shift_const_t what, place8_t place);
// The same of a stack byte reached through INDF2 at frame offset 0, else by
// MOVLW k then PLUSW2.
void shift8_frame_by_const(pcodell_t *p, int n, shift_const_t what);
// ~ of a stack byte into W: COMF INDF2,W at frame offset 0, else MOVLW k;
// COMF PLUSW2,W.
void complement8_stack(pcodell_t *p);

// The target at its place (access or banked RAM, INDF2, INDF0, TABLAT
// between TBLRD* and TBLWT*) shifted in place by a constant; a count of 8
// or more clears it. The node stands for the target.
void shift8a_const_at(pcodell_t *p, int left, place8_t place);
// The same by the count in W (the count's code joined last).
void shift8a_w_at(pcodell_t *p, int left, place8_t place);
// The byte at FSR0 or TBLPTR shifted in place by a count loaded into W
// from its place; the count's code runs before the pointer's.
void shift8a_count_into(pcodell_t *p, int left, place8_t dest, place8_t count);
// The stack byte at frame offset k shifted by a constant on a copy in
// PRODL; cleared there for a count of 8 or more.
void shift8a_slot_copy(pcodell_t *p, int left);
// The stack byte at frame offset k: << 2 through MULLW 4, >> 3 rotated in
// place with the three top bits cleared, >> 4 by SWAPF; the count is
// checked again.
void shift8a_slot_special(pcodell_t *p, int left, int n);
// Own cost of such a special form: `cost` for the count n, 1000 otherwise
// (the general copy form always undercuts that).
int slot_special_cost(const pcodell_t *p, int n, int cost);

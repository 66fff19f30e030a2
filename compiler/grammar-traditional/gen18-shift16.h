// Families of the traditional build's 16-bit shifts whose code differs from
// the extended build's: the per-count sequences into d (the node's own
// location), the counted loops, 1 << W by the math library's pow2x16, the
// shift-assign of the stack slot at FSR2+0 and the complement of a stack
// slot. The shift-assignments through the emit helpers, the in-line right
// shift-assignments, the byte moved up by 8, W by 8 or 12 and the
// complements in place and into W share the extended build's families.
// Every shift is logical; a constant count is the I_CNST8's low byte.
#pragma once

#include "compiler/grammar-extended/gen18-shift16.h"

// x shifted left (`left`) or right by the constant n into d: in place
// (SH_IN_PLACE: kid 0 computed into d by pass 0; counts 0-3, 8-16 left,
// 0-2, 8-15 right) or from the variable a (SH_ACCESS, SH_BANKED: counts 8
// and more, only the byte that stays is read). DEST_BANKED selects d's bank
// before the first write. The count is checked again.
void shift16_by_const(pcodell_t *p, int left, unsigned n, sh16_src_t src, dest_t dest);
// The variable a copied into d and shifted there by W, 0 skipping the loop:
// the Z flag set from W first (XORLW 0) unless the count came with it.
void shift16_by_w_loop(pcodell_t *p, int left, sh16_w_t w, dest_t dest);
// d shifted in place by the icnst count in a counted loop; the count's low
// byte is never 0 here (such shifts are dropped or served by count 0 rows).
void shift16_by_cnst_loop(pcodell_t *p, int left);
// 1 << W by the routine pow2x16: the value in PRODH:PRODL, or moved into d.
void shl16_one_by_pow2x16(pcodell_t *p, int into_d);

// The stack slot at FSR2+0 shifted left in place by a byte in access RAM
// (`count_in_slot` 0) or in the stack slot at FSR2+j (1).
void shl16a_frame_base(pcodell_t *p, int count_in_slot);
// ~ of the stack slot at FSR2+k into d; the low byte of it into W.
void com16_frame_slot(pcodell_t *p, dest_t dest);
void com16_frame_slot_low(pcodell_t *p);

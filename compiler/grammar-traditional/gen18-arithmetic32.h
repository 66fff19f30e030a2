// Families of the traditional build's 24- and 32-bit add, and, or, xor and
// subtract that differ from the extended build's (whose two-operand family
// long_pair, the low byte of a masked long, low_byte_and, and its cost
// c32to8_and_cost this build shares): a constant applied in place after
// both kids' code, a 32-bit temporary updated in place without a bank
// select, and a long in program memory combined with a constant into
// access RAM.
#pragma once

#include "compiler/grammar-extended/gen18-arithmetic32.h"

// The other kid was computed into the own destination D: D op= K (or
// D -= K), K in kid c_kid; the right kid's code runs first.
void long_in_place(pcodell_t *p, op32_t op, int width, dest_t dest, int c_kid);
// The temporary in kid t_kid op= the other kid, whose form is `other`; the
// node takes the temporary's place.
void long_accumulate(pcodell_t *p, int t_kid, form32_t other);
// D := (program memory at TBLPTR) op K over 4 bytes, D in access RAM: every
// byte read, combined and stored, TBLPTR left on the fourth byte.
void long_rom_with_constant(pcodell_t *p);

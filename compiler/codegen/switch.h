// Action families of switch dispatch, one-bit tests and the built-in enum
// label. A switch compares its value with each case in the order of the
// front end's case list and ends with a branch to the default (or exit)
// label; a one-bit test is a single bit-test branch.
#pragma once

#include "compiler/codegen/attrib.h"

// The 8-bit dispatch in W: XORLW with the previous case value XOR this one;
// from wreg_Z the first XORLW is left out when it would be XORLW 0.
void switch8(pcodell_t *p, int z_flag_set);
// Where a wider switch value is: access RAM, banked RAM, behind FSR0 or
// behind TBLPTR.
enum switch_value_t { SWITCH_ACCESS, SWITCH_BANKED, SWITCH_FSR0, SWITCH_TBLPTR };
void switch_wide(pcodell_t *p, int bytes, switch_value_t where);
// The tests through a pointer step it: cheap only for exactly one case.
int switch_cost(const pcodell_t *p, int base);

// I_cop8 is an AND with a constant whose low byte has one bit set.
bool single_bit_and(const pcodell_t *p);
// The bit number of that constant, at kid 0's byte.
void bit_mask(pcodell_t *p);

// The branch to the I_IF target on the mask's bit: set (set 1) or clear.
enum bit_place_t { BIT_IN_SLOT, BIT_IN_ACCESS, BIT_IN_BANKED };
void bit_test(pcodell_t *p, bit_place_t where, int set);

// The statement's code; the label is recorded at the code's first node.
void enum_label(pcodell_t *p);

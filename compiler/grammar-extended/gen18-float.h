// Families of the floating-point rules: conversions, the test against zero,
// and the increments and decrements of a float target. The arithmetic and
// the compares are plain routine calls (marg_call), the compound
// assignments the 4-byte routine_assign.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-arithmetic8.h"
#include "compiler/frontend/lowlevel.h"

// The kid's marg value converted in place by the routine. The routine
// changes FSR1 by its own width difference, and no record is made for it
// nor for the call.
void float_convert(pcodell_t *p, sym_t *routine);
// Z clear when the pushed float is not equal to zero: compared with a
// float zero pushed byte by byte, the routine's 0 or 1 turned by XORLW 1.
void float_test(pcodell_t *p);
// target op= 1.0 in place (prefix, and postfix whose value is not used).
void float_step(pcodell_t *p, operand_form_t form, sym_t *routine);
// The postfix value: the old target copied into the node's own location
// while it is pushed, then the target stepped by 1.0.
void float_postfix(pcodell_t *p, operand_form_t form, sym_t *routine);

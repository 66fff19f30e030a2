// Families of the 24- and 32-bit compound assignments += &= |= ^= (the kind
// in the node) and -=, and of the in-line 32-bit *= -1, *= 256 and /= 256.
// The target is a variable (the node's value is the variable itself), the
// object at FSR0 or the program-memory object at TBLPTR (the value, where
// used, is a copy of the result bytes in the node's own location D).
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-arithmetic32.h"
#include "compiler/frontend/lowlevel.h"

// How the target is reached.
enum assign32_target_t { A32_ACCESS, A32_BANKED, A32_FSR0, A32_TBLPTR };
// The right operand: a variable (or the s32ram8 registers) in access RAM,
// in banked RAM, in stack slots, through FSR0, through TBLPTR, a constant, a
// zero-extended banked 16- or 8-bit variable, the frame bytes at FSR2 plus
// the kid's offset (the traditional build's stack variable, read by the
// helpers through INDF2 and PLUSW2).
enum assign32_value_t { V32_ACCESS, V32_BANKED, V32_STK, V32_FSR0, V32_TBLPTR, V32_CONST, V32_ZX16, V32_ZX8, V32_FRAME };
// What the node yields: the target variable, a copy in an access-RAM or a
// banked D, nothing.
enum assign32_result_t { R32_TARGET, R32_COPY_ACCESS, R32_COPY_BANKED, R32_NONE };
// The in-line multiply and divide forms.
enum assign32_inline_t { M32_NEGATE, M32_MUL256, M32_DIV256_BANKED, M32_DIV256_ACCESS };

void assign32(pcodell_t *p, op32_t op, int width, assign32_target_t target, assign32_value_t value,
              assign32_result_t result);
// The 24-bit value form through TBLPTR of a stack operand whose byte 0 goes
// to the latch before the copy.
void assign32_tbl_stk_latch_first(pcodell_t *p);
void assign32_inline(pcodell_t *p, assign32_inline_t form);

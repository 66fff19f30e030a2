// Families of the traditional build's 16-bit += &= |= ^= (I_cop16A, the
// kind in the node), -= (I_SUB16A) and *= /= %= (I_MUL16AS/U, I_DIV16AS/U,
// I_MOD16AS/U): the target changed in place, low byte first, through the
// 16-bit compound-assignment emit helpers. The result is the target itself
// (or, for a rule whose result is a math register, what the routine left
// there). A target in RAM or at frame offset 0 has its
// list joined first; one through FSR0 or TBLPTR last, so that its pointer
// is loaded after the source's code.
#pragma once

#include "compiler/grammar-traditional/gen18-arithmetic16.h"

enum assign16_op_t { ASSIGN16_COP, ASSIGN16_SUB };

// target op= source; target op= the icnst kid.
void assign16(pcodell_t *p, assign16_op_t op, at16_t target, at16_t source);
void assign16_const(pcodell_t *p, assign16_op_t op, at16_t target);
// An access-RAM target op= a stack pair (AT16_SLOT or AT16_BASE).
void assign16_from_stack(pcodell_t *p, at16_t source);
// The stack pair at frame offset 0 op= a zero-extended W.
void assign16_stack_wze(pcodell_t *p);

// target *= /= %= the source by the math library: the B pair, the A pair
// (*= only) or the RAM variable of kid 1; the routine by the operator.
enum src16_t { SRC16_BARG, SRC16_AARG, SRC16_KID };
void muldiv16_assign(pcodell_t *p, at16_t target, src16_t source);
// target *= /= %= the icnst kid in place.
void muldiv16_assign_const(pcodell_t *p, at16_t target);
// A banked target doubled `times` times by rotates; an unsigned banked
// target /= 256 by a byte move.
void mul16_assign_doubled(pcodell_t *p, int times);
void div16u_assign_256(pcodell_t *p);

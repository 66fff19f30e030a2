// Families of the 16-bit compound assignments (+= &= |= ^= -=, and the
// in-line *= 2, *= 4 and unsigned /= 256). The value of each is the
// assigned object: the action records its location as the node's own
// (nothing for an object reached through FSR0 or TBLPTR).
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-arithmetic16.h"
#include "compiler/frontend/lowlevel.h"

// The operation: the node's kind (I_cop16A) or a subtraction (I_SUB16A).
enum assign16_op_t { ASG16_COP, ASG16_SUB };

// Target F16_ACCESS, F16_BANKED, F16_FSR0 or F16_TBLPTR; the source a
// location (F16_ACCESS, F16_BANKED, F16_FSR0, F16_TBLPTR), a stack slot, or
// an integer constant.
void assign16_loc(pcodell_t *p, assign16_op_t op, form16_t target, form16_t src);
void assign16_from_slot(pcodell_t *p, assign16_op_t op, form16_t target);
void assign16_const(pcodell_t *p, assign16_op_t op, form16_t target);
// A stack-slot target with a plain source (F16_SLOT, F16_ACCESS,
// F16_BANKED, F16_CONST, F16_WZE, F16_FSR0, F16_TBLPTR).
void assign16_to_slot(pcodell_t *p, assign16_op_t op, form16_t src);
// A stack-slot target with W and the carry, a sign-extended W, or a pushed
// value; add is the form the cost chose (1 add or subtract, 0 logic).
void assign16_slot_wc(pcodell_t *p, assign16_op_t op, int add);
void assign16_slot_sx(pcodell_t *p, assign16_op_t op, int add);
void assign16_slot_marg(pcodell_t *p, assign16_op_t op, int add);
// A banked variable shifted left in place by 1 (k 2) or 2 (k 4); an
// unsigned one divided by 256.
void assign16_shift(pcodell_t *p, int k);
void assign16_div256(pcodell_t *p);

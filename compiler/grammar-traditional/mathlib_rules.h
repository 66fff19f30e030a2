// Families of the traditional build's 24- and 32-bit multiply, divide and
// remainder rules, values and *= /= %=, all through the math library's
// routines (mathlib.h) or their in-line constant forms. n is the width in
// bytes. The kid whose value sits in the library's registers, or behind
// FSR0 or TBLPTR, has its code last, just before the operation.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-arith-assign32.h"
#include "compiler/grammar-extended/gen18-arithmetic32.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/lowlevel.h"

enum lib_op_t { LIB_MUL, LIB_DIV, LIB_MOD };
// How a rule reaches an operand: already in the first or the second
// argument registers, a RAM variable (its record's location), a stack slot
// (its record's frame offset), the icnst kid.
enum lib_operand_t { LO_AARG, LO_BARG, LO_RAM, LO_STK, LO_CONST };
// The target of an op=: the pointer kid's RAM object in access or banked
// RAM, the object at FSR0, the program-memory object at TBLPTR.
enum lib_target_t { LT_ACCESS, LT_BANKED, LT_FSR0, LT_TBLPTR };
// What an op= node yields: its value where the operation leaves it (the
// registers or the pointer's object), the target variable as its location,
// or a copy of the remainder in the parent's access or banked destination.
enum lib_result_t { LR_IN_PLACE, LR_TARGET, LR_COPY_ACCESS, LR_COPY_BANKED };

// L op R left in the registers: the product's low bytes, the quotient or
// the remainder (signed: negated when R is negative).
void lib_pair(pcodell_t *p, lib_op_t op, int sign, int width, lib_operand_t left, lib_operand_t right);
// The other kid was computed into the destination D (banked or not): D op=
// the icnst kid c_kid; the right kid's code comes first.
void lib_const(pcodell_t *p, lib_op_t op, int sign, int width, int banked, int c_kid);
// A 32-bit value computed into one argument block, the gcnst kid c_kid
// stored into the other (the second for c_kid 1, the first for 0), and the
// routine called.
void lib_gcnst(pcodell_t *p, lib_op_t op, int sign, int c_kid);
// The signed 32-bit remainder of the value computed into the first block
// by the icnst kid, negated after the call when the constant is negative.
void rem32_by_const(pcodell_t *p);
// The target op= the operand.
void lib_assign(pcodell_t *p, lib_op_t op, int sign, int width, lib_target_t target, lib_operand_t operand,
                lib_result_t result);

// Before a kid is reduced: its destination is the register block (reg, 0).
void register_to_kid(pcodell_t *p, int index, sym_t *reg);

// Families and costs of the 16-bit increment and decrement rules: objects
// in access or banked RAM, in a stack slot, through FSR0 and in program
// memory through TBLPTR; results as statements, as the object itself, or as
// a copy of the old or new value in a RAM destination or a stack slot.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-arithmetic16.h"
#include "compiler/frontend/lowlevel.h"

// What the rule delivers: nothing (the statement forms), the object's own
// location, or a copy of the old (postfix) or new (prefix) value in the RAM
// destination or the stack slot the parent named.
enum incdec16_result_t { ID16_CODE, ID16_LOCATION, ID16_OLD_RAM, ID16_NEW_RAM, ID16_OLD_SLOT, ID16_NEW_SLOT };
// Add or subtract the step.
enum incdec16_dir_t { ID16_INC, ID16_DEC };

// The cost for a step of exactly 1 (the whole 32-bit step), or any other.
int incdec16_step_cost(const pcodell_t *p, int one, int other);

// An object in data memory (F16_ACCESS, F16_BANKED, F16_SLOT, F16_FSR0).
void incdec16(pcodell_t *p, incdec16_dir_t dir, form16_t form, incdec16_result_t result);
// An object in program memory at TBLPTR.
void incdec16_rom(pcodell_t *p, incdec16_dir_t dir, incdec16_result_t result);

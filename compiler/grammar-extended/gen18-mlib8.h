// Families of the helper-routine rules of every width (gen18-mlib8 to
// gen18-mlib32): operands pushed on the software stack as marg values, the
// routine called, its result popped or left for the next call; and the
// compound assignments of every width (floats too) that push their target,
// call the routine and write its result back.
//
// The convention the routines keep: the right operand is pushed first, the
// left on top of it, nothing between the last push and the CALL; the
// routine leaves its n-byte result where the right operand lay with FSR1
// just past it, and keeps FSR0, FSR2, TBLPTR, TABLAT and BSR.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/grammar-extended/gen18-arithmetic8.h"
#include "compiler/frontend/lowlevel.h"

// Pushes of kid 0 as a marg value of `bytes` bytes, one family per operand
// kind: from RAM by MOVFF (the kid's symbol and offset), from stack slots by
// MOVSF, through FSR0 (FSR0 ends past the value when it has several bytes),
// through TBLPTR (likewise), from W (zero-extended for two bytes), and a
// constant byte by byte (CLRF, SETF or MOVLW/MOVWF; an address pushes LOW,
// HIGH, UPPER and a cleared fourth byte; a float only at four bytes).
void marg_push_ram(pcodell_t *p, int bytes);
void marg_push_stack(pcodell_t *p, int bytes);
void marg_push_fsr0(pcodell_t *p, int bytes);
void marg_push_tblptr(pcodell_t *p, int bytes);
void marg_push_w(pcodell_t *p, int bytes);
void marg_push_constant(pcodell_t *p, int bytes);
// The address FSR2+k of a stack variable as a 16-bit marg value. The high
// byte is added with the carry only when k has bits 8-15 or the stack may
// span banks (-ls).
void marg_push_stack_address(pcodell_t *p);
// Kid 0's marg value zero-extended in place by `bytes` CLRF POSTINC1.
void marg_widen(pcodell_t *p, int bytes);

// A marg value of `bytes` bytes dropped (its value is not used), popped
// into W (one byte), into the RAM location the consumer gave the node, or
// into the consumer's pair of stack slots.
void marg_discard(pcodell_t *p, int bytes);
void marg_pop_w(pcodell_t *p);
void marg_pop_ram(pcodell_t *p, int bytes);
void marg_pop_stack(pcodell_t *p);

// An operator on two marg values: the right kid's code, the left kid's,
// then the CALL with its call record; the result is the node's marg value.
void marg_call(pcodell_t *p, sym_t *routine);

// target op= marg: the target (form: access or banked RAM, stack slot,
// through FSR0 or TBLPTR; `bytes` 1 to 4) pushed on the right operand, the
// routine called and the result written back into the target. A float
// target (four bytes) goes the same way with a floating-point routine.
void routine_assign(pcodell_t *p, operand_form_t form, int bytes, sym_t *routine);
// The same for a bit-field of one byte: the field extended to a byte by its
// own signedness, pushed, the result merged back into the field's bits.
void routine_assign_field(pcodell_t *p, operand_form_t form, sym_t *routine);

// The value mask of a field w bits wide; a width outside 1-8 stops the
// compiler.
unsigned field_value_mask(int w);

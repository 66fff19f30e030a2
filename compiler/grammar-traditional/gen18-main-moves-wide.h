// Move families of the traditional build's 24-bit, 32-bit and aggregate
// moves with a stack slot at one end (compiler/codegen/moves_wide.h holds
// the shared ones). The stack byte at FSR2 + j is INDF2 for j = 0 and
// PLUSW2 after MOVLW j otherwise; a stack-to-stack byte waits in INDF1, the
// free byte at FSR1.
#pragma once

#include "compiler/codegen/moves_wide.h"
#include "compiler/grammar-traditional/gen18-main-moves8.h"

// A move with a stack slot at one end or both (AT_FILE: a RAM or register
// location; AT_FSR0 and AT_TBLPTR step up over every byte). Through FSR0 or
// TBLPTR the value's code comes first, since the destination's loads them.
void stack_wide_move(pcodell_t *p, stack_end_t to, stack_end_t from, int width, moved_result_t result);
// A constant into a slot: CLRF or SETF for a known 0x00 or 0xFF, any other
// byte through PRODL (INDF2 at frame offset 0 directly).
void stack_wide_constant(pcodell_t *p, int width);

// A register group or a constant into the four bytes at frame offset 0:
// FSR2 steps over the bytes and back.
void base_register32(pcodell_t *p);
void base_gcnst32(pcodell_t *p);
// An unsigned widening into a 4-byte slot, always through PLUSW2.
void stack_zero_extend32(pcodell_t *p, zero_extend_t source);
// An aggregate from FSR0 into a slot: FSR2 moved to the slot, stepped by
// the copy, and brought back.
void stack_aggregate_from_fsr0(pcodell_t *p);

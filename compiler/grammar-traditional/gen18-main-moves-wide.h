// Move families of the traditional build's 24-bit, 32-bit and aggregate
// moves with a stack slot at one end (compiler/codegen/moves_wide.h holds
// the shared ones). The stack byte at FSR2 + j is INDF2 for j = 0 and
// PLUSW2 after MOVLW j otherwise; a stack-to-stack byte waits in INDF1, the
// free byte at FSR1.
#pragma once

#include "compiler/codegen/moves_wide.h"

enum stack_wide_t {
  WIDE_SLOT_TO_STATIC,  // MOVFF S[m+i], A+i
  WIDE_STATIC_TO_SLOT,  // MOVFF B+i, S[k+i]
  WIDE_SLOT_TO_SLOT,    // MOVFF S[m+i], INDF1; MOVFF INDF1, S[k+i]
  WIDE_FSR0_TO_SLOT,    // MOVFF POSTINC0, S[k+i]
  WIDE_TBLPTR_TO_SLOT,  // TBLRD*+; MOVFF TABLAT, S[k+i]
  WIDE_CONST_TO_SLOT,   // CLRF, SETF, or through PRODL per byte
  WIDE_SLOT_TO_FSR0,    // MOVFF S[m+i], POSTINC0
  WIDE_SLOT_TO_TBLPTR,  // MOVFF S[m+i], TABLAT; TBLWT*+
};
void stack_wide_move(pcodell_t *p, stack_wide_t form, int width, moved_result_t result);

// A register group or a constant into the four bytes at frame offset 0:
// FSR2 steps over the bytes and back.
void base_register32(pcodell_t *p);
void base_gcnst32(pcodell_t *p);
// An unsigned widening into a 4-byte slot, always through PLUSW2.
void stack_zero_extend32(pcodell_t *p, zero_extend_t source);
// An aggregate from FSR0 into a slot: FSR2 moved to the slot, stepped by
// the copy, and brought back.
void stack_aggregate_from_fsr0(pcodell_t *p);

// Action families of the traditional build's arguments, calls and returns.
// Arguments go through POSTINC1, the innermost of the chain (the last
// argument) first and each argument low byte first; after the call the
// argument bytes are popped with W kept. Results come back in W, PRODL and
// PRODL+1, __AARGB2.. or __AARGB3..; a structure in the caller's argument
// frame with FSR0 at its byte 0.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/call_sequence.h"

// The argument chain's links and the call itself are the families both
// builds share (compiler/codegen/call_sequence.h); a link whose argument
// pushes nothing of its own is a static or overlay parameter's assignment.

// What the pushes of one argument read; k is the value's frame offset.
enum trad_push_t {
  TPUSH_CLRF,             // the constant 0x00 of the pattern
  TPUSH_SETF,             // the constant 0xFF of the pattern
  TPUSH_CONSTANT,         // the bytes of a general constant
  TPUSH_SLOT,             // MOVLW k+i; MOVFF PLUSW2 for each byte
  TPUSH_SLOT0,            // MOVFF INDF2
  TPUSH_SLOT0_PAIR,       // POSTINC2 then POSTDEC2: FSR2 ends where it was
  TPUSH_SLOT_WIDENED,     // the byte at k, then 0
  TPUSH_SLOT0_WIDENED,    // INDF2, then 0
  TPUSH_SLOT0_THREE,      // POSTINC2 twice, POSTDEC2, then FSR2 stepped back
  TPUSH_W,                // W
  TPUSH_W_WIDENED,        // W, then 0
  TPUSH_FSR0,             // POSTINC0 .., the last byte from INDF0
  TPUSH_RAM,              // the location's bytes
  TPUSH_TBLPTR,           // TBLRD*+ .., the last byte by TBLRD*
  TPUSH_FRAME_ADDRESS,    // FSR2 + k
  TPUSH_FSR0_AGGREGATE,   // the node's operand size through POSTINC0
  TPUSH_RAM_AGGREGATE,    // the value's size from RAM
  TPUSH_TBLPTR_LOOP,      // a loop counted in W through TBLPTR
};
void trad_push(pcodell_t *p, trad_push_t kind, int bytes);
// Pass 1 of a computed aggregate argument: a temporary of its size.
void trad_argument_temporary(pcodell_t *p);
// The I_CNST8 argument's low byte is `byte`.
bool trad_argument_byte_is(const pcodell_t *p, int byte);

// PRODL and PRODL+1 into the own location.
void trad_store_prod(pcodell_t *p);

enum trad_return_t {
  TRET_IN_PLACE, // the value already in its register
  TRET_PRODL,    // PRODL into W
  TRET_ICNST,    // MOVLW of the integer constant
  TRET_CONSTANT, // the node's constant into PRODL, __AARGB2 or __AARGB3
  TRET_FRAME0,   // a long at frame offset 0 into __AARGB3
};
void trad_return(pcodell_t *p, trad_return_t form);
// The aggregate copied into the top of the caller's argument frame.
void trad_structure_return(pcodell_t *p);

// A small structure returned in registers: the call's record with its
// location at the first result register.
void trad_call_result_at(pcodell_t *p, sym_t *reg);

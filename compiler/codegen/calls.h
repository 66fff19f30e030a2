// Action families of arguments, calls and returns. The caller pushes the
// arguments through POSTINC1, the inner chain first and each argument low
// byte first; it calls, then pops the argument bytes. Results come back in
// W, PRODH:PRODL, RETVAL, or for a structure in the caller's argument area
// with FSR0 at its first byte. Each push carries its stack-analysis record.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/call_sequence.h"
#include "compiler/codegen/members.h"

// What the pushes of one argument read.
enum push_t {
  PUSH_CLRF,               // the constant 0x00 (no value kid)
  PUSH_SETF,               // the constant 0xFF (no value kid)
  PUSH_CONSTANT,           // a general constant's bytes
  PUSH_W,                  // W
  PUSH_W_ZERO_EXTENDED,    // W, then 0
  PUSH_SLOT,               // MOVSF [k+i]
  PUSH_SLOT_ZERO_EXTENDED, // MOVSF [k], then 0
  PUSH_RAM,                // MOVFF location+i
  PUSH_FSR0,               // through FSR0, the last byte from INDF0
  PUSH_TBLPTR,             // through TBLPTR, the last byte with TBLRD*
  PUSH_SLOT_ADDRESS,       // the address FSR2 + k
  PUSH_FSR0_AGGREGATE,     // the node's size in bytes through POSTINC0
  PUSH_RAM_AGGREGATE,      // the value kid's size in bytes from RAM
  PUSH_TBLPTR_LOOP,        // a loop counted in W through TBLPTR
};
void push_argument(pcodell_t *p, push_t kind, int bytes);
// Pass 1 of a computed structure argument: a temporary of the argument's size.
void argument_temporary(pcodell_t *p);

// PRODH:PRODL copied into the own location.
void store_prod(pcodell_t *p);

// The forms of a scalar return: the value already in place, PRODL into W,
// an integer constant into W, or a constant of the node's width into PRODL
// or RETVAL.
enum return_form_t { RETURN_IN_PLACE, RETURN_PRODL, RETURN_ICNST, RETURN_CONSTANT };
void scalar_return(pcodell_t *p, return_form_t form);
// A structure return: the value copied down into the caller's area.
void structure_return(pcodell_t *p);

// The I_CNST8 argument's low byte is `byte`.
bool argument_byte_is(const pcodell_t *p, int byte);

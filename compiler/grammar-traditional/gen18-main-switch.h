// The traditional build's one-bit tests of stack bytes: without indexed
// addressing the slot is reached through PLUSW2 (MOVLW k first) or, at
// frame offset 0, through INDF2.
#pragma once

#include "compiler/codegen/attrib.h"

void trad_frame_bit_test(pcodell_t *p, int at_zero, int set);

// A wider switch on a value behind FSR0 (through POSTINC0) or TBLPTR
// (TBLRD*+, then TABLAT): every read steps the pointer, so the form is
// priced for one case only.
void trad_switch_through(pcodell_t *p, int bytes, int tblptr);

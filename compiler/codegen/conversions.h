// Action families of the width conversions that emit code: a widening whose
// operand was computed into the low bytes of the destination (handed down
// in pass 0) fills the upper bytes with zeros or with copies of the sign
// bit, and W sign-extended into RAM or a pair of stack slots. The
// truncations and W's zero extension are record copies.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/codegen/statement_rules.h"

// from and to are widths in bytes; d is the own location.
void zero_extend(pcodell_t *p, dest_t dest, int from, int to);
void sign_extend_w(pcodell_t *p, dest_t dest, int to);
void sign_extend(pcodell_t *p, dest_t dest, int from, int to);

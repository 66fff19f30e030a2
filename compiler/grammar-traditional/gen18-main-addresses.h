// Address families of the traditional build that differ from the shared
// ones (compiler/codegen/addresses.h): a stack object is FSR2 plus a signed
// frame offset, parameters lying below FSR2.
#pragma once

#include "compiler/codegen/statement_rules.h"

// An identifier on the stack: no symbol, the symbol's frame offset.
void frame_leaf(pcodell_t *p);
// FSR2 plus kid 0's frame offset into the destination: a copy of FSR2 at
// the frame base, else the low byte through W and the high byte copied, or
// with the carry when the offset's high byte is not 0 or under -ls.
void store_frame_address(pcodell_t *p, dest_t dest, bool base);

bool frame_offset_is_zero(const pcodell_t *p);

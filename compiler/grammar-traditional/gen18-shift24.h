// Families of the traditional build's 24- and 32-bit shifts whose code is
// its own: the frame variable at FSR2+0 shifted by a stack count into d
// (the node's own location) and the 24-bit frame variable at FSR2+0 shifted
// left by 8 in place. Every other row of both sections uses the extended
// build's families (compiler/grammar-extended/gen18-shift32.h).
#pragma once

#include "compiler/grammar-extended/gen18-shift16.h"
#include "compiler/grammar-extended/gen18-shift32.h"

// d := the 32-bit frame variable at FSR2+0 << the frame byte at FSR2+k,
// the whole count used (32 and more leave d 0); FSR2 ends where it was.
void shl32_frame_base_by_slot(pcodell_t *p);
// The 24-bit frame variable at FSR2+0 <<= 8 by byte moves through PRODH;
// the constant is checked again.
void shl24a_frame_base_by_8(pcodell_t *p);

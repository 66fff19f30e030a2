// The traditional build's own family of the 32-bit compound assignments:
// the frame long at FSR2+0 op= a long in access RAM.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"

// FSR2+0..3 op= V byte by byte (the node's kind), reached through POSTINC2
// and POSTDEC2; FSR2 ends where it was. A statement: the node has no value.
void assign32_frame_base(pcodell_t *p);

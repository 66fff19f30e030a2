// Stand-ins of the core's address leaves and pointer indirections for the
// test grammar of the 8-bit operation tests.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/lowlevel.h"

// The address of the node's variable, the frame offset of its stack slot.
void standin_address(pcodell_t *p);
void standin_slot(pcodell_t *p);
// Pass 0: the pointer kid computes its value into the register pair.
void standin_pointer(pcodell_t *p, sym_t *reg);
// The address of kid 0's object stored into the own destination.
void standin_load_address(pcodell_t *p);

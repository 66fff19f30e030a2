// 8-bit emit helpers: constant bytes into W or into a file register, and the
// costs of the in-place shifts by a constant. Each helper returns a fresh
// instruction list whose nodes carry the line and file given last.
#pragma once

#include "compiler/codegen/emit.h"

// MOVLW of byte 0, 1 or 2 of a constant: an integer's byte, or the low,
// high or upper byte of a symbol's address plus the offset (relocated).
// Other kinds stop the compiler.
ocode_t *o18LoadLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18LoadLiteralHighW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18LoadLiteralUpperW(int kind, gcnst_value_t value, long offset, long line, const char *file);

// Stores byte `index` (0 to 3) of a constant at sym+offset: CLRF for 0x00,
// SETF for 0xFF, else MOVLW and MOVWF (no MOVWF into WREG). A float is taken
// by its IEEE single bits; an address has bytes 0 to 2 only.
ocode_t *o18StoreLiteralF(sym_t *sym, long offset, int access, int kind, gcnst_value_t value, long addr_offset,
                          int index, long line, const char *file);

// Program words of the in-place shift of a byte by a constant n.
int o18SHL8InPlaceByConstCost(int n);
int o18SHL8InPlaceByConstCost_idx(int n);
int o18SHR8InPlaceByConstCost(int n);
int o18SHR8InPlaceByConstCost_idx(int n);

// Stepping the pointer registers by a constant: FSR0 for RAM, TBLPTR for
// program memory (near: 16 bits, far: 24 bits).
#pragma once

#include "compiler/codegen/emit.h"

// FSR0 += n; TBLPTRH:TBLPTRL += n (TBLPTRU is not touched); n as 16 bits.
ocode_t *o18BumpRamPointer(long n, long line, const char *file);
ocode_t *o18BumpNearRomPointer(long n, long line, const char *file);
// TBLPTRL/TBLPTRH/TBLPTRU += n (low 24 bits of n), from the lowest non-zero byte.
ocode_t *o18BumpFarRomPointer(long n, long line, const char *file);

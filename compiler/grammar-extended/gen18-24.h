// 24-bit emit helpers: stepping a far program-memory pointer.
#pragma once

#include "compiler/codegen/emit.h"

// TBLPTRL/TBLPTRH/TBLPTRU += n (low 24 bits of n), from the lowest non-zero byte.
ocode_t *o18BumpFarRomPointer(long n, long line, const char *file);

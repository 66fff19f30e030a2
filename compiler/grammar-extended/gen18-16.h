// 16-bit emit helpers: pointer steps and the equality test of a 16-bit
// value against a constant.
#pragma once

#include "compiler/codegen/emit.h"

// FSR0 += n (low 16 bits of n).
ocode_t *o18BumpRamPointer(long n, long line, const char *file);
// TBLPTRH:TBLPTRL += n (low 16 bits of n); TBLPTRU is not touched.
ocode_t *o18BumpNearRomPointer(long n, long line, const char *file);
// Z set exactly when the 2 bytes at the location equal the constant. The
// location may be INDF0sym (read through POSTINC0) or &TBLPTRDEREFsym (read
// with TBLRD*+ and TABLAT).
ocode_t *o18Equal16_Gconst(sym_t *sym, long offset, int banked, int kind, gcnst_value_t value, long addr_offset,
                           long line, const char *file);

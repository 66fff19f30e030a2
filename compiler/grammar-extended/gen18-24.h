// 24-bit emit helpers: stepping a far program-memory pointer.
#pragma once

#include "compiler/codegen/emit.h"

// TBLPTRL/TBLPTRH/TBLPTRU += n (low 24 bits of n), from the lowest non-zero byte.
ocode_t *o18BumpFarRomPointer(long n, long line, const char *file);

// Ordered compare A - B over n (3 or 4) bytes, C clear exactly when A < B
// (signed: as two's-complement numbers). A location is a symbol, an offset
// and a banked flag: a RAM symbol, a null symbol for the stack slot
// [offset], INDF0sym (read through POSTINC0) or &TBLPTRDEREFsym (TBLRD*+,
// unsigned only). The list ends with the label its sign test branches to.
ocode_t *o18CompareLong(int is_signed, int n, sym_t *asym, long aoff, int abanked, sym_t *bsym, long boff, int bbanked,
                        long line, const char *file);
// A - K and K - A over 4 bytes, C clear exactly when A < K (K < A).
ocode_t *o18CompareLong_Iconst1(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file);
ocode_t *o18CompareLong_Iconst2(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file);
// The same over n bytes; the four-byte forms above are these with n = 4.
ocode_t *o18CompareLongN_Iconst1(int is_signed, int n, sym_t *asym, long aoff, int abanked, long k, long line,
                                 const char *file);
ocode_t *o18CompareLongN_Iconst2(int is_signed, int n, sym_t *asym, long aoff, int abanked, long k, long line,
                                 const char *file);

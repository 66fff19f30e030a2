// 24-bit emit helpers: ordered compares and shifts of 3 and 4 bytes.
#pragma once

#include "compiler/codegen/emit.h"
#include "compiler/codegen/pointers.h"

// Ordered compare A - B over n (3 or 4) bytes, C clear exactly when A < B
// (signed: as two's-complement numbers). A location is a symbol, an offset
// and a banked flag: a RAM symbol, a null symbol for the stack slot
// [offset], INDF0sym (read through POSTINC0) or &TBLPTRDEREFsym (TBLRD*+,
// unsigned only). The list ends with the label its sign test branches to.
ocode_t *o18CompareLong(int is_signed, int n, sym_t *asym, long aoff, int abanked, sym_t *bsym, long boff, int bbanked,
                        long line, const char *file);
// A - K and K - A over 4 bytes, C clear exactly when A < K (K < A). Every
// byte of K is loaded as a literal; a banked A gets one BANKSEL, in the sign
// test when signed, else after the first MOVLW.
ocode_t *o18CompareLong_Iconst1(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file);
ocode_t *o18CompareLong_Iconst2(int is_signed, sym_t *asym, long aoff, int abanked, long k, long line,
                                const char *file);
// n-byte shifts (n = 3 or 4) of a location D in place, or of a copy of S
// made in D. D is a RAM location, INDF0sym (the bytes at FSR0, FSR0 kept)
// or &TBLPTRDEREFsym (program memory at TBLPTR, back at byte 0 after each
// pass); the copying forms take a RAM D. A count location X is WREGsym or a
// RAM byte loaded into W. A masked count is taken modulo 32 and skips the
// loop when 0. A signed right shift copies the sign bit in at the top.
ocode_t *o18SHLLongA(int n, int mask, sym_t *dsym, long doff, int dbanked, sym_t *xsym, long xoff, int xbanked,
                     long line, const char *file);
ocode_t *o18SHRLongA(int is_signed, int n, int mask, sym_t *dsym, long doff, int dbanked, sym_t *xsym, long xoff,
                     int xbanked, long line, const char *file);
// By a constant: nothing for 0 or 8n and more, one pass for 1, byte moves
// for a left shift by 8 (FSR0 then left at byte 3, TBLPTR at byte n-1),
// else the loop with the count as a literal.
ocode_t *o18SHLLongA_Iconst(int n, sym_t *dsym, long doff, int dbanked, unsigned count, long line,
                            const char *file);
ocode_t *o18SHRLongA_Iconst(int is_signed, int n, sym_t *dsym, long doff, int dbanked, unsigned count, long line,
                            const char *file);
// D := S shifted by the count (always masked); the copy is made before the
// zero test, which still sees the ANDLW's flags.
ocode_t *o18SHLLong(int n, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff, int sbanked, sym_t *xsym,
                    long xoff, int xbanked, long line, const char *file);
ocode_t *o18SHRLong(int n, int is_signed, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff, int sbanked,
                    sym_t *xsym, long xoff, int xbanked, long line, const char *file);

// 24- and 32-bit emit helpers: the equality test of an n-byte value against
// a constant, and the byte-by-byte arithmetic, logic and move sequences of
// n = 3 or 4 bytes.
//
// A location is a symbol, an offset and (where the helper takes one) a
// banked flag asking for BANKSEL. INDF0sym means the bytes at FSR0, reached
// through POSTINC0 (so FSR0 ends n bytes on unless stated); &TBLPTRDEREFsym
// the bytes of program memory at TBLPTR, read with TBLRD*+ into TABLAT and
// written back from TABLAT with a table write. Bytes run from 0 upward. An
// operator kind is a cop_t (0 add, 1 and, 2 or, 3 xor); any other stops the
// compiler, and so does a null (stack) symbol: the rules handle stack
// operands themselves. A copy location C is left out when its symbol is null
// or it is the destination itself.
#pragma once

#include "compiler/codegen/constants.h"
#include "compiler/codegen/emit.h"

// D := A op B. A banked byte gets a BANKSEL of that very byte before each
// access. D may be TBLPTRLsym (n = 3): bytes 0 and 1 wait in PRODL/PRODH,
// so TBLPTR changes only after every operand byte was read.
ocode_t *o18copLong(int cop, int n, sym_t *dsym, long doff, int dbanked, sym_t *asym, long aoff, int abanked,
                    sym_t *bsym, long boff, int bbanked, long line, const char *file);
// D := A - B, the same way (B's byte into W, SUBWF/SUBWFB of A's).
ocode_t *o18SUBLong(int n, sym_t *dsym, long doff, int dbanked, sym_t *asym, long aoff, int abanked, sym_t *bsym,
                    long boff, int bbanked, long line, const char *file);

// D op= S (and D -= S), each result byte also copied to C by MOVFF. A banked
// D gets a BANKSEL of its first byte before every byte.
ocode_t *o18copLongA(int cop, int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, sym_t *ssym,
                     long soff, int sbanked, long line, const char *file);
ocode_t *o18SUBLongA(int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff,
                     int sbanked, long line, const char *file);
// D op= K (and D -= K) with the per-byte shortcuts (nothing, SETF, CLRF,
// COMF, INCF/DECF, BSF, BTG, BCF); once an add or subtract byte was emitted
// every later byte is combined with the carry. A pointer D stops after the
// last byte changed or copied.
ocode_t *o18copLongA_Iconst(int cop, int n, sym_t *csym, long coff, int cbanked, sym_t *dsym, long doff, int dbanked,
                            long k, long line, const char *file);
ocode_t *o18SUBLongA_Iconst(int n, sym_t *csym, long coff, sym_t *dsym, long doff, int dbanked, long k, long line,
                            const char *file);

// D := -D; a pointer D ends where it started.
ocode_t *o18NegateLong(int n, sym_t *dsym, long doff, int dbanked, long line, const char *file);
// D := ~S over 4 bytes of RAM.
ocode_t *o18Com32(sym_t *dsym, long doff, int dbanked, sym_t *ssym, long soff, int sbanked, long line,
                  const char *file);
// D := an integer or float constant, or the address symbol + addr_offset
// (its three bytes, then 0), 4 bytes of RAM; no BANKSEL (the caller selects
// the bank).
ocode_t *o18LoadLiteral32(sym_t *dsym, long doff, int dbanked, int kind, gcnst_value_t value, long addr_offset,
                          long line, const char *file);
// D := a general constant over n bytes.
ocode_t *o18MOVLong_Gconst(int n, sym_t *dsym, long doff, int dbanked, int kind, gcnst_value_t value,
                           long addr_offset, long line, const char *file);
// D := S by MOVFF, no bank selection; S may be INDF2sym with the stack
// offset k (through INDF2 or PLUSW2).
ocode_t *o18MOVLong(int n, sym_t *dsym, long doff, sym_t *ssym, long soff, long line, const char *file);

// Z set exactly when the n bytes of A equal those of B: A's byte into W, B's
// XORed in, a BNZ to a fresh label after every byte but the last. Locations
// as for o18CompareLong; two banked operands get a BANKSEL before every
// access, one banked operand only before its first.
ocode_t *o18Equal(int n, sym_t *asym, long aoff, int abanked, sym_t *bsym, long boff, int bbanked, long line,
                  const char *file);

// 16-bit emit helpers: the byte-pair sequences of one 16-bit operation on
// one or two locations. Each returns a fresh instruction list (null when it
// emits nothing) whose nodes carry the line and file given last.
//
// A location is a symbol, an offset and (where asked) a banked flag. Besides
// RAM symbols (low byte at offset, high byte at offset+1) a location may be
// INDF0sym (the value at FSR0: a destination leaves FSR0 where it found it),
// &TBLPTRDEREFsym (the value in program memory at TBLPTR, through TABLAT),
// POSTINC0sym (a source read through FSR0), POSTDEC1sym (both bytes pushed
// to the same register), PRODLsym, FSR0Lsym or WREGsym. An operator kind is
// a cop_t (0 add, 1 and, 2 or, 3 xor); any other kind stops the compiler.
#pragma once

#include "compiler/codegen/constants.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/pointers.h"

// D = complement of the 16-bit stack value at FSR2+k, through PLUSW2 (the
// traditional addressing); no bank select.
ocode_t *o18ComplementStack16(long k, sym_t *dst, long dstoff, int dst_banked, long line, const char *file);

// D = S op K for the low byte (dstsize 1) or both bytes (2); a null D leaves
// the result byte in W. D equal to S (symbol and offset) works in place.
ocode_t *o18opLiteral16(int kind, int dstsize, sym_t *dst, long dstoff, int dst_banked, long literal, sym_t *src,
                        long srcoff, int src_banked, long line, const char *file);
// D = S op constant (integer, or the address of a symbol plus an offset).
ocode_t *o18opGconst16(int kind, int dstsize, sym_t *dst, long dstoff, int dst_banked, int ctype,
                       gcnst_value_t cvalue, long coffset, sym_t *src, long srcoff, int src_banked, long line,
                       const char *file);
// D = A op B, A loaded into W, B the file operand. When A or B is read
// through POSTINC0 and D is FSR0L or FSR0H, the low byte waits in INDF1 and
// reaches FSR0L last.
ocode_t *o18opF16(int kind, int dstsize, sym_t *dst, long dstoff, int dst_banked, sym_t *a, long aoff,
                  int a_banked, sym_t *b, long boff, int b_banked, long line, const char *file);

// D = low 16 bits of A * B with the hardware multiplier; the caller has
// selected A's bank. D = PRODL, and D = A = B (a square in place), build the
// product in the free bytes above the software stack.
ocode_t *o18Mul16(sym_t *dst, long dstoff, int banked, sym_t *a, long aoff, sym_t *b, long boff, long line,
                  const char *file);

// D op= S, D -= S.
ocode_t *o18cop16A(int kind, sym_t *dst, long dstoff, int dst_banked, sym_t *src, long srcoff, int src_banked,
                   long line, const char *file);
ocode_t *o18SUB16A(sym_t *dst, long dstoff, int dst_banked, sym_t *src, long srcoff, int src_banked, long line,
                   const char *file);
// D op= K, D -= K, D *= K (K taken as 16 bits). D *= K overwrites FSR0
// where D is PROD or lies in program memory.
ocode_t *o18cop16A_Iconst(int kind, sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file);
ocode_t *o18SUB16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file);
ocode_t *o18MUL16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file);

// D <<= C and D >>= C with the count at C (WREGsym: already in W). The left
// shift does not mask the count; the right shift takes it modulo 16.
ocode_t *o18SHL16A(sym_t *dst, long dstoff, int dst_banked, sym_t *count, long countoff, int count_banked,
                   int known_nonzero, long line, const char *file);
ocode_t *o18SHL16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long n, long line, const char *file);
ocode_t *o18SHR16A(int is_signed, sym_t *dst, long dstoff, int dst_banked, sym_t *count, long countoff,
                   int count_banked, long line, const char *file);
ocode_t *o18SHR16A_Iconst(int is_signed, sym_t *dst, long dstoff, int dst_banked, long n, long line,
                          const char *file);

// D = S by MOVFF (or table reads and writes); D = constant; D = -D.
ocode_t *o18MOV16(sym_t *dst, long dstoff, sym_t *src, long srcoff, long line, const char *file);
ocode_t *o18MOV16_Gconst(sym_t *dst, long dstoff, int dst_banked, int ctype, gcnst_value_t cvalue, long coffset,
                         long line, const char *file);
ocode_t *o18Negate16(sym_t *dst, long dstoff, int dst_banked, long line, const char *file);


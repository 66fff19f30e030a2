// The traditional build's math-library operation helpers: multiply, divide
// and remainder of 16, 24 and 32 bits by calling the library's routines, the
// compare of two 24- or 32-bit values into the carry flag, and ++/-- of a
// float in program memory. Each returns a fresh instruction list (null when
// there is nothing to do) whose nodes carry the line and file given last.
//
// A location is a symbol and a byte offset. INDF0sym stands for the object
// FSR0 addresses and &TBLPTRDEREFsym for the one TBLPTR addresses in program
// memory; a 24- or 32-bit operand B may be INDF2sym with its frame offset
// (a stack slot); any other symbol is RAM (a banked flag asks for a BANKSEL
// before an in-place change). T is the target of an op= operator, B the second
// operand, s the signed flag, n the width in bytes (3 or 4), k a constant.
//
// The operands and results live in the library's registers: 16 bits from
// __AARGB1/__BARGB1 (quotient __AARGB1, remainder __REMB1, product
// __AARGB3), 24 bits from __AARGB2/__BARGB2 (remainder __REMB2, low product
// __AARGB5), 32 bits from __AARGB3/__BARGB3 (remainder __REMB3, low product
// __AARGB7). A signed remainder is negated when the divisor is negative: the
// divisor's top byte waits in TABLAT across the call, unless the divisor is
// a constant of known sign.
#pragma once

#include "compiler/codegen/emit.h"

ocode_t *o18MUL16A(sym_t *t, long toff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18DIV16A(int s, sym_t *t, long toff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18DIV16A_Iconst(int s, sym_t *t, long toff, int t_banked, long k, long line, const char *file);
// What a signed T %= B knows of the divisor's sign: nothing (its top byte
// waits in TABLAT across the call, and the remainder is negated when it is
// negative), not negative (no fix-up), negative (always negated).
enum { MOD16_SIGN_AT_RUN_TIME = 0, MOD16_NOT_NEGATIVE = 1, MOD16_NEGATIVE = 2 };
ocode_t *o18MOD16A(int s, int mode, sym_t *t, long toff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18MOD16A_Iconst(int s, sym_t *t, long toff, int t_banked, long k, long line, const char *file);

// The registers and routines of an n-byte operation (n = 3 or 4): the
// first and second arguments, the remainder, the product's low n bytes,
// the divide and multiply routines.
sym_t *long_a_block(int n);
sym_t *long_b_block(int n);
sym_t *long_rem_block(int n);
sym_t *long_product(int n);
sym_t *long_div_routine(int s, int n);
sym_t *long_mul_routine(int n);

// A op B left in the library's registers (no op=).
ocode_t *o18MULLong(int n, sym_t *a, long aoff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18DIVLong(int s, int n, sym_t *a, long aoff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18MODLong(int s, int n, sym_t *a, long aoff, sym_t *b, long boff, long line, const char *file);

// T op= B, and T op= k: by 0 (*= stores 0, /= and %= leave T alone), by
// powers of two in line (*= shifts, negated first for -2^m; unsigned /=
// shifts and %= masks), by 1 and signed -1 (%= clears), else through the
// routine with k in the second argument registers. After a *= through FSR0
// or TBLPTR the pointer is back on the target's byte 0.
ocode_t *o18MULLongA(int n, sym_t *t, long toff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18MULLongA_Iconst(int n, sym_t *t, long toff, int t_banked, long k, long line, const char *file);
ocode_t *o18DIVLongA(int s, int n, sym_t *t, long toff, sym_t *b, long boff, long line, const char *file);
ocode_t *o18DIVLongA_Iconst(int s, int n, sym_t *t, long toff, int t_banked, long k, long line,
                            const char *file);
// The sign of a signed remainder's divisor: known only at run time (its top
// byte waits in TABLAT across the call), or a constant's sign.
enum mod_sign_t { MOD_SIGN_AT_RUN_TIME = 0, MOD_SIGN_NOT_NEGATIVE = 1, MOD_SIGN_NEGATIVE = 2 };
ocode_t *o18MODLongA(int s, int n, int sign_mode, sym_t *t, long toff, sym_t *b, long boff, long line,
                     const char *file);
// T %= k, and D := the new value when D is given (non-null) and is not T.
ocode_t *o18MODLongA_Iconst(int s, int n, sym_t *d, long doff, int d_banked, sym_t *t, long toff, int t_banked,
                            long k, long line, const char *file);

// C := 1 when L >= R, 0 when L < R. A signed compare takes no operand in
// program memory (an internal error). Its sign test differs from the
// extended build's compare of the same name (MOVF, XORWF, a bit test of W
// over RLCF and BRA), hence the namespace.
namespace trad {
ocode_t *o18CompareLong(int s, int n, sym_t *l, long loff, int l_banked, sym_t *r, long roff, int r_banked,
                        long line, const char *file);
} // namespace trad

// ++x, --x of the float at TBLPTR (new value left from __AARGB2); x++, x--
// with the old value stored at R. TBLPTR ends where it started. x++ keeps
// the old value on the software stack across the call; x-- copies it into
// R while reading, and keeps it on the stack too only when R is a math
// register (the A or B block), which the call may change.
ocode_t *o18PreIncROMFloat(long line, const char *file);
ocode_t *o18PreDecROMFloat(long line, const char *file);
ocode_t *o18PstIncROMFloat(sym_t *r, long roff, long line, const char *file);
ocode_t *o18PstDecROMFloat(sym_t *r, long roff, long line, const char *file);

ocode_t *o18LoadLW(long k, long line, const char *file);

namespace trad {
// T *= k (16 bits) in place as the shared helper does it, except that a
// product formed by MULWF in PRODL itself, or in program memory where the
// bytes would be read more than once, is worked in __AARGB1 and copied
// back: FSR0 and the bytes above the software stack are left alone.
ocode_t *o18MUL16A_Iconst(sym_t *dst, long dstoff, int dst_banked, long k, long line, const char *file);
} // namespace trad

// Families of the traditional build's 24- and 32-bit ordered compares, the
// sign test of a long against 0 and the zero test of a value in the math
// library's A registers. Equality and the other zero tests are the extended
// build's (eqn, tstn of compiler/grammar-extended/gen18-conditional24.h),
// and so are the operand kinds and the order in which the kids' lists are
// joined: a constant's first, a value behind FSR0 or TBLPTR or in the math
// registers last, else the left one first.
#pragma once

#include "compiler/grammar-extended/gen18-conditional24.h"

// Ordered compare, C clear exactly when it holds: L < R, or with `gt` L > R
// computed as R < L. Two located operands go through the traditional core's
// o18CompareLong; a 24-bit operand against a constant is subtracted here, a
// signed one after a sign test of its own that branches over the
// subtraction when the signs differ; a 32-bit one goes through
// o18CompareLong_Iconst1 (x - k) or o18CompareLong_Iconst2 (k - x).
void long_compare(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right);
// x < 0 of a banked n-byte x (kid 0): its sign bit masked into W, Z clear
// exactly when x is negative.
void long_sign_test(pcodell_t *p, int n);
// The constant on the right is 0 in its n bytes.
bool long_cnst_is_zero(const pcodell_t *p, int n);
// The truth test of the n-byte value in the A registers (__AARGB2 for 3
// bytes, __AARGB3 for 4): its bytes ORed into W, Z clear when not zero.
void long_test_aarg(pcodell_t *p, int n);

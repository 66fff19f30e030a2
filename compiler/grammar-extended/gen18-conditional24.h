// Action families of the 24- and 32-bit compares and truth tests, by the
// width n (3 or 4) and the operand kinds as the tree holds them (left kid,
// right kid). The kids' lists are joined before the compare: a constant's
// first, one that lives behind FSR0, TBLPTR or FSR1, in W or in
// special-function registers last, else the left one first.
//
// An ordered compare computes P - Q and leaves C clear when P < Q: P is the
// left operand of a less-than and the right one of a greater-than (a > b is
// b < a), Q the other one.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"

// Operand kinds: access RAM, special-function registers in access RAM,
// banked RAM, the value at FSR0, the value in program memory at TBLPTR, a
// stack slot [k], an integer constant, a general constant, a helper
// routine's value on top of the software stack, W zero-extended and W
// sign-extended (the wreg under I_C8TO24S or I_C8TO32S).
enum cmpn_kind_t {
  CN_RAM8, CN_SRAM8, CN_RAM16, CN_FSR0, CN_TBL, CN_STK, CN_ICNST, CN_GCNST, CN_MARG, CN_WZE, CN_WSX,
};

// An operand of a kind as the compare helpers take it, and the kids' lists
// joined in the order above (for the traditional build's compares too).
struct CmpnLoc {
  sym_t *sym;
  long off;
  int banked;
};
struct IlistBuilder;
CmpnLoc cmpn_location(cmpn_kind_t k, const attrib_t &rec);
void cmpn_join_kids(IlistBuilder &b, cmpn_kind_t left, cmpn_kind_t right);

// Ordered compare, C clear when it holds: L < R, or with `gt` L > R computed
// as R < L, through the n-byte compare helpers.
void cmpn_long(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right);
// The same against an integer constant in the compare's own code: the
// constant's bytes as literals, its sign known here, no label; a banked
// operand selects its bank first, FSR0 and TBLPTR read the top byte without
// stepping past it.
void cmpn_icnst(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right);
// The same of a stack slot and a general constant (integer or address): the
// constant's bytes as literals, an address's sign known only at run time.
void cmpn_gcnst_stk(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right);
// A stack slot against a helper routine's value, read below FSR1 and popped
// on every path.
void cmpn_marg(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right);

// How a compare of a stack slot with W learns what it needs of the signs.
enum cmpn_w_form_t {
  CW_PLAIN,       // the one form of the row's operand order
  CW_SIGN_LOADED, // signed S - W: W kept in PRODL, S's top byte loaded, BN on it
  CW_BIT_TEST,    // signed S - W: a bit test of S's sign, W kept in W
  CW_BIT_KEPT,    // signed S - W: W kept in PRODL around the bit test
  CW_SIGN_HIGH,   // signed S - W sign-extended: the sign taken from PRODH
};
// A stack slot against W zero-extended (CN_WZE) or sign-extended (CN_WSX,
// built in PRODL and PRODH).
void cmpn_wreg(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right, cmpn_w_form_t form);
// Signed compare of a stack slot with a value in program memory: the top
// byte read ahead, TBLPTR left on it on both paths.
void cmpn_tbl_signed(pcodell_t *p, int n, int gt, cmpn_kind_t left, cmpn_kind_t right);

// Compares with an I_CNST24 or I_CNST32 leaf of value 0; the one kid is the
// other operand.
enum cmpn_zero_t {
  CZ_NEVER,       // x < 0 and 0 > x unsigned: C clear (bcarry)
  CZ_NONZERO,     // 0 < x and x > 0 unsigned: the bytes ORed (bnzero)
  CZ_SIGN,        // x < 0 and 0 > x signed: the sign into C (bcarry)
  CZ_SIGN_BANKED, // x < 0 signed in RAM: the sign bit ANDed out (bnzero)
};
// `leaf` is the side (0 left, 1 right) of the constant, asserted 0.
void cmpn_zero(pcodell_t *p, int n, cmpn_zero_t form, cmpn_kind_t x, int leaf);
// The I_CNST24 or I_CNST32 leaf on `side` (0 left, 1 right) is 0.
bool cmpn_leaf_zero(const pcodell_t *p, int side);

// L == R, Z set when it holds: L's bytes loaded into W, R's XORed in, or
// the other way round.
void eqn(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right);
void eqn_right_first(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right);
// A stack slot == a 3-byte helper value, popped top byte first with an
// early exit after each differing byte.
void eq24_marg(pcodell_t *p, cmpn_kind_t left, cmpn_kind_t right);
// A stack slot == a 4-byte helper value, popped while the byte differences
// are ORed in PRODL.
void eq32_marg(pcodell_t *p, cmpn_kind_t left, cmpn_kind_t right);
// A stack slot == W zero- or sign-extended.
void eqn_wreg(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right);
// The value is not zero: its bytes ORed in W, Z clear when it holds.
void tstn(pcodell_t *p, int n, cmpn_kind_t x);

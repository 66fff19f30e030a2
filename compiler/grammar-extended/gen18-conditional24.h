// Action families of the 24- and 32-bit compares and truth tests, by the
// width n (3 or 4) and the operand kinds as the tree holds them (left kid,
// right kid). The kids' lists are joined before the compare: a constant's
// first, one that lives behind FSR0 or TBLPTR or in special-function
// registers last, else the left one first.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/lowlevel.h"

enum cmpn_kind_t { CN_RAM8, CN_SRAM8, CN_RAM16, CN_FSR0, CN_TBL, CN_STK, CN_ICNST, CN_GCNST };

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
// The same of a stack slot and a general constant (integer or address): the
// constant's bytes as literals, an address's sign known only at run time.
void cmpn_gcnst_stk(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right);
// L == R, Z set when it holds.
void eqn(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right);
// The value is not zero: its bytes ORed in W, Z clear when it holds.
void tstn(pcodell_t *p, int n, cmpn_kind_t x);

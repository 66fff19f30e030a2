// Action families of the 16-bit compares and tests: one family per
// sequence shape, parameterised by the operand kinds as the tree holds them.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-extended/gen18-branch.h"

// Operand kinds of a 16-bit compare: a variable in access RAM, a register
// pair in access RAM, a banked variable, a stack slot [k], the value at FSR0,
// the value in program memory at TBLPTR, a helper-routine value on top of the
// software stack, a general constant, an I_CNST16 leaf (no kid), a stack byte
// zero- or sign-extended, a byte in W sign-extended, and W zero-extended.
enum cmp16_operand_t {
  C16_RAM8, C16_SRAM8, C16_RAM16, C16_STK, C16_FSR0, C16_TBL, C16_MARG, C16_GCNST, C16_CNST,
  C16_U8STK, C16_S8STK, C16_S8W, C16_WZE,
};

// L == R, both bytes compared, leaving early when the first pair differs.
void eq16(pcodell_t *p, cmp16_operand_t left, cmp16_operand_t right);
// L == 0xFFFF by complementing each byte into W.
void eq16_comf(pcodell_t *p, cmp16_operand_t left);
// I_TST16 of a value: its bytes ORed in W.
void tst16(pcodell_t *p, cmp16_operand_t x);
// I_TST16 of x AND K where K selects one byte (0 low, 1 high) of x.
void tst16_and(pcodell_t *p, cmp16_operand_t x, int byte);

// The right I_CNST16 leaf is 0xFFFF.
bool cnst16_right_ffff(const pcodell_t *p);
// Own cost of the compare with the right I_CNST16: base, +1 for a non-zero
// low byte, -1 for a zero high byte.
int eq16_cnst_cost(const pcodell_t *p, int base);
// The I_TST16 kid is an AND with an I_CNST16 on the given side (0 left, 1
// right) whose other byte than `byte` is zero.
bool tst16_and_selects(const pcodell_t *p, int side, int byte);

// Signed A < B, C clear when it holds (A, B the left and right operand for
// I_LT16S, the right and left for I_GT16S): the sign of B in C, the signs
// XORed into N, leaving when they differ, else the subtraction's borrow.
// Two operands in RAM or on the stack.
void lt16s_pair(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b);
// One operand through FSR0 or TBLPTR, the other on the stack.
void lt16s_pointer(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b);
// B a general constant: an integer's sign is known here, an address's only
// at run time.
void lt16s_const_b(pcodell_t *p, cmp16_operand_t a);
// A a general constant.
void lt16s_const_a(pcodell_t *p, cmp16_operand_t b);
// x < 0 as the sign bit in C.
void lt16s_zero(pcodell_t *p, cmp16_operand_t x);
// The right (left) I_CNST16 leaf is 0.
bool cnst16_right_zero(const pcodell_t *p);
bool cnst16_left_zero(const pcodell_t *p);

// Unsigned A < B as the borrow of A - B (C clear when it holds); A, B as
// for the signed compares. Two operands in registers or on the stack.
void ltu16_pair(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b);
// B, or A, a general constant.
void ltu16_const_b(pcodell_t *p, cmp16_operand_t a);
void ltu16_const_a(pcodell_t *p, cmp16_operand_t b);
// x < 0 unsigned: never (C clear, read as bcarry).
void ltu16_never(pcodell_t *p);
// The value at FSR0 > K, as K - x with the borrow.
void gtu16_fsr0_cnst(pcodell_t *p);

// A compare written out as its instruction steps, "MNEMONIC operands" joined
// by ";", for the rows whose order of steps is their own. Operands: L and R
// (the left and right kid's location, +1 for the high byte), [kL] and [kR]
// (their stack slots, [kL+1] ...), the core's registers by name (PRODL+1
// too), literals and branch counts "+n". The kids' lists come first, the
// right one first when `right_first`; reads of the helper-routine stack get
// their stack-analysis records.
void cmp16_steps(pcodell_t *p, bool right_first, const char *steps);

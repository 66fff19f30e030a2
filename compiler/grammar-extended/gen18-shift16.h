// Families and cost conditions of the 16-bit shifts, shift-assignments and
// complement. Every shift is logical: zeros enter at either end, whatever
// the operand's type. A constant count is the low byte of its I_CNST8 read
// unsigned, in the conditions and in the actions' checks alike.
//
// d is the node's own location (a RAM location, or the stack slot at the
// own offset), a kid 0's; the rows give the operand's kind and the result's.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/frontend/lowlevel.h"

// Where a rule reads its 16-bit operand: d itself (computed there first),
// access RAM (a variable or a register pair), banked RAM, a stack slot, the
// destination slot itself, a pushed helper argument (popped), through FSR0,
// in program memory through TBLPTR, a general constant, W zero-extended.
enum sh16_src_t {
  SH_IN_PLACE,
  SH_ACCESS,
  SH_BANKED,
  SH_SLOT,
  SH_IN_SLOT,
  SH_MARG,
  SH_FSR0,
  SH_TBLPTR,
  SH_CONST,
  SH_WZE,
};

// How a count in W arrives: plain (the loops enter at the decrement and
// repeat while it stays non-negative), or with Z set from it.
enum sh16_w_t { W_PLAIN, W_Z };

// The lvalue and the count of a shift-assignment through an emit helper.
enum sh16a_lv_t { LV_ACCESS, LV_BANKED, LV_FSR0, LV_TBLPTR };
enum sh16a_count_t { CNT_W, CNT_ACCESS, CNT_BANKED, CNT_CONST };

// The in-line right shift-assignments: access RAM by 8, banked by 1 and 8.
enum shr16a_inline_t { SHR16A_ACCESS_8, SHR16A_BANKED_1, SHR16A_BANKED_8 };

// Operands of the complement (beyond sh16_src_t): W with bit 8 in the carry,
// W sign-extended.
enum com16_src_t { COM_ACCESS, COM_BANKED, COM_SLOT, COM_MARG, COM_FSR0, COM_TBLPTR, COM_WZE, COM_WC, COM_SEXT };

// The count byte of an I_CNST8 right child.
unsigned shift16_count(const pcodell_t *p);
// It equals n; it is n or more; the low byte of an I_CNST16 count equals n;
// the left I_CNST16 is 1.
bool sh16_count_is(const pcodell_t *p, unsigned n);
bool sh16_count_from(const pcodell_t *p, unsigned n);
bool sh16_count16_low_is(const pcodell_t *p, unsigned n);
bool sh16_left_is_one(const pcodell_t *p);

// Left shifts into RAM: by W, 1 << W (in line or by the routine), by a
// constant count n, a zero-extended byte by 8 in d's low byte, W by 8 or 12.
void shl16_ram_by_w(pcodell_t *p, dest_t dest, sh16_w_t w);
void shl16_one_by_w(pcodell_t *p);
void shl16_one_by_w_call(pcodell_t *p);
void shl16_ram_const(pcodell_t *p, unsigned n, sh16_src_t src, dest_t dest);
void shl16_byte_by_8(pcodell_t *p, dest_t dest);
void shl16_wze_ram(pcodell_t *p, unsigned n, dest_t dest);
// A stack variable shifted left into RAM, by W or by a constant (16: 16 to
// 255).
void shl16_slot_to_ram_by_w(pcodell_t *p, dest_t dest, sh16_w_t w);
void shl16_slot_to_ram(pcodell_t *p, unsigned n, dest_t dest);
// Left shifts into the own stack slot.
void shl16_stk_by_w(pcodell_t *p, sh16_src_t src, sh16_w_t w);
void shl16_stk_wze(pcodell_t *p, unsigned n);
void shl16_stk_const(pcodell_t *p, unsigned n, sh16_src_t src);

// Right shifts into RAM: by W, by a constant-valued count in place, by a
// constant count n, a stack variable by a constant.
void shr16_ram_by_w(pcodell_t *p, sh16_src_t src, dest_t dest, sh16_w_t w);
void shr16_in_place_icnst(pcodell_t *p);
void shr16_ram_const(pcodell_t *p, unsigned n, sh16_src_t src, dest_t dest);
void shr16_slot_to_ram(pcodell_t *p, unsigned n, dest_t dest);
// Right shifts into the own stack slot (W zero-extended: 8 for 8 to 255).
void shr16_stk_by_w(pcodell_t *p, sh16_src_t src, sh16_w_t w);
void shr16_stk_wze(pcodell_t *p, unsigned n);
void shr16_stk_const(pcodell_t *p, unsigned n, sh16_src_t src);

// Shift-assignments: through the emit helpers, in line, a stack variable by
// W or by a constant.
void shift16a_helper(pcodell_t *p, int left, sh16a_lv_t lv, sh16a_count_t count);
void shr16a_inline(pcodell_t *p, shr16a_inline_t form);
void shift16a_slot_by_w(pcodell_t *p, int left, sh16_w_t w);
void shift16a_slot_const(pcodell_t *p, int left, unsigned n);

// Complements: in place at d, the low byte into W, into the own stack slot,
// a stack variable into RAM.
void com16_in_place(pcodell_t *p, dest_t dest);
void com16_low_w(pcodell_t *p, com16_src_t src);
void com16_to_slot(pcodell_t *p, com16_src_t src);
void com16_slot_to_ram(pcodell_t *p, dest_t dest);

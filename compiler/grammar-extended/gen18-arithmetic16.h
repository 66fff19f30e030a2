// Families and cost conditions of the 16-bit add, and, or and xor rules:
// results in RAM (the destination d the parent chose, in access or banked
// RAM, possibly FSR0L or TBLPTRL for a pointer about to be used), in a stack
// slot (the own offset), in W with the carry or a zero high byte, or only
// the low byte in W. Every family sets the node's list from its kids' lists
// in the order the row gives, and appends its own instructions.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/frontend/lowlevel.h"

// How a rule reaches a 16-bit operand, from its record: x and x+1 in access
// RAM (a variable or a register pair), the same after BANKSEL x, the stack
// slots [k] and [k+1], through FSR0 (POSTINC0 and POSTDEC0), in program
// memory through TBLPTR (table reads into TABLAT), pushed on the software
// stack (popped by the rule), a general constant, W with a zero high byte,
// W with bit 8 in the carry.
enum form16_t { F16_ACCESS, F16_BANKED, F16_SLOT, F16_FSR0, F16_TBLPTR, F16_MARG, F16_CONST, F16_WZE, F16_WC };

// Whose code comes first: the left kid's, the right kid's, or the only kid.
enum code_order_t { CODE_L, CODE_R, CODE_KID };

struct IlistBuilder;
// A builder of the node's list that starts with its kids' lists in `order`.
IlistBuilder start_kids(pcodell_t *p, code_order_t order);

// Where the bank selects of a sequence go: none, one of the variable or of
// the destination before everything, or before each access of each.
enum select16_t { SEL_NONE, SEL_V_FIRST, SEL_D_FIRST, SEL_EACH };

// Operator kinds as a set, for the rules that split by kind.
enum kind_set_t { KINDS_ADD = 1, KINDS_AND = 2, KINDS_OR = 4, KINDS_XOR = 8, KINDS_NOT_ADD = 14, KINDS_AND_XOR = 10 };

// The kind of the I_cop16 node (the node itself or, under I_C16TO8, its kid).
int cop16_kind(const pcodell_t *p);
bool cop16_kinds(const pcodell_t *p, int set);
// The kind is add and the I_CNST16 on that side (0 left, 1 right) is 1 in
// its low 16 bits; and with 0xFFFF.
bool cop16_add_one(const pcodell_t *p, int side);
bool cop16_and_ffff(const pcodell_t *p, int side);
// The same under I_C16TO8.
bool low16_add_one(const pcodell_t *p, int side);
// One cost per kind: add, and, or and xor.
int cop16_kind_cost(const pcodell_t *p, int add, int and_, int or_xor);

// The parent's destination handed to kid 1 (after kid 0 is reduced).
void hand_down_right(pcodell_t *p, unsigned fields);

// Results in RAM.
void ram_pair(pcodell_t *p, code_order_t order, form16_t left, form16_t right, dest_t dest);
void ram_with_fsr0(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest);
void slot_with_fsr0(pcodell_t *p, code_order_t order, int k_kid, dest_t dest);
void ram_with_tblptr(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest);
void slot_with_tblptr(pcodell_t *p, code_order_t order, int k_kid, dest_t dest);
void ram_slot_mix(pcodell_t *p, code_order_t order, int w_kid, form16_t w, int f_kid, form16_t f, dest_t dest,
                  select16_t select, int in_place);
void ram_const(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest);
void slot_const(pcodell_t *p, code_order_t order, int k_kid, dest_t dest);
void slot_plus_one(pcodell_t *p, int cnst_side, dest_t dest);
void in_place_const(pcodell_t *p, code_order_t order, int c_kid, dest_t dest);
void in_place_and_ffff(pcodell_t *p, dest_t dest);
void in_place_plus_one(pcodell_t *p, int cnst_side, dest_t dest);
void slot_with_marg(pcodell_t *p, code_order_t order, int k_kid, dest_t dest);

// The low byte in W.
void low_pair(pcodell_t *p, code_order_t order, form16_t left, form16_t right);
void low_literal(pcodell_t *p, code_order_t order, int v_kid, form16_t v);
void low_with_slot(pcodell_t *p, code_order_t order, int w_kid, form16_t w, int k_kid);
void low_slot_plus_one(pcodell_t *p, int cnst_side);

// W forms.
void slot_wze_to_ram(pcodell_t *p, code_order_t order, int k_kid, dest_t dest);
// A zero-extended byte in W is the form F16_WZE here.
void bytes_to_w(pcodell_t *p, code_order_t order, form16_t left, form16_t right, int add);
void wc_add_to_ram(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest, select16_t select,
                   int in_place);
// Shapes of the add of a zero-extended W: access variable into a banked
// destination, banked into banked, banked into access.
enum wze_add_shape_t { WZE_ACCESS_TO_BANKED, WZE_BANKED_TO_BANKED, WZE_BANKED_TO_ACCESS };
void wze_add_to_ram(pcodell_t *p, code_order_t order, int v_kid, wze_add_shape_t shape);
void wc_logic_to_ram(pcodell_t *p, code_order_t order, int v_kid, form16_t v, dest_t dest, select16_t select,
                     int rlcf_d, int in_place);
void wze_logic_to_ram(pcodell_t *p, code_order_t order, int v_kid, dest_t dest, select16_t select);
void byte_with_wze(pcodell_t *p, code_order_t order, int x_kid, form16_t x, int add);
void const_plus_wze(pcodell_t *p, dest_t dest);

// Results in a stack slot.
void slot_pair(pcodell_t *p, code_order_t order, int w_kid, form16_t w, int f_kid, form16_t f);
void slot_pair_banked(pcodell_t *p);
void slot_stack_with(pcodell_t *p, code_order_t order, int v_kid, form16_t v, int k_kid);
void slot_two_stack(pcodell_t *p);
void slot_marg(pcodell_t *p, code_order_t order, int x_kid, form16_t x);
// The pointer operand loads W, or is the file operand.
enum ptr_role_t { PTR_AS_W, PTR_AS_FILE };
void slot_pointer(pcodell_t *p, code_order_t order, int ptr_kid, form16_t ptr, int x_kid, form16_t x,
                  ptr_role_t role);
void slot_gconst(pcodell_t *p, code_order_t order, int c_kid, int x_kid, form16_t x);
void slot_marg_gconst(pcodell_t *p, int c_kid);
void slot_increment(pcodell_t *p, int cnst_side, form16_t x);
void slot_wze(pcodell_t *p, code_order_t order, int x_kid, form16_t x);
void slot_wc(pcodell_t *p, code_order_t order, int x_kid, form16_t x, int kinds);
void slot_in_place_const(pcodell_t *p, int c_kid);
void slot_in_place_one(pcodell_t *p, int cnst_side);

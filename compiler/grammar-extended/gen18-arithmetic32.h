// Families and costs of the 24- and 32-bit add, and, or, xor, subtract,
// increment and decrement rules, and of the 32-bit multiply by -1 and 256
// and unsigned divide by 256. Results go to the RAM destination the parent
// chose (access or banked RAM, TBLPTRL for a far program-memory address),
// to a 32-bit temporary updated in place, or to W. Every family sets the
// node's list from its kids' lists in the order the row gives and appends
// its own instructions.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/grammar-extended/gen18-arithmetic16.h"
#include "compiler/frontend/lowlevel.h"

// The node's operator kind, or a subtraction.
enum op32_t { OP_COP, OP_SUB };
// How a rule reaches an operand or the object of an increment: in access
// RAM (also the registers of an s32ram8 value), in banked RAM, through
// FSR0, in program memory through TBLPTR.
enum form32_t { F32_ACCESS, F32_BANKED, F32_FSR0, F32_TBLPTR };
// Increment or decrement.
enum incdec32_dir_t { ID32_INC, ID32_DEC };
// What an increment delivers: nothing, the object itself, or a copy of the
// new (prefix) or old (postfix) value in the parent's destination.
enum incdec32_result_t { ID32_CODE, ID32_LOCATION, ID32_NEW, ID32_OLD };

// The cost of the low byte of a 32-bit and: the cost when the kind is and
// and the constant's low byte is 0xFF (the byte is the variable's own), 1000
// otherwise.
int c32to8_and_cost(const pcodell_t *p, int cost);
// The I_CNST32 on that side (0 left, 1 right) holds the value.
bool cnst32_equals(const pcodell_t *p, int side, long value);

// D := L op R (or L - R) over width bytes.
void long_pair(pcodell_t *p, op32_t op, int width, dest_t dest, form32_t left, form32_t right, code_order_t order);
// The other kid was computed into D: D op= K (or D -= K), K in kid c_kid;
// the right kid's code runs first.
void long_const(pcodell_t *p, op32_t op, int width, dest_t dest, int c_kid);
// The temporary in kid t_kid op= the other kid; the node takes its place.
// The temporary is banked (t_banked 1) or in access RAM (0).
void long_tmp(pcodell_t *p, int t_kid, form32_t other, int t_banked = 1);
// D := (program memory at TBLPTR) op K over 4 bytes, D banked or in access
// RAM; TBLPTR is left on the fourth byte.
void long_rom_const(pcodell_t *p, dest_t dest = DEST_BANKED);
// W := the low byte of the variable of an and with a constant ending in 0xFF.
void low_byte_and(pcodell_t *p, int banked);
// The object stepped by the node's step (24 bits) or by 1 (32 bits).
void incdec24(pcodell_t *p, incdec32_dir_t dir, form32_t form, incdec32_result_t result);
void incdec32(pcodell_t *p, incdec32_dir_t dir, form32_t form, incdec32_result_t result);
// D := -1 * the variable; D := D * 256 in place; D := the variable / 256.
void neg32(pcodell_t *p);
void mul32_by_256(pcodell_t *p);
void div32_by_256(pcodell_t *p, dest_t dest);

// Action families and cost conditions of the 8- and 16-bit moves: I_MOV8
// and I_MOV16 with the destination as kid 0 and the value as kid 1. A
// 16-bit value moves low byte first; a pair through FSR0 goes through
// POSTINC0 then POSTDEC0, through TBLPTR with the post-increment form then
// the post-decrement one, so either pointer ends where it started.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/codegen/statement_rules.h"

// Where the value goes: kid 0's location in access or banked RAM, kid 0's
// stack slot, the byte(s) at FSR0, or program memory at TBLPTR.
enum move_dst_t { TO_ACCESS, TO_BANKED, TO_SLOT, TO_FSR0, TO_TBLPTR };
// What the value is: W (for 16 bits W zero-extended), a file register
// (FROM_BANKED_FILE: one the stack-slot stores must select a bank for), a
// stack slot, bytes read through FSR0 or TBLPTR, a value kid 1 already
// computed into the destination, a general constant (FROM_GCNST_W: through
// W, which keeps it).
enum move_src_t {
  FROM_W,
  FROM_FILE,
  FROM_BANKED_FILE,
  FROM_SLOT,
  FROM_FSR0,
  FROM_TBLPTR,
  IN_PLACE,
  FROM_GCNST_W,
  FROM_GCNST
};
// The order of the kids' lists in the node's list.
enum kid_order_t { K01, K10, K0 };
// Where the parent finds the value afterwards: unchanged record (W, FSR0,
// TBLPTR, TABLAT), kid 1's location or slot, kid 0's, or kid 1's constant.
enum move_result_t { KEEP, SRC_LOCATION, SRC_SLOT, DST_LOCATION, DST_SLOT, CONSTANT };

void move(pcodell_t *p, int width, move_dst_t dst, move_src_t src, kid_order_t order, move_result_t result);
// Pass 1 of the in-place moves: kid 0's destination becomes kid 1's.
void dest_to_value(pcodell_t *p, unsigned fields);

// An I_CNST8 or I_CNST16 value whose bytes are all 0x00 or 0xFF, cleared or
// set byte by byte; the result is the constant.
void store_constant_bytes(pcodell_t *p, int width, move_dst_t dst, unsigned value);
// A 16-bit constant below 256 through W, which keeps its low byte.
void store_constant_w(pcodell_t *p, move_dst_t dst);
// Any 16-bit constant into a pair of stack slots.
void store_constant_slot(pcodell_t *p);
// W (for 16 bits zero-extended) stored through a pointer variable in banked
// RAM, or through FSR0 with W saved on the software stack while the code of
// kid 0 loads FSR0.
void store_w_via_pointer(pcodell_t *p, int width);
void store_w_saved(pcodell_t *p, int width);
// TABLAT written to program memory at a near or far compile-time address.
void write_program_memory(pcodell_t *p, bool far);

// A struct member behind a pointer variable, reached through FSR0 (PLUSW0
// with the offset in W, or INDF0/POSTINC0 at offset 0).
enum member_form_t { MEMBER_STORE8, MEMBER_LOAD8, MEMBER_CLEAR16_SLOT, MEMBER_CLEAR16, MEMBER_COPY16 };
void member_move(pcodell_t *p, member_form_t form);

// Cost conditions, on the rule's root. Constant bytes are read unsigned, so
// -1 and 255 are one case.
bool cnst8_is(const pcodell_t *p, unsigned value);
bool cnst16_is(const pcodell_t *p, unsigned value);
bool cnst16_low_byte_only(const pcodell_t *p);
// The stack slot depth left kids below p lies in the 96 slots an indexed
// operand reaches; beyond them the access goes through FSR0.
bool slot_in_frame(const pcodell_t *p, int depth);
bool slot_cnst8_is(const pcodell_t *p, unsigned value);
// The member offset of the I_MEMBERRAM16 node depth left kids below p,
// compared unsigned.
bool member_at_most(const pcodell_t *p, int depth, unsigned limit);
bool member_cleared(const pcodell_t *p, unsigned limit);
// Any constant into a pair of slots: 4 less one per byte that is 0x00 or
// 0xFF. A member copy: 8 at offset 0, 10 up to 126.
int slot_cnst16_cost(const pcodell_t *p);
int member_copy_cost(const pcodell_t *p);

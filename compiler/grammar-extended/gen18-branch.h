// Action families of the condition rules: jumps and conditional branches,
// flags turned into 0/1 values, && / || / ! chains over the two labels of
// a logic node, the OR of bytes in W, and the destination handed down
// through a ?: to both of its values.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/codegen/statement_rules.h"

using branch_fn = ocode_t *(*)(sym_t *label, long line, const char *file);
using literal_branch_fn = ocode_t *(*)(long n, long line, const char *file);

// BRA to the I_JMP node's target; the flag's list, then `branch` to the
// I_IF node's target.
void jump_to_target(pcodell_t *p);
void branch_on_flag(pcodell_t *p, branch_fn branch);

// The kid's list, then BTG STATUS,bit.
void toggle_flag(pcodell_t *p, int bit);

// A flag as a 0/1 value of `bytes` bytes at the own location: the carry
// rotated into the cleared low byte (toggled first when `inverted`), or two
// paths picked by `skip` (BNZ +4 for a Z condition, BZ +4 for its opposite)
// that set or clear the low byte.
void carry_value(pcodell_t *p, int bytes, dest_t dest, bool inverted);
void zero_value(pcodell_t *p, int bytes, dest_t dest, literal_branch_fn skip);
// A logic kid as a 0/1 value: MOVLW 0 at its false label, MOVLW 1 at its
// true label, then (for bytes > 0) the store and the cleared higher bytes.
// The pass-0 family gives the kid fresh labels.
void logic_value(pcodell_t *p, int bytes, dest_t dest);
void logic_fresh_labels(pcodell_t *p);

// Pass-0 hand-downs of the logic fields: swapped labels and the inverse
// fall-through for a logical not; the I_IF target as the true label and a
// fresh false label, placed after the kid by place_false_label; the own
// fields unchanged for a test.
void logic_swap_labels(pcodell_t *p);
void logic_to_target(pcodell_t *p);
void place_false_label(pcodell_t *p);
void logic_pass_down(pcodell_t *p);

// A flag as a logic node: `on_true` to the true label when it falls through
// on failure, `on_false` to the false label when it falls through on success.
void logic_branch(pcodell_t *p, branch_fn on_true, branch_fn on_false);

// && and ||: the left kid gets a fresh label for the side on which it falls
// into the right kid, and the own label for the other side; the right kid
// inherits the own fields. chain_right joins the left kid's list and the
// fresh label, chain_join appends the right kid's list.
enum chain_t { AND_CHAIN, OR_CHAIN };
void chain_left(pcodell_t *p, chain_t chain);
void chain_right(pcodell_t *p, chain_t chain);
void chain_join(pcodell_t *p);

// The OR of bytes in W: the first byte loaded, each further variable ORed
// in. The fold needs the further variables not to be volatile.
void lor_load(pcodell_t *p);
void lor_or(pcodell_t *p);
bool lor_operand_not_volatile(const pcodell_t *p);

// The own destination (and with REC_SIZE its size) handed to kid `index`.
void dest_to_kid(pcodell_t *p, int index, unsigned fields);

// Action families of the statement, constant and chain rules: the roots of
// statement trees, the sequencing operator, the constants and the chain
// rules that rename a value or move it between W, PRODL, TABLAT, RAM, stack
// slots and temporaries. "d" is the own location (preset by the parent for
// an rv or tmp destination), "s" kid 0's, "[k]" a stack slot at FSR2.
#pragma once

#include "compiler/codegen/attrib.h"

// Statement marks.
enum mark_t { MARK_BEGIN_FUNCTION, MARK_END_FUNCTION, MARK_ASSEMBLY, MARK_PRAGMA, MARK_NOTHING };
void statement_mark(pcodell_t *p, mark_t mark);
// An initialised block on the software stack, stored byte by byte.
void init_stack_block(pcodell_t *p);
// A ?: of type void: the condition, a branch on its opposite to the else
// label, the arms; and the arms themselves with the branch to the end label.
void cond_statement(pcodell_t *p, ocode_t *(*branch)(sym_t *label, long line, const char *file));
void cond_arms(pcodell_t *p);
void label_mark(pcodell_t *p);

// Fields of a record that a rule takes over from a kid (or hands to one).
enum record_fields_t : unsigned {
  REC_CODE = 0, // the instruction list only
  REC_SYM = 1,
  REC_OFFSET = 2,
  REC_SIZE = 4,
  REC_ICNST = 8,
  REC_GCNST = 16,
  REC_LOCATION = REC_SYM | REC_OFFSET,
};
// I_RIGHT(stmt, value): the statement's code, then the value's, whose
// fields are the result.
void sequence(pcodell_t *p, unsigned fields);

// Constants.
enum extension_t { EXTEND_BY_TYPE, VALUE_AS_IS };
void int_constant(pcodell_t *p, extension_t how);
void float_constant(pcodell_t *p);
void int_gcnst(pcodell_t *p);
// Where a store goes: d in access RAM, d in banked RAM (after a bank
// select), or the stack slot [own offset].
enum dest_t { DEST_ACCESS, DEST_BANKED, DEST_SLOT };
void float_store(pcodell_t *p, dest_t dest);
void movlw_cnst16(pcodell_t *p);

// Chain rules that build nothing: the whole record of kid 0; kid 0's code
// with the own destination handed down before it runs; a fresh temporary as
// kid 0's destination.
void copy_record(pcodell_t *p);
void kid_code(pcodell_t *p);
void hand_down(pcodell_t *p, unsigned fields);
void fresh_temporary(pcodell_t *p, int bytes);

// Loads into W.
enum w_source_t { W_FROM_ACCESS, W_FROM_BANKED, W_FROM_SLOT, W_FROM_FSR0, W_FROM_TBLPTR, W_FROM_CONSTANT };
void load_w(pcodell_t *p, w_source_t from);

// PRODL, PRODH:PRODL and TABLAT: filled by MOVFF from RAM, by MOVSF from a
// slot, from a zero-extended W, or only named as the value's location.
enum special_form_t { SPECIAL_MOVFF, SPECIAL_MOVSF, SPECIAL_FROM_WREGZE, SPECIAL_NAME };
void special_register(pcodell_t *p, special_form_t form, sym_t *reg, int bytes);

// Stores of W: a byte, a 9-bit value with bit 8 in the carry flag, or W
// zero-extended to 16 bits.
enum w_value_t { W_BYTE, W_WITH_CARRY, W_ZERO_EXTENDED };
void store_w(pcodell_t *p, dest_t dest, w_value_t value);

// Copies from s to d: MOVFF per byte, MOVF/MOVWF pairs into a slot (with one
// bank select for the source), MOVSF from a slot, MOVSS slot to slot.
enum copy_method_t { COPY_MOVFF, COPY_THROUGH_W, COPY_THROUGH_W_BANKED, COPY_MOVSF, COPY_MOVSS };
constexpr int OWN_SIZE = -1; // as many bytes as the own record's size
void copy_bytes(pcodell_t *p, copy_method_t how, int bytes);

// Kid 0's general constant stored into the first `bytes` bytes of d.
void store_constant(pcodell_t *p, dest_t dest, int bytes);

// Families and costs of the bit-field rules: field addresses, reads into W,
// tests, stores, and ++/-- of fields through FSR0 or TBLPTR. A field's
// record holds the byte (symbol and offset, or the frame offset of a stack
// byte), the bit position, the width and the signed flag.
#pragma once

#include "compiler/codegen/members.h"
#include "compiler/grammar-extended/gen18-arithmetic8.h"

// What a read into W gives: a one-bit field (0/1, 0/0xFF when signed), the
// same inverted, or a field of any width right-aligned.
enum bitf_read_t { READ_ONE, READ_NOT_ONE, READ_FIELD };
// A one-bit ++/--: the toggle alone, or with the new or the old bit tested.
enum bitf_toggle_t { TOGGLE_ONLY, TOGGLE_TEST_NEW, TOGGLE_TEST_OLD };

// One-bit code is only sound for a one-bit field; anything else reaching it
// is an internal error.
void require_one_bit(const attrib_t &field);

// The steps of a store of W into the field of `byte` (whose record is the
// field's): W (unmasked) cut to the width, shifted into place in PRODL, kept
// right-aligned in PRODH when `keep`, and merged into the byte, its other
// bits kept (TBLRD* before the merge of a program-memory byte when `read`).
void bitf_merge(IlistBuilder &b, const Operand8 &byte, bool keep, bool read);
// The bits above a signed field set when its top bit is set in W.
void bitf_sign_extend(IlistBuilder &b, const attrib_t &field);
// The byte c stored into the field as the field reads it back: cut to the
// width, sign-extended for a signed field. A width or position outside one
// byte is an internal error.
unsigned bitf_value(const attrib_t &field, unsigned c);

// Costs: 1000 for a wider member on a one-bit address rule; the member
// offset (FSR0 steps) or a fixed base (TBLPTR bumps), 1000 instead for a
// wider member on a one-bit rule.
int bitf_one_bit_cost(const pcodell_t *p);
int bitf_step_cost(const pcodell_t *p, int one_bit);
int bitf_bump_cost(const pcodell_t *p, int base, int one_bit);
// ++/-- of a field of any width: `base`, or `signed_one_bit` when the field
// under the node is a signed one-bit field. Its value (0 or -1) comes from
// a bit test beside the toggle, cheaper than the toggle's 0/1 flag made a
// value, which would lose the sign.
int bitf_incdec_cost(const pcodell_t *p, int base, int signed_one_bit);
// ~ swaps 0 and -1 only for a signed one-bit field: the member under the
// complement, looked up through conversions, complements and stores, is
// signed (a negation gives 0/1, so counts as unsigned).
bool bitf_com_signed(const pcodell_t *p);

// Whether the field that an assignment writes (the field under kid 0's
// indirection, derived as nonterminal nt) lies in its structure. The chain
// rules also give the value of a structure on the software stack or behind
// a pointer as a copy in a temporary, in every class of a structure in RAM;
// a store into that copy would be lost.
bool bitf_target_in_place(const pcodell_t *p, int nt);

// The field's record from the structure's and the member's (no code).
void bitf_address(pcodell_t *p, int with_symbol, int one_bit);
// The field's byte address loaded into TBLPTR (size 2 or 3 bytes).
void bitf_rom_address(pcodell_t *p, int size, int one_bit);
// FSR0 or TBLPTR stepped from the structure to the field's byte.
void bitf_through(pcodell_t *p, struct_pointer_t pointer, int one_bit);
// !f: the kid's record as a 0/1 value.
void bitf_negate(pcodell_t *p);

void bitf_read(pcodell_t *p, operand_form_t form, bitf_read_t kind);
// The byte masked to the field's bit: Z clear when it is set.
void bitf_test(pcodell_t *p, operand_form_t form);

// One-bit stores: from bit 0 of W (W1; W2 on the stack), from bit 0 of a
// constant (K1), from a one-bit field of the same or the opposite sense.
// The value of a copy is the source field, which still holds it; that of a
// negated copy is the complemented source, unless the destination may be
// the source's own bit (the same byte, or either reached through FSR0),
// whose store changes it: then the value is read back from the
// destination.
enum bitf_copy_t { COPY_SAME, COPY_NEGATED, COPY_NEGATED_READ_BACK };
void bitf_store_w1(pcodell_t *p, operand_form_t form);
void bitf_store_w2(pcodell_t *p);
void bitf_store_k1(pcodell_t *p, operand_form_t form);
void bitf_copy(pcodell_t *p, operand_form_t dest, operand_form_t source, bitf_copy_t sense);
// Fields of any width: a constant merged (K2) or set bit by bit (K3); W
// merged, with the stored value left in W (M1) or not (M2).
void bitf_store_k2(pcodell_t *p, operand_form_t form);
void bitf_store_k3(pcodell_t *p, operand_form_t form);
void bitf_store_m1(pcodell_t *p, operand_form_t form);
void bitf_store_m2(pcodell_t *p, operand_form_t form);

// ++/-- of a one-bit field through FSR0 or TBLPTR: BTG, with a test.
void bitf_toggle(pcodell_t *p, operand_form_t form, bitf_toggle_t test);
// ++/-- of a field of any width: new value in W (whole) or the statement
// ending at the write (P), or the old value in W (Q). P stores the old
// value, extracted and sign-extended, into the register `old_into` first
// when one is named. A signed one-bit field is toggled, its value set to 0
// or -1 by a test of its bit.
void bitf_seq_p(pcodell_t *p, int opcode, operand_form_t form, int whole, sym_t *old_into = nullptr);
void bitf_seq_q(pcodell_t *p, int opcode, operand_form_t form);

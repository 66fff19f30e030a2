// Families, conditions and costs of the traditional build's bit-field
// rules that differ from the extended build's: fields of a structure at
// frame offset 0, constants stored into a field on the software stack (at
// INDF2, or at PLUSW2 after MOVLW k), stores of W into a field through FSR0
// or TBLPTR (W waits in a temporary of the access bank while the field's
// code sets up the pointer), and the costs that mark a wider member as not
// applicable for a one-bit rule. The other rules use the extended build's
// families (compiler/grammar-extended/gen18-bitfields.h).
#pragma once

#include "compiler/grammar-extended/gen18-bitfields.h"

// The member node is one bit wide; it lies at member offset 0; both. For
// a rule rooted above the member, the node's left child is the member.
bool member_one_bit(const pcodell_t *p);
bool member_at_frame_base(const pcodell_t *p);
bool member_one_bit_at_frame_base(const pcodell_t *p);
bool left_member_one_bit(const pcodell_t *p);
// Stepping FSR0 to the member's byte costs the member offset; 10000 for a
// wider member on a one-bit rule.
int bitf_fsr0_cost(const pcodell_t *p, int one_bit);

// A field of the structure at frame offset 0: the record of the member
// (the byte is INDF2). The member offset (a one-bit rule: the width) is
// checked again, a mismatch being an internal error. With `zero` the
// record's frame offset is 0, else the structure's.
void bitf_frame_base(pcodell_t *p, int one_bit, int zero);
// The rule's constant stored into a field on the software stack bit by
// bit, BSF or BCF per bit of the width, at INDF2 or at PLUSW2 after
// MOVLW k; the value is the constant as the field reads it back.
void bitf_store_stack_k(pcodell_t *p, int at_base, int one_bit);
// W stored into a field through FSR0 or TBLPTR: W parked in a fresh
// temporary while the field's code loads the pointer, then merged; with
// `keep` W ends with the field's new value, sign-extended.
void bitf_store_w_parked(pcodell_t *p, operand_form_t form, int keep);

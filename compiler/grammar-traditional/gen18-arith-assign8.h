// Families of the traditional build's 8-bit compound assignments += &= |=
// ^= (I_cop8A, the kind in the node), -= (I_SUB8A), *= (I_MUL8AS/U), /=
// (I_DIV8AS/U) and %= (I_MOD8AS/U). Kid 0 is the target (the address kid
// under I_IND8RAM8 or I_IND8RAM16, a byte through FSR0 or TBLPTR, or a
// bit-field), kid 1 the operand unless it is the rule's I_CNST8. A stack
// byte is reached through INDF2 at frame offset 0 and by MOVLW k then
// PLUSW2 at offset k, so a form that needs W for the operand works on a
// copy of the slot in INDF1, the free byte at FSR1.
// The forms without a stack byte that the extended build has in the same
// shape are its families (compiler/grammar-extended/gen18-arith-assign8.h).
#pragma once

#include "compiler/grammar-extended/gen18-arith-assign8.h"
#include "compiler/grammar-traditional/gen18-arithmetic8.h"

// What the node stands for once its rule has run: the target itself (its
// location taken over), the new value in W with Z set by it (the location
// too), the value in a register of the rule's result only (no location), a
// constant known at compile time (icnst), or (program memory) the byte
// read into TABLAT and not changed.
enum a8_result_t { A8_PLACE, A8_W, A8_VALUE, A8_KNOWN, A8_READ };

// target op= W (OP8_COP by the node's kind, OP8_SUB, OP8_MUL: MULWF and
// PRODL stored back by MOVFF) on an access or banked byte or INDF2; kid 0's
// code, then W's. A8_W: OP t,W; MOVWF t.
void assign8_with_w(pcodell_t *p, op8_t op, place8_t target, a8_result_t result);
// The stack byte at frame offset k op= the operand at its place: the slot
// copied to INDF1, the operand loaded into W, the operation on INDF1 (a
// product stored from PRODL), the slot written back.
void assign8_slot_copy(pcodell_t *p, op8_t op, place8_t source, a8_result_t result);
// The byte at FSR0 or TBLPTR op= the operand loaded into W from its place;
// the operand's code runs before the code that loads the pointer. A8_W
// leaves the new value in W as well.
void assign8_into(pcodell_t *p, op8_t op, place8_t target, place8_t source, a8_result_t result);
// The stack byte at frame offset k and= or or= a constant bit by bit: MOVLW
// k, then BCF PLUSW2,i for each clear bit (BCF) or BSF PLUSW2,i for each
// set bit (BSF).
void assign8_stack_bits(pcodell_t *p, int opcode);

// The constants that need at most one instruction. Each case names the
// operation (none for -= and the clearing %=) and the constant it was
// costed for; its action checks both again, a mismatch being an internal
// error that stops the compiler.
enum special8_t {
  S8_OR_BIT,
  S8_OR_FF,
  S8_OR_0,
  S8_ADD_1,
  S8_ADD_FF,
  S8_ADD_0,
  S8_XOR_BIT,
  S8_XOR_FF,
  S8_XOR_0,
  S8_AND_CLEAR_BIT,
  S8_AND_0,
  S8_AND_FF,
  S8_SUB_FF,
  S8_SUB_1,
  S8_SUB_0,
  S8_CLEAR, // x %= 1 (and signed x %= -1): no check of its own
};
// The case's one instruction (BSF, SETF, INCF, DECF, BTG, COMF, BCF, CLRF
// or none) on the target at its place (BANKSEL t first; MOVLW k then
// PLUSW2 on the stack; between TBLRD* and TBLWT* in program memory, no
// read before SETF or CLRF). A8_READ reads a byte left unchanged into
// TABLAT; A8_KNOWN gives the value the target now holds.
void special8a(pcodell_t *p, special8_t c, place8_t target, a8_result_t result);

// A one-bit field -= an odd constant toggles in place only where the field's
// structure lies at a fixed address (named, a member of one, plus constant
// offsets): a structure behind a pointer or at a computed address reaches
// bitfoneram16 only as a copy in a temporary, whose toggle would be lost.
bool odd_into_field_in_place(const pcodell_t *p);

// A one-bit field on the stack op= a constant (`toggle`: -=, which toggles
// for an odd constant): MOVLW k, then the bit instruction by bit 0 of the
// constant on PLUSW2, none where the field keeps its value.
void one_bit8a_slot(pcodell_t *p, int toggle);

// A stack byte changed in place by a constant: *= 2^n (a shift left), *=
// -2^n (NEGF, then the shift), signed /= -1 (NEGF), unsigned /= 2^n (a
// shift right), unsigned %= 2^n (ANDWF with 2^n - 1). At frame offset 0 on
// INDF2; at offset k NEGF alone on PLUSW2, the others on a copy in INDF1.
enum in_place8_t { IP_MUL, IP_MUL_NEG, IP_NEGATE, IP_SHR, IP_MASK };
void stack8a_in_place(pcodell_t *p, in_place8_t what, int at_base);

// /= and %= by the math routine (FXD0808S or FXD0808U): the target into
// __AARGB0 (from a copy read into TABLAT in program memory), the divisor
// into __BARGB0 unless it is already there (a constant stored by CLRF,
// SETF or MOVLW; MOVWF), the call, the quotient or remainder written back
// (W set up again for a stack slot, TBLWT* after TABLAT). A signed
// remainder is negated when the divisor is negative: bit 7 of a copy of
// __BARGB0 saved in TABLAT before the call, of the divisor where it is, or
// of the constant. Targets at an address take their code first, the
// others after the divisor's.
void divmod8a(pcodell_t *p, int is_signed, int remainder, place8_t target, place8_t divisor, a8_result_t result);
// The same on a bit-field through FSR0 or TBLPTR: the field read into
// __AARGB0, the divisor moved without BANKSEL, the result merged back
// through __AARGB0 or __REMB0 and the byte after it; W = the field's new
// value.
void divmod8a_field(pcodell_t *p, int is_signed, int remainder, place8_t target, place8_t divisor);

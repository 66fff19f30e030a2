// Families of the traditional build's 16-bit add, and, or, xor, subtract,
// increment and decrement: results in the RAM location the consumer chose
// (t, access or banked), the low byte alone in W, and the W forms (bit 8 in
// the carry, or a zero high byte). A stack operand is reached through FSR2:
// POSTINC2 then POSTDEC2 at frame offset 0, MOVLW k then PLUSW2 elsewhere.
// Every family sets the node's list from its kids' lists (an operand read
// through FSR0 or TBLPTR, on the stack, in a register pair or in W joined
// last, a constant first) and appends its own instructions.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/statement_rules.h"

// How a rule reaches a 16-bit operand from its record.
enum at16_t {
  AT16_ACCESS, // x, x+1 in access RAM (a variable or a register pair)
  AT16_BANKED, // the same after BANKSEL x
  AT16_BASE,   // the stack pair at frame offset 0: POSTINC2, POSTDEC2
  AT16_SLOT,   // the stack pair at frame offset k: MOVLW k, k+1, PLUSW2
  AT16_FSR0,   // through FSR0, POSTINC0 twice
  AT16_TBLPTR, // in program memory through TBLPTR, TBLRD*+ into TABLAT
};

// Whose list comes first: kid 0's or kid 1's.
enum kids16_t { KIDS_01, KIDS_10 };

// The operator kind is not add; the right kid's 16-bit constant is 1, and
// an and with the constant 0xFFFF.
bool cop_not_add(const pcodell_t *p);
bool cnst16_right_is_one(const pcodell_t *p);
bool cnst16_and_ffff(const pcodell_t *p);
// One cost per operator kind: add, and, or and xor.
int cop16_cost_by_kind(const pcodell_t *p, int add, int and_, int or_xor);

// t = kid 0 op kid 1, both in RAM (a register pair counts as access RAM).
void cop16_pair(pcodell_t *p, kids16_t order, at16_t a, at16_t b, dest_t dest);
// t = v op the value through FSR0; the RAM operand v is kid v_kid.
void cop16_fsr0(pcodell_t *p, int v_kid, at16_t v, dest_t dest);
// t = the value through TBLPTR op v.
void cop16_tblptr(pcodell_t *p, int v_kid, at16_t v, dest_t dest);
// t = a stack operand (AT16_BASE or AT16_SLOT) op v; in place when t is v.
void cop16_stack(pcodell_t *p, int v_kid, at16_t v, at16_t stack, dest_t dest);
// t = the stack pair at k op a zero-extended W (W waits in INDF1).
void cop16_stack_wze(pcodell_t *p);
// t = s op the general constant kid c_kid; in place when t is s.
void cop16_gconst(pcodell_t *p, int c_kid, at16_t s, dest_t dest);
// t op= the constant, the other kid having been computed into t.
void cop16_gconst_in_place(pcodell_t *p, int c_kid, dest_t dest);
// t = constant + a zero-extended W.
void cop16_gconst_wze(pcodell_t *p);
// x & 0xFFFF: kid 0 computed into t is the result.
void and_ffff_in_place(pcodell_t *p);

// The low byte alone into W (the node is the I_C16TO8).
void cop16_low_pair(pcodell_t *p, at16_t a, at16_t b);
void cop16_low_literal(pcodell_t *p, int s_kid, at16_t s);

// A zero-extended byte v (kid v_kid) with W: ADDWF into W and C for an add
// (`add` 1), the and, or or xor of the two bytes otherwise.
void cop16_bytes(pcodell_t *p, int v_kid, at16_t v, int add);
// t = v plus, or op, a 9-bit W and carry; t = v plus, or op, a
// zero-extended W. An add into t equal to v forms the sum in place.
// `v_high_bank` 1 selects the bank of v+1 for the high byte of a banked v
// added into a banked t.
void cop16_wc_add(pcodell_t *p, int v_kid, at16_t v, dest_t dest);
void cop16_wc_logic(pcodell_t *p, int v_kid, at16_t v, dest_t dest);
void cop16_wze_add(pcodell_t *p, int v_kid, at16_t v, dest_t dest, int v_high_bank);
void cop16_wze_logic(pcodell_t *p, int v_kid, at16_t v, dest_t dest);

// r = a - b, low byte first with SUBWF, the high byte with SUBWFB. With
// `in_place`, r equal to a subtracts straight into a.
void sub16(pcodell_t *p, kids16_t order, at16_t a, at16_t b, dest_t dest, int in_place);
// r -= constant (kid 0 computed into r); r -= 1; r = constant - r.
void sub16_const(pcodell_t *p, dest_t dest);
void sub16_one(pcodell_t *p);
void sub16_from_const(pcodell_t *p, dest_t dest);

// ++ and -- of a 16-bit object by the node's step, in place; the result is
// the code only, the object itself, or its old or new value in r.
enum incdec16_dir_t { INC16, DEC16 };
enum incdec16_result_t { R16_CODE, R16_OBJECT, R16_OLD, R16_NEW };
bool incdec16_step_is_one(const pcodell_t *p);
void incdec16(pcodell_t *p, incdec16_dir_t dir, at16_t at, incdec16_result_t result);

// Multiply, divide and modulo through the math library: kid v_kid's value
// (AT16_ACCESS or AT16_BANKED any RAM, AT16_BASE, AT16_SLOT) copied into
// the free register pair, the kids' lists joined in `order` first, then
// the operator's routine called (FXM1616S/U, FXD1616S/U). The result stays
// in the registers, or the quotient is copied into r, or a signed
// remainder is negated when the divisor (kid 1) is negative: tested after
// the call on its top byte where it lies, or on a copy in TABLAT when it
// was in the B pair.
enum pair16_t { PAIR_A, PAIR_B };
enum mlib16_result_t { MLIB_IN_PAIRS, MLIB_QUOTIENT, MLIB_SIGNED_REMAINDER };
void mlib16(pcodell_t *p, kids16_t order, int v_kid, at16_t v, pair16_t pair, mlib16_result_t result);
// r op= the icnst kid in place, kid 0 computed into r first: *, /, % by
// the operator and its signedness.
void muldiv16_const(pcodell_t *p, dest_t dest);
// r = -(the stack pair at frame offset 0 or k), r in access RAM.
void negate16_stack(pcodell_t *p, at16_t v);
// r = 2 * the zero-extended stack byte at frame offset 0 or k.
void double_stack_byte16(pcodell_t *p, at16_t v);

// Byte i of a 16-bit operand once its set-up has run, for the families of
// the 16-bit sections.
struct Opnd16 {
  at16_t at;
  const attrib_t &r;

  bool banked() const { return at == AT16_BANKED; }
  bool at_location(const attrib_t &t) const {
    return (at == AT16_ACCESS || at == AT16_BANKED) && r.sym == t.sym && r.offset == t.offset;
  }
  // The word that makes byte i reachable: MOVLW k+i, TBLRD*+ (nothing for
  // the others; a bank is the caller's).
  void setup(IlistBuilder &b, int i) const;
  sym_t *reg(int i) const;
  long reg_offset(int i) const;
  // Byte i into W, after its set-up.
  void load(IlistBuilder &b, int i) const;
};

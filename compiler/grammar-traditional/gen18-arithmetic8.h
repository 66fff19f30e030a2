// Families of the traditional build's 8-bit arithmetic: the forms that reach
// a stack byte through INDF2 or MOVLW k then PLUSW2 (there is no indexed
// addressing here), park a stack byte on the software stack while W is
// computed, and call the math library's 8-bit divide routines. The forms on
// W alone and the constant tests are the extended build's, shared.
// Every family sets the node's list from its kids' lists (the operand that
// ends in W joined last) and appends its own instructions.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/grammar-extended/gen18-arithmetic8.h"

// How a rule reaches an 8-bit operand from its record.
enum place8_t {
  P_ACCESS,  // f, in access RAM
  P_BANKED,  // BANKSEL f, then f
  P_BASE,    // INDF2: the stack byte at frame offset 0
  P_SLOT,    // MOVLW k, then PLUSW2: the stack byte at frame offset k
  P_FSR0,    // INDF0
  P_TBLPTR,  // TBLRD*, then TABLAT
  P_LITERAL, // the low byte of an icnst
  P_AARG,    // already in __AARGB0
  P_BARG,    // already in __BARGB0
  P_TABLAT,  // already in TABLAT
  P_WREG,    // already in W
};

// An operand's register once its set-up has run.
struct Place8 {
  place8_t place;
  const attrib_t &r;

  // The set-up word: BANKSEL f, MOVLW k or TBLRD* (nothing for the others).
  void prepare(IlistBuilder &b) const;
  sym_t *reg() const;
  long reg_offset() const;
  // Whether the register lies in banked RAM (the bit-test branch's flag).
  int banked() const { return place == P_BANKED ? 1 : 0; }
  inst_t *file(int opcode, int d) const { return i18_opWF(opcode, reg(), reg_offset(), d, 0); }
};

// The pass-through of an identity takes these fields of kid 0 besides its
// list; REC_FRAME_BASE names the stack byte at frame offset 0.
constexpr unsigned REC_FRAME_BASE = 0x100;
void take_kid(pcodell_t *p, unsigned fields);

// The operation of a rule with one operand in W.
enum op8_t {
  OP8_COP, // add/and/or/xor by the node's kind
  OP8_SUB, // left minus right
  OP8_MUL, // the product into PRODL
};
// The other operand's list, then W's (kid w_kid), then the operation on the
// other operand at its place (BANKSEL first in banked RAM; INDF2; the
// literal form for P_LITERAL).
void op8_with_w(pcodell_t *p, op8_t op, place8_t place, int w_kid);
// The same with a stack byte at frame offset k, which needs W to be
// reached: it is copied to the free byte at FSR1 first and read back
// through INDF1 after W is computed. FSR1 ends where it started.
void op8_parked(pcodell_t *p, op8_t op, int w_kid);

// One instruction on the operand into W (COMF, INCF, DECF, MOVF x,W) after
// its set-up; NEGF WREG after it when `negate` (0xFF - x as -(x + 1)).
void read8_to_w(pcodell_t *p, int opcode, place8_t place, int negate);

// ++ and -- in place: the code only, the old value in W (through PRODL for
// a stack byte at k, whose set-up needs W), or the changed object as the
// result. A byte in program memory is read into TABLAT, changed there and
// written back; TBLPTR stays where it was.
enum incdec8_result_t { R8_STMT, R8_OLD_W, R8_PLACE };
void incdec8_place(pcodell_t *p, int opcode, place8_t place, incdec8_result_t result);
// A result that is the operand itself takes its location: symbol and offset
// in RAM, the frame offset on the stack (0 for INDF2), nothing through a
// pointer.
void take_place(attrib_t &to, const attrib_t &from, place8_t place);

// An action's check that the constant on `side` is the one its row was
// costed for; a mismatch is an internal error that stops the compiler.
void check_cnst8(const pcodell_t *p, int side, int value);

// W times 0, 2 or 4 (CLRF WREG, ADDWF WREG,W once or twice); the constant
// on `side` is checked again.
void mul8_w_known(pcodell_t *p, int value, int side);

// Division and remainder by the math routine: the dividend into __AARGB0 and
// the divisor into __BARGB0 unless they are already there (the kid already
// in its register joined last), CALL FXD0808S or FXD0808U. With `fixup`
// (signed remainder) the divisor is read again after the call, which keeps
// it in place, and NEGF __REMB0 runs when it is negative; for a constant
// divisor that is decided here.
void divmod8_call(pcodell_t *p, int is_signed, place8_t dividend, place8_t divisor, int fixup);

// An operand into a math register by MOVFF from its place (MOVLW k or
// TBLRD* first for a stack slot or program memory; no BANKSEL).
void math8_load(IlistBuilder &b, const Place8 &x, sym_t *to);
// After the signed routine: NEGF __REMB0 when the divisor is negative, its
// bit 7 tested where it is (TABLAT for a byte in program memory; the bank
// or W set up again), or decided here for a constant k (P_LITERAL).
void remainder8_fixup(IlistBuilder &b, const Place8 &divisor, unsigned k);

// Bit 7 of the constant's low byte is set (`set` 1) or clear (0).
bool cnst8_bit7(const pcodell_t *p, int side, int set);

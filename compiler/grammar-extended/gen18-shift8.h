// Families and costs of the 8-bit shifts, shift-assignments and complement.
// All shifts are logical, and every form gives 0 for a count of 8 to 255.
// Kid 0 is the value or the target, kid 1 the count unless it is the rule's
// I_CNST8.
#pragma once

#include <functional>

#include "compiler/grammar-extended/gen18-arithmetic8.h"

// How a loop rule gets its count into a register it may run down: copied to
// INDF1 (MOVFF f,INDF1, so that the count's variable keeps its value),
// consumed where it is (a special-function register), copied from INDF0, or
// read into TABLAT by TBLRD*.
enum shift_count_t { COUNT_COPY, COUNT_CONSUME, COUNT_FSR0, COUNT_TBLPTR };
// Which kid's code comes first.
enum shift_order_t { COUNT_FIRST, VALUE_FIRST };

// The count of a shift by a constant, its I_CNST8's low byte.
unsigned shift8_count(const pcodell_t *p);

// Costs of the in-place shift-assignments by a constant: the sequence's
// words plus extra, and one word more (a clear) for counts of 8 and up.
int shl8a_const_cost(const pcodell_t *p, int extra);
int shr8a_const_cost(const pcodell_t *p, int extra);

// W (or f, loaded into W after BANKSEL f) shifted by a count in a register.
void shift8_loop(pcodell_t *p, int left, operand_form_t value, shift_count_t count, shift_order_t order);
// The loop of such a shift, the value in W and the count's record c.
void shift8_w_by_count(IlistBuilder &b, int left, shift_count_t count, const attrib_t &c);
// W << W: the count held in a fresh one-byte temporary, which the loop runs
// down.
void shl8_w_by_w(pcodell_t *p);
// W << [k] and [k] << W: the count copied to PRODL, the carry shifted in.
void shl8_w_by_slot(pcodell_t *p);
void shl8_slot_by_w(pcodell_t *p);
// Banked f >> W: f copied to INDF1 and shifted there in place.
void shr8_banked_by_w(pcodell_t *p);
// [k] >> W with the count's Z flag valid: the count to PRODL, the value by
// MOVSF into W.
void shr8_slot_by_w(pcodell_t *p);
// W << constant into PRODL.
void shl8_w_by_cnst(pcodell_t *p);

// The shifts of a value by a constant count, into W.
enum shift_const_t {
  SHC_ADD,      // ADDWF WREG,W
  SHC_L1,       // RLNCF x,W; ANDLW 0xFE
  SHC_L4,       // SWAPF x,W; ANDLW 0xF0
  SHC_R1,       // RRNCF x,W; ANDLW 0x7F
  SHC_R2,       // RRNCF x,W; RRNCF WREG; ANDLW 0x3F
  SHC_R3,       // RRNCF x,W; RRNCF WREG twice; ANDLW 0x1F
  SHC_R4,       // SWAPF x,W; ANDLW 0x0F
  SHC_R4_W,     // ANDLW 0xF0; SWAPF WREG,W
  SHC_R5,       // (MOVF f,W;) ANDLW 0xE0; SWAPF WREG,W; RRNCF WREG,W
  SHC_R7,       // RLNCF x,W; ANDLW 0x01
  SHC_NEVER,    // a rule the matcher never chooses
};
void shift8_const(pcodell_t *p, shift_const_t what, operand_form_t form);
// Its steps: `first` is the step that reads the operand into W (the value
// already there when in_w), the later rotates of W write to `again_d`.
void shift8_const_steps(IlistBuilder &b, shift_const_t what, bool in_w, const std::function<inst_t *(int)> &first,
                        int again_d);

// A one-bit field in banked RAM shifted by a constant: cleared (left, or
// right of an unsigned field) unless the count is 0.
void shift8a_one_bit(pcodell_t *p, int left);
// The target shifted in place by a constant: BANKSEL, or TBLRD* and TBLWT*,
// around the in-place sequence; counts of 8 and up clear the target.
void shift8a_const(pcodell_t *p, int left, operand_form_t form);
// The target shifted in place by the count in W: the target's code, the
// count's, then the loop on f.
void shift8a_by_w(pcodell_t *p, int left, operand_form_t form);
// The byte through FSR0 or TBLPTR shifted in place by a count loaded into
// W from a variable or a slot; the count's code runs first.
void shift8a_into(pcodell_t *p, int left, operand_form_t dest, operand_form_t count);
// A bit-field through FSR0 or TBLPTR shifted by a count in a variable; W =
// the new field value.
void shift8a_field(pcodell_t *p, int left, operand_form_t dest);

// ~x into W (COMF WREG,W for W), and ~x computed in place at the location
// the parent chose.
void complement_to_w(pcodell_t *p, operand_form_t form);
void complement_in_place(pcodell_t *p, operand_form_t dest);

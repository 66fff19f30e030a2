// Families of the traditional build's floating-point rules. Every operation
// is a call of a math-library routine: A is the float at __AARGB2 + 0..3,
// B the one at __BARGB2 + 0..3, the result is A (the integer conversions
// take and give their width's group, __AARGB0 .. __AARGB3). Values are
// moved by MOVFF, so no bank is selected for them; a frame slot k is FSR2 +
// k, reached as PLUSW2 after MOVLW k. "K" is the own record.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/lowlevel.h"

// Kid 0's code, then the routine (the value stays in its registers).
void trad_float_convert(pcodell_t *p, sym_t *routine);

// The I_CNSTF node's pattern byte by byte (CLRF, SETF or MOVLW/MOVWF) into
// A, B, K's access-RAM location, or K's location after one bank select.
enum float_into_t { FLOAT_INTO_AARG, FLOAT_INTO_BARG, FLOAT_INTO_ACCESS, FLOAT_INTO_BANKED };
void trad_float_constant(pcodell_t *p, float_into_t dest);

// Kid 0's code and kid 1's (which fills B), kid 0's float into A, the call.
void trad_float_arith(pcodell_t *p, sym_t *routine);

// A right operand in the frame, or a quotient copied into K's location:
// the kids' lists in `order`; A from the object at kid 0's location or
// already in place; B already in place (kid 1's code) or from kid 1's frame
// slot, or from the slot at frame offset 0 by POSTINC2/POSTDEC2 (FSR2 ends
// where it started); the call; with `copy_out` A into K's location.
enum float_order_t { FLOAT_LEFT_FIRST, FLOAT_RIGHT_FIRST };
enum float_a_t { FLOAT_A_IN_PLACE, FLOAT_A_OBJECT };
enum float_b_t { FLOAT_B_IN_PLACE, FLOAT_B_SLOT, FLOAT_B_SLOT0 };
void trad_float_frame_op(pcodell_t *p, sym_t *routine, float_order_t order, float_a_t a, float_b_t b, int copy_out);

// L < R, L > R, L == R into Z: A := L, B by kid 1's code, the compare
// routine's W = 1 for true turned into Z set by XORLW 1.
void trad_float_compare(pcodell_t *p, sym_t *routine);
// Z clear when the float (already in A, or kid 0's variable) does not
// equal 0.0.
void trad_float_test(pcodell_t *p, int in_aarg);

// ++ and -- of a float in RAM: kid 0's code, the load, 1.0 into B, FPA32
// or FPS32, then the new value stored or, for a postfix value, the old one
// delivered to K's location and the new one stored. Loads: directly, through
// FSR0 (left on byte 3), from the frame slot k stepping W or reloading it,
// from frame slot 0 through FSR0 loaded from FSR2, or from slot 0 directly.
// Stores: directly, through FSR0 downwards ending below byte 0 or on it,
// into the slot downwards or upwards, into slot 0 directly. The old value
// goes out directly, through the slot (k, or 0 after a slot-0 load) or
// through FSR0; a destination of __AARGB2 takes it by way of B.
enum float_load_t {
  FLOAT_LOAD_DIRECT,
  FLOAT_LOAD_FSR0,
  FLOAT_LOAD_SLOT_STEPPED,
  FLOAT_LOAD_SLOT,
  FLOAT_LOAD_SLOT0_FSR0,
  FLOAT_LOAD_SLOT0,
};
enum float_store_t {
  FLOAT_STORE_DIRECT,
  FLOAT_STORE_FSR0_PAST,
  FLOAT_STORE_FSR0,
  FLOAT_STORE_SLOT_DOWN,
  FLOAT_STORE_SLOT_UP,
  FLOAT_STORE_SLOT0,
  FLOAT_OLD_DIRECT,
  FLOAT_OLD_SLOT,
  FLOAT_OLD_FSR0,
};
void trad_float_step(pcodell_t *p, sym_t *routine, float_load_t load, float_store_t store);

// ++ and -- of the float in program memory that kid 0 leaves at TBLPTR, by
// the program-memory float helpers; a postfix value into K's location.
enum float_rom_step_t { FLOAT_ROM_PREINC, FLOAT_ROM_PREDEC, FLOAT_ROM_PSTINC, FLOAT_ROM_PSTDEC };
void trad_float_step_rom(pcodell_t *p, float_rom_step_t step);

// target op= right. At a fixed address (kid 0's location, also K's): kids'
// lists, A from the target, kid 1's code having filled B, the call, A back.
void trad_float_assign(pcodell_t *p, sym_t *routine);
// Through FSR0, a variable on the right: its list, then the target's; A
// through FSR0, B from the variable, the call, A back downwards; FSR0 ends
// on byte 0.
void trad_float_assign_fsr0(pcodell_t *p, sym_t *routine);
// In program memory: the right operand is the I_CNSTF node or the
// variable kid 1; B filled byte by byte beside the target's reads, or all
// of it before (constant) or after (variable) them; TBLPTR saved on the
// software stack across the call when `save`; A written back from byte 3
// down, TBLPTR ending on byte 0.
enum float_right_t { FLOAT_RIGHT_CONSTANT, FLOAT_RIGHT_VARIABLE };
enum float_fill_t { FLOAT_BYTE_BY_BYTE, FLOAT_ALL_BYTES };
void trad_float_assign_rom(pcodell_t *p, sym_t *routine, float_right_t right, float_fill_t order, int save);

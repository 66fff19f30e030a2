// Families of the 24- and 32-bit shifts, shift-assignments and complement.
// Every right shift is logical, whatever the operand's type. A count from a
// variable or W through the shift helpers is taken modulo 32; a count from
// the stack, and the count of the TBLPTR-source left shift by an access-RAM
// byte, is used whole.
//
// D is the node's own location; A kid 0's (the operand, the target variable
// or the temporary).
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/frontend/lowlevel.h"

// The operand copied into D.
enum src32_t { SRC32_ACCESS, SRC32_BANKED, SRC32_FSR0, SRC32_TBLPTR };
// The object shifted in place: a variable, the 32-bit temporary (banked),
// the bytes at FSR0, the program-memory bytes at TBLPTR.
enum tgt32_t { T32_ACCESS, T32_BANKED, T32_TEMP, T32_FSR0, T32_TBLPTR };
// The count: in W, an access or banked RAM byte, a constant, the frame
// byte at FSR2 plus the kid's offset (read through PLUSW2: the traditional
// build's stack byte).
enum cnt32_t { CNT32_W, CNT32_ACCESS, CNT32_BANKED, CNT32_CONST, CNT32_FRAME };
// The in-place shifts through a pointer by a count the helpers do not take
// (a stack count; the 32-bit left shifts by a variable count at FSR0 and by
// an access-RAM count in program memory). The FRAME forms load the count
// through PLUSW2 (MOVLW k, also for k = 0), the FRAME0 forms from INDF2.
enum seq32_t {
  SEQ_SHL24_FSR0_STK,
  SEQ_SHL24_TBL_STK,
  SEQ_SHR24_FSR0_STK,
  SEQ_SHR24_TBL_STK,
  SEQ_SHL32_FSR0_ACCESS,
  SEQ_SHL32_FSR0_BANKED,
  SEQ_SHL32_TBL_ACCESS,
  SEQ_SHL32_TBL_STK,
  SEQ_SHR32_FSR0_STK,
  SEQ_SHR32_TBL_STK,
  SEQ_SHL24_FSR0_FRAME,
  SEQ_SHL32_FSR0_FRAME0,
  SEQ_SHL32_TBL_FRAME,
  SEQ_SHL32_TBL_FRAME0,
};
// Right shifts by whole bytes: a banked variable by 16 or 8 into D, and
// >>= 8 of a banked or an access-RAM variable.
enum bytes32_t { BYTES_SHR16_INTO_D, BYTES_SHR8_INTO_D, BYTES_SHR8A_BANKED, BYTES_SHR8A_ACCESS };

// D := the operand shifted by the count.
void shift32_copy(pcodell_t *p, int left, int width, dest_t dest, src32_t src, cnt32_t count);
// D := the operand at FSR0 or TBLPTR shifted by a stack count.
void shift32_stk(pcodell_t *p, int left, int width, dest_t dest, src32_t src);
// D := the 32 bits at TBLPTR shifted left by an access-RAM count.
void shl32_rom_by_access_count(pcodell_t *p);
// The target shifted in place through the helpers. After the byte moves of
// a left shift by 8 the pointer steps back to byte 0: FSR0 by SUBFSR with
// the extended instruction set (extended_set 1), else by MOVF POSTDEC0,F
// per byte.
void shift32_place(pcodell_t *p, int left, int width, tgt32_t target, cnt32_t count, int extended_set = 1);
void shift32_seq(pcodell_t *p, seq32_t seq);
void shr32_bytes(pcodell_t *p, bytes32_t form);
// ~: kid 0 computed into D and complemented there; of a variable (banked
// or not) into D; from program memory into D.
void com32_in_place(pcodell_t *p, int width, dest_t dest);
void com32_from_var(pcodell_t *p, dest_t dest, int src_banked);
void com32_from_rom(pcodell_t *p, dest_t dest);

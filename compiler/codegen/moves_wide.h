// Action families of the 24-bit, 32-bit and aggregate moves (I_MOV24,
// I_MOV32, I_MOVX). Kid 0 is the destination, kid 1 the source; "n" is 3,
// 4, or for an aggregate the size the records carry. Every form moves byte 0
// first and leaves FSR0 or TBLPTR where its sequence ends.
#pragma once

#include "compiler/codegen/attrib.h"

// Width of an aggregate move: taken from the records, not the rule.
constexpr int AGGREGATE = 0;

// Source and destination pairings that emit a copy.
enum wide_move_t {
  MOVE_STATIC,           // MOVFF per byte
  MOVE_SLOT_TO_STATIC,   // MOVSF [ks+i], d+i
  MOVE_CONST_TO_ACCESS,  // the constant's bytes into d
  MOVE_CONST_TO_BANKED,  // the same after a bank select of d
  MOVE_ACCESS_TO_SLOT,   // MOVF s+i,W; MOVWF [k+i]
  MOVE_BANKED_TO_SLOT,   // the same after one bank select of s
  MOVE_SLOT_TO_SLOT,     // MOVSS, nothing onto itself
  MOVE_FSR0_TO_SLOT,     // read through FSR0
  MOVE_TBLPTR_TO_SLOT,   // read through TBLPTR
  MOVE_CONST_TO_SLOT,    // CLRF, SETF or W per byte
  MOVE_STATIC_TO_FSR0,   // MOVFF s+i, POSTINC0
  MOVE_SLOT_TO_FSR0,     // MOVSF [ks+i], POSTINC0
  MOVE_CONST_TO_FSR0,    // the constant's bytes through POSTINC0
  MOVE_STATIC_TO_TBLPTR, // MOVFF s+i, TABLAT; TBLWT*+
  MOVE_SLOT_TO_TBLPTR,   // MOVSF [ks+i], TABLAT; TBLWT*+
  MOVE_CONST_TO_TBLPTR,  // the constant's bytes through TABLAT
};
// What the assignment's value is afterwards.
enum moved_result_t { MOVED_SOURCE, MOVED_DESTINATION, MOVED_CONSTANT };
void wide_move(pcodell_t *p, wide_move_t form, int width, moved_result_t result);

// A computed value built straight into a static destination: pass 1 hands
// the destination (and an aggregate's size from the destination's
// indirection node) to the source, pass 2 only joins the code.
void destination_to_source(pcodell_t *p, int width);
void move_in_place(pcodell_t *p, int width);

// A computed aggregate first built in a temporary, whose size is that of the
// destination's indirection node or kid 0's record.
enum temporary_size_t { TEMP_SIZE_OF_DESTINATION_NODE, TEMP_SIZE_OF_DESTINATION };
void move_temporary(pcodell_t *p, temporary_size_t from);

// An unsigned widening into a 4-byte slot: the source's bytes, then zeros.
enum zero_extend_t { ZX_BYTE_BANKED, ZX_BYTE_TBLPTR, ZX_WORD_BANKED };
void zero_extend_move(pcodell_t *p, zero_extend_t source);

// Byte i of a general constant stored at sym+offset. An address has three
// bytes; its byte 3 is stored as 0.
ocode_t *store_constant_byte(sym_t *sym, long offset, const attrib_t &constant, int i, long line,
                             const char *file);

// Move families of the traditional build that the extended build has no
// form of (compiler/codegen/moves.h holds the shared ones): the stack slot
// at frame offset 0 is INDF2, any other the PLUSW2 after MOVLW k, so W is
// busy with the offset; INDF1 (the free byte at FSR1, FSR1 not moved) and
// PRODL carry a byte meanwhile.
#pragma once

#include "compiler/codegen/builder.h"
#include "compiler/codegen/moves.h"

// One end of a move: W, kid 0's or kid 1's location, the slot at frame
// offset 0, the slot at the record's frame offset, the byte at FSR0, the
// byte at TBLPTR (read with TBLRD*, written with TBLWT*), or kid 1's
// constant through W.
enum stack_end_t { AT_W, AT_FILE, AT_BASE, AT_SLOT, AT_FSR0, AT_TBLPTR, AT_GCNST_W };

// An 8-bit move with a stack slot at one end or both.
void stack_move8(pcodell_t *p, stack_end_t to, stack_end_t from, kid_order_t order, move_result_t result);
// The constant 0 or 0xFF into a slot: CLRF or SETF; the result is it.
void stack_constant8(pcodell_t *p, stack_end_t to, unsigned value);
// Byte 0 of kid 1's constant into a slot: the known 0 and 0xFF as CLRF and
// SETF, at offset 1 by stepping FSR2 there and back, else through PRODL.
void stack_gcnst8(pcodell_t *p, stack_end_t to);
// move() through W of a constant, a float taken by its 32-bit image.
void move_gcnst_w(pcodell_t *p, move_dst_t dst);

// The kids' lists in a rule's order, the start of every stack move's list.
IlistBuilder stack_kids_joined(pcodell_t *p, kid_order_t order);
// The own record's location or slot as a move's result names it.
void stack_move_result(move_result_t result);
// MOVLW of byte 0 of a constant; a float's byte is its image's.
ocode_t *load_low_byte(const attrib_t &c, long line, const char *file);

// Action families of the traditional build's statement, constant and chain
// rules that differ from the families both builds share
// (compiler/codegen/statement_rules.h): a stack slot is read as INDF2 at
// frame offset 0 and as PLUSW2 after MOVLW k elsewhere, the math library
// takes its operands in its A registers, and constants are zero-extended.
// "K" is the own record, "L" kid 0's.
#pragma once

#include "compiler/codegen/statement_rules.h"
#include "compiler/grammar-traditional/registers.h"

// A pragma statement has no code: the internal error of obj_pragma.
void pragma_statement(pcodell_t *p);
// An initialised aggregate: on the stack at L's frame offset, or at L's
// location in access RAM or, after one bank select, in banked RAM.
void init_stack_aggregate(pcodell_t *p);
void init_static_aggregate(pcodell_t *p, dest_t dest);
// I_RIGHT(stmt, X) for a class X at frame offset 0: the code only, K's
// offset 0.
void sequence_at_frame_base(pcodell_t *p);
// An integer constant's low `bits` bits (8, 16 or 32), zero-extended.
void cnst_zero_extended(pcodell_t *p, int bits);

// Stack slots: the one at frame offset 0, or the one at L's offset k.
enum slot_t { SLOT_BASE, SLOT_K };
// W from a stack byte, the Z flag with it.
void load_w_from_slot(pcodell_t *p, slot_t slot);
// L's `bytes` stack bytes into the register: MOVLW k+i; MOVFF PLUSW2.
void slot_to_register(pcodell_t *p, sym_t *reg, int bytes);
// L's stack bytes into K's location: at frame offset 0 by MOVFF INDF2, or
// two bytes by POSTINC2 then POSTDEC2 (FSR2 ends where it started); at
// offset k through PLUSW2, a byte at frame offset 0 through INDF2 when
// `base_as_indf2`.
void slot_base_to_destination(pcodell_t *p, int bytes);
void slot_to_destination(pcodell_t *p, int bytes, bool base_as_indf2);
// The 32-bit value at TBLPTR into __AARGB3, TBLPTR left on its last byte.
void tblptr_to_aarg32(pcodell_t *p);
// A 16-bit pointer in L's stack slot, the value it points at into __AARGB1.
void pointer_slot_to_aarg16(pcodell_t *p, slot_t slot);
// A 16-bit constant into __AARGB1 byte by byte.
void cnst16_to_aarg16(pcodell_t *p);
// The float at frame offset 0 into __AARGB2, FSR2 left where it started.
void slot_base_to_aargF(pcodell_t *p);
// W and the carry as a 16-bit value into K's location.
void store_w_with_carry(pcodell_t *p, dest_t dest);

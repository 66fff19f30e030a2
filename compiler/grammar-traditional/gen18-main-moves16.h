// 16-bit move families of the traditional build with a stack slot pair at
// one end (compiler/codegen/moves.h holds the shared ones). The pair at
// frame offset 0 is POSTINC2 then POSTDEC2, so FSR2 ends where it started;
// any other pair is PLUSW2 after MOVLW k and MOVLW k+1, so W is busy with
// the offsets and PRODL:PRODH carry a value meanwhile.
#pragma once

#include "compiler/grammar-traditional/gen18-main-moves8.h"

// A 16-bit move with a stack pair at one end or both (AT_W: W
// zero-extended).
void stack_move16(pcodell_t *p, stack_end_t to, stack_end_t from, kid_order_t order, move_result_t result);
// A register pair into the slot pair at L.k: at offset 1 by stepping FSR2
// there and back, else as stack_move16.
void stack_register16(pcodell_t *p);
// 0, 0x00FF, 0xFF00 or 0xFFFF into a pair: CLRF and SETF; the result is it.
void stack_constant16(pcodell_t *p, stack_end_t to, unsigned value);
// A constant below 256 into the pair at frame offset 0 through W.
void stack_constant16_w(pcodell_t *p);
// Any 16-bit constant into the pair at L.k, byte by byte through PRODL.
void stack_cnst16_bytes(pcodell_t *p);
// Kid 1's constant into a pair: at frame offset 0 directly, elsewhere
// through FSR0 formed from FSR2, since storing a byte may need W.
void stack_gcnst16(pcodell_t *p, stack_end_t to);
// 0 into a 16-bit member of a structure behind a pointer held in a slot
// pair: the pointer into FSR0, the member by PLUSW0.
void member_clear_through_slot(pcodell_t *p, stack_end_t slot);

// Cost of a rule that is cheaper for the constant 0.
int cnst16_cost(const pcodell_t *p, int if_zero, int otherwise);

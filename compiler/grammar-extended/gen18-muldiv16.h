// Families and conditions of the in-line 16-bit products and quotients:
// two RAM operands through the hardware multiplier, products by constants
// in place in the destination, the negation of a stack object, W times or
// divided by 2, W times a byte constant into PROD, and the high byte of a
// value as its quotient by 256.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/frontend/lowlevel.h"

// The right kid's I_CNST16 equals k in its low 16 bits; its high byte is 0.
bool md16_right_is(const pcodell_t *p, unsigned k);
bool md16_right_byte(const pcodell_t *p);
// The same for the division under an I_C16TO8.
bool md16_low_quotient_is(const pcodell_t *p, unsigned k);

// Where a byte being doubled comes from.
enum md16_byte_t { MD16_W, MD16_SLOT, MD16_FSR0 };

void mul16_pair(pcodell_t *p);
void negate16_slot(pcodell_t *p, dest_t dest);
void mul16_const_in_place(pcodell_t *p, dest_t dest);
void mul16_in_place(pcodell_t *p, int k, dest_t dest);
void double_byte16(pcodell_t *p, md16_byte_t from, dest_t dest);
void mul16_w_literal(pcodell_t *p);
void halve_w16(pcodell_t *p, dest_t dest);
void high_byte16(pcodell_t *p, int is_signed);

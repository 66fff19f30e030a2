// In-line assembly blocks: the items between `_asm` and `_endasm`, with each
// instruction operand reduced while parsing to a symbol name and a constant.
#pragma once

#include "compiler/frontend/ast.h"

hinst_t *asmInstruction(char *mnemonic, hoperand_t *first_operand, long line, char *file);
hinst_t *asmLabel(char *name);
// Fills a zeroed operand from the operand's expression tree, which it frees.
void resolve_asm_constant_expression(hoperand_t *operand, pcodehl_t *expression);
// The constant value of an expression tree; 1253 for every part that is not constant.
int s_compute_asm_constant(const pcodehl_t *expression);

// A new operand resolved from its expression.
hoperand_t *new_asm_operand(pcodehl_t *expression);
// The H_ASM node of a block of items.
pcodehl_t *asm_block(hinst_t *first, long line, const char *file);

// 1 when the identifier is a mnemonic of the compile's instruction set.
int asm_is_mnemonic(const char *text);

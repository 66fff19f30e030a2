// Whole instruction words that the patchers of the word-addressed cores
// build through the instruction-set operations, and the device facts they
// read (the loaded part's in resource mode).
#pragma once

#include "objfile/support.h"

#include <cstdint>

namespace patchwords {
// BSF r,b when `set` is true, else BCF r,b.
uint16_t bitInstruction(int instSet, bool bitSet, uint16_t reg, uint16_t bit);
// An instruction of `type` with a first operand.
uint16_t instruction(int instSet, int type, uint16_t operand);
// Writes the word whole at byte offset `offset`.
void putWord(Data &data, uint32_t offset, uint16_t word);

int banks(uint32_t processor);
int pages(uint32_t processor);
uint32_t bankNumber(uint32_t processor, uint32_t address);
bool isGpr(uint32_t processor, uint32_t address);
} // namespace patchwords

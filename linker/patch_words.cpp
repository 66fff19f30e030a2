/*
 * Instruction words start as zero, get their type and operands from the instruction-set setters,
 * and are stored by putWord through Linker::patch, replacing all 16 bits. The device queries
 * choose their source on each call: with optionR set they ignore `processor` and ask the r_
 * functions instead.
 */
#include "linker/patch_words.h"
#include "linker/linker.h"

#include "devicedb/devices.h"
#include "devicedb/instset.h"

using namespace devicedb;

namespace patchwords {

uint16_t bitInstruction(int instSet, bool bitSet, uint16_t reg, uint16_t bit) {
  uint16_t word = 0;
  setInstType(&word, bitSet ? BSF : BCF, instSet);
  setOperandOne(&word, reg, instSet);
  setOperandTwo(&word, bit, instSet);
  return word;
}

uint16_t instruction(int instSet, int type, uint16_t operand) {
  uint16_t word = 0;
  setInstType(&word, type, instSet);
  setOperandOne(&word, operand, instSet);
  return word;
}

void putWord(Data &data, uint32_t offset, uint16_t word) {
  Linker::patch(data, offset, word, 0, 0, 16);
}

int banks(uint32_t processor) { return optionR ? r_getNumberOfBanks() : getNumberOfBanks(static_cast<int>(processor)); }
int pages(uint32_t processor) { return optionR ? r_getNumberOfPages() : getNumberOfPages(static_cast<int>(processor)); }
uint32_t bankNumber(uint32_t processor, uint32_t address) {
  return optionR ? r_getDataBankNumber(address) : getDataBankNumber(static_cast<int>(processor), address);
}
bool isGpr(uint32_t processor, uint32_t address) {
  // The `::` is needed: a plain isGpr would find this function again and recurse.
  return optionR ? r_isGpr(address) != 0 : ::isGpr(static_cast<int>(processor), address) != 0;
}

} // namespace patchwords

// The instruction and pseudo-instruction tables of the selected family, as the
// line classifier and the strict symbol-name test ask them.
#pragma once

#include <cstdint>

#include "assembler/text.h"

namespace tamselo {

// Row number (from 1) of the mnemonic in the current instruction table, or 0.
// Extended-only rows count only while ExtendedMode is 1.
int LookupInstruction(const Text &name);
// The instruction and pseudo-op tables of a family, and the address unit.
void SelectFamilyTables(uint8_t family);
// 0 operands required, 1 none, 2 optional.
int InstructionOperandFlag(int row);
int LookupPseudoOp(const Text &name);
bool PseudoOpRequiresOperands(int row);
// Error 131 without a processor; otherwise the row's encoder.
void DispatchInstruction(int row, const Text &operands);
void DispatchPseudoOp(int row, const Text &operands);

} // namespace tamselo

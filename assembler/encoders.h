// The word sequences that select a data bank, an indirect bank or a program
// page for an absolute address; the long jumps and the selection directives
// share them.
#pragma once

#include <cstdint>

namespace tamselo {

void EmitBankSelect(int32_t address, int32_t banks);
void EmitIndirectBankSelect(int32_t address);
void EmitPageSelect(int32_t address, int32_t pages, bool viaW);

} // namespace tamselo

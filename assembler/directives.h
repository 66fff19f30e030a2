// The directive table and its handlers, as the line processor reaches them.
#pragma once

#include "assembler/text.h"

namespace tamselo {

// Row number (from 1) of the directive, or 0; operandClass gets 0 (required),
// 1 (none) or 2 (optional).
int FindDirective(const Text &word, int &operandClass);
bool DirectivePlacesCode(int row);
void ExecuteDirective(const Text &label, int row, const Text &operands);
// A line inside CBLOCK ... ENDC.
void CblockLine(const Text &line);

} // namespace tamselo

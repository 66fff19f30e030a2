// The directive table and its handlers, as the line processor reaches them.
#pragma once

#include "assembler/text.h"

namespace tamselo {

constexpr int kDirectiveCount = 85;

struct DirectiveRow {
  const char *name;
  int operandClass; // 0 required, 1 none, 2 optional
  bool labelAllowed;
  void (*handler)(const Text &label, const Text &operands);
  bool placesCode;
};

// The table in ascending byte order of the names.
extern const DirectiveRow kDirectiveTable[kDirectiveCount];

// Row number (from 1) of the directive, or 0; operandClass gets the row's class.
int FindDirective(const Text &word, int &operandClass);
// 0 operands required, 1 none, 2 optional.
int DirectiveOperandClass(int row);
bool DirectivePlacesCode(int row);
void ExecuteDirective(const Text &label, int row, const Text &operands);
// A line inside CBLOCK ... ENDC.
void CblockLine(const Text &line);
// The list of CONSTANT, VARIABLE, LOCAL, GLOBAL and EXTERN with their kind.
void DefineSymbolList(const Text &operands, uint8_t kind);
// One item of a LIST directive, blanks removed.
void ApplyListOption(const Text &item);

} // namespace tamselo

// Expressions: every operand and condition of the assembler is read into a
// tree, folded, and either gives its value or records one relocation.
#pragma once

#include <cstdint>

#include "assembler/text.h"

namespace tamselo {

// The value of text; with allowRelocation false a relocatable result is error
// 151. Sets OperandRelocatable.
int32_t EvaluateExpression(const Text &text, bool allowRelocation);
// A constant recorded as the offset of a relocation without symbol.
void EvaluateAsRelocationOffset(const Text &text);
void RecordBareRelocation();

// 32-bit two's-complement arithmetic of the target: sums and products wrap,
// INT_MIN / -1 is INT_MIN and INT_MIN % -1 is 0, shift counts are taken
// modulo 32 (a negative count shifts the other way), right shifts fill with
// zeros. Division by zero is the caller's error.
namespace arith {
int32_t Add(int32_t a, int32_t b);
int32_t Sub(int32_t a, int32_t b);
int32_t Mul(int32_t a, int32_t b);
int32_t Div(int32_t a, int32_t b);
int32_t Mod(int32_t a, int32_t b);
int32_t ShiftLeft(int32_t a, int32_t count);
int32_t ShiftRight(int32_t a, int32_t count);
} // namespace arith

} // namespace tamselo

/*
 * Scans the text once, left to right, with a single index: white space, sign, base prefix, then
 * digits gathered in 64 bits.
 */
#include "linker/numbers.h"

#include <cctype>

uint32_t readAutoBase(const std::string &text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  unsigned base = 10;
  if (i < text.size() && text[i] == '0') {
    // Without a hex digit behind it the x is no prefix: "0xg" is read as octal 0 and stops at the
    // x.
    if (i + 2 < text.size() + 0 && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      base = 16;
      i += 2;
    } else {
      base = 8;
    }
  }
  uint64_t value = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned digit;
    if (std::isdigit(c))
      digit = c - '0';
    else if (std::isalpha(c))
      digit = static_cast<unsigned>(std::tolower(c) - 'a' + 10);
    else
      break;
    if (digit >= base)
      break;
    value = value * base + digit;
    // Clamping at each digit keeps the next product within 64 bits, however long the text.
    if (value > 0xFFFFFFFFu) {
      overflow = true;
      value = 0xFFFFFFFFu;
    }
  }
  // Overflow ignores the sign: "-4294967296" gives 0xFFFFFFFF, not 0.
  if (overflow)
    return 0xFFFFFFFFu;
  uint32_t v = static_cast<uint32_t>(value);
  return negative ? static_cast<uint32_t>(0u - v) : v;
}

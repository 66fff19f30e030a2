// The character classes of the scanner's names ({ID}) and preprocessing
// numbers ({PPNUM}), for the code that reads a text without the scanner and
// must cut it into the same tokens.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pp_chars {

enum : uint8_t { DIGIT = 1, NAME_START = 2, NAME = DIGIT | NAME_START };

constexpr std::array<uint8_t, 256> kClass = [] {
  std::array<uint8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c)
    t[c] = DIGIT;
  for (int c = 'A'; c <= 'Z'; ++c)
    t[c] = NAME_START;
  for (int c = 'a'; c <= 'z'; ++c)
    t[c] = NAME_START;
  t['_'] = NAME_START;
  return t;
}();

inline bool digit(char c) { return kClass[(unsigned char)c] & DIGIT; }
inline bool name_start(char c) { return kClass[(unsigned char)c] & NAME_START; }
inline bool name_char(char c) { return kClass[(unsigned char)c] != 0; }

// Where the preprocessing number that starts at `i` ends, or `i` when none
// starts there: a digit or a dot and a digit, then name characters, dots and
// the signs of exponents.
inline size_t number_end(std::string_view t, size_t i) {
  size_t j = i;
  if (j < t.size() && t[j] == '.')
    ++j;
  if (j >= t.size() || !digit(t[j]))
    return i;
  for (++j; j < t.size();) {
    char c = t[j];
    if (name_char(c) || c == '.') {
      if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && j + 1 < t.size() && (t[j + 1] == '+' || t[j + 1] == '-'))
        ++j;
      ++j;
    } else {
      break;
    }
  }
  return j;
}

// Where the name that starts at `i` ends.
inline size_t name_end(std::string_view t, size_t i) {
  while (i < t.size() && name_char(t[i]))
    ++i;
  return i;
}

} // namespace pp_chars

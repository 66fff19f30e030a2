// The small text, number and file routines that every part of the assembler
// shares. Positions are 1-based, as in Text.
#pragma once

#include <array>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/text.h"

namespace platform {
class OutputFile;
}

namespace tamselo {

inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
inline char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The place of the first of the 16 bytes at p that is a, b or c, among the
// first `count` (at most 16) of them; count when there is none. All 16
// bytes must be readable. Lines are scanned for a few characters each, most
// of them found only once a line or never.
inline int FirstOf3In16(const char *p, int count, char a, char b, char c) {
#if defined(__SSE2__)
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b))),
                             _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)) & ((1u << count) - 1);
  return mask ? __builtin_ctz(mask) : count;
#else
  for (int i = 0; i < count; ++i)
    if (p[i] == a || p[i] == b || p[i] == c)
      return i;
  return count;
#endif
}

// The place of the first a, b or c in v, or v.size(); `readable` bytes from
// v.data() may be read (at least v.size()), which lets whole 16-byte pieces
// be looked at.
inline std::size_t FindFirstOf3(std::string_view v, std::size_t readable, char a, char b, char c) {
  std::size_t i = 0;
  for (; i + 16 <= readable && i < v.size(); i += 16) {
    int count = static_cast<int>(std::min<std::size_t>(v.size() - i, 16));
    int found = FirstOf3In16(v.data() + i, count, a, b, c);
    if (found < count)
      return i + static_cast<std::size_t>(found);
  }
  for (; i < v.size(); ++i)
    if (v[i] == a || v[i] == b || v[i] == c)
      return i;
  return v.size();
}

// Tokenizing and trimming.
inline void SkipBlanks(const Text &text, int &pos) {
  if (pos < 1)
    return;
  const char *s = text.view().data();
  int n = text.length();
  // A line's expanded tabs come in runs of 8 blanks: taken 8 at a time.
  constexpr uint64_t kEightBlanks = 0x2020202020202020ull;
  for (uint64_t eight; pos + 7 <= n; pos += 8) {
    std::memcpy(&eight, s + pos - 1, 8);
    if (eight != kEightBlanks)
      break;
  }
  while (pos <= n && s[pos - 1] == ' ')
    ++pos;
}
Text NextToken(const Text &text, int &pos, std::string_view delimiters);
Text NextTokenSkipParens(const Text &text, int &pos, std::string_view delimiters);
Text NextTokenSkipQuotes(const Text &text, int &pos, std::string_view delimiters);
void SplitFirstOperand(const Text &text, Text &first, Text &rest);
// The position of the ")" that matches the "(" at pos (quoted texts
// skipped), or length + 1.
int MatchParen(const Text &text, int pos);
// The position of the quote that closes the one at pos: the next equal quote
// not escaped by a backslash (a backslash itself preceded by a backslash does
// not escape); length + 1 when there is none.
int SkipString(const Text &text, int pos);
Text Trim(const Text &text);
Text TrimRight(const Text &text);
Text UpperCase(const Text &text);
Text UpcaseOutsideQuotes(const Text &text);
Text RepeatChar(char c, int n);
int PosFrom(std::string_view pattern, const Text &text, int start);
int LastPos(std::string_view pattern, const Text &text);
bool IsAssignmentOperator(const Text &word);
int OperatorPrecedence(std::string_view word);

// Numbers to text (hexadecimal digits in upper case).
Text Hex2(uint32_t v);
Text Hex4(uint32_t v);
Text Hex8(uint32_t v);
Text DecimalText(int64_t v);
Text OctalText(uint32_t v);
Text NumberInRadix(int32_t v);
// v right-aligned in width columns.
Text RightAligned(int64_t v, int width);

// Digit strings to numbers; a character that is no digit of the base gives
// error 107 and is skipped. Values wrap at 32 bits.
int32_t BinaryValue(const Text &digits);
int32_t DecimalValue(const Text &digits);
int32_t HexValue(const Text &digits);
int32_t OctalValue(const Text &digits);
int32_t EscapeValue(char c);

// Range tests.
int32_t AllOnesCover(int32_t n);
bool InRangeOrMask(int32_t &v, int32_t lo, int32_t hi);
bool CheckRangeError(int32_t &v, int32_t lo, int32_t hi);
bool CheckRangeWarning(int32_t &v, int32_t lo, int32_t hi);
bool CheckRangeMessage(int32_t &v, int32_t lo, int32_t hi);

// Symbol names. Asked for every character of every line, so by table.
namespace detail {
// Bit 0: a symbol may start with the character; bit 1: it may hold it.
constexpr std::array<uint8_t, 256> kSymbolClass = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    bool start = c == '#' || c == '.' || c == '?' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') ||
                 (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xFE);
    bool digit = c >= '0' && c <= '9';
    t[static_cast<std::size_t>(c)] = static_cast<uint8_t>((start ? 1 : 0) | (start || digit ? 2 : 0));
  }
  return t;
}();
} // namespace detail
inline bool IsSymbolStart(unsigned char c) { return detail::kSymbolClass[c] & 1; }
inline bool IsSymbolChar(unsigned char c) { return detail::kSymbolClass[c] & 2; }
// The operator words that can never name a symbol (LOW only in the strict form).
bool IsOperatorWord(const Text &upperName, bool strict);
// The operator word that the name is, compared upper-cased, as a text that
// lives as long as the program; empty when it is none.
std::string_view OperatorWord(const Text &name, bool strict);
// The strict form also refuses the mnemonics, pseudo-ops and directives.
bool IsSymbolName(const Text &text, bool strict);

// Option words.
bool RadixWord(const Text &word);
// The radix of a radix word (0 decimal, 1 hexadecimal, 2 octal), or -1.
int RadixCode(const Text &word);
bool OnOffValue(const Text &word);
bool HexFormatOption(const Text &word);
// The HEX format code of a format name (upper case), or 0.
uint8_t HexFormatCode(const Text &word);

// Files and names. Folders end at "/" or "\".
struct FileNameParts {
  std::string folder, base, extension;
};
FileNameParts SplitFileName(const std::string &path);
bool HasNoExtension(const std::string &name);
std::string CurrentFolder();
bool FileExists(const std::string &path);
// "CON" or "CON:" in any case: the console, no file.
bool IsConsoleName(const std::string &name);
// Searches the name itself, then in each folder; on success the name becomes
// the path found.
bool FindFileIn(const std::vector<std::string> &folders, std::string &name);
// Creates an output text file (written whole or not at all); on failure
// reports error 105 with what and the name, and gives null.
std::unique_ptr<platform::OutputFile> OpenTextFile(const std::string &name, const std::string &what);
// Puts a finished output file in place; a failed write is a run-time error.
void CommitTextFile(std::unique_ptr<platform::OutputFile> &file);
// Aborts the run with the box "Couldn't open <what> "<name>".".
void ReportCannotOpen(const std::string &name, const std::string &what);
void ShowErrorBox(const std::string &text);
void ShowWarningBox(const std::string &text);
Text DateText();
int TimeNumber();

// Quotes a name for a message: "name".
std::string Quoted(std::string_view name);

} // namespace tamselo

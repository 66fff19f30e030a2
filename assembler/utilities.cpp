#include "assembler/utilities.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/directives.h"
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/ui.h"
#include "platform/output_file.h"

namespace tamselo {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

int DigitOf(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = Upper(c);
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return 99;
}

int32_t DigitsValue(const Text &digits, int base, const char *baseName) {
  uint32_t v = 0;
  for (int i = 1; i <= digits.length(); ++i) {
    int d = DigitOf(digits[i]);
    if (d >= base) {
      ReportError(107, std::string(1, digits[i]) + " " + baseName);
      continue;
    }
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(v);
}

// NextToken and its variants; jump gives the position that ends a group
// starting at pos, or 0 when none starts there.
template <typename Jump>
Text ScanToken(const Text &text, int &pos, std::string_view delimiters, Jump jump) {
  SkipBlanks(text, pos);
  int start = pos;
  // Most calls split at one character: no search of a list per character.
  char only = delimiters.size() == 1 ? delimiters[0] : '\0';
  const char *s = text.view().data();
  int n = text.length();
  pos = std::max(pos, 1); // before the text: no character ends the token there
  while (pos <= n) {
    char c = s[pos - 1];
    if (int end = jump(pos, c)) {
      pos = end;
      if (pos > n)
        break;
      ++pos;
      continue;
    }
    if (only ? c == only : delimiters.find(c) != std::string_view::npos)
      break;
    ++pos;
  }
  int first = std::max(start, 1), last = std::min(pos - 1, text.length());
  while (first <= last && IsBlankOrTab(text[first]))
    ++first;
  while (last >= first && IsBlankOrTab(text[last]))
    --last;
  Text token = text.copy(first, std::min(last - first + 1, kLineMax));
  if (pos <= text.length())
    ++pos;
  return token;
}

} // namespace

Text NextToken(const Text &text, int &pos, std::string_view delimiters) {
  return ScanToken(text, pos, delimiters, [](int, char) { return 0; });
}

Text NextTokenSkipParens(const Text &text, int &pos, std::string_view delimiters) {
  return ScanToken(text, pos, delimiters, [&](int p, char c) { return c == '(' ? MatchParen(text, p) : 0; });
}

Text NextTokenSkipQuotes(const Text &text, int &pos, std::string_view delimiters) {
  return ScanToken(text, pos, delimiters, [&](int p, char c) { return IsQuote(c) ? SkipString(text, p) : 0; });
}

void SplitFirstOperand(const Text &text, Text &first, Text &rest) {
  int pos = 1;
  first = NextToken(text, pos, ",");
  SkipBlanks(text, pos);
  rest = text.from(pos);
}

int MatchParen(const Text &text, int pos) {
  int count = 1;
  int p = pos + 1;
  while (p <= text.length()) {
    char c = text[p];
    if (IsQuote(c)) {
      p = SkipString(text, p);
      if (p > text.length())
        break;
    } else if (c == '(') {
      ++count;
    } else if (c == ')' && --count == 0) {
      return p;
    }
    ++p;
  }
  return text.length() + 1;
}

int SkipString(const Text &text, int pos) {
  char quote = text[pos];
  for (int p = pos + 1; p <= text.length(); ++p) {
    if (text[p] != quote)
      continue;
    bool escaped = text[p - 1] == '\\' && !(p - 2 > pos && text[p - 2] == '\\');
    if (!escaped)
      return p;
  }
  return text.length() + 1;
}

Text Trim(const Text &text) {
  std::string_view v = text.view();
  std::size_t first = 0, end = v.size();
  while (first < end && IsBlankOrTab(v[first]))
    ++first;
  while (end > first && IsBlankOrTab(v[end - 1]))
    --end;
  return Text(v.substr(first, end - first));
}

Text TrimRight(const Text &text) {
  int last = text.length();
  while (last >= 1 && IsBlankOrTab(text[last]))
    --last;
  return text.left(last);
}

Text UpperCase(const Text &text) {
  std::string_view v = text.view();
  char buf[kTextMax];
  for (std::size_t i = 0; i < v.size(); ++i)
    buf[i] = Upper(v[i]);
  return Text(std::string_view(buf, v.size()));
}

Text UpcaseOutsideQuotes(const Text &text) {
  Text out = text;
  char quote = 0;
  for (int i = 1; i <= out.length(); ++i) {
    char c = out[i];
    if (quote) {
      if (c == quote)
        quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else {
      out.set(i, Upper(c));
    }
  }
  return out;
}

Text RepeatChar(char c, int n) { return n <= 0 ? Text() : Text(std::string(static_cast<std::size_t>(n), c)); }

int PosFrom(std::string_view pattern, const Text &text, int start) {
  if (text.empty())
    return 0;
  return text.find(pattern, start == 0 ? 1 : start);
}

int LastPos(std::string_view pattern, const Text &text) {
  if (pattern.empty())
    return 0;
  std::size_t at = text.view().rfind(pattern);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

static bool WordIn(std::string_view word, std::string_view list) {
  std::string padded = " " + std::string(word) + " ";
  return list.find(padded) != std::string_view::npos;
}

bool IsAssignmentOperator(const Text &word) {
  return WordIn(word.view(), " = += ++ -= -- *= /= %= &= |= ^= <<= >>= ");
}

int OperatorPrecedence(std::string_view word) {
  if (WordIn(word, " * / % "))
    return 7;
  if (WordIn(word, " + - "))
    return 6;
  if (WordIn(word, " << >> "))
    return 5;
  if (WordIn(word, " >= > < <= == != "))
    return 4;
  if (WordIn(word, " & "))
    return 3;
  if (WordIn(word, " ^ | "))
    return 2;
  if (WordIn(word, " && "))
    return 1;
  if (WordIn(word, " || "))
    return 0;
  return -1;
}

static Text Formatted(const char *format, unsigned long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return Text(buf);
}

// The low `digits` hexadecimal digits of v, upper case: on every listed word,
// so without a format string.
static Text HexDigits(uint32_t v, int digits) {
  char buf[8];
  for (int i = digits - 1; i >= 0; --i, v >>= 4)
    buf[i] = "0123456789ABCDEF"[v & 0xF];
  return Text(std::string_view(buf, static_cast<std::size_t>(digits)));
}

Text Hex2(uint32_t v) { return HexDigits(v, 2); }
Text Hex4(uint32_t v) { return HexDigits(v, 4); }
Text Hex8(uint32_t v) { return HexDigits(v, 8); }
Text DecimalText(int64_t v) { return Text(std::to_string(v)); }

Text OctalText(uint32_t v) {
  return v <= 0xFFFF ? Formatted("%06lo", v) : Formatted("%011lo", v);
}

Text NumberInRadix(int32_t v) {
  switch (state.Radix) {
  case 1: return Hex4(static_cast<uint32_t>(v));
  case 2: return OctalText(static_cast<uint32_t>(v));
  default: return DecimalText(v);
  }
}

Text RightAligned(int64_t v, int width) {
  std::string digits = std::to_string(v);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return Text(digits);
}

int32_t BinaryValue(const Text &digits) { return DigitsValue(digits, 2, "in binary"); }
int32_t DecimalValue(const Text &digits) { return DigitsValue(digits, 10, "in decimal"); }
int32_t HexValue(const Text &digits) { return DigitsValue(digits, 16, "in hexidecimal"); }
int32_t OctalValue(const Text &digits) { return DigitsValue(digits, 8, "in octal"); }

int32_t EscapeValue(char c) {
  switch (Upper(c)) {
  case 'A': return 7;
  case 'B': return 8;
  case 'F': return 12;
  case 'N': return 10;
  case 'R': return 13;
  case 'T': return 9;
  case 'V': return 11;
  case '0': return 0;
  case '"':
  case '\'':
  case '?':
  case '\\': return static_cast<unsigned char>(c);
  default: ReportError(107, std::string(1, c)); return 0;
  }
}

int32_t AllOnesCover(int32_t n) {
  int64_t cover = 1;
  while (cover < n)
    cover = cover * 2 + 1;
  return static_cast<int32_t>(cover);
}

bool InRangeOrMask(int32_t &v, int32_t lo, int32_t hi) {
  if (lo <= v && v <= hi)
    return true;
  v &= AllOnesCover(hi);
  return false;
}

bool CheckRangeError(int32_t &v, int32_t lo, int32_t hi) {
  int32_t before = v;
  if (InRangeOrMask(v, lo, hi))
    return true;
  ReportError(126, NumberInRadix(before) + " not between " + NumberInRadix(lo) + " and " + NumberInRadix(hi));
  return false;
}

bool CheckRangeWarning(int32_t &v, int32_t lo, int32_t hi) {
  if (InRangeOrMask(v, lo, hi))
    return true;
  ReportWarning(202);
  return false;
}

bool CheckRangeMessage(int32_t &v, int32_t lo, int32_t hi) {
  if (InRangeOrMask(v, lo, hi))
    return true;
  ReportMessage(302);
  return false;
}

std::string_view OperatorWord(const Text &name, bool strict) {
  static constexpr std::string_view kWords[] = {"UPPER",        "HIGH",          "SCNSZ_LOW",      "SCNSZ_HIGH",
                                                "SCNSZ_UPPER",  "SCNEND_LOW",    "SCNEND_HIGH",    "SCNEND_UPPER",
                                                "SCNSTART_LOW", "SCNSTART_HIGH", "SCNSTART_UPPER", "PAGE",
                                                "BANK"};
  // Every operand name is asked: most have neither the first letter nor the
  // length of an operator word.
  std::size_t n = static_cast<std::size_t>(name.length());
  switch (Upper(name[1])) {
  case 'U': if (n != 5) return {}; break;
  case 'H': case 'P': case 'B': if (n != 4) return {}; break;
  case 'S': if (n < 9 || n > 14) return {}; break;
  case 'L': if (n != 3) return {}; break;
  default: return {};
  }
  std::string_view v = name.view();
  auto same = [v](std::string_view w) {
    if (v.size() != w.size())
      return false;
    for (std::size_t i = 0; i < w.size(); ++i)
      if (Upper(v[i]) != w[i])
        return false;
    return true;
  };
  for (std::string_view w : kWords)
    if (same(w))
      return w;
  return strict && same("LOW") ? std::string_view("LOW") : std::string_view();
}

bool IsOperatorWord(const Text &upperName, bool strict) { return !OperatorWord(upperName, strict).empty(); }

bool IsSymbolName(const Text &text, bool strict) {
  if (text.empty() || IsOperatorWord(text.left(kNameMax), strict))
    return false;
  if (!IsSymbolStart(text.byte(1)))
    return false;
  for (int i = 2; i <= text.length(); ++i)
    if (!IsSymbolChar(text.byte(i)))
      return false;
  if (strict) {
    WordRows rows = RowsOfWord(text);
    if (rows.instruction || rows.pseudoOp || rows.directive)
      return false;
  }
  return true;
}

int RadixCode(const Text &word) {
  Text w = UpperCase(word);
  if (w == "D" || w == "DEC" || w == "DECIMAL")
    return 0;
  if (w == "H" || w == "HEX" || w == "HEXADECIMAL")
    return 1;
  if (w == "O" || w == "OCT" || w == "OCTAL")
    return 2;
  return -1;
}

bool RadixWord(const Text &word) {
  int radix = RadixCode(word);
  if (radix < 0)
    return false;
  state.Radix = static_cast<uint8_t>(radix);
  return true;
}

bool OnOffValue(const Text &word) {
  if (word == "ON")
    return true;
  if (word == "OFF")
    return false;
  ReportError(129, "\"ON\" or \"OFF\", got " + Quoted(word.view()));
  return true;
}

uint8_t HexFormatCode(const Text &word) {
  static const struct {
    const char *name;
    uint8_t code;
  } kFormats[] = {{"INTEL", 2}, {"INHX8M", 2}, {"INHX16", 5}, {"INHX32", 1},
                  {"INHX8S", 3}, {"ASCII", 9},  {"S1", 6}};
  for (const auto &f : kFormats)
    if (word == f.name)
      return f.code;
  return 0;
}

bool HexFormatOption(const Text &word) {
  uint8_t code = HexFormatCode(word);
  if (code)
    state.HexDumpFormat = code;
  return code != 0;
}

FileNameParts SplitFileName(const std::string &path) {
  FileNameParts parts;
  std::size_t sep = path.find_last_of("/\\");
  std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  parts.folder = path.substr(0, nameStart);
  std::string name = path.substr(nameStart);
  std::size_t firstPoint = name.find('.');
  parts.base = name.substr(0, firstPoint);
  std::size_t lastPoint = name.rfind('.');
  if (lastPoint != std::string::npos)
    parts.extension = name.substr(lastPoint);
  return parts;
}

bool HasNoExtension(const std::string &name) {
  return SplitFileName(name).extension.empty() && (name.empty() || name.back() != '.');
}

std::string CurrentFolder() {
  std::string dir;
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE)
      return "./";
    buf.resize(buf.size() * 2);
  }
  dir = buf.data();
  if (dir.empty() || dir.back() != '/')
    dir += '/';
  return dir;
}

bool FileExists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsConsoleName(const std::string &name) {
  Text upper = UpperCase(Text(name));
  return upper == "CON" || upper == "CON:";
}

bool FindFileIn(const std::vector<std::string> &folders, std::string &name) {
  if (FileExists(name))
    return true;
  for (const std::string &folder : folders) {
    std::string candidate = folder;
    if (!candidate.empty() && candidate.back() != '/' && candidate.back() != '\\')
      candidate += '/';
    candidate += name;
    if (FileExists(candidate)) {
      name = candidate;
      return true;
    }
  }
  return false;
}

std::unique_ptr<platform::OutputFile> OpenTextFile(const std::string &name, const std::string &what) {
  auto file = std::make_unique<platform::OutputFile>();
  if (file->open(name))
    return file;
  ReportError(105, what + " " + Quoted(name));
  return nullptr;
}

void CommitTextFile(std::unique_ptr<platform::OutputFile> &file) {
  bool ok = file->commit();
  int err = errno;
  file.reset();
  if (!ok)
    ThrowWriteError(err);
}

void ReportCannotOpen(const std::string &name, const std::string &what) {
  state.RunAborted = true;
  ShowErrorBox("Couldn't open " + what + " " + Quoted(name) + ".");
}

void ShowErrorBox(const std::string &text) { ui().errorBox(text); }
void ShowWarningBox(const std::string &text) { ui().warningBox(text); }

Text DateText() {
  static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::tm &t = state.RunTime;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%s%02d", t.tm_mday, kMonths[t.tm_mon % 12], t.tm_year % 100);
  return Text(buf);
}

int TimeNumber() { return state.RunTime.tm_hour * 100 + state.RunTime.tm_min; }

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

} // namespace tamselo

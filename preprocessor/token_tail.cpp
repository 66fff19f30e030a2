/*
 * Runs a small state machine over the characters of a text; its state is the kind of the token at
 * the end and the little that decides how that token can go on. feed lets a character extend the
 * token or hands it to start, which begins a new one. feedWhole is the short way for a complete
 * name, number or literal and must end in the same kind as feeding it singly would. joins asks
 * about the next character and changes nothing.
 */
#include "preprocessor/token_tail.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// Character classes, looked up once per character written.
enum : uint8_t { C_IDENT = 1, C_DIGIT = 2, C_SPACE = 4, C_PUNCT = 8, C_CONTINUES = 16 };

constexpr std::array<uint8_t, 256> kClass = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c)
    t[c] |= C_IDENT;
  for (int c = 'A'; c <= 'Z'; ++c)
    t[c] |= C_IDENT;
  for (int c = '0'; c <= '9'; ++c)
    t[c] |= C_IDENT | C_DIGIT;
  t['_'] |= C_IDENT;
  for (char c : std::string_view(" \t\n\v\f\r"))
    t[(unsigned char)c] |= C_SPACE;
  // punctuators alone, and the characters that continue one
  for (char c : std::string_view("[](){}.&*+-~!/%<>^|?:;=,#"))
    t[(unsigned char)c] |= C_PUNCT;
  for (char c : std::string_view("<>=+-&|.:%#"))
    t[(unsigned char)c] |= C_CONTINUES;
  return t;
}();

bool s_ident_char(char c) { return kClass[(unsigned char)c] & C_IDENT; }
bool s_digit(char c) { return kClass[(unsigned char)c] & C_DIGIT; }
bool s_space(char c) { return kClass[(unsigned char)c] & C_SPACE; }
bool s_single(char c) { return kClass[(unsigned char)c] & C_PUNCT; }

// C's punctuators (digraphs included), and the two texts that only begin one.
const char *const kPunctuators[] = {
    "[",  "]",  "(",  ")",  "{",  "}",  ".",   "->",  "++", "--", "&",  "*",  "+",  "-",  "~",
    "!",  "/",  "%",  "<<", ">>", "<",  ">",   "<=",  ">=", "==", "!=", "^",  "|",  "&&", "||",
    "?",  ":",  ";",  "...", "=", "*=", "/=",  "%=",  "+=", "-=", "<<=", ">>=", "&=", "^=", "|=",
    ",",  "#",  "##", "<:", ":>", "<%", "%>",  "%:",  "%:%:", "..", "%:%"};

bool s_punctuator(const char *text) {
  for (const char *p : kPunctuators)
    if (std::strcmp(p, text) == 0)
      return true;
  return false;
}

// The punctuator `text` followed by `c`, when that is one too.
bool s_extends(const char *text, char c) {
  // Only characters of this class get as far as the list, so the later characters of each
  // punctuator in it need the class too. A punctuator grows by one character at a time, so its
  // beginnings must be listed as well: "..." is reached through "..".
  if (!(kClass[(unsigned char)c] & C_CONTINUES))
    return false;
  std::size_t n = std::strlen(text);
  if (n >= 3)
    return false;
  char longer[5];
  std::memcpy(longer, text, n);
  longer[n] = c;
  longer[n + 1] = 0;
  return s_punctuator(longer);
}

} // namespace

void TokenTail::feedWhole(const char *text, std::size_t n) {
  if (kind_ != STRING && kind_ != CHAR && !joins(text[0])) {
    char first = text[0], last = text[n - 1];
    if (s_ident_char(first) && !s_digit(first)) {
      // a name, or a wide character constant
      kind_ = last == '\'' || last == '"' ? CLOSED : IDENT;
      // feedToken sends single characters to feed, so this name is longer than the lone L that a
      // quote could continue.
      wide_ = false;
      return;
    }
    if (s_digit(first) || (first == '.' && s_digit(text[1]))) {
      kind_ = NUMBER;
      // After 0x1e the e is kept, so that a sign written next counts as part of the number.
      last_ = last;
      return;
    }
    if ((first == '"' || first == '\'') && last == first) {
      kind_ = CLOSED;
      return;
    }
  }
  feed(text, n);
}

// Digits are in the name class too, so they are tested first; otherwise 7 would begin a name.
void TokenTail::start(char c) {
  escape_ = false;
  if (s_space(c)) {
    kind_ = NONE;
  } else if (s_digit(c)) {
    kind_ = NUMBER;
    last_ = c;
  } else if (s_ident_char(c)) {
    kind_ = IDENT;
    wide_ = c == 'L';
  } else if (c == '"') {
    kind_ = STRING;
  } else if (c == '\'') {
    kind_ = CHAR;
  } else if (s_single(c)) {
    kind_ = PUNCT;
    punct_[0] = c;
    punct_[1] = 0;
  } else {
    kind_ = OTHER;
  }
}

void TokenTail::feed(char c) {
  switch (kind_) {
  case STRING:
  case CHAR:
    // The character after a backslash is passed over, so an escaped quote or newline leaves the
    // literal open. A bare newline ends it and leaves no token to continue.
    if (escape_)
      escape_ = false;
    else if (c == '\\')
      escape_ = true;
    else if (c == (kind_ == STRING ? '"' : '\''))
      kind_ = CLOSED;
    else if (c == '\n')
      kind_ = NONE;
    return;
  case IDENT:
    if (s_ident_char(c)) {
      wide_ = false;
      return;
    }
    if (wide_ && (c == '"' || c == '\'')) {
      kind_ = c == '"' ? STRING : CHAR;
      escape_ = false;
      return;
    }
    break;
  case NUMBER:
    if (s_ident_char(c) || c == '.' ||
        ((c == '+' || c == '-') && (last_ == 'e' || last_ == 'E' || last_ == 'p' || last_ == 'P'))) {
      last_ = c;
      return;
    }
    break;
  case PUNCT:
    if (punct_[0] == '.' && punct_[1] == 0 && s_digit(c)) {
      kind_ = NUMBER;
      last_ = c;
      return;
    }
    if (s_extends(punct_, c)) {
      std::size_t n = std::strlen(punct_);
      punct_[n] = c;
      punct_[n + 1] = 0;
      return;
    }
    // ".." and "%:%" are two punctuators when nothing completes them: the
    // last one is the last character.
    if (!std::strcmp(punct_, "..") || !std::strcmp(punct_, "%:%")) {
      // With 5 after "..", the state becomes a single dot, and the second call turns that into the
      // number .5. Only one character is left in punct_, so the calls go no deeper.
      punct_[0] = punct_[std::strlen(punct_) - 1];
      punct_[1] = 0;
      feed(c);
      return;
    }
    break;
  default:
    break;
  }
  start(c);
}

// The tests for names and numbers are those of feed and have to change together with them.
bool TokenTail::joins(char c) const {
  switch (kind_) {
  case IDENT:
    return s_ident_char(c) || (wide_ && (c == '"' || c == '\''));
  case NUMBER:
    return s_ident_char(c) || c == '.' ||
           ((c == '+' || c == '-') && (last_ == 'e' || last_ == 'E' || last_ == 'p' || last_ == 'P'));
  case PUNCT:
    if (punct_[0] == '.' && punct_[1] == 0 && s_digit(c))
      return true;
    // feed has no state for comments and takes the second character as a new punctuator, so this
    // pair is tested here alone.
    if (punct_[0] == '/' && punct_[1] == 0 && (c == '*' || c == '/'))
      return true; // a comment would begin
    return s_extends(punct_, c);
  default:
    // nothing continues a literal that is closed, and one that is open
    // cannot be split
    return false;
  }
}

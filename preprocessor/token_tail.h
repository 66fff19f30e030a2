// The last preprocessing token of a text written so far, kept as the text
// grows, so that the next character written can be told to continue it.
// The output of an expansion must not run into the text beside it: where it
// would, a blank keeps the two apart.
#pragma once

#include <cstddef>
#include <cstdint>

class TokenTail {
public:
  void feed(const char *text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      feed(text[i]);
  }
  // The same for a text that is one token of the scanner (a name, a number,
  // a literal) or one character, as the preprocessor writes them: a token
  // that does not continue the last one is taken as a whole.
  void feedToken(const char *text, std::size_t n) {
    // most of what is written is single blanks and newlines
    if (n == 1 && (text[0] == ' ' || text[0] == '\n') && kind_ != STRING && kind_ != CHAR)
      kind_ = NONE;
    else if (n == 1)
      feed(text[0]);
    else
      feedWhole(text, n);
  }
  void feed(char c);
  void reset() { kind_ = NONE; }
  // Whether `c`, written next, would make one token with the last one.
  bool joins(char c) const;

private:
  enum Kind : uint8_t { NONE, IDENT, NUMBER, PUNCT, STRING, CHAR, CLOSED, OTHER };
  void start(char c);
  void feedWhole(const char *text, std::size_t n);
  Kind kind_ = NONE;
  bool escape_ = false;  // in a literal, after a backslash
  bool wide_ = false;    // the identifier is L, which a quote would continue
  char last_ = 0;        // the last character of a number
  char punct_[4] = {};   // the punctuator, NUL-terminated
};

// The assembler's one text type: at most 255 8-bit characters with positions
// counted from 1. Source lines and operands are cut to 200 characters and names
// to 32 by the callers; anything that would grow a text past 255 is cut there.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace tamselo {

constexpr int kTextMax = 255;
constexpr int kLineMax = 200;
constexpr int kNameMax = 32;

class Text {
public:
  // Not defaulted: an empty Text is made on every step of a line, and a
  // defaulted constructor would zero the whole buffer for each `Text()`.
  Text() {}
  Text(const char *s) : Text(std::string_view(s)) {}
  Text(std::string_view s) { assign(s); }
  Text(const std::string &s) : Text(std::string_view(s)) {}
  // Texts are copied on every step of a line: only the characters in use.
  Text(const Text &other) : len_(other.len_) { std::memcpy(buf_, other.buf_, len_); }
  Text &operator=(const Text &other) {
    len_ = other.len_;
    std::memmove(buf_, other.buf_, len_);
    return *this;
  }

  int length() const { return len_; }
  bool empty() const { return len_ == 0; }
  // The character at a 1-based position, or '\0' outside the text.
  char operator[](int pos) const { return pos >= 1 && pos <= len_ ? buf_[pos - 1] : '\0'; }
  unsigned char byte(int pos) const { return static_cast<unsigned char>((*this)[pos]); }
  void set(int pos, char c) {
    if (pos >= 1 && pos <= len_)
      buf_[pos - 1] = c;
  }
  std::string_view view() const { return {buf_, len_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }

  void assign(std::string_view s) {
    len_ = static_cast<unsigned char>(std::min<std::size_t>(s.size(), kTextMax));
    std::memcpy(buf_, s.data(), len_);
  }
  void clear() { len_ = 0; }
  // Room for building a text in place: write at most kTextMax characters to
  // data(), then set the length.
  char *data() { return buf_; }
  void setLength(int n) { len_ = static_cast<unsigned char>(std::clamp(n, 0, kTextMax)); }
  // Keeps at most n characters.
  void cut(int n) {
    if (n < len_)
      len_ = static_cast<unsigned char>(std::max(n, 0));
  }

  // count characters from pos, clamped to the text (Pascal's Copy).
  Text copy(int pos, int count) const {
    if (pos < 1)
      pos = 1;
    if (pos > len_ || count <= 0)
      return {};
    return Text(std::string_view(buf_ + pos - 1, std::min(count, len_ - pos + 1)));
  }
  Text from(int pos) const { return copy(pos, kTextMax); }
  Text left(int n) const { return copy(1, n); }

  void erase(int pos, int count) {
    if (pos < 1 || pos > len_ || count <= 0)
      return;
    count = std::min(count, len_ - pos + 1);
    std::memmove(buf_ + pos - 1, buf_ + pos - 1 + count, len_ - (pos - 1 + count));
    len_ = static_cast<unsigned char>(len_ - count);
  }

  Text &operator+=(std::string_view s) {
    int n = std::min<int>(static_cast<int>(s.size()), kTextMax - len_);
    std::memcpy(buf_ + len_, s.data(), n);
    len_ = static_cast<unsigned char>(len_ + n);
    return *this;
  }
  Text &operator+=(const Text &t) { return *this += t.view(); }
  Text &operator+=(const char *s) { return *this += std::string_view(s); }
  Text &operator+=(const std::string &s) { return *this += std::string_view(s); }
  Text &operator+=(char c) {
    if (len_ < kTextMax)
      buf_[len_++] = c;
    return *this;
  }

  bool startsWith(std::string_view s) const { return view().substr(0, s.size()) == s; }
  // The first occurrence of pattern at or after start, or 0.
  int find(std::string_view pattern, int start = 1) const {
    if (start < 1)
      start = 1;
    if (pattern.empty() || start > len_)
      return 0;
    std::size_t at = view().find(pattern, static_cast<std::size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  }

  friend bool operator==(const Text &a, const Text &b) { return a.view() == b.view(); }
  friend bool operator==(const Text &a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text &a, const char *b) { return a.view() == std::string_view(b); }
  friend bool operator==(const Text &a, const std::string &b) { return a.view() == std::string_view(b); }
  friend bool operator<(const Text &a, const Text &b) { return a.view() < b.view(); }

private:
  unsigned char len_ = 0;
  char buf_[kTextMax];
};

inline Text operator+(Text a, std::string_view b) { return a += b; }
inline Text operator+(Text a, const Text &b) { return a += b; }
inline Text operator+(Text a, const char *b) { return a += b; }
inline Text operator+(Text a, const std::string &b) { return a += b; }
inline Text operator+(Text a, char c) { return a += c; }

} // namespace tamselo

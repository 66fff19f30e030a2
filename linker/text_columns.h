// The columns of the linker's text reports (the map file and the partial
// map), built straight into a string: a report of a large link has tens of
// thousands of rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

// `text` in a column of `width`, as "%*s" (right) and "%-*s" (left) print
// it: a shorter text is padded, a longer one written whole.
inline void right(std::string &out, std::string_view text, std::size_t width) {
  if (text.size() < width)
    out.append(width - text.size(), ' ');
  out += text;
}
inline void left(std::string &out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width)
    out.append(width - text.size(), ' ');
}

// One row of a report: each field in its column as right() (a width above 0)
// or left() (below 0) puts it, one blank between fields, a line end at the end.
struct Column {
  std::string_view text;
  int width;
};
inline void row(std::string &out, std::initializer_list<Column> columns) {
  // The row's length is known before a byte of it is written: the text grows
  // once, and each field is copied into its place.
  std::size_t length = columns.size();
  for (const Column &c : columns) {
    const std::size_t width = static_cast<std::size_t>(c.width < 0 ? -c.width : c.width);
    length += c.text.size() < width ? width : c.text.size();
  }
  const std::size_t at = out.size();
  out.resize(at + length);
  char *p = out.data() + at;
  bool first = true;
  for (const Column &c : columns) {
    if (!first)
      *p++ = ' ';
    first = false;
    const std::size_t width = static_cast<std::size_t>(c.width < 0 ? -c.width : c.width);
    const std::size_t pad = c.text.size() < width ? width - c.text.size() : 0;
    if (c.width >= 0) {
      std::memset(p, ' ', pad);
      p += pad;
    }
    if (!c.text.empty())
      std::memcpy(p, c.text.data(), c.text.size());
    p += c.text.size();
    if (c.width < 0) {
      std::memset(p, ' ', pad);
      p += pad;
    }
  }
  *p = '\n';
}

// hexPrint's form of a value ("0x" and two lowercase digits per byte, of the
// value's low `bytes` bytes), without a string of its own.
class HexText {
public:
  HexText(uint32_t value, int bytes) {
    static const char digits[] = "0123456789abcdef";
    const int n = 2 * bytes;
    uint64_t v = value & (bytes >= 4 ? 0xFFFFFFFFull : (1ull << (8 * bytes)) - 1);
    text_[0] = '0';
    text_[1] = 'x';
    for (int i = n - 1; i >= 0; --i, v >>= 4)
      text_[2 + i] = digits[v & 0xF];
    size_ = static_cast<std::size_t>(2 + n);
  }
  operator std::string_view() const { return std::string_view(text_, size_); }

private:
  char text_[10];
  std::size_t size_;
};

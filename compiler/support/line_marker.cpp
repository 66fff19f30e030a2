/*
 * Turns a file name into its escaped form and back, each in one pass over the characters, the
 * second undoing the first.
 */
#include "compiler/support/line_marker.h"

std::string line_marker_name_escaped(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out;
}

std::string line_marker_name_read(std::string_view written) {
  std::string out;
  out.reserve(written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    char c = written[i];
    if (c == '\\' && i + 1 < written.size()) {
      char next = written[i + 1];
      if (next == '"' || next == '\\') {
        c = next;
        // Skipping the second character keeps \\n a backslash and an n, not a newline.
        ++i;
      } else if (next == 'n') {
        c = '\n';
        ++i;
      }
    }
    out += c;
  }
  return out;
}

#include "compiler/support/line_marker.h"

std::string line_marker_name_escaped(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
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
    if (c == '\\' && i + 1 < written.size() && (written[i + 1] == '"' || written[i + 1] == '\\'))
      c = written[++i];
    out += c;
  }
  return out;
}

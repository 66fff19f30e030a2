// Names of symbols, sections and source files without a copy: a view of the
// entry's inline bytes or of its string in the table, valid while the entry
// and the table are. A name that the table lacks is reported as
// Coff::getName reports it.
#pragma once

#include "objfile/coff.h"

#include <string_view>

namespace names_detail {
inline std::string_view inlineText(const NameField &field) {
  std::size_t n = 0;
  while (n < 8 && field.bytes[n])
    ++n;
  return std::string_view(field.bytes, n);
}

template <class Entry>
std::string_view nameView(const Entry &entry, const NameField &field,
                          const Coff::StrTab &strTab) {
  if (field.inlineName())
    return inlineText(field);
  auto it = strTab.find(static_cast<int>(field.offset()));
  if (it == strTab.end()) {
    Coff::getName(entry, strTab); // reports the missing name
    return {};
  }
  return it->second;
}
} // namespace names_detail

inline std::string_view nameView(const syment &s, const Coff::StrTab &strTab) {
  return names_detail::nameView(s, s._n_name, strTab);
}

inline std::string_view nameView(const scnhdr &h, const Coff::StrTab &strTab) {
  return names_detail::nameView(h, h._s_name, strTab);
}

inline std::string_view nameView(const aux_file &a, const Coff::StrTab &strTab) {
  auto it = strTab.find(static_cast<int>(a.x_offset));
  if (it == strTab.end()) {
    Coff::getName(a, strTab); // reports the missing name
    return {};
  }
  return it->second;
}

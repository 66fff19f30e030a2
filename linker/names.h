// Names of symbols, sections and source files without a copy: a view of the
// entry's inline bytes or of its string in the table, valid while the entry
// and the table are. A name that the table lacks is reported as
// Coff::getName reports it.
#pragma once

#include "objfile/coff.h"

#include <bit>
#include <cstdint>
#include <cstring>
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

// The first eight bytes of a name as one number, zeros behind a shorter
// name: for names without NUL bytes, a smaller number is a name earlier in
// textLess's order, so a sort compares most names without their texts.
inline uint64_t namePrefix(std::string_view name) {
  unsigned char bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (!name.empty())
    std::memcpy(bytes, name.data(), name.size() < 8 ? name.size() : 8);
  uint64_t key;
  std::memcpy(&key, bytes, 8);
  if constexpr (std::endian::native == std::endian::little)
    return __builtin_bswap64(key);
  else
    return key;
}

// Names in byte order (bytes taken as unsigned), as std::string_view orders
// them, compared eight bytes at a time: the names of a large link share long
// beginnings, which a sort of them compares again and again.
inline bool textLess(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(x) < __builtin_bswap64(y);
      else
        return x < y;
    }
  }
  for (; i < n; ++i)
    if (a[i] != b[i])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return a.size() < b.size();
}

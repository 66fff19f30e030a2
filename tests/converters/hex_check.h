// Reading HEX files back through srec_cat (Debian's srecord), so the files
// the converters write are checked by a reader that is not ours.
#pragma once
#include <cstdio>
#include <map>
#include <string>

#include "converters/test_support.h"

namespace vt {

inline bool haveSrecCat() { return ::access("/usr/bin/srec_cat", X_OK) == 0; }

// The bytes of an Intel HEX file by address, as srec_cat reads them; false
// when srec_cat refuses the file.
inline bool srecRead(const fs::path &hexFile, std::map<uint32_t, uint8_t> &bytes, std::string &why) {
  fs::path out = hexFile;
  out += ".ascii";
  Result r = run(hexFile.parent_path(), "/usr/bin/srec_cat",
                 {hexFile.string(), "-Intel", "-o", out.string(), "-Ascii_Hex"});
  if (r.status != 0) {
    why = r.out;
    return false;
  }
  std::string text = readFile(out);
  fs::remove(out);
  uint32_t address = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == 'A') {
      std::size_t end = text.find(',', i);
      address = static_cast<uint32_t>(std::stoul(text.substr(i + 2, end - i - 2), nullptr, 16));
      i = end + 1;
    } else if (text[i] == '$') {
      i = text.find(',', i) + 1;
    } else if (std::isxdigit(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
               std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
      bytes[address++] = static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16));
      i += 2;
    } else {
      ++i;
    }
  }
  return true;
}

// The image an object should give: every byte of its code and ROM-data
// sections at its byte address (two-byte words padded to whole words).
inline std::map<uint32_t, uint8_t> objectImage(const Coff &coff) {
  std::map<uint32_t, uint8_t> image;
  unsigned w = (coff.cOptHdr.rom_width_bits + 7) / 8;
  for (const auto &[name, h] : coff.cScnHdr) {
    Coff::ScnType t = Coff::getScnType(h);
    if (t != Coff::code && t != Coff::romdata)
      continue;
    auto raw = coff.cRawData.find(name);
    if (raw == coff.cRawData.end())
      continue;
    for (unsigned long i = 0; i < raw->second.size(); ++i)
      image[h.s_paddr * w + i] = static_cast<uint8_t>(raw->second.bytes()[i]);
    if (w == 2 && raw->second.size() % 2)
      image[h.s_paddr * w + raw->second.size()] = 0;
  }
  return image;
}

} // namespace vt

// Reading HEX files back through srec_cat (Debian's srecord), so the files
// the converters write are checked by a reader that is not ours.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "converters/test_support.h"

namespace vt {

inline bool haveSrecCat() { return ::access("/usr/bin/srec_cat", X_OK) == 0; }

// The bytes by address that srec_cat reads from `inputs` (its input
// arguments, files with their format and filters); false when it refuses them.
inline bool srecReadInputs(const fs::path &dir, std::vector<std::string> inputs,
                           std::map<uint32_t, uint8_t> &bytes, std::string &why) {
  fs::path out = dir / "srec-read.ascii";
  inputs.insert(inputs.end(), {"-o", out.string(), "-Ascii_Hex"});
  Result r = run(dir, "/usr/bin/srec_cat", inputs);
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

// The bytes of an Intel HEX file by address, as srec_cat reads them.
inline bool srecRead(const fs::path &hexFile, std::map<uint32_t, uint8_t> &bytes, std::string &why) {
  return srecReadInputs(hexFile.parent_path(), {hexFile.string(), "-Intel"}, bytes, why);
}

// The image of an INHX8S pair, joined by srec_cat: the low file's byte of
// word w at byte address 2w, the high file's at 2w + 1.
inline bool srecReadSplit(const fs::path &low, const fs::path &high,
                          std::map<uint32_t, uint8_t> &bytes, std::string &why) {
  return srecReadInputs(low.parent_path(),
                        {low.string(), "-Intel", "-unsplit", "2", "0", high.string(), "-Intel",
                         "-unsplit", "2", "1"},
                        bytes, why);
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

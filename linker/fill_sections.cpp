// Fill sections: every hole left in a program-memory region with a FILL
// pattern becomes a code section of the output holding the pattern.
#include "linker/internal_check.h"
#include "linker/linker.h"

#include <cctype>

namespace {
// Hexadecimal digits from the start of `text` up to the first other character.
uint16_t leadingHex(const std::string &text) {
  // Four digits fit the result exactly; longer input would keep only its low 16 bits. `3FFF` gives
  // 0x3FFF and `12G4` gives 0x12.
  uint32_t value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      break;
    value = value * 16 + (std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return static_cast<uint16_t>(value);
}

uint16_t leadingDecimal(const std::string &text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  // Reduced modulo 65536 at every digit, so long input cannot overflow: `65537` gives 1, and text
  // without a leading digit gives 0.
  uint32_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = (value * 10 + static_cast<uint32_t>(text[i] - '0')) & 0xFFFFu;
  return static_cast<uint16_t>(value);
}

// Low byte first: 0x3FFF is stored as FF 3F.
void putWord(Data &data, unsigned long at, uint16_t value) {
  data.bytes()[at] = static_cast<char>(value & 0xFF);
  data.bytes()[at + 1] = static_cast<char>(value >> 8);
}
} // namespace

// Memory::fillHoles takes a plain callback, so `user` carries the Linker that buildOutputHoles
// passed in.
void Linker::fillCB(void *user, const std::string &region, uint32_t first, uint32_t last,
                    const std::string &fill) {
  static_cast<Linker *>(user)->buildOutputHole(region, first, last, fill);
}

void Linker::buildOutputHoles() {
  for (const Memory &page : cCodePage)
    page.fillHoles(&Linker::fillCB, this);
}

void Linker::buildOutputHole(const std::string &region, uint32_t first, uint32_t last,
                             const std::string &fill) {
  // The counter runs on across all code pages, which keeps the section names unique.
  ++cFillCount;
  const std::string name = ".fill_" + std::to_string(cFillCount);
  cOutput.cScnNum[static_cast<int>(cOutput.cScnNum.size()) + 1] = name;
  // Both ends belong to the hole: locations 0x10 to 0x17 make 8, multiplied by the bytes each
  // location holds.
  const unsigned long size =
      static_cast<unsigned long>(last - first + 1) * static_cast<uint16_t>(bytesPerLocation(rom));
  Data data(size);
  bool uneven = false;
  if (fill.size() > 2 && (fill[1] == 'x' || fill[1] == 'X')) {
    const std::string digits = fill.substr(2);
    // Whole groups are needed: the loop below ends only by consuming bytes, and group.substr(2)
    // relies on four digits being there.
    LINKER_CHECK(digits.size() % 4 == 0);
    std::vector<std::string> groups;
    for (size_t i = 0; i < digits.size(); i += 4)
      groups.push_back(digits.substr(i, 4));
    unsigned long at = 0, left = size;
    while (left > 0) {
      size_t next = 0;
      while (next < groups.size() && left >= 2) {
        putWord(data, at, leadingHex(groups[next++]));
        at += 2;
        left -= 2;
      }
      // A hole may end inside the pattern. With 0x12345678 and 6 bytes the groups go 1234, 5678,
      // 1234, and the unused 5678 marks the fill uneven; with 0x1234 and 3 bytes the last byte is
      // 0x34, the low half of the group next in turn.
      if ((left < 2 && next < groups.size()) || left == 1) {
        uneven = true;
        if (left == 1) {
          const std::string &group = groups[next < groups.size() ? next : 0];
          data.bytes()[at] = static_cast<char>(leadingHex(group.substr(2)) & 0xFF);
        }
        break;
      }
    }
  } else {
    const uint16_t value = leadingDecimal(fill);
    for (unsigned long i = 0; i < size / 2; ++i)
      putWord(data, 2 * i, value);
    if (size % 2) {
      uneven = true;
      data.bytes()[size - 1] = static_cast<char>(value & 0xFF);
    }
  }
  if (uneven)
    Error::report(Error::E_VERBOSE, "Linker::buildOutputHole()",
                  "Fill pattern for memory '" + region + "' doesn't divide evenly into\n" +
                      "          unused program locations.  Last value was " + "truncated.");
  cOutput.cRawData[name] = std::move(data);
  // From the hundredth on the name is longer than 8 characters: the output's
  // string table must hold it for the header to name it.
  if (name.size() > 8)
    appendOutputName(name);
  scnhdr &h = cOutput.cScnHdr[name];
  setOutputName(h, name);
  h.s_paddr = first;
  h.s_vaddr = 0;
  h.s_flags = STYP_TEXT;
}

#include "converters/coff2hex.h"

unsigned bytesPerWord(const Coff &coff) {
  uint64_t bits = coff.cOptHdr.rom_width_bits;
  uint64_t bytes = (bits + 7) / 8;
  return bytes >= 1 && bytes <= 4 ? static_cast<unsigned>(bytes) : 0;
}

bool coff2hex::isValidAddr(uint32_t address, const std::list<AddrRange> &ranges) {
  for (const AddrRange &r : ranges)
    if (r.contains(address))
      return true;
  return false;
}

Hex *coff2hex::transform(Coff &coff, const std::list<AddrRange> &ranges) {
  unsigned w = bytesPerWord(coff);
  if (w == 0) {
    Error::report(Error::E_ERROR, "coff2hex::transform()",
                  "Coff file '" + coff.cFileName + "' has an invalid program memory width of " +
                      std::to_string(coff.cOptHdr.rom_width_bits) + " bits.");
    return nullptr;
  }
  for (auto &[name, header] : coff.cScnHdr) {
    Coff::ScnType type = Coff::getScnType(header);
    if (type != Coff::code && type != Coff::romdata)
      continue;
    auto raw = coff.cRawData.find(name);
    if (raw == coff.cRawData.end() || raw->second.size() == 0)
      continue;
    Data bytes = raw->second;
    if (w != 1 && bytes.size() % 2 == 1) {
      char zero = 0;
      bytes.append(Data(1, &zero));
    }
    // A byte address past 32 bits would wrap round and land elsewhere.
    uint64_t start = uint64_t(header.s_paddr) * w;
    if (start + bytes.size() - 1 > 0xFFFFFFFFull) {
      Error::report(Error::E_ERROR, "coff2hex::transform()",
                    "Section '" + name + "' of Coff file '" + coff.cFileName +
                        "' lies beyond the HEX address space.");
      return nullptr;
    }
    if (ranges.empty()) {
      cHex.cRanges.emplace_back(static_cast<uint32_t>(start), std::move(bytes));
      continue;
    }
    unsigned long i = 0, n = bytes.size();
    while (i < n) {
      while (i < n && !isValidAddr(static_cast<uint32_t>((start + i) / w), ranges))
        ++i;
      unsigned long from = i;
      while (i < n && isValidAddr(static_cast<uint32_t>((start + i) / w), ranges))
        ++i;
      if (i > from)
        cHex.cRanges.emplace_back(static_cast<uint32_t>(start + from),
                                  Data(i - from, bytes.bytes() + from));
    }
  }
  if (!ranges.empty() && cHex.cRanges.empty())
    return nullptr;
  FileInfo info(coff.cFileName);
  cHex.cFileBaseName = info.hasPath() ? info.path() + "/" + info.basename() : info.basename();
  return &cHex;
}

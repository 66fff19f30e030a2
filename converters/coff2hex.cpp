#include "converters/coff2hex.h"

#include <algorithm>
#include <vector>

namespace {

// An inclusive run of selected word addresses.
struct WordSpan {
  uint64_t first, last;
};

// The words the ranges select, as ascending runs that neither overlap nor
// touch, so that each run meets a section in one piece at most.
std::vector<WordSpan> selectedWords(const std::list<AddrRange> &ranges) {
  std::vector<WordSpan> spans;
  for (const AddrRange &r : ranges)
    spans.push_back({r.cStart, r.cEnd});
  std::sort(spans.begin(), spans.end(),
            [](const WordSpan &a, const WordSpan &b) { return a.first < b.first; });
  std::vector<WordSpan> merged;
  for (const WordSpan &s : spans) {
    if (!merged.empty() && s.first <= merged.back().last + 1)
      merged.back().last = std::max(merged.back().last, s.last);
    else
      merged.push_back(s);
  }
  return merged;
}

} // namespace

unsigned bytesPerWord(const Coff &coff) {
  uint64_t bits = coff.cOptHdr.rom_width_bits;
  uint64_t bytes = (bits + 7) / 8;
  return bytes >= 1 && bytes <= 4 ? static_cast<unsigned>(bytes) : 0;
}

namespace {
bool inImage(const scnhdr &header) {
  Coff::ScnType type = Coff::getScnType(header);
  return type == Coff::code || type == Coff::romdata;
}
} // namespace

CoffParts coff2hex::parts() {
  CoffParts parts;
  parts.symbols = parts.relocations = parts.lineNumbers = false;
  parts.rawData = inImage;
  return parts;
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
  // A byte is selected when its word is: the runs of selected words cut each
  // section into its pieces, with no test per byte and range.
  const std::vector<WordSpan> selected = selectedWords(ranges);
  for (auto &[name, header] : coff.cScnHdr) {
    if (!inImage(header))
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
    const uint64_t end = start + bytes.size() - 1; // its last byte
    auto span = std::lower_bound(selected.begin(), selected.end(), start / w,
                                 [](const WordSpan &s, uint64_t word) { return s.last < word; });
    for (; span != selected.end() && span->first * w <= end; ++span) {
      const uint64_t from = std::max(start, span->first * w);
      const uint64_t to = std::min(end, span->last * w + w - 1);
      cHex.cRanges.emplace_back(static_cast<uint32_t>(from),
                                Data(to - from + 1, bytes.bytes() + (from - start)));
    }
  }
  if (!ranges.empty() && cHex.cRanges.empty())
    return nullptr;
  FileInfo info(coff.cFileName);
  cHex.cFileBaseName = info.hasPath() ? info.path() + "/" + info.basename() : info.basename();
  return &cHex;
}

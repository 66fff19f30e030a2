// The program image as the HEX writers and the memory usage map read it.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace tamselo {

struct CodePage {
  uint32_t page = 0;          // upper 16 bits of the byte address
  std::vector<uint8_t> bytes; // 64K
  std::bitset<65536> used;
};

// An inclusive range of used addresses within a page.
struct UsedRange {
  uint32_t start, last;
};

// The pages that received code, in ascending order.
const std::vector<CodePage> &CodeImagePages();
std::vector<UsedRange> UsedRanges(const CodePage &page);
// The source name of the image's header (at most 63 characters).
const std::string &CodeImageSource();
// For tests that drive the stores directly.
void ResetCodeImage();

} // namespace tamselo

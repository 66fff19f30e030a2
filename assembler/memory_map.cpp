// The listing's memory usage map, read page by page from the code file.
#include <string>

#include "assembler/code_file.h"
#include "assembler/code_image.h"
#include "assembler/instructions.h"
#include "assembler/listing.h"
#include "assembler/state.h"
#include "assembler/utilities.h"

namespace tamselo {

// Walks the code file's directory chain and prints one row for each 64-unit span that holds
// anything, then the totals. It relies on ReadDirectory running before LoadMemoryMap and
// CodeDirectory in each round, since both work on the block just read.
void ListMemoryMap() {
  if (!state.MemoryMapListed)
    return;
  const char *title = "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)";
  SetHeadings(Text(title), Text(""));
  if (!NewPage(13)) {
    WriteListingLine("");
    WriteListingLine("");
    WriteListingLine(title);
    WriteListingLine("");
  }
  bool words = state.AddressUnit == 1;
  uint32_t rowSize = words ? 128 : 64;
  // In word mode two byte addresses make one word, so a row spans 128 addresses but still shows 64
  // marks, and only the even address of each pair is tested.
  uint32_t step = words ? 2 : 1;
  int64_t used = 0;
  static const char kHex[] = "0123456789ABCDEF";
  // The chain of directories starts at block 0 and runs in ascending pages.
  uint16_t block = 0;
  for (;;) {
    ReadDirectory(block);
    LoadMemoryMap();
    uint32_t page = CodeDirectory().HighAddr;
    uint16_t next = CodeDirectory().NextDir;
    // The counter has to be wider than 16 bits, because it must reach 0x10000 to end the loop.
    for (uint32_t row = 0; row < 0x10000; row += rowSize) {
      if (!AnyAddressUsed(row, rowSize))
        continue;
      NewPage(8);
      // Word mode labels rows by word address: page 1, row 0x100 gives 0x8000 + 0x80 = 0x8080.
      uint32_t shown = words ? ((page * 0x8000 + row / 2) & 0xFFFF) : row;
      std::string line;
      for (int shift = 12; shift >= 0; shift -= 4)
        line += kHex[(shown >> shift) & 0xF];
      line += " :";
      for (uint32_t k = 0; k < rowSize / step; ++k) {
        if (k % 16 == 0)
          line += ' ';
        uint32_t a = row + k * step;
        bool mark = IsAddressUsed(a);
        line += mark ? 'X' : '-';
        if (mark && (words ? a / 2 : a) <= state.MaxProgramAddress)
          ++used;
      }
      WriteListingLine(line);
    }
    // Block 0 is the head of the chain, so a link of 0 can serve as the end mark.
    if (next == 0)
      break;
    block = next;
  }
  WriteListingLine("");
  WriteListingLine("All other memory blocks unused.");
  WriteListingLine("");
  const char *unit = words                    ? "Program Memory Words "
                     : state.AddressUnit == 2 ? "Program Memory Bytes "
                                              : "Memory Bytes ";
  WriteListingLine(std::string(unit) + "Used: " + RightAligned(used, 5).str());
  // The highest address is itself usable, hence the plus one: a maximum of 1023 with 24 used
  // leaves 1000 free.
  if (state.ProcessorFamily != 4 && state.ProcessorFamily != 5)
    WriteListingLine(std::string(unit) +
                     "Free: " + RightAligned(static_cast<int64_t>(state.MaxProgramAddress) - used + 1, 5).str());
  WriteListingLine("");
  state.PageLineCount += 2;
}

} // namespace tamselo

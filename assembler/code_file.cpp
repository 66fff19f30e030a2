// The program image of an absolute assembly, kept per 64K page with the
// used-address map of each page. The HEX writers and the listing's memory map
// read it back through the used ranges. The image lives in memory, so no
// code file is left beside the source.
#include "assembler/code_file.h"

#include <algorithm>
#include <ctime>

#include "assembler/code_image.h"
#include "assembler/driver.h"
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"
#include "platform/clock.h"

namespace tamselo {

namespace {

constexpr std::size_t kMaxPages = 64;

struct Image {
  std::vector<CodePage> pages; // ascending page order
  CodePage *current = nullptr;
  int64_t currentPage = -1;
  bool lost = false; // the current page could not be added
  std::string source, processor;
};

Image &I() {
  static Image image;
  return image;
}

CodePage *FindPage(uint32_t page) {
  for (CodePage &p : I().pages)
    if (p.page == page)
      return &p;
  return nullptr;
}

// Keeps the used map of the page that is left, and loads that of the next.
void SwitchPage(uint32_t page) {
  Image &im = I();
  if (im.current)
    im.current->used = state.UsedMap;
  im.current = nullptr;
  im.lost = false;
  im.currentPage = page;
  state.UsedMapPage = page;
  if (CodePage *p = FindPage(page)) {
    im.current = p;
    state.UsedMap = p->used;
    return;
  }
  ClearUsedMap();
  if (im.pages.size() >= kMaxPages) {
    ReportError(102);
    im.lost = true;
    return;
  }
  CodePage fresh;
  fresh.page = page;
  fresh.bytes.assign(0x10000, 0);
  auto at = std::lower_bound(im.pages.begin(), im.pages.end(), page,
                             [](const CodePage &p, uint32_t n) { return p.page < n; });
  // Pointers into the table move on insertion; only the current one is kept.
  at = im.pages.insert(at, std::move(fresh));
  im.current = &*at;
}

void StoreCodeByte(uint8_t value) {
  state.LineFlags &= static_cast<uint8_t>(~0x10);
  uint32_t a = state.LocationCounter;
  uint32_t page = a >> 16;
  Image &im = I();
  if (static_cast<int64_t>(page) != im.currentPage)
    SwitchPage(page);
  if (!im.current)
    return;
  MarkUsedAddress(a);
  im.current->bytes[a & 0xFFFF] = value;
}

// One byte to the image and the object file.
void PlaceByte(uint8_t b) {
  if (state.AbsoluteMode)
    StoreCodeByte(b);
  AddContentByte(b);
}

} // namespace

const std::vector<CodePage> &CodeImagePages() {
  Image &im = I();
  if (im.current)
    im.current->used = state.UsedMap;
  return im.pages;
}

const std::string &CodeImageSource() { return I().source; }

std::vector<UsedRange> UsedRanges(const CodePage &page) {
  std::vector<UsedRange> ranges;
  uint32_t a = 0;
  while (a < 0x10000) {
    if (!page.used.test(a)) {
      ++a;
      continue;
    }
    uint32_t start = a;
    while (a < 0x10000 && page.used.test(a))
      ++a;
    ranges.push_back({start, a - 1});
  }
  return ranges;
}

void ResetCodeImage() {
  Image &im = I();
  im.pages.clear();
  im.current = nullptr;
  im.currentPage = -1;
  im.lost = false;
}

bool OpenCodeFile(const std::string &) { return true; }

void SetSourceName(const std::string &name) {
  std::string s = name;
  if (s.size() >= 64) {
    std::size_t slash = s.find_last_of("/\\");
    if (slash != std::string::npos)
      s = s.substr(slash + 1);
  }
  I().source = s.substr(0, 63);
}

void SetProcessorName(const std::string &name) { I().processor = name.substr(0, 16); }

void StoreProgramByte(uint8_t b) {
  uint32_t a = state.LocationCounter;
  if (state.AbsoluteMode && a <= state.MaxProgramAddress)
    CheckRomAddress(static_cast<int32_t>(a));
  if (state.FirstPass)
    return;
  // The same address limits as words: the forms without a page in their
  // address field would put these bytes over page 0.
  uint8_t format = state.HexDumpFormat;
  bool beyond16 = a >= 0x10000 && format != 1 && format != 3 && format != 4 && format != 5 && format != 9;
  bool beyond17 = a >= 0x20000 && format != 1 && format != 9;
  if ((beyond16 || beyond17) && state.AbsoluteMode) {
    ReportError(133);
    return;
  }
  AddLineNumber();
  PlaceByte(b);
  state.LocationCounter += 1;
}

void StoreProgramWord(uint16_t w) {
  uint32_t a = state.LocationCounter;
  if (state.AbsoluteMode) {
    if (state.AddressUnit == 1) {
      if (a / 2 <= state.MaxProgramAddress)
        CheckRomAddress(static_cast<int32_t>(a / 2));
    } else if (a <= state.MaxProgramAddress) {
      CheckRomAddress(static_cast<int32_t>(a));
      CheckRomAddress(static_cast<int32_t>(a + 1));
    }
  }
  uint8_t format = state.HexDumpFormat;
  bool beyond16 = a >= 0x10000 && format != 1 && format != 3 && format != 4 && format != 5 && format != 9;
  bool beyond17 = a >= 0x20000 && format != 1 && format != 9;
  if ((beyond16 || beyond17) && state.AbsoluteMode) {
    ReportError(133);
    return;
  }
  if (a >= 0x20000 && state.ProcessorFamily != 8) {
    ReportError(117);
    state.LocationCounter = 0;
  }
  if (!state.FirstPass)
    AddLineNumber();
  uint8_t low = static_cast<uint8_t>(w), high = static_cast<uint8_t>(w >> 8);
  // Families 6 and 7 (no address unit) keep the high byte first.
  bool highFirst = state.AddressUnit == 0;
  if (state.ProcessorFamily != 6) {
    if (!state.FirstPass)
      PlaceByte(highFirst ? high : low);
    state.LocationCounter += 1;
  }
  if (!state.FirstPass)
    PlaceByte(state.ProcessorFamily == 6 ? low : (highFirst ? low : high));
  state.LocationCounter += 1;
}

void FlushCodeCache() {}
void WriteMemoryMap() { CodeImagePages(); }
void WriteDirectory() {}
void LinkDirectories() {}
void ReadDirectory(uint16_t) {}
void SetExtendedFlag() {}
void WriteDebugMessages() {}
void WriteSourceNames() {}
void WriteLineTable() {}
void CloseCodeFile() {}
void DeleteCodeFile() {}
void OpenLineFile() {}
void AddDebugMessage(char, const Text &) {}
void AddLineRecord() {}
void StartCodeTable(CodeTable) {}
uint16_t AppendCodeBlock(const uint8_t *, CodeTable) { return 0; }

} // namespace tamselo

// The assembler's code file driven directly: its block layout, the code-block
// cache, pages and their maps, the tables of the end of pass 2, and the work
// files it leaves (none).
#include "asm_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "assembler/code_file.h"
#include "assembler/code_image.h"
#include "assembler/devices.h"
#include "assembler/source.h"

using namespace tamselo;
namespace fs = std::filesystem;

namespace {

unsigned At16(const std::vector<uint8_t> &f, std::size_t at) { return f[at] | f[at + 1] << 8; }
// A text field: its length byte, then the characters.
std::string Name(const std::vector<uint8_t> &f, std::size_t at) {
  return std::string(reinterpret_cast<const char *>(&f[at + 1]), f[at]);
}

class AsmCodeFile : public asmtest::AsmFixture {
protected:
  void SetUp() override {
    AsmFixture::SetUp();
    char pattern[] = "/tmp/vela-run-codefile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    old_ = fs::current_path();
    fs::current_path(dir_); // the line and assert files go to the current folder
    ASSERT_EQ(SelectDevice("TQ2210", 32), 1);
    state.AbsoluteMode = true;
    state.HexDumpFormat = 1;
    ASSERT_TRUE(OpenCodeFile(dir_ + "/", "t"));
  }
  void TearDown() override {
    DeleteCodeFile();
    fs::current_path(old_);
    fs::remove_all(dir_);
    AsmFixture::TearDown();
  }
  void byteAt(uint32_t address, uint8_t value) {
    state.LocationCounter = address;
    StoreProgramByte(value);
  }
  // The end of pass 2 as the driver runs it; then the whole file.
  std::vector<uint8_t> finish() {
    FlushCodeCache();
    WriteMemoryMap();
    WriteDirectory();
    LinkDirectories();
    ReadDirectory(0);
    SetExtendedFlag();
    WriteDebugMessages();
    WriteSourceNames();
    WriteLineTable();
    WriteDirectory();
    CloseCodeFile();
    std::ifstream in(CodeFileName(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::size_t block(unsigned n) { return 512u * n; }
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    return names;
  }
  std::string dir_;
  fs::path old_;
};

TEST_F(AsmCodeFile, ImageOfTheFirstBlockAndItsClosedMap) {
  std::ofstream(dir_ + "/t.cod") << "the user's own"; // never touched
  for (uint32_t a = 0; a < 0x200; ++a)
    byteAt(a, static_cast<uint8_t>(a * 7));
  std::vector<uint8_t> f = finish();
  // Directory, code block, map block, one source-name block.
  ASSERT_EQ(f.size(), block(4));
  EXPECT_EQ(At16(f, 0), 1u);   // Index[0]
  EXPECT_EQ(At16(f, 2), 0u);   // Index[1]
  EXPECT_EQ(At16(f, 443), 2u); // MemMapOfs
  EXPECT_EQ(At16(f, 445), 2u); // MemMapEnd
  EXPECT_EQ(At16(f, 441), 0u); // NextDir: one page
  EXPECT_EQ(f[438], 4u);       // AddrSize
  EXPECT_EQ(Name(f, 350), "Tamsel");
  EXPECT_EQ(Name(f, 453), "TQ2210");
  EXPECT_EQ(At16(f, 430), 3u);                // NamTab
  EXPECT_EQ(At16(f, 432), 3u);                // NamEnd
  EXPECT_EQ(At16(f, 474) | At16(f, 476), 0u); // no debug messages
  for (uint32_t a = 0; a < 0x200; ++a)
    ASSERT_EQ(f[block(1) + a], static_cast<uint8_t>(a * 7)) << a;
  // {0, 0x1FF}, then the closing record with its start above its last.
  EXPECT_EQ(At16(f, block(2)), 0u);
  EXPECT_EQ(At16(f, block(2) + 2), 0x1FFu);
  EXPECT_GT(At16(f, block(2) + 4), At16(f, block(2) + 6));
  EXPECT_EQ(Name(f, block(3)), "/WORK/MAIN.ASM");
  EXPECT_EQ(errors(), "");

  std::vector<std::string> names = folder();
  EXPECT_EQ(names.size(), 2u); // the user's file and the code file
  DeleteCodeFile();
  EXPECT_EQ(folder(), std::vector<std::string>{"t.cod"});
  std::ifstream user(dir_ + "/t.cod");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(user), {}), "the user's own");
}

TEST_F(AsmCodeFile, AByteAtAddressZeroAloneIsRead) {
  byteAt(0, 0x5A);
  finish();
  ASSERT_TRUE(OpenCodeFileForReading());
  EXPECT_NE(OpenPageForReading(0), 0u);
  uint32_t first = 0, last = 0;
  ASSERT_TRUE(FindUsedBytes(0, 16, first, last));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 0u);
  first = 1;
  EXPECT_FALSE(FindUsedBytes(0, 16, first, last));
  EXPECT_FALSE(FindUsedBytes(16, 16, first = 0, last));
  CloseCodeFile();
}

TEST_F(AsmCodeFile, ThreeSlotsAlternatingKeepEveryByte) {
  std::vector<std::pair<uint32_t, uint8_t>> stores;
  for (uint32_t round = 0; round < 40; ++round)
    for (uint32_t slot : {0u, 5u, 9u})
      stores.push_back({slot * 512 + round * 3, static_cast<uint8_t>(round + slot)});
  for (auto [a, v] : stores)
    byteAt(a, v);
  std::vector<uint8_t> f = finish();
  EXPECT_EQ(errors(), "");
  for (auto [a, v] : stores) {
    unsigned b = At16(f, 2 * (a >> 9));
    ASSERT_NE(b, 0u);
    EXPECT_EQ(f[block(b) + (a & 0x1FF)], v) << std::hex << a;
  }
}

TEST_F(AsmCodeFile, ReturnToPageZeroReloadsItsMap) {
  byteAt(0x10, 1);
  byteAt(0x10004, 2);
  byteAt(0x12, 3); // a free address of page 0
  EXPECT_EQ(errors(), "");
  byteAt(0x10, 4); // used before the move to page 1
  EXPECT_NE(errors().find("Error[118]"), std::string::npos);
  std::vector<uint8_t> f = finish();
  // Page 1's directory is the block after page 0's code and map blocks.
  unsigned page1 = At16(f, 441);
  ASSERT_EQ(page1, 3u);
  EXPECT_EQ(At16(f, block(page1) + 439), 1u);
  EXPECT_EQ(At16(f, block(page1) + 441), 0u);
  EXPECT_EQ(f[block(At16(f, block(page1))) + 4], 2u);
  EXPECT_EQ(f[block(1) + 0x10], 4u); // the new byte replaces the old one
  EXPECT_EQ(f[block(1) + 0x12], 3u);
}

TEST_F(AsmCodeFile, TheSixtyFifthPageIsOutOfMemory) {
  for (uint32_t page = 1; page < 64; ++page)
    byteAt(page << 16, static_cast<uint8_t>(page));
  EXPECT_EQ(errors(), "");
  byteAt(64u << 16, 64);
  EXPECT_NE(errors().find("Error[102]"), std::string::npos);
  std::vector<uint8_t> f = finish();
  // The chain holds 64 directories in ascending pages.
  unsigned dir = 0, pages = 0, lastPage = 0;
  do {
    lastPage = At16(f, block(dir) + 439);
    ++pages;
    dir = At16(f, block(dir) + 441);
  } while (dir != 0 && pages < 100);
  EXPECT_EQ(pages, 64u);
  EXPECT_EQ(lastPage, 63u);
}

TEST_F(AsmCodeFile, MapsOfOneAndTwoBlocks) {
  struct Case {
    uint32_t ranges;
    unsigned blocks;
  } cases[] = {{127, 1}, {128, 2}};
  for (const Case &c : cases) {
    ASSERT_TRUE(OpenCodeFile(dir_ + "/", "t"));
    state.ErrorCount = 0;
    for (uint32_t k = 0; k < c.ranges; ++k)
      byteAt(2 * k, 1);
    std::vector<uint8_t> f = finish();
    unsigned ofs = At16(f, 443), end = At16(f, 445);
    EXPECT_EQ(end - ofs + 1, c.blocks) << c.ranges;
    // The closing record follows the last range.
    std::size_t closing = block(ofs) + 4 * c.ranges;
    EXPECT_GT(At16(f, closing), At16(f, closing + 2)) << c.ranges;
    EXPECT_EQ(At16(f, closing - 4), 2 * (c.ranges - 1)) << c.ranges;
  }
}

TEST_F(AsmCodeFile, MapRewrittenWithFewerOrMoreBlocks) {
  for (uint32_t k = 0; k < 200; ++k)
    byteAt(2 * k, 1); // two map blocks when page 0 is left
  byteAt(0x10000, 1);
  byteAt(0x1000, 1); // back on page 0: the map is one range longer
  byteAt(0x11000, 1);
  EXPECT_EQ(errors(), "");
  for (uint32_t k = 0; k < 100; ++k)
    byteAt(0x2001 + 2 * k, 1); // 301 ranges no longer fit the two blocks
  byteAt(0x12000, 1);
  EXPECT_NE(errors().find("Error[119]"), std::string::npos);
}

TEST_F(AsmCodeFile, ObjectModeStoresNoByte) {
  state.AbsoluteMode = false;
  byteAt(0, 1);
  std::vector<uint8_t> f = finish();
  EXPECT_EQ(At16(f, 0), 0u);
  EXPECT_EQ(At16(f, 443), 1u);   // the map block directly after the directory
  EXPECT_EQ(f.size(), block(3)); // and the source names
}

TEST_F(AsmCodeFile, LineRecordsFillBlocksOf85) {
  OpenLineFile();
  state.LineFlags = 0;
  for (int line = 1; line <= 86; ++line) {
    state.IncludeStack[0].LineCounter = line;
    state.LineAddress = line * 2;
    AddLineRecord();
  }
  std::vector<uint8_t> f = finish();
  unsigned tab = At16(f, 434), end = At16(f, 436);
  EXPECT_EQ(end, tab + 1);
  EXPECT_EQ(At16(f, block(tab) + 2), 1u);
  EXPECT_EQ(At16(f, block(tab) + 6 * 84 + 2), 85u);
  EXPECT_EQ(At16(f, block(end) + 2), 86u);
  EXPECT_EQ(At16(f, block(end) + 4), 172u);
  EXPECT_EQ(At16(f, block(end) + 8), 0u);
}

TEST_F(AsmCodeFile, NineSourceFilesTakeTwoNameBlocks) {
  for (int k = 1; k <= 8; ++k)
    SourceFileFor("/work/INC" + std::to_string(k) + ".INC");
  std::vector<uint8_t> f = finish();
  unsigned tab = At16(f, 430), end = At16(f, 432);
  EXPECT_EQ(end, tab + 1);
  EXPECT_EQ(Name(f, block(tab) + 64 * 7), "/WORK/INC7.INC");
  EXPECT_EQ(Name(f, block(end)), "/WORK/INC8.INC");
  EXPECT_EQ(f[block(end) + 64], 0u);
}

TEST_F(AsmCodeFile, DebugMessagesWithTheirWordAddress) {
  state.LocationCounter = 0x1234;
  AddDebugMessage('a', Text("x"));
  // Records of 6 + 250 bytes: the third would pass byte 512 and starts a new
  // block.
  AddDebugMessage('c', Text(std::string(250, 'm')));
  AddDebugMessage('c', Text(std::string(250, 'n')));
  std::vector<std::string> names = folder();
  EXPECT_EQ(names.size(), 2u); // the code file and the assert file
  std::vector<uint8_t> f = finish();
  unsigned tab = At16(f, 474), end = At16(f, 476);
  ASSERT_NE(tab, 0u);
  EXPECT_EQ(end, tab + 1);
  const uint8_t *m = &f[block(tab)];
  EXPECT_EQ(std::vector<uint8_t>(m, m + 7), (std::vector<uint8_t>{0, 0, 0x09, 0x1A, 'a', 1, 'x'}));
  EXPECT_EQ(m[7 + 4], 'c');
  EXPECT_EQ(f[block(end) + 6], 'n');
  EXPECT_EQ(folder().size(), 1u); // the assert file is gone
}

} // namespace

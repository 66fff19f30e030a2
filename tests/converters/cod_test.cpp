// The COD writer on models built by hand: capacities of every table, the
// laying rules of the variable-length tables, block numbering and dates.
#include <gtest/gtest.h>

#include <iostream>

#include "converters/cod.h"
#include "converters/test_support.h"

using namespace vt;

namespace {

// Fills a COD model by hand, writes it to a temporary folder and checks the file's bytes at fixed
// offsets, 512 to a block. SetUp() leaves a one-page model, to which a test adds table entries;
// written() then runs preWrite() and write() and returns the file as a string. The directory
// fields are compared with the blocks where the data was found, so numbering and layout are
// checked together.
class CodWriter : public ::testing::Test {
protected:
  void SetUp() override {
    fixClock();
    // The four lists run in parallel, one entry a page; a test that adds a directory extends the
    // other three too.
    cod.directories.emplace_back();
    cod.lineInfoTables.emplace_back();
    cod.memoryMapLists.emplace_back();
    cod.rawDataMaps.emplace_back();
    Directory &d = cod.directories.front();
    path = (dir / "t.cod").string();
    // A path over 63 characters does not fit the Source field, so cFullName carries it and the
    // file still lands at path.
    setText(d.SourceLen, d.Source, sizeof d.Source, path.size() <= 63 ? path : "t.cod");
    if (path.size() > 63)
      cod.cFullName = path;
  }
  std::string written() {
    // preWrite() sets the date and time that the file is to hold, so it comes before write().
    cod.preWrite();
    EXPECT_TRUE(cod.write());
    return readFile(path);
  }
  static bool zeros(const std::string &f, std::size_t from, std::size_t to) {
    // When only zeros follow, the search gives npos, which also passes; a range past the end would
    // pass too, so callers check the file size first.
    return f.find_first_not_of('\0', from) >= to;
  }
  static unsigned u16(const std::string &f, std::size_t at) {
    // Low byte first: 01 02 reads as 0x0201. The casts keep bytes from 0x80 up from turning
    // negative.
    return static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8;
  }
  TempDir dir;
  std::string path;
  Cod cod;
};

TEST_F(CodWriter, EmptyModelIsOneDirectoryBlock) {
  std::string f = written();
  ASSERT_EQ(f.size(), 512u);
  for (std::size_t i = 0; i < 512; ++i) {
    if ((i >= 256 && i < 320) || (i >= 320 && i < 330) || i == 451)
      continue; // Source, Date, Time, CodType
    EXPECT_EQ(f[i], 0) << "offset " << i;
  }
  EXPECT_EQ(u16(f, 451), 1u);
  EXPECT_EQ(f.substr(321, 7), "01Jan10");
}

TEST_F(CodWriter, FixedSizeTablesFillTheirBlocks) {
  // 512 / 16 gives 32 symbols a block, so the 33rd opens a second one.
  for (int i = 0; i < 33; ++i)
    cod.symbols.emplace_back("s" + std::to_string(i), cod_types::address, i);
  cod.sourceNames.emplace_back("a.c");
  cod.sourceNames.emplace_back(std::string(299, 'n'));
  for (int i = 0; i < 86; ++i)
    cod.lineInfoTables[0].emplace_back(0, 0x80, i + 1, i);
  std::string f = written();
  // Directory 0, symbols 1-2, names 3-4, lines 5-6.
  ASSERT_EQ(f.size(), 7u * 512);
  // Each pair of fields holds a table's first and last block, both inclusive.
  EXPECT_EQ(u16(f, 426), 1u);
  EXPECT_EQ(u16(f, 428), 2u);
  EXPECT_EQ(u16(f, 430), 3u);
  EXPECT_EQ(u16(f, 432), 4u);
  EXPECT_EQ(u16(f, 434), 5u);
  EXPECT_EQ(u16(f, 436), 6u);
  EXPECT_EQ(u16(f, 443), 0u); // no memory map
  EXPECT_EQ(f.substr(512 + 31 * 16, 4), std::string("\x03s31", 4));
  EXPECT_EQ(f.substr(2 * 512, 4), std::string("\x03s32", 4));
  EXPECT_TRUE(zeros(f, 2 * 512 + 16, 3 * 512));
  EXPECT_EQ(static_cast<unsigned char>(f[4 * 512]), 255u); // 299 characters keep 255
  // The name is laid whole although its length byte stops at 255: 1 + 299 bytes are used and zeros
  // follow from 300.
  EXPECT_EQ(f.substr(4 * 512 + 1, 299), std::string(299, 'n'));
  EXPECT_TRUE(zeros(f, 4 * 512 + 300, 5 * 512));
  // 85 line records to a block, the last two bytes zero.
  EXPECT_EQ(f.substr(5 * 512 + 84 * 6, 6), std::string("\x00\x80\x55\x00\x54\x00", 6));
  EXPECT_EQ(f.substr(5 * 512 + 510, 2), std::string(2, '\0'));
  EXPECT_EQ(f.substr(6 * 512, 6), std::string("\x00\x80\x56\x00\x55\x00", 6));
}

TEST_F(CodWriter, VariableLengthTablesAndLocalGroups) {
  // Two long symbols of 256 bytes end exactly at 512 and share a block.
  for (int i = 0; i < 3; ++i)
    cod.longSymbols.emplace_back(std::string(249, char('a' + i)), cod_types::constant,
                                 0x01020304u + i);
  // Two debug messages of 256 bytes: the second would end at 512 and moves on.
  cod.debugMsgs.emplace_back(0x11223344, 'a', 250, std::string(250, 'm'));
  cod.debugMsgs.emplace_back(0x55667788, 'b', 250, std::string(250, 'n'));
  // 32 records (a header and 31 members), then a group of 2.
  std::list<Symbol> members;
  for (int i = 0; i < 31; ++i)
    members.emplace_back("v" + std::to_string(i), cod_types::local, i);
  cod.localGroups.emplace_back(0x100, 0x1FF, members);
  cod.localGroups.emplace_back(0x200, 0x2FF, std::list<Symbol>{Symbol("w", cod_types::local, 9)});
  std::string f = written();
  // Directory 0, local groups 1-2, long symbols 3-4, debug messages 5-6.
  ASSERT_EQ(f.size(), 7u * 512);
  EXPECT_EQ(u16(f, 447), 1u);
  EXPECT_EQ(u16(f, 449), 2u);
  EXPECT_EQ(u16(f, 462), 3u);
  EXPECT_EQ(u16(f, 464), 4u);
  EXPECT_EQ(u16(f, 466), 5u);
  EXPECT_EQ(u16(f, 468), 6u);
  // The header record holds both bounds of the group high byte first, unlike the directory's
  // numbers.
  EXPECT_EQ(f.substr(512, 16), std::string("\x07__LOCAL\x00\x00\x01\x00\x00\x00\x01\xFF", 16));
  EXPECT_EQ(f.substr(2 * 512, 16), std::string("\x07__LOCAL\x00\x00\x02\x00\x00\x00\x02\xFF", 16));
  EXPECT_EQ(f.substr(2 * 512 + 16, 2), "\x01w");
  const std::size_t ls = 3 * 512;
  EXPECT_EQ(static_cast<unsigned char>(f[ls]), 249u);
  // After the length byte and 249 characters come the type, low byte first, and the value, high
  // byte first: 1 + 249 + 2 + 4 = 256.
  EXPECT_EQ(f.substr(ls + 250, 6), std::string("\x2F\x00\x01\x02\x03\x04", 6));
  EXPECT_EQ(f.substr(ls + 256 + 250, 6), std::string("\x2F\x00\x01\x02\x03\x05", 6));
  EXPECT_EQ(f.substr(ls + 512 + 250, 6), std::string("\x2F\x00\x01\x02\x03\x06", 6));
  const std::size_t dm = 5 * 512;
  // The literal is split because "\x44a" would read as a single hex escape.
  EXPECT_EQ(f.substr(dm, 6), std::string("\x11\x22\x33\x44" "a\xFA", 6));
  EXPECT_TRUE(zeros(f, dm + 256, dm + 512));
  EXPECT_EQ(f.substr(dm + 512, 6), std::string("\x55\x66\x77\x88" "b\xFA", 6));
}

TEST_F(CodWriter, CodeBlocksInSlotOrderAndPageFields) {
  Block b1{}, b3{};
  b1[0] = 1;
  b3[511] = 3;
  // Slot 3 is stored before slot 1, yet slot 1 must get the lower block number.
  cod.rawDataMaps[0][3] = b3;
  cod.rawDataMaps[0][1] = b1;
  cod.directories.emplace_back();
  cod.directories.back().HighAddr = 1;
  cod.lineInfoTables.emplace_back();
  cod.memoryMapLists.emplace_back();
  cod.rawDataMaps.emplace_back();
  cod.lineInfoTables[1].emplace_back(0, 0x80, 1, 0);
  cod.memoryMapLists[0].emplace_back(0x200, 0x7FF);
  std::string f = written();
  // Directories 0-1, code 2-3, line table of page 1 at 4, memory map of page 0 at 5.
  ASSERT_EQ(f.size(), 6u * 512);
  EXPECT_EQ(u16(f, 2 * 1), 2u);
  EXPECT_EQ(u16(f, 2 * 3), 3u);
  EXPECT_EQ(f[2 * 512], 1);
  EXPECT_EQ(f[4 * 512 - 1], 3);
  // Offset 441 names the next directory's block and is 0 in the last one.
  EXPECT_EQ(u16(f, 441), 1u);
  EXPECT_EQ(u16(f, 512 + 441), 0u);
  EXPECT_EQ(u16(f, 434), 0u);
  // A table of one block has the same number as first and last.
  EXPECT_EQ(u16(f, 512 + 434), 4u);
  EXPECT_EQ(u16(f, 512 + 436), 4u);
  EXPECT_EQ(u16(f, 443), 5u);
  EXPECT_EQ(u16(f, 512 + 443), 0u);
  EXPECT_EQ(u16(f, 512 + 439), 1u);
}

TEST_F(CodWriter, DateAndTimeOfWriting) {
  ::setenv("SOURCE_DATE_EPOCH", "1236244020", 1); // 5 March 2009, 09:07
  // The clock is read inside preWrite(), so the fixed time can be put back before the checks.
  cod.preWrite();
  ::setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
  const Directory &d = cod.directories.front();
  EXPECT_EQ(std::string(d.Date, d.DateLen), "05Mar09");
  // Time is hours * 100 + minutes: 9 * 100 + 7.
  EXPECT_EQ(d.Time, 907u);
}

TEST_F(CodWriter, UnwritableFileIsReported) {
  Directory &d = cod.directories.front();
  setText(d.SourceLen, d.Source, sizeof d.Source, "/nonexistent-folder/x.cod");
  // SetUp() may have put a long temporary path here, which would be written instead of the bad
  // Source.
  cod.cFullName.clear();
  cod.preWrite();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(cod.write());
  std::cout.flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error - Could not open Cod file '/nonexistent-folder/x.cod' for writing.\n");
}

} // namespace

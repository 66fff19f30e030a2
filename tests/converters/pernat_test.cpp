// End-to-end tests of the HEX converter.
#include <gtest/gtest.h>

#include "converters/hex.h"
#include "converters/hex_check.h"
#include "objfile/support.h"

using namespace vt;

namespace {

// The tests compare the program's output whole, so the notice is taken from Version instead of
// being spelled out; a new notice text then needs no change here.
const std::string kBanner =
    std::string("Pernat 4.37, COFF to HEX File Converter\n") + Version::notice() + "\n";
const std::string kOk = "Errors    : 0\n\n";
const std::string kFailed = "Errors    : 1\n\n";
const std::string kUsage =
    "Usage: pernat [/a <hexformat>] [/r 0xBBBB-0xEEEE]... [/q] <coffFile>\n"
    "   where, <hexformat> is {INHX32, INHX8S, INHX8M} \n"
    "          0xBBBB is the beginning program memory address of a range to include\n"
    "          0xEEEE is the ending program memory address of a range to include\n"
    "   If no /r option is present, all rom sections will be included.\n"
    "\n";
// The end record has no data and address 0; its type 1 is the whole sum, hence the checksum 0x100
// - 1 = 0xFF.
const std::string kEnd = ":00000001FF\r\n";
const std::string kAbove64k =
    "Error - Selected hex format does not support byte addresses above 64kb; use INHX32 format!\n";

// One record computed independently of the converter.
std::string rec(unsigned type, unsigned address, const std::vector<uint8_t> &data) {
  char text[64];
  // The sum covers the count, both address bytes and the type. Address bits above the low 16 add
  // only multiples of 0x100, which the mask below drops, in step with the four digits printed.
  unsigned sum = data.size() + (address >> 8) + (address & 0xFF) + type;
  std::string out;
  std::snprintf(text, sizeof text, ":%02X%04X%02X", unsigned(data.size()), address & 0xFFFF, type);
  out = text;
  for (uint8_t b : data) {
    std::snprintf(text, sizeof text, "%02X", b);
    out += text;
    sum += b;
  }
  // The checksum brings the byte sum to a multiple of 0x100. For {0x05, 0x28} at address 0 the sum
  // is 2 + 0x2D = 0x2F, which gives D1. The outer mask turns 0x100 into 00 when the sum is already
  // a multiple.
  std::snprintf(text, sizeof text, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
  return out + text;
}

// Consecutive values show a lost, doubled or swapped byte at once; they wrap after 0xFF.
std::vector<uint8_t> counting(unsigned n, unsigned from = 0) {
  std::vector<uint8_t> v(n);
  for (unsigned i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(from + i);
  return v;
}

// GoogleTest builds a new fixture for each test, so each has its own `dir`. The program runs
// inside that folder, which is why the tests pass bare file names and look for results under
// `dir`.
class Pernat : public ::testing::Test {
protected:
  Result pernat(const std::vector<std::string> &args) { return run(dir.path(), "pernat", args); }

  // Every HEX file written must be read by srec_cat as exactly the image.
  void expectSrecImage(const Coff &coff, const std::vector<std::string> &files, bool split = false) {
    // Without srec_cat the test still compares the exact record text. The ASSERTs below leave only
    // this helper, not the test that called it.
    if (!haveSrecCat()) {
      GTEST_LOG_(INFO) << "srec_cat is not installed; read-back check skipped";
      return;
    }
    std::map<uint32_t, uint8_t> got;
    std::string why;
    // With `split`, `files` must name the low file first and the high file second; otherwise only
    // the first entry is read.
    if (split)
      ASSERT_TRUE(srecReadSplit(dir / files[0], dir / files[1], got, why)) << files[0] << ": " << why;
    else
      ASSERT_TRUE(srecRead(dir / files[0], got, why)) << files[0] << ": " << why;
    EXPECT_EQ(got, objectImage(coff));
  }
  // A file that holds a part of the image: the bytes srec_cat reads.
  void expectSrecBytes(const std::string &file, const std::map<uint32_t, uint8_t> &expected) {
    // objectImage() covers the whole object, so a run with ranges needs its expected bytes given
    // by byte address.
    if (!haveSrecCat())
      return;
    std::map<uint32_t, uint8_t> got;
    std::string why;
    ASSERT_TRUE(srecRead(dir / file, got, why)) << file << ": " << why;
    EXPECT_EQ(got, expected) << file;
  }
  TempDir dir;
};

TEST_F(Pernat, RecordsOfTheThreeFormats) {
  // A 14-bit word fills two bytes, so the split format applies and word addresses double to byte
  // addresses.
  ObjectBuilder b(0x6628, 14);
  b.section(".code", STYP_TEXT, 0, {0x05, 0x28});
  b.section(".idata", STYP_DATA, 0x10, {1, 2, 3}); // data memory: not in the image
  b.write(dir / "p.o");

  Result r = pernat({"p.o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + kOk);
  // INHX32 is the default format. It opens with a type 4 record holding the upper 16 address bits,
  // here 0, with checksum 0x100 - (2 + 4) = 0xFA.
  EXPECT_EQ(readFile(dir / "p.hex"), ":020000040000FA\r\n:020000000528D1\r\n" + kEnd);
  expectSrecImage(b.coff, {"p.hex"});

  r = pernat({"/A", "INHX8M", "/q", "p.o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readFile(dir / "p.hex"), ":020000000528D1\r\n" + kEnd);
  expectSrecImage(b.coff, {"p.hex"});

  r = pernat({"-a", "INHX8S", "-V", "p.o"});
  EXPECT_EQ(r.status, 0);
  // With -V the warnings line comes directly under the errors line, so the newline that makes
  // kOk's blank line is cut before it is added.
  EXPECT_EQ(r.out, kBanner + kOk.substr(0, kOk.size() - 1) + "Warnings  : 0\n\n");
  EXPECT_EQ(readFile(dir / "p.hxl"), ":0100000005FA\r\n" + kEnd);
  EXPECT_EQ(readFile(dir / "p.hxh"), ":0100000028D7\r\n" + kEnd);
  expectSrecImage(b.coff, {"p.hxl", "p.hxh"}, true);
}

TEST_F(Pernat, OddSectionsArePaddedToWholeWordsAlsoInRanges) {
  ObjectBuilder b(0x6628, 14);
  b.section(".code", STYP_TEXT, 0x10, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
  b.write(dir / "odd.o");
  // Word 0x10 is byte address 0x20; the five bytes gain a zero to complete word 0x12.
  std::string expected = ":020000040000FA\r\n" + rec(0, 0x20, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0}) + kEnd;
  ASSERT_EQ(pernat({"odd.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "odd.hex"), expected);
  expectSrecImage(b.coff, {"odd.hex"});
  // Ranges count words with both ends included: 0x10-0x12 is bytes 0x20 to 0x25, the padding byte
  // among them.
  ASSERT_EQ(pernat({"/r", "0x10-0x12", "odd.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "odd.hex"), expected);
  // A range that takes the middle word only.
  ASSERT_EQ(pernat({"/R", "0x11-0x11", "odd.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "odd.hex"), ":020000040000FA\r\n" + rec(0, 0x22, {0xA3, 0xA4}) + kEnd);
  expectSrecBytes("odd.hex", {{0x22, 0xA3}, {0x23, 0xA4}});
}

// Ranges that meet or overlap, in any order, select one run of bytes: one
// piece and so one record; a run still ends with its section.
TEST_F(Pernat, RangesThatMeetOrOverlapMakeOnePiece) {
  ObjectBuilder b(0x2210, 8);
  b.section(".c1", STYP_TEXT, 0, counting(12));
  b.section(".c2", STYP_TEXT, 0x0C, counting(4, 0x40));
  b.write(dir / "r.o");
  // Put in order, 2-4, 5-7 and 6-9 become the eight bytes 2 to 9. The range 0xB-0xD runs over the
  // end of .c1 at 0x0C, so it gives one byte from .c1 and two from .c2 in separate records.
  ASSERT_EQ(pernat({"/r", "6-9", "/r", "2-4", "/r", "5-7", "/r", "0xB-0xD", "r.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "r.hex"), ":020000040000FA\r\n" + rec(0, 2, counting(8, 2)) +
                                         rec(0, 0x0B, {0x0B}) + rec(0, 0x0C, {0x40, 0x41}) + kEnd);
}

TEST_F(Pernat, RecordsNeverCrossSixteenByteLines) {
  ObjectBuilder b(0x2210, 8);
  // Ten bytes from 0x0C end at 0x15: four fill the first line and six go to the next.
  b.section(".c1", STYP_TEXT, 0x0C, counting(10));
  b.section(".c2", STYP_TEXT, 0x18, counting(4, 0x40)); // shares the line 0x10-0x1F
  b.section(".rom", STYP_DATA_ROM, 0x30, counting(40, 0x80));
  b.write(dir / "lines.o");
  ASSERT_EQ(pernat({"/a", "INHX8M", "lines.o"}).status, 0);
  // .c2 starts its own record at 0x18 although its line already has one, and the 40 bytes of .rom
  // split into 16, 16 and 8.
  EXPECT_EQ(readFile(dir / "lines.hex"),
            rec(0, 0x0C, counting(4)) + rec(0, 0x10, counting(6, 4)) + rec(0, 0x18, counting(4, 0x40)) +
                rec(0, 0x30, counting(16, 0x80)) + rec(0, 0x40, counting(16, 0x90)) +
                rec(0, 0x50, counting(8, 0xA0)) + kEnd);
  expectSrecImage(b.coff, {"lines.hex"});
}

// Code past 64 KB: every byte of each page, the one at address 0 of a page
// included, and configuration bytes at their own addresses.
TEST_F(Pernat, CodeAbove64KB) {
  ObjectBuilder b(0x2210, 8);
  // Ends on 0xFFFF, the last byte of page 0, so the next section must bring a new type 4 record.
  b.section(".code", STYP_TEXT, 0xFFF8, counting(8, 0x10));
  b.section(".page1", STYP_TEXT, 0x10000, {0x5A}); // only address 0 of the page
  // One byte lies on each side of 0x30000, so a type 4 record has to come between the two.
  b.section(".page2", STYP_TEXT, 0x2FFFF, {0x11, 0x22});
  b.section(".config", STYP_DATA_ROM, 0x300000, {0xC1, 0xC2, 0xC3});
  b.write(dir / "big.o");
  ASSERT_EQ(pernat({"big.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "big.hex"),
            ":020000040000FA\r\n" + rec(0, 0xFFF8, counting(8, 0x10)) + ":020000040001F9\r\n" +
                rec(0, 0, {0x5A}) + ":020000040002F8\r\n" + rec(0, 0xFFFF, {0x11}) +
                ":020000040003F7\r\n" + rec(0, 0, {0x22}) + rec(4, 0, {0x00, 0x30}) +
                rec(0, 0, {0xC1, 0xC2, 0xC3}) + kEnd);
  expectSrecImage(b.coff, {"big.hex"});

  // The 16-bit formats refuse what they cannot address; no file is left,
  // not even the one of an earlier run.
  Result r = pernat({"/a", "INHX8M", "big.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + kAbove64k + kFailed);
  // This run puts big.hex back, so that the failing run after it has an old file to remove. With
  // /q the banner and summary go, but the error is still printed.
  ASSERT_EQ(pernat({"big.o"}).status, 0);
  r = pernat({"/q", "/a", "INHX8M", "big.o"});
  EXPECT_EQ(r.out, kAbove64k);
  EXPECT_FALSE(fs::exists(dir / "big.hex"));
}

TEST_F(Pernat, SplitFormatLimits) {
  {
    ObjectBuilder b(0x6628, 16);
    // Word 0x8000 is byte address 0x10000, too high for INHX8M, which writes byte addresses;
    // INHX8S writes word addresses and can still hold it.
    b.section(".code", STYP_TEXT, 0x8000, {1, 2, 3, 4});
    b.section(".top", STYP_TEXT, 0xFFFF, {5, 6});
    b.write(dir / "w.o");
  }
  // Byte address 0x10000 is past INHX8M, word 0xFFFF still within INHX8S.
  Result r = pernat({"/a", "INHX8M", "w.o"});
  EXPECT_EQ(r.out, kBanner + kAbove64k + kFailed);
  EXPECT_FALSE(fs::exists(dir / "w.hex"));
  r = pernat({"/a", "INHX8S", "w.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(readFile(dir / "w.hxl"), rec(0, 0x8000, {1, 3}) + rec(0, 0xFFFF, {5}) + kEnd);
  EXPECT_EQ(readFile(dir / "w.hxh"), rec(0, 0x8000, {2, 4}) + rec(0, 0xFFFF, {6}) + kEnd);
  // The first builder ended with its block, so the same object is built again for its `coff`, the
  // source of the expected image.
  ObjectBuilder b(0x6628, 16);
  b.section(".code", STYP_TEXT, 0x8000, {1, 2, 3, 4});
  b.section(".top", STYP_TEXT, 0xFFFF, {5, 6});
  expectSrecImage(b.coff, {"w.hxl", "w.hxh"}, true);

  ObjectBuilder far(0x6628, 16);
  // The first word address that no longer fits in 16 bits.
  far.section(".code", STYP_TEXT, 0x10000, {1, 2});
  far.write(dir / "far.o");
  r = pernat({"/a", "INHX8S", "far.o"});
  EXPECT_EQ(r.out, kBanner + kAbove64k + kFailed);
  EXPECT_FALSE(fs::exists(dir / "far.hxl"));
  EXPECT_FALSE(fs::exists(dir / "far.hxh"));

  // A byte-wide object has no word halves to share between two files, so the split format is
  // refused whatever the address.
  ObjectBuilder bytes(0x2210, 8);
  bytes.section(".code", STYP_TEXT, 0, {1, 2});
  bytes.write(dir / "bytes.o");
  r = pernat({"/a", "INHX8S", "bytes.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - split hex file format not supported for this family\n" + kFailed);
  EXPECT_FALSE(fs::exists(dir / "bytes.hxl"));
}

// The converter's own pieces start on words and hold whole words; the
// writer serves any piece: each byte goes to the file of its half of the
// word, at the word's address.
TEST_F(Pernat, SplitFilesHoldEveryByteOfPiecesOfAnyStartAndLength) {
  // Fills a Hex directly, without the command line, and returns the same bytes by address for the
  // srec_cat comparison. The base name has no extension, since write() adds .hxl and .hxh.
  auto pieces = [&](const std::string &name,
                    const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> &list) {
    Hex hex;
    hex.cFileBaseName = (dir / name).string();
    std::map<uint32_t, uint8_t> image;
    for (const auto &[start, bytes] : list) {
      hex.cRanges.emplace_back(start, Data(bytes.size(), reinterpret_cast<const char *>(bytes.data())));
      for (std::size_t i = 0; i < bytes.size(); ++i)
        image[start + static_cast<uint32_t>(i)] = bytes[i];
    }
    EXPECT_TRUE(hex.write(Hex::INHX8S)) << name;
    return image;
  };

  // An odd start puts the first byte in the high file; an odd length ends
  // with a lone low or high byte.
  pieces("one", {{0x21, {0xA, 0xB, 0xC, 0xD}}, {0x40, {1, 2, 3}}, {0x51, {9}}});
  // Byte address a belongs to word a / 2, in the high file when a is odd. From 0x21, 0xA is the
  // high byte of word 0x10, 0xB and 0xC are the two halves of word 0x11, and 0xD is the low byte
  // of word 0x12. The lone byte at 0x51 is the high half of word 0x28, so the low file has no
  // record for it.
  EXPECT_EQ(readFile(dir / "one.hxl"), rec(0, 0x11, {0xB, 0xD}) + rec(0, 0x20, {1, 3}) + kEnd);
  EXPECT_EQ(readFile(dir / "one.hxh"),
            rec(0, 0x10, {0xA, 0xC}) + rec(0, 0x20, {2}) + rec(0, 0x28, {9}) + kEnd);

  // Every start and length parity, records across 16-word lines, the last word.
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> list = {
      {0x00, counting(1, 0x10)},  {0x03, counting(1, 0x20)}, {0x05, counting(4, 0x30)},
      {0x0A, counting(5, 0x40)},  {0x11, counting(6, 0x50)}, {0x1D, counting(37, 0x60)},
      {0x60, counting(34, 0x90)}, {0x1FFFF, {0xEE}}};
  std::map<uint32_t, uint8_t> image = pieces("all", list);
  if (haveSrecCat()) {
    std::map<uint32_t, uint8_t> got;
    std::string why;
    ASSERT_TRUE(srecReadSplit(dir / "all.hxl", dir / "all.hxh", got, why)) << why;
    EXPECT_EQ(got, image);
  }

  // One byte past word 0xFFFF is refused.
  Hex far;
  far.cFileBaseName = (dir / "far").string();
  // The second byte would be at 0x20000, which is word 0x10000.
  far.cRanges.emplace_back(0x1FFFF, Data(2, "\x01\x02"));
  // The capture redirects the stream, so text still buffered from earlier must go out first or it
  // would be counted as output of write().
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(far.write(Hex::INHX8S));
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kAbove64k);
  EXPECT_FALSE(fs::exists(dir / "far.hxl"));
}

TEST_F(Pernat, EmptyImagesAndRangesThatSelectNothing) {
  ObjectBuilder b(0x2210, 8);
  b.section(".code", STYP_TEXT, 0x100, {});
  b.section(".udata", STYP_BSS, 0, {});
  b.write(dir / "e.o");
  ASSERT_EQ(pernat({"e.o"}).status, 0);
  // An image without bytes succeeds and gives the end record alone, without even the type 4
  // record.
  EXPECT_EQ(readFile(dir / "e.hex"), kEnd); // srec_cat refuses a file without data

  ObjectBuilder c(0x2210, 8);
  c.section(".code", STYP_TEXT, 0x100, {1, 2, 3});
  c.write(dir / "c.o");
  Result r = pernat({"/r", "0x200-0x300", "c.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + kOk); // the summary alone, though the run fails
  EXPECT_FALSE(fs::exists(dir / "c.hex"));
  // /r -0x10 is the range 0 to 0x10; ranges add up.
  r = pernat({"/r", "-0x10", "/r", "0x102-0x102", "c.o"});
  // One range that selects something is enough: 0 to 0x10 misses the section at 0x100, while 0x102
  // takes its third byte.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readFile(dir / "c.hex"), ":020000040000FA\r\n" + rec(0, 0x102, {3}) + kEnd);
  expectSrecBytes("c.hex", {{0x102, 3}});
}

TEST_F(Pernat, CommandLineErrors) {
  ObjectBuilder b(0x2210, 8);
  b.section(".code", STYP_TEXT, 0, {1});
  b.write(dir / "p.o");
  const std::string rangeText = "/r requires 0xBBBB-0xEEEE where 0xEEEE >= 0xBBBB\n";
  const std::string formatText = "-a switch requires {INHX32, INHX8S, INHX8M}\n";
  // Each case ends with status 1. Format names are case-sensitive, a missing /a value gets the
  // format message but a missing /r value the usage text, and a quiet switch silences these errors
  // even when it comes after the bad option.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{}, kBanner + kUsage},
      {{"p.o", "/r"}, kBanner + kUsage},
      {{"/r", "0x10-", "p.o"}, kBanner + rangeText},
      {{"/r", "0x20-0x10", "p.o"}, kBanner + rangeText},
      {{"/r", "1-2-3", "p.o"}, kBanner + rangeText},
      {{"/a", "inhx8m", "p.o"}, kBanner + formatText},
      {{"p.o", "/a"}, kBanner + formatText},
      {{"/z", "p.o"}, kBanner + kUsage},
      {{"p.o", "p.o"}, kBanner + kUsage},
      {{"/q", "/a", "INHX16", "p.o"}, ""},
      {{"/r", "5-1", "p.o", "-Q"}, ""},
      {{"missing.o"}, kBanner + "Error - Could not open Coff file 'missing.o' for reading.\n" + kFailed},
  };
  for (const Case &c : cases) {
    Result r = run(dir.path(), "pernat", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args[0]);
  }
  // p.o itself is valid, so this shows that a refused command line writes nothing.
  EXPECT_FALSE(fs::exists(dir / "p.hex"));
}

TEST_F(Pernat, TheObjectIsNeverOverwritten) {
  ObjectBuilder b(0x6628, 14);
  b.section(".code", STYP_TEXT, 0, {1, 2});
  // The object bears the very name the high file would get. The low file's name is free, yet it
  // must not appear either.
  b.write(dir / "p.hxh");
  std::string before = readFile(dir / "p.hxh");
  Result r = pernat({"/a", "INHX8S", "p.hxh"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Hex file 'p.hxh' would overwrite the object file.\n" + kFailed);
  EXPECT_EQ(readFile(dir / "p.hxh"), before);
  EXPECT_FALSE(fs::exists(dir / "p.hxl"));
}

TEST_F(Pernat, FilesGoBesideTheObjectAndAFolderInTheWayIsRefused) {
  fs::create_directory(dir / "out");
  ObjectBuilder b(0x2210, 8);
  b.section(".code", STYP_TEXT, 0, {1, 2});
  b.write(dir / "out" / "p.o");
  ASSERT_EQ(pernat({"out/p.o"}).status, 0);
  expectSrecImage(b.coff, {"out/p.hex"});

  // A folder in the way of the HEX file: reported, nothing else disturbed.
  fs::create_directory(dir / "out" / "q.hex");
  b.write(dir / "out" / "q.o");
  Result r = pernat({"out/q.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error - Could not open hex file 'out/q.hex' for writing."), std::string::npos)
      << r.out;
  EXPECT_TRUE(fs::is_directory(dir / "out" / "q.hex"));
  // Counts names that contain "q.hex", so a temporary file named after the target would show up
  // too; the folder itself accounts for the one expected.
  int leftovers = 0;
  for (const auto &entry : fs::directory_iterator(dir / "out"))
    leftovers += entry.path().filename().string().find("q.hex") != std::string::npos;
  EXPECT_EQ(leftovers, 1);
}

} // namespace

// Relocatable sources of every core family in two files, assembled with /o,
// linked by lorrek with the device's generic script and converted by dravo and
// pernat: the objects are sound, the linked words are those of the encoders
// with the linked addresses, and the listing shows the assembler's lines. The
// objects of the two memory-device families are converted by pernat alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "converters/test_support.h"
#include "objfile/coff.h"

using namespace vt;

namespace {

// The bytes of an INHX32 file by their full address.
std::map<uint32_t, uint8_t> ReadHex(const std::string &text) {
  std::map<uint32_t, uint8_t> bytes;
  uint32_t upper = 0;
  std::size_t at = 0;
  while ((at = text.find(':', at)) != std::string::npos) {
    auto byte = [&](std::size_t k) {
      return static_cast<uint8_t>(std::stoul(text.substr(at + 1 + 2 * k, 2), nullptr, 16));
    };
    uint8_t n = byte(0), type = byte(3);
    uint32_t address = static_cast<uint32_t>(byte(1) << 8 | byte(2));
    if (type == 4)
      upper = static_cast<uint32_t>(byte(4) << 8 | byte(5)) << 16;
    else if (type == 0)
      for (uint8_t k = 0; k < n; ++k)
        bytes[upper + address + k] = byte(4 + k);
    ++at;
  }
  return bytes;
}

struct Family {
  const char *device;
  bool idata;     // the Brix core has no initialised data
  bool wordUnits; // addresses count words, not bytes
  std::vector<std::string> lines;
  // From `start` on: main's code, then far's return. Worked out from the
  // encoders with the linked addresses (start, far, count, fvar), the page
  // and bank selections of those addresses, the Ostra two-word forms, and the
  // relocatable DB byte (low start) in its data-byte place.
  std::vector<uint16_t> words;
};

const Family kFamilies[] = {
    {"BR508",
     false,
     true,
     {"call far", "goto far", "banksel count", "pagesel far", "movwf fvar", "db low start, 0x55"},
     {0x909, 0xA09, 0x4A4, 0x4C4, 0x4A3, 0x029, 0x255, 0x800}},
    {"KC628",
     true,
     true,
     {"call far", "goto far", "banksel count", "pagesel far", "movwf fvar", "db low start, 0x55"},
     {0x2010, 0x2810, 0x1283, 0x1303, 0x118A, 0x120A, 0x00A1, 0x0855, 0x0008}},
    {"EB1833",
     true,
     true,
     {"call far", "goto far", "bra far", "banksel count", "pagesel far", "movwf fvar", "db low start, 0x55"},
     {0x200F, 0x280F, 0x3204, 0x0020, 0x3180, 0x00A1, 0x0855, 0x0008}},
    {"DR770",
     true,
     true,
     {"call far", "goto far", "lcall far", "banksel count", "pagesel far", "movwf fvar", "db low start, 0x55"},
     {0xE00C, 0xC00C, 0xB70C, 0xBA00, 0xB000, 0x0103, 0x0121, 0x0455, 0x0002}},
    {"TQ2210",
     true,
     false,
     {"call far", "goto far", "bra far", "rcall far", "banksel count", "movff count, fvar", "lfsr 0, count",
      "db low start, 0x55"},
     {0xEC13, 0xF000, 0xEF13, 0xF000, 0xD007, 0xD806, 0x0100, 0xC080, 0xF081, 0xEE00, 0xF080, 0x550E, 0x0012}},
};

// One test per family, so that each stays short.
class TamseloFamilies : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TamseloFamilies, LinkedAndConverted) {
  const Family &f = kFamilies[GetParam()];
  {
    TempDir dir;
    std::string main = std::string("\tprocessor ") + f.device +
                       "\n\textern far, fvar\n\tglobal start, count\n"
                       "\tudata\ncount\tres 1\n";
    if (f.idata)
      main += "\tidata\ninit\tdb 0x11, 0x22\n";
    main += "\tcode\nstart";
    for (const std::string &line : f.lines)
      main += "\t" + line + "\n";
    main += "\tend\n";
    writeFile(dir / "main.asm", main);
    writeFile(dir / "far.asm", std::string("\tprocessor ") + f.device +
                                   "\n\tglobal far, fvar\n\tudata\nfvar\tres "
                                   "1\n\tcode\nfar\treturn\n\tend\n");
    for (const char *source : {"main.asm", "far.asm"}) {
      Result r = run(dir.path(), "tamselo", {"/q", "/o", source});
      ASSERT_EQ(r.status, 0) << source << r.out;
      std::string object = fs::path(source).replace_extension(".o").string();
      std::unique_ptr<Coff> obj(Coff::make((dir / object).string()));
      ASSERT_TRUE(obj) << object;
      EXPECT_TRUE(obj->verify()) << object;
    }
    Result link = run(dir.path(), "lorrek", {"/q", "/p", f.device, "/o", "app.o", "main.o", "far.o"});
    ASSERT_EQ(link.status, 0) << link.out;

    std::unique_ptr<Coff> app(Coff::make((dir / "app.o").string()));
    ASSERT_TRUE(app);
    uint32_t start = 0;
    bool found = false;
    for (const syment &e : app->cSymTab)
      if (!found && Coff::getName(e, app->cStrTab) == "start" && e.n_sclass == 2) {
        start = e.n_value;
        found = true;
      }
    ASSERT_TRUE(found);
    Result hex = run(dir.path(), "pernat", {"/q", "/a", "INHX32", "app.o"});
    ASSERT_EQ(hex.status, 0) << hex.out;
    std::map<uint32_t, uint8_t> image = ReadHex(readFile(dir / "app.hex"));
    uint32_t at = f.wordUnits ? 2 * start : start;
    std::vector<uint16_t> got;
    for (std::size_t k = 0; k < f.words.size(); ++k, at += 2)
      got.push_back(static_cast<uint16_t>(image[at] | image[at + 1] << 8));
    EXPECT_EQ(got, f.words);

    Result cod = run(dir.path(), "dravo", {"/q", "app.o"});
    ASSERT_EQ(cod.status, 0) << cod.out;
    std::string listing = readFile(dir / "app.lst");
    EXPECT_NE(listing.find("start\tcall far"), std::string::npos) << listing;
    EXPECT_NE(listing.find("far\treturn"), std::string::npos);
    EXPECT_NE(listing.find((dir / "main.asm").string()), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, TamseloFamilies, ::testing::Range<std::size_t>(0, std::size(kFamilies)),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                           return std::string(kFamilies[info.param].device);
                         });

// Data lists of several relocatable values: each value is relocated at its
// own word (or byte, for the bytes DB packs into words), and a DT word keeps
// its RETLW, as the instruction does.
TEST_P(TamseloFamilies, RelocatableDataListsLinkEveryValue) {
  const Family &f = kFamilies[GetParam()];
  TempDir dir;
  std::string device = std::string("\tprocessor ") + f.device + "\n";
  writeFile(dir / "main.asm", device + "\textern far\n\tglobal start\n\tcode\nstart\tdw far, far, far\n"
                                       "\tdt far, far\n\tretlw far\n\tdb far, far + 1\n\tend\n");
  writeFile(dir / "far.asm", device + "\tglobal far\n\tcode\n\tnop\nfar\treturn\n\tend\n");
  for (const char *source : {"main.asm", "far.asm"}) {
    Result r = run(dir.path(), "tamselo", {"/q", "/o", source});
    ASSERT_EQ(r.status, 0) << source << r.out;
  }
  Result link = run(dir.path(), "lorrek", {"/q", "/p", f.device, "/o", "app.o", "main.o", "far.o"});
  ASSERT_EQ(link.status, 0) << link.out;
  std::unique_ptr<Coff> app(Coff::make((dir / "app.o").string()));
  ASSERT_TRUE(app);
  std::map<std::string, uint32_t> symbols;
  for (const syment &e : app->cSymTab)
    if (e.n_sclass == 2)
      symbols.emplace(Coff::getName(e, app->cStrTab), e.n_value);
  ASSERT_TRUE(symbols.count("start") && symbols.count("far"));
  uint32_t far = symbols["far"];
  Result hex = run(dir.path(), "pernat", {"/q", "/a", "INHX32", "app.o"});
  ASSERT_EQ(hex.status, 0) << hex.out;
  std::map<uint32_t, uint8_t> image = ReadHex(readFile(dir / "app.hex"));
  uint32_t at = f.wordUnits ? 2 * symbols["start"] : symbols["start"];
  std::vector<uint16_t> got;
  for (int k = 0; k < 7; ++k, at += 2)
    got.push_back(static_cast<uint16_t>(image[at] | image[at + 1] << 8));
  uint16_t retlw = got[5], low = static_cast<uint16_t>(far & 0xFF), next = static_cast<uint16_t>((far + 1) & 0xFF);
  EXPECT_EQ(retlw & 0xFF, low);
  // Ostra puts the first byte of a pair low, the others high.
  uint16_t pair = static_cast<uint16_t>(f.wordUnits ? low << 8 | next : next << 8 | low);
  std::vector<uint16_t> want{static_cast<uint16_t>(far), static_cast<uint16_t>(far), static_cast<uint16_t>(far),
                             retlw, retlw, retlw, pair};
  EXPECT_EQ(got, want) << "far " << far;
}

// The memory devices have no instructions and lorrek takes none of their
// processor types, so their objects go from tamselo straight to pernat. A
// section at an address is where the size went wrong: the counter starts
// there at the address itself, not at twice it.
struct MemoryDevice {
  const char *device;
  // The bytes of the relocatable section and of the one at 0x10: family 6
  // keeps one byte of each word, family 7 stores words high byte first and
  // pads an odd byte list to a word.
  std::vector<uint8_t> code, placed;
};

const MemoryDevice kMemoryDevices[] = {
    {"MV2416", {0x34, 1, 2, 3}, {0x78, 0xBC, 4, 5, 6}},
    {"MV2764", {0x12, 0x34, 1, 2, 3, 0}, {0x56, 0x78, 0x9A, 0xBC, 4, 5, 6, 0}},
};

class TamseloMemoryDevices : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TamseloMemoryDevices, ObjectConverted) {
  const MemoryDevice &m = kMemoryDevices[GetParam()];
  TempDir dir;
  writeFile(dir / "mem.asm", std::string("\tprocessor ") + m.device +
                                 "\n\tcode\nstart\tdw 0x1234\n\tdb 1, 2, 3\n"
                                 "placed\tcode 0x10\n\tdw 0x5678, 0x9ABC\n\tdb 4, 5, 6\n\tend\n");
  Result r = run(dir.path(), "tamselo", {"/q", "/o", "mem.asm"});
  ASSERT_EQ(r.status, 0) << r.out;
  std::unique_ptr<Coff> obj(Coff::make((dir / "mem.o").string()));
  ASSERT_TRUE(obj);
  EXPECT_TRUE(obj->verify());
  ASSERT_EQ(obj->cScnHdr.count(".code"), 1u);
  ASSERT_EQ(obj->cScnHdr.count("placed"), 1u);
  EXPECT_EQ(obj->cScnHdr[".code"].s_size, m.code.size());
  EXPECT_EQ(obj->cScnHdr["placed"].s_size, m.placed.size());
  EXPECT_EQ(obj->cScnHdr["placed"].s_paddr, 0x10u);

  Result hex = run(dir.path(), "pernat", {"/q", "/a", "INHX32", "mem.o"});
  ASSERT_EQ(hex.status, 0) << hex.out;
  std::map<uint32_t, uint8_t> image = ReadHex(readFile(dir / "mem.hex"));
  // pernat places a section at its address times the bytes of a program word.
  uint32_t wordBytes = (obj->cOptHdr.rom_width_bits + 7) / 8;
  auto bytesAt = [&](uint32_t at, std::size_t n) {
    std::vector<uint8_t> got;
    for (std::size_t k = 0; k < n; ++k)
      got.push_back(image.count(at + k) ? image[at + static_cast<uint32_t>(k)] : 0xEE);
    return got;
  };
  EXPECT_EQ(bytesAt(0, m.code.size()), m.code);
  EXPECT_EQ(bytesAt(0x10 * wordBytes, m.placed.size()), m.placed);
  EXPECT_EQ(image.size(), m.code.size() + m.placed.size());
}

INSTANTIATE_TEST_SUITE_P(Devices, TamseloMemoryDevices,
                         ::testing::Range<std::size_t>(0, std::size(kMemoryDevices)),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                           return std::string(kMemoryDevices[info.param].device);
                         });

} // namespace

// Relocatable sources of every family in two files, assembled with /o, linked
// by lorrek with the device's generic script and converted by dravo and
// pernat: the objects are sound, the linked words are those of the encoders
// with the linked addresses, and the listing shows the assembler's lines.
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

} // namespace

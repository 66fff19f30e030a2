// Configuration registers through CONFIG and __CONFIG: whole runs of tamselo,
// the HEX images and objects they leave, the same bytes through lorrek and
// pernat, and the device library's answers with /b.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "converters/test_support.h"
#include "objfile/coff.h"

using namespace vt;

namespace {

const std::string kGolden = std::string(VELA_TEST_DATA) + "/golden/";

std::string Replace(std::string text, const std::string &from, const std::string &to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The data bytes of an INHX32 image by address.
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

// A part record of the device data file, with its configuration records.
struct InfoPart {
  std::string name, records;
};

// A data file of the test's own, beside copies of the assembler and its library.
fs::path ToolWithDataFile(const fs::path &dir, const std::vector<InfoPart> &parts) {
  fs::path tool = dir / "tool";
  fs::create_directory(tool);
  fs::copy_file(std::string(VELA_BIN) + "/tamselo", tool / "tamselo");
  fs::copy_file(std::string(VELA_BIN) + "/Zandor.so", tool / "Zandor.so");
  std::string head = "<RES_FILE_VERSION_INFO_TYPE><test parts><1>\n";
  std::size_t indexSize = 0;
  for (const InfoPart &p : parts)
    indexSize += std::string("<PARTS_INDEX_TYPE><" + p.name + "><00000000>\n").size();
  std::string index, body;
  std::size_t offset = head.size() + indexSize;
  for (const InfoPart &p : parts) {
    char at[16];
    std::snprintf(at, sizeof at, "%08zX", offset + body.size());
    index += "<PARTS_INDEX_TYPE><" + p.name + "><" + at + ">\n";
    body += p.records;
  }
  writeFile(tool / "Zandor.info", head + index + body);
  return tool;
}

class Config : public ::testing::Test {
protected:
  Result tamselo(const std::vector<std::string> &args) { return run(dir.path(), "tamselo", args); }
  Result assemble(const std::string &source, std::vector<std::string> args = {"/q"}) {
    writeFile(dir / "t.asm", source);
    args.push_back("t.asm");
    return tamselo(args);
  }
  std::string errors() { return Replace(readFile(dir / "t.err"), dir.path().string() + "/", ""); }
  std::unique_ptr<Coff> object(const std::string &name) {
    std::unique_ptr<Coff> obj(Coff::make((dir / name).string()));
    if (obj) {
      EXPECT_TRUE(obj->verify()) << name;
    }
    return obj;
  }
  // The ".config_" sections of an object: name -> (address, contents).
  std::map<std::string, std::pair<uint32_t, std::string>> configSections(const std::string &name) {
    std::map<std::string, std::pair<uint32_t, std::string>> out;
    std::unique_ptr<Coff> obj = object(name);
    if (!obj)
      return out;
    for (const auto &[section, header] : obj->cScnHdr) {
      if (section.rfind(".config_", 0) != 0)
        continue;
      std::string bytes;
      auto data = obj->cRawData.find(section);
      if (data != obj->cRawData.end())
        bytes.assign(data->second.bytes(), data->second.size());
      out[section] = {header.s_paddr, bytes};
    }
    return out;
  }
  void ostraRegisters(const struct OstraCase &c);
  void Golden(const std::string &name, const std::vector<std::string> &args, int status) {
    fs::copy_file(kGolden + name + ".asm", dir / (name + ".asm"), fs::copy_options::overwrite_existing);
    std::vector<std::string> all = args;
    all.push_back(name + ".asm");
    Result r = tamselo(all);
    EXPECT_EQ(r.status, status) << name;
    for (const std::string ext : {".lst", ".err"}) {
      std::string got = Replace(readFile(dir / (name + ext)), dir.path().string(), "<dir>");
      if (std::getenv("VELA_RECORD_GOLDEN"))
        writeFile(kGolden + name + ext, got);
      else
        EXPECT_EQ(got, readFile(kGolden + name + ext)) << name << ext;
    }
  }
  TempDir dir;
};

// Listings with the register bytes in the value column, and the error files.
TEST_F(Config, GoldenFixtures) {
  Golden("config18", {"/q"}, 1);
  Golden("config18obj", {"/q", "/o"}, 1);
  Golden("config18w", {"/q", "/o"}, 1);
  Golden("config12", {"/q"}, 1);
}

// With /b the device library answers for the settings, their registers and
// the __CONFIG defaults: the same listings and diagnostics.
TEST_F(Config, GoldenFixturesThroughTheDeviceLibrary) {
  Golden("config18", {"/q", "/b"}, 1);
  Golden("config18obj", {"/q", "/o", "/b"}, 1);
  Golden("config18w", {"/q", "/o", "/b"}, 1);
}

// Every register of the device in the image, the named settings merged into
// the defaults, with and without the device library; the object holds one
// section per named register, and the linker and pernat put the same bytes
// at the same addresses.
struct OstraCase {
  const char *device;
  std::string settings;
  std::map<uint32_t, uint8_t> bytes; // the whole configuration of the image
  std::vector<std::string> sections; // the ".config_" sections of the object
};

void Config::ostraRegisters(const OstraCase &c) {
  std::string source = std::string(" PROCESSOR ") + c.device + "\n" + c.settings + " END\n";
  for (const char *library : {"/b", "/q"}) {
    ASSERT_EQ(assemble(source, {"/q", library}).status, 0) << library << errors();
    EXPECT_EQ(ReadHex(readFile(dir / "t.hex")), c.bytes) << library;
  }

  ASSERT_EQ(assemble(source, {"/q", "/o"}).status, 0) << errors();
  auto sections = configSections("t.o");
  std::vector<std::string> names;
  for (const auto &[name, placed] : sections) {
    names.push_back(name);
    ASSERT_EQ(placed.second.size(), 1u) << name;
    EXPECT_EQ(static_cast<uint8_t>(placed.second[0]), c.bytes.at(placed.first)) << name;
  }
  EXPECT_EQ(names, c.sections);

  Result link = run(dir.path(), "lorrek", {"/q", "/p", c.device, "/o", "app.o", "t.o"});
  ASSERT_EQ(link.status, 0) << link.out;
  Result hex = run(dir.path(), "pernat", {"/q", "/a", "INHX32", "app.o"});
  ASSERT_EQ(hex.status, 0) << hex.out;
  std::map<uint32_t, uint8_t> linked = ReadHex(readFile(dir / "app.hex"));
  for (const auto &[name, placed] : sections) {
    ASSERT_TRUE(linked.count(placed.first)) << name;
    EXPECT_EQ(linked[placed.first], static_cast<uint8_t>(placed.second[0])) << name;
  }
}

// Configuration in the last eight program bytes.
TEST_F(Config, RegistersInTheLastProgramBytes) {
  ostraRegisters({"TQ2210",
                  " CONFIG OSC=HS, DOG=OFF\n CONFIG CLKFAIL=OFF\n CONFIG CLKSWAP=OFF\n",
                  {{0xFFF8, 0xE0}, {0xFFF9, 0xF4}, {0xFFFA, 0xC2}, {0xFFFB, 0x00}, {0xFFFC, 0xFF},
                   {0xFFFD, 0xF9}, {0xFFFE, 0xFF}, {0xFFFF, 0xF7}},
                  {".config_00FFF8_T.O", ".config_00FFFA_T.O", ".config_00FFFB_T.O"}});
}

// Registers from 0x300000, with gaps at 0x300004 and 0x300007.
TEST_F(Config, RegistersFromTheConfigurationSpace) {
  ostraRegisters({"TQ2520",
                  " CONFIG OSC=HS\n CONFIG DOG=OFF, PWRUP=ON\n CONFIG DOGPS=8\n",
                  {{0x300000, 0x1D}, {0x300001, 0x22}, {0x300002, 0x1E}, {0x300003, 0x06}, {0x300005, 0x83},
                   {0x300006, 0x85}, {0x300008, 0x0F}, {0x300009, 0xC0}, {0x30000A, 0x0F}, {0x30000B, 0xE0}},
                  {".config_300001_T.O", ".config_300002_T.O", ".config_300003_T.O"}});
}

// __CONFIG on the word families puts the word at its family's address, in the
// image and in a ".config_" section of the object.
// Memory devices keep the high byte first and are not assembled to objects.
struct WordCase {
  const char *device, *value;
  uint32_t byteAddress;
  const char *section; // null: no object run
};
const WordCase kWordCases[] = {
    {"BR508", "0xFF2", 0x1FFE, ".config_0FFF_T.O"},   {"KC600", "0x3F72", 0x400E, ".config_2007_T.O"},
    {"EB1822", "0x3FF1", 0x1000E, ".config_8007_T.O"}, {"DR746", "0x1234", 0x1FC00, ".config_FE00_T.O"},
    {"MV2764", "0x4321", 0x2007, nullptr},
};

TEST_F(Config, ConfigurationWordsInTheImage) {
  for (const WordCase &c : kWordCases) {
    SCOPED_TRACE(c.device);
    ASSERT_EQ(assemble(std::string(" PROCESSOR ") + c.device + "\n __CONFIG " + c.value + "\n END\n").status, 0)
        << errors();
    uint16_t word = static_cast<uint16_t>(std::stoul(c.value, nullptr, 16));
    std::map<uint32_t, uint8_t> image = ReadHex(readFile(dir / "t.hex"));
    uint8_t low = static_cast<uint8_t>(word), high = static_cast<uint8_t>(word >> 8);
    if (!c.section)
      std::swap(low, high);
    std::map<uint32_t, uint8_t> want = {{c.byteAddress, low}, {c.byteAddress + 1, high}};
    EXPECT_EQ(image, want);
  }
  // The 16-bit older core needs a form that reaches its address.
  EXPECT_EQ(assemble(" PROCESSOR DR746\n __CONFIG 0x1234\n END\n", {"/q", "/aINHX8M"}).status, 1);
  EXPECT_EQ(errors(), "Error[133]   t.asm 2 : Hex file format INHX32 required\n");
}

TEST_F(Config, ConfigurationWordsInTheObject) {
  for (const WordCase &c : kWordCases) {
    if (!c.section)
      continue;
    SCOPED_TRACE(c.device);
    ASSERT_EQ(assemble(std::string(" PROCESSOR ") + c.device + "\n __CONFIG " + c.value + "\n END\n", {"/q", "/o"})
                  .status,
              0)
        << errors();
    uint16_t word = static_cast<uint16_t>(std::stoul(c.value, nullptr, 16));
    auto sections = configSections("t.o");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections.begin()->first, c.section);
    std::string bytes = sections.begin()->second.second;
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8, word);
  }
}

// Diagnostics that each need a source of their own.
TEST_F(Config, RefusedLines) {
  struct Case {
    std::string source, errors;
  } cases[] = {
      {" PROCESSOR TQ11J65\n __CONFIG 0x300000, 1\n END\n",
       "Error[178]   t.asm 2 : __CONFIG Directive Error:  (__CONFIG is not supported for the \"TQ11J65\".  Use CONFIG "
       "directive.)\n"},
      {" PROCESSOR TQ18J80\n CONFIG OSC=HS\n END\n",
       "Error[176]   t.asm 2 : CONFIG Directive Error:  (processor \"TQ18J80\" is invalid for CONFIG directive)\n"},
      {" PROCESSOR KC600\n CONFIG OSC=HS\n END\n",
       "Error[176]   t.asm 2 : CONFIG Directive Error:  (processor \"KC600\" is invalid for CONFIG directive)\n"},
      {" PROCESSOR Ostra\n CONFIG OSC=HS\n END\n",
       "Error[176]   t.asm 2 : CONFIG Directive Error:  (directives must be used for a specific device)\n"},
      // The missing pair is reported only while no item of the run failed.
      {" PROCESSOR TQ2520\n CONFIG OSC=HS,\n END\n",
       "Error[176]   t.asm 2 : CONFIG Directive Error:  (missing setting=value pair in parameter list)\n"},
      // CONFIG without a device does nothing; __CONFIG reports it, as does the end of the run.
      {" CONFIG OSC=HS\n __CONFIG 1\n END\n",
       "Error[131]   t.asm 2 : Processor type is undefined\nError[131]   t.asm 3 : Processor type is undefined\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(assemble(c.source).status, 1);
    EXPECT_EQ(errors(), c.errors);
  }
}

// Library data may describe registers that the 16 setting lists cannot hold,
// and a first register off a 16-byte boundary: the settings of a register
// beyond the lists are not found, and every other byte lands at its address.
TEST_F(Config, LibraryRegistersBeyondSixteenBytes) {
  std::string records = "<PART_INFO_TYPE><8252><TQ2520><ostrafam><2><1><3FFF><2><FF><100><7F><0><3>\n"
                        "<CONFIGREG_INFO_TYPE><0030000C><0F><AA><1>\n"
                        "<SWITCH_INFO_TYPE><LOW><low nibble><0F><2>\n"
                        "<SETTING_VALUE_TYPE><ZERO><zero><00>\n"
                        "<SETTING_VALUE_TYPE><FIVE><five><05>\n"
                        "<CONFIGREG_INFO_TYPE><00300010><F0><55><1>\n"
                        "<SWITCH_INFO_TYPE><HIGH><high nibble><F0><1>\n"
                        "<SETTING_VALUE_TYPE><NINE><nine><90>\n"
                        "<CONFIGREG_INFO_TYPE><00300030><01><11><1>\n"
                        "<SWITCH_INFO_TYPE><FAR><far bit><01><1>\n"
                        "<SETTING_VALUE_TYPE><OFF><off><00>\n";
  fs::path tool = ToolWithDataFile(dir.path(), {{"TQ2520", records}});
  writeFile(dir / "t.asm", " PROCESSOR TQ2520\n CONFIG LOW=FIVE, HIGH=NINE\n CONFIG FAR=OFF\n END\n");
  for (const char *mode : {"/q", "/o"}) {
    SCOPED_TRACE(mode);
    Result r = run(dir.path(), (tool / "tamselo").string(), {"/q", "/b", mode, "t.asm"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(errors(),
              "Error[176]   t.asm 3 : CONFIG Directive Error:  (setting \"FAR\" not found for the processor TQ2520)\n");
  }
  // Without the failing line the image holds both bytes.
  writeFile(dir / "t.asm", " PROCESSOR TQ2520\n CONFIG LOW=FIVE, HIGH=NINE\n END\n");
  Result r = run(dir.path(), (tool / "tamselo").string(), {"/q", "/b", "t.asm"});
  ASSERT_EQ(r.status, 0) << errors();
  std::map<uint32_t, uint8_t> want = {{0x30000C, 0xA5}, {0x300010, 0x95}};
  EXPECT_EQ(ReadHex(readFile(dir / "t.hex")), want);
}

// A 14-bit device whose __CONFIG takes an address: the two words it has, and
// the addresses it refuses.
TEST_F(Config, AddressFormOfTheFourteenBitCore) {
  std::string records = "<PART_INFO_TYPE><2060><KC628><cembfam><2><4><1FFF><4><7F><80><0><0><0>\n";
  fs::path tool = ToolWithDataFile(dir.path(), {{"KC628", records}});
  writeFile(dir / "t.asm", " PROCESSOR KC628\n __CONFIG 0x2007, 0x3F72\n __CONFIG 0x2008, 0x3FFF\n"
                           " __CONFIG 0x2009, 0\n __CONFIG 0x2007, 1\n END\n");
  Result r = run(dir.path(), (tool / "tamselo").string(), {"/q", "/b", "t.asm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errors(), "Error[126]   t.asm 4 : Argument out of range (not a valid config register address)\n"
                      "Error[118]   t.asm 5 : Overwriting previous address contents (2007)\n");
  writeFile(dir / "t.asm", " PROCESSOR KC628\n __CONFIG 0x2007, 0x3F72\n __CONFIG 0x2008, 0x3FFF\n END\n");
  r = run(dir.path(), (tool / "tamselo").string(), {"/q", "/b", "t.asm"});
  ASSERT_EQ(r.status, 0) << errors();
  std::map<uint32_t, uint8_t> want = {{0x400E, 0x72}, {0x400F, 0x3F}, {0x4010, 0xFF}, {0x4011, 0x3F}};
  EXPECT_EQ(ReadHex(readFile(dir / "t.hex")), want);
}

} // namespace

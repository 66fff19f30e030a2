// The device data file reader, the resource-mode twins, and the generated
// bin/Zandor.info against the built-in table.
#include "devicedb/devices.h"

#include "test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace devicedb;
namespace fs = std::filesystem;

namespace {

// A folder holding one Zandor.info; ReadResource is handed a tool path in it.
class DataFolder {
public:
  explicit DataFolder(const std::string &content) {
    char tmpl[] = "/tmp/zandor-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fill(content);
  }
  // A folder of a fixed name, which a death test's child finds again instead of
  // leaving one of its own behind.
  DataFolder(const std::string &content, const std::string &fixed) : dir_(fixed) {
    fs::create_directories(dir_);
    fill(content);
  }
  ~DataFolder() { fs::remove_all(dir_); }
  const char *tool() const { return tool_.c_str(); }
  const std::string &dir() const { return dir_; }

private:
  void fill(const std::string &content) {
    std::ofstream(dir_ + "/Zandor.info", std::ios::binary) << content;
    tool_ = dir_ + "/tool";
  }
  std::string dir_, tool_;
};

// The example file: one part, CR LF line ends, the index pointing at line 3.
const char kExample[] = "<RES_FILE_VERSION_INFO_TYPE>\r\n"
                        "<PARTS_INDEX_TYPE><QX1200><3E>\r\n"
                        "<PART_INFO_TYPE><7E15><QX1200><ostrafam><4><1><3FFF><10><FFF><FF><60><0><1>\r\n"
                        "<CONFIGREG_INFO_TYPE><300001><27><07><1>\r\n"
                        "<SWITCH_INFO_TYPE><OSC><Oscillator><07><2>\r\n"
                        "<SETTING_VALUE_TYPE><LP><LP oscillator><00>\r\n"
                        "<SETTING_VALUE_TYPE><HS><HS oscillator><02>\r\n";

// A file whose index sits after the version line and whose part record is at
// the offset the index gives (computed here, LF line ends).
std::string fileWithPart(const std::string &indexName, const std::string &partAndConfig,
                         const std::string &afterIndex = "") {
  std::string head = "<RES_FILE_VERSION_INFO_TYPE><1>\n";
  std::string index = "<PARTS_INDEX_TYPE><" + indexName + "><00000000>\n";
  char off[16];
  std::snprintf(off, sizeof off, "%08zX", head.size() + index.size() + afterIndex.size());
  index.replace(index.find("00000000"), 8, off);
  return head + index + afterIndex + partAndConfig;
}

std::string take(char *heapText) {
  std::string s = heapText ? heapText : "<null>";
  std::free(heapText);
  return s;
}

std::string displayed(int code) {
  testing::internal::CaptureStdout();
  DisplayError(code);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(DataFile, ExampleFileAnswers) {
  DataFolder data(kExample);
  ASSERT_EQ(ReadResource("qx1200", data.tool()), 0);
  EXPECT_STREQ(GetProcessorName(), "QX1200");
  EXPECT_STREQ(GetProcessorRealName(), "QX1200");
  EXPECT_STREQ(GetFamilyName(), "ostrafam");
  EXPECT_EQ(GetProcessorid(), 0x7E15u);
  EXPECT_EQ(GetFlag(), 4u);
  EXPECT_EQ(GetNoOfPages(), 1u);
  EXPECT_EQ(GetMaxRom(), 0x3FFFu);
  EXPECT_EQ(GetNoOfBanks(), 0x10u);
  EXPECT_EQ(GetMaxRam(), 0xFFFu);
  EXPECT_EQ(GetEEMax(), 0xFFu);
  EXPECT_EQ(GetAcs(), 0x60u);
  EXPECT_EQ(GetNoOfConfigs(), 1u);
  EXPECT_EQ(FindNoOfDirs(0x300001), 1u);
  EXPECT_EQ(take(FindDirNameN(1, 0x300001)), "OSC");
  EXPECT_EQ(take(FindDirNameN(2, 0x300001)), "<null>");
  EXPECT_EQ(FindNoOfDirVals("OSC"), 2u);
  EXPECT_EQ(FindDirOptVal("OSC", "HS"), 2u);
  EXPECT_EQ(ValidateDirectiveValue("OSC", "XT"), 1);
  EXPECT_EQ(ValidateDirectiveValue("OSC", "LP"), 0);
  EXPECT_EQ(ValidateDirective("OSC"), 0);
  EXPECT_EQ(ValidateDirective("osc"), 1);
  EXPECT_EQ(ValidateConfAddr(0x300001), 0);
  EXPECT_EQ(ValidateConfAddr(0x300000), 1);
  EXPECT_EQ(FindConfigAddrN(1), 0x300001u);
  EXPECT_EQ(FindConfigAddrN(2), 0u);
  EXPECT_EQ(FindConfigAddrN(0), 0u);
  EXPECT_EQ(FindConfAddr("OSC"), 0x300001u);
  EXPECT_EQ(FindSetBits(0x300001), 0x27u);
  EXPECT_EQ(FindDefaultConfigValue(0x300001), 0x07u);
  EXPECT_EQ(FindDirMaskVal("OSC"), 0x07u);
  EXPECT_EQ(take(FindDirDesc("OSC")), "Oscillator");
  EXPECT_EQ(take(FindDirOptDesc("OSC", "LP")), "LP oscillator");
  EXPECT_EQ(take(FindValNameN(2, "OSC")), "HS");
  EXPECT_EQ(take(FindValNameN(3, "OSC")), "<null>");
  EXPECT_EQ(FindIsGeneric(), 1);
  delete_obj();
  EXPECT_EQ(PartInfoPtr, nullptr);
}

TEST(DataFile, PartsList) {
  DataFolder data(kExample);
  char **list = GetPartsList(data.tool());
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list[0], "QX1200");
  EXPECT_EQ(list[1], nullptr);
  std::free(list[0]);
  std::free(list);
  DataFolder bad("<RES_FILE_VERSION_INFO_TYPE>\n<PART_INFO_TYPE>\n");
  EXPECT_EQ(GetPartsList(bad.tool()), nullptr);
}

TEST(DataFile, IndexLookup) {
  // The name lacks: 13, also when the index lines end the file.
  DataFolder onlyIndex("<RES_FILE_VERSION_INFO_TYPE>\n<PARTS_INDEX_TYPE><AB123><40>\n");
  EXPECT_EQ(ReadResource("CD456", onlyIndex.tool()), 13);
  // An index entry in lower case never matches: the request is compared in capitals.
  DataFolder lower(fileWithPart("ab123", "<PART_INFO_TYPE><1><ab123><brix><0><1><1FF><1><1F><0><0><0><0>\n"));
  EXPECT_EQ(ReadResource("ab123", lower.tool()), 13);
  EXPECT_EQ(ReadResource("AB123", lower.tool()), 13);
  // A part with no registers loads without configuration lines; queries find nothing.
  DataFolder plain(fileWithPart("AB123", "<PART_INFO_TYPE><1><ab123><brix><0><1><1FF><1><1F><0><0><0><0>\n"));
  ASSERT_EQ(ReadResource("Ab123", plain.tool()), 0);
  EXPECT_STREQ(GetProcessorName(), "AB123");
  EXPECT_STREQ(GetProcessorRealName(), "ab123");
  EXPECT_EQ(FindConfigAddrN(1), 0u);
  EXPECT_EQ(ValidateDirective("OSC"), 1);
  EXPECT_EQ(FindConfAddr("OSC"), 0u);
  EXPECT_EQ(FindDirMaskVal("OSC"), 0u);
  EXPECT_EQ(FindDirDesc("OSC"), nullptr);
  EXPECT_EQ(FindDirOptDesc("OSC", "HS"), nullptr);
  EXPECT_EQ(FindNoOfDirs(0x300001), 0u);
}

TEST(DataFile, NullNameTouchesNoFile) {
  // No data file exists there: a look at the file system would end the program.
  EXPECT_EQ(ReadResource(nullptr, "/nonexistent-folder/tool"), 10);
}

// The reader's errors: a small file per code, and the line DisplayError prints.
TEST(DataFile, ErrorCodesAndTheirLines) {
  const std::string part = "<PART_INFO_TYPE><1><AB123><brix><0><1><1FF><1><1F><0><0><0>";
  struct Case {
    std::string content;
    int code;
    const char *line;
  };
  const std::vector<Case> cases = {
      {"", 11, "Error: First Record in Resource File is not RES_FILE_VERSION_INFO_TYPE.\n"},
      {"<RES_FILE_VERSION_INFO>\n<PARTS_INDEX_TYPE><AB123><0>\n", 11,
       "Error: First Record in Resource File is not RES_FILE_VERSION_INFO_TYPE.\n"},
      {"<RES_FILE_VERSION_INFO_TYPE>\n", 12,
       "Error: Records of type PARTS_INDEX_TYPE are missing in Resource File.\n"},
      {"<RES_FILE_VERSION_INFO_TYPE>\n<parts_index_type><AB123><0>\n", 12,
       "Error: Records of type PARTS_INDEX_TYPE are missing in Resource File.\n"},
      {"<RES_FILE_VERSION_INFO_TYPE>\n<PARTS_INDEX_TYPE><CD456><0>\n" + part + "<1>\n", 13,
       "Error: Information for the desired part is not found in Resource file.\n"},
      {"<RES_FILE_VERSION_INFO_TYPE>\n<PARTS_INDEX_TYPE><AB123><FFFF>\n", 14,
       "Error: Information for the desired part is not complete in Resource file.\n"},
      {fileWithPart("AB123", "<SWITCH_INFO_TYPE><1>\n"), 15, "Error: First Record is not PART_INFO_TYPE.\n"},
      {fileWithPart("AB123", part + "<0> <1>\n"), 16,
       "Error: Information in PART_INFO_TYPE record for desired part is incorrrect.\n"},
      {fileWithPart("AB123", part + "<1>\n"), 17,
       "Error: Configuration Information missing for the desired part.\n"},
      {fileWithPart("AB123", part + "<1>\n<SWITCH_INFO_TYPE><A><B><1><0>\n"), 18,
       "Error: First Record in Config Info is not CONFIGREG_INFO_TYPE.\n"},
      {fileWithPart("AB123", part + "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><0><5>\n"), 19,
       "Error: Information in CONFIGREG_INFO_TYPE record for desired part is incorrrect.\n"},
      {fileWithPart("AB123", part + "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n"), 20,
       "Error: Config Switch Information missing for the desired part.\n"},
      {fileWithPart("AB123", part + "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n"),
       21, "Error: First Record in Config Switch Info is not SWITCH_INFO_TYPE.\n"},
      {fileWithPart("AB123", part + "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n<SWITCH_INFO_TYPE><A><B><1><0><E>\n"),
       22, "Error: Information in SWITCH_INFO_TYPE record for desired part is incorrrect.\n"},
      {fileWithPart("AB123", part + "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n<SWITCH_INFO_TYPE><A><B><1><1>\n"),
       23, "Error: Config Switch Value Information missing for the desired part.\n"},
      {fileWithPart("AB123", part +
                                 "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n<SWITCH_INFO_TYPE><A><B><1><1>\n"
                                 "<SWITCH_INFO_TYPE><A><B><1><1>\n"),
       24, "Error: First Record in Config Switch Value Info is not SETTING_VALUE_TYPE.\n"},
      {fileWithPart("AB123", part +
                                 "<1>\n<CONFIGREG_INFO_TYPE><1><2><3><1>\n<SWITCH_INFO_TYPE><A><B><1><1>\n"
                                 "<SETTING_VALUE_TYPE><V><D><1><x>\n"),
       25, "Error: Information in SETTING_VALUE_TYPE record for desired part is incorrrect.\n"},
  };
  for (const Case &c : cases) {
    DataFolder data(c.content);
    int code = ReadResource("ab123", data.tool());
    EXPECT_EQ(code, c.code) << c.content;
    EXPECT_EQ(displayed(code), c.line) << c.content;
  }
  EXPECT_EQ(displayed(10), "Error: Part Name is not specified on command line.\n");
  EXPECT_EQ(displayed(0), "");
  EXPECT_EQ(displayed(9), "Error: Unknown Error Code.\n");
  EXPECT_EQ(displayed(26), "Error: Unknown Error Code.\n");
}

// Repeated register addresses, switch names and value names: which record answers.
TEST(DataFile, RepeatedNamesAndAddresses) {
  DataFolder data(fileWithPart("AB123", "<PART_INFO_TYPE><1><AB123><ostrafam><0><1><FFF><1><FF><0><0><0><3>\n"
                                        "<CONFIGREG_INFO_TYPE><300000><FF><11><1>\n"
                                        "<SWITCH_INFO_TYPE><OSC><first><03><1>\n"
                                        "<SETTING_VALUE_TYPE><HS><hs one><01>\n"
                                        "<CONFIGREG_INFO_TYPE><300002><FF><22><3>\n"
                                        "<SWITCH_INFO_TYPE><OSC><second><0C><2>\n"
                                        "<SETTING_VALUE_TYPE><HS><hs two><04>\n"
                                        "<SETTING_VALUE_TYPE><HS><hs two again><08>\n"
                                        "<SWITCH_INFO_TYPE><OSC><third><30><1>\n"
                                        "<SETTING_VALUE_TYPE><XT><xt><10>\n"
                                        "<SWITCH_INFO_TYPE><WDT><watchdog><40><0>\n"
                                        "<CONFIGREG_INFO_TYPE><300000><0F><33><1>\n"
                                        "<SWITCH_INFO_TYPE><PWRT><power-up><01><0>\n"));
  ASSERT_EQ(ReadResource("AB123", data.tool()), 0);
  // By address: the first register with it.
  EXPECT_EQ(FindDefaultConfigValue(0x300000), 0x11u);
  EXPECT_EQ(FindSetBits(0x300000), 0xFFu);
  EXPECT_EQ(take(FindDirNameN(1, 0x300000)), "OSC");
  EXPECT_EQ(take(FindDirNameN(3, 0x300002)), "WDT");
  EXPECT_EQ(FindConfigAddrN(3), 0x300000u);
  // A switch: the first of its name in each register, the last register wins.
  EXPECT_EQ(FindConfAddr("OSC"), 0x300002u);
  EXPECT_EQ(FindDirMaskVal("OSC"), 0x0Cu);
  EXPECT_EQ(take(FindDirDesc("OSC")), "second");
  EXPECT_EQ(FindNoOfDirVals("OSC"), 2u);
  EXPECT_EQ(FindConfAddr("PWRT"), 0x300000u);
  // A value: every switch of the name, its first value of the name, the last switch wins.
  EXPECT_EQ(FindDirOptVal("OSC", "HS"), 0x04u);
  EXPECT_EQ(take(FindDirOptDesc("OSC", "HS")), "hs two");
  EXPECT_EQ(FindDirOptVal("OSC", "XT"), 0x10u);
  EXPECT_EQ(ValidateDirectiveValue("OSC", "XT"), 0);
  // The n-th value of the switch of the name that has at least n values.
  EXPECT_EQ(take(FindValNameN(1, "OSC")), "HS");
  EXPECT_EQ(take(FindValNameN(2, "OSC")), "HS");
  EXPECT_EQ(take(FindValNameN(1, "PWRT")), "<null>");
  EXPECT_EQ(take(FindValNameN(3, "OSC")), "<null>");
}

TEST(DataFile, PiecesAndNumbers) {
  // A line end alone is no field; "0x" is accepted; text without digits reads 0;
  // a later load replaces the part.
  DataFolder data(fileWithPart("AB123", "<PART_INFO_TYPE><0x1234><AB123><dorufam><0xFB><12345><zz><7Q><FF><0><0><0><0>"));
  ASSERT_EQ(ReadResource("AB123", data.tool()), 0);
  EXPECT_EQ(GetProcessorid(), 0x1234u);
  EXPECT_EQ(GetFlag(), 0xFBu);
  EXPECT_EQ(GetNoOfPages(), 0x12345u);
  EXPECT_EQ(GetMaxRom(), 0u);
  EXPECT_EQ(GetNoOfBanks(), 7u);
  EXPECT_EQ(r_getNumberOfPages(), 0x2345);
  EXPECT_EQ(r_supports_extended_mode(), 0);
  // Tool path forms: a bare name and a null path mean the current folder.
  std::string cwd = fs::current_path();
  fs::current_path(data.dir());
  EXPECT_EQ(ReadResource("AB123", nullptr), 0);
  EXPECT_EQ(ReadResource("AB123", "tool"), 0);
  fs::current_path(cwd);
  EXPECT_EQ(ReadResource("AB123", (data.dir() + "\\tool").c_str()), 0);
  // The file name is looked up as spelt, then in lower case.
  fs::rename(data.dir() + "/Zandor.info", data.dir() + "/zandor.info");
  EXPECT_EQ(ReadResource("AB123", data.tool()), 0);
}

// Resource mode with a loaded Ostra part: the family constants by family string.
TEST(ResourceMode, OstraPart) {
  DataFolder data(fileWithPart("AB123", "<PART_INFO_TYPE><4620><AB123><ostrafam><4><1><FFFF><10><FF><0><5F><0><0>\n"));
  ASSERT_EQ(ReadResource("AB123", data.tool()), 0);
  EXPECT_EQ(r_getInstSet(), _Ostra);
  EXPECT_EQ(r_getRomWidth(), 8);
  EXPECT_EQ(r_getRamWidth(), 8);
  EXPECT_EQ(r_getLocationsPerPage(), 0x200000u);
  EXPECT_EQ(r_getMaxROMAddr(), 0x1FFFFFu);
  EXPECT_EQ(r_getMaxRAMAddr(), 0xFFFu);
  EXPECT_EQ(r_getDataBankNumber(0xF80), 15u);
  EXPECT_EQ(r_getDataBankNumber(0xFFFFFFFF), 0xFFFFu);
  EXPECT_EQ(r_getNumberOfPages(), 1);
  EXPECT_EQ(r_getNumberOfBanks(), 16);
  EXPECT_EQ(r_supports_extended_mode(), 1);
  EXPECT_EQ(r_getDvsProcType(), 0x4620u);
  EXPECT_EQ(r_isDvsProcTypeSupported(0x4620), 1);
  EXPECT_EQ(r_isDvsProcTypeSupported(0x14620), 1);
  EXPECT_EQ(r_isDvsProcTypeSupported(0x4621), 0);
  const char *saved = Part_Name;
  Part_Name = "ab123";
  EXPECT_STREQ(r_getDvsProcName(), "ab123");
  Part_Name = saved;
}

TEST(ResourceMode, FamilyStringsSelectConstants) {
  struct Case {
    const char *family;
    InstSet set;
    int width;
    std::uint32_t perPage, maxRom, maxRam, bankOf0x1A5;
  };
  for (const Case &c : {Case{"cembfam", _Cemb, 14, 2048, 0x1FFF, 0x1FF, 3}, Case{"dorufam", _Doru, 16, 8192, 0xFFFF, 0xFFF, 1},
                        Case{"brix", _Brix, 12, 512, 0x7FF, 0x7F, 13}, Case{"ostrafam", _Ostra, 8, 0x200000, 0x1FFFFF, 0xFFF, 1},
                        Case{"ebbitfam", _Ebbit, 14, 2048, 0x7FFF, 0x7FF, 3}}) {
    DataFolder data(fileWithPart("AB123", std::string("<PART_INFO_TYPE><1><AB123><") + c.family +
                                              "><0><1><0><1><0><0><0><0><0>\n"));
    ASSERT_EQ(ReadResource("AB123", data.tool()), 0);
    EXPECT_EQ(r_getInstSet(), c.set) << c.family;
    EXPECT_EQ(r_getRomWidth(), c.width) << c.family;
    EXPECT_EQ(r_getLocationsPerPage(), c.perPage) << c.family;
    EXPECT_EQ(r_getMaxROMAddr(), c.maxRom) << c.family;
    EXPECT_EQ(r_getMaxRAMAddr(), c.maxRam) << c.family;
    EXPECT_EQ(r_getDataBankNumber(0x1A5), c.bankOf0x1A5) << c.family;
  }
}

TEST(ResourceModeDeathTest, Stops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char *stop = "Assertion failed: 0, file mgproc_res";
  DataFolder caps(fileWithPart("AB123", "<PART_INFO_TYPE><1><AB123><OSTRAFAM><0><1><0><1><0><0><0><0><0>\n"),
                  (fs::current_path() / "death-test-data").string());
  // Refused, but left as the loaded part: a caller that asks all the same stops.
  ASSERT_EQ(ReadResource("AB123", caps.tool()), 16);
  EXPECT_DEATH(r_getInstSet(), stop);
  EXPECT_DEATH(r_getRomWidth(), stop);
  EXPECT_DEATH(r_getLocationsPerPage(), stop);
  EXPECT_DEATH(r_getMaxROMAddr(), stop);
  EXPECT_DEATH(r_getMaxRAMAddr(), stop);
  EXPECT_DEATH(r_getDataBankNumber(0), stop);
  EXPECT_EQ(r_getRamWidth(), 8);
  EXPECT_DEATH(r_isGpr(0x20), stop); // not a Doru code
  const char *saved = Part_Name;
  Part_Name = nullptr;
  EXPECT_DEATH(r_getDvsProcName(), stop);
  Part_Name = saved;
}

// A family string outside the five is an error of the part record, so no
// tool ever asks the family questions of such a part; its line says so,
// where a field too many keeps the line of the record's fields.
TEST(DataFile, PartOfAnUnknownFamilyIsRefused) {
  for (const char *family : {"nosuchfam", "OSTRAFAM", "ostrafa", "ostrafam2", " ostrafam"}) {
    DataFolder data(fileWithPart("AB123", std::string("<PART_INFO_TYPE><4620><AB123><") + family +
                                              "><4><1><FFFF><10><FF><0><5F><0><0>\n"));
    EXPECT_EQ(ReadResource("AB123", data.tool()), 16) << family;
    EXPECT_EQ(displayed(16), "Error: Family in PART_INFO_TYPE record for desired part is unknown.\n") << family;
  }
  DataFolder data(fileWithPart("AB123", "<PART_INFO_TYPE><4620><AB123><nosuchfam><4><1><FFFF><10><FF><0><5F><0><0> <1>\n"));
  EXPECT_EQ(ReadResource("AB123", data.tool()), 16);
  EXPECT_EQ(displayed(16), "Error: Information in PART_INFO_TYPE record for desired part is incorrrect.\n");
}

// A part the built-in table lacks may still be a Doru part by its family.
TEST(ResourceMode, DoruFamilyPartOfANewCode) {
  for (DvsProc n = 1; n <= numberOfDevices(); ++n)
    ASSERT_NE(getDvsProcType(n), 0x7E15u) << getDvsProcName(n);
  DataFolder data(fileWithPart("AB123", "<PART_INFO_TYPE><7E15><AB123><dorufam><0><1><0><1><0><0><0><0><0>\n"));
  ASSERT_EQ(ReadResource("AB123", data.tool()), 0);
  EXPECT_EQ(r_getInstSet(), _Doru);
  EXPECT_EQ(r_isGpr(0x1F), 0);
  EXPECT_EQ(r_isGpr(0x20), 1);
  EXPECT_EQ(r_isGpr(0x11F), 0);
}

TEST(ResourceMode, DoruGeneralPurposeRegisters) {
  DvsProc doru = 0;
  for (DvsProc n = 1; n <= numberOfDevices() && !doru; ++n)
    if (getInstSet(n) == _Doru)
      doru = n;
  ASSERT_NE(doru, 0);
  char code[16];
  std::snprintf(code, sizeof code, "%X", getDvsProcType(doru));
  // The test is made on the code alone: the family string does not matter.
  DataFolder data(fileWithPart("AB123", std::string("<PART_INFO_TYPE><") + code +
                                            "><AB123><brix><0><1><0><1><0><0><0><0><0>\n"));
  ASSERT_EQ(ReadResource("AB123", data.tool()), 0);
  EXPECT_EQ(r_isGpr(0x1F), 0);
  EXPECT_EQ(r_isGpr(0x100), 0);
  EXPECT_EQ(r_isGpr(0x20), 1);
  EXPECT_EQ(r_isGpr(0x1FF), 1);
  for (std::uint32_t o : {0x00u, 0x1Fu, 0x20u, 0x7Fu, 0x11Fu, 0x120u})
    EXPECT_EQ(r_isGpr(o), isGpr(doru, o)) << o;
}

// Every device of the table reads back from bin/Zandor.info with the facts the
// table gives.
TEST(GeneratedDataFile, EveryDeviceReadsBack) {
  std::string tool = std::string(VELA_BIN) + "/_lorrek";
  const char *families[] = {nullptr, "cembfam", "dorufam", "brix", "ostrafam", "ebbitfam"};
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    const char *name = getDvsProcName(n);
    ASSERT_EQ(ReadResource(name, tool.c_str()), 0) << name;
    EXPECT_STREQ(GetProcessorRealName(), name);
    EXPECT_EQ(GetProcessorid(), getDvsProcType(n)) << name;
    EXPECT_STREQ(GetFamilyName(), families[getInstSet(n)]) << name;
    EXPECT_EQ(GetNoOfPages(), static_cast<std::uint32_t>(getNumberOfPages(n))) << name;
    EXPECT_EQ(GetNoOfBanks(), static_cast<std::uint32_t>(getNumberOfBanks(n))) << name;
    std::uint32_t prog = getProgramLocations(n);
    EXPECT_EQ(GetMaxRom(), prog ? prog - 1 : getMaxROMAddr(n)) << name;
    EXPECT_EQ(FindIsGeneric(), 1) << name;
    EXPECT_EQ(r_getInstSet(), getInstSet(n)) << name;
    EXPECT_EQ(r_getDvsProcType(), getDvsProcType(n)) << name;
    EXPECT_EQ(r_isDvsProcTypeSupported(getDvsProcType(n)), 1) << name;
    EXPECT_EQ(r_getRomWidth(), getRomWidth(n)) << name;
    EXPECT_EQ(r_getRamWidth(), getRamWidth(n)) << name;
    EXPECT_EQ(r_getNumberOfPages(), getNumberOfPages(n)) << name;
    EXPECT_EQ(r_getLocationsPerPage(), getLocationsPerPage(n)) << name;
    EXPECT_EQ(r_getNumberOfBanks(), getNumberOfBanks(n)) << name;
    EXPECT_EQ(r_getMaxROMAddr(), getMaxROMAddr(n)) << name;
    EXPECT_EQ(r_getMaxRAMAddr(), getMaxRAMAddr(n)) << name;
    EXPECT_EQ(r_supports_extended_mode(), supports_extended_mode(n)) << name;
    EXPECT_EQ(r_getDataBankNumber(0x1A5), getDataBankNumber(n, 0x1A5)) << name;
    if (getInstSet(n) == _Doru) {
      for (std::uint32_t o : {0x1Fu, 0x20u, 0x100u, 0x1FFu})
        EXPECT_EQ(r_isGpr(o), isGpr(n, o)) << name;
    }
  }
  // The generic family parts, for -p Ostra in resource mode and the linker's /p.
  ASSERT_EQ(ReadResource("ostra", tool.c_str()), 0);
  EXPECT_EQ(FindIsGeneric(), 0);
  EXPECT_STREQ(GetProcessorRealName() + 3, "OSTRA");
  EXPECT_STREQ(GetFamilyName(), "ostrafam");
  delete_obj();
}

TEST(GeneratedDataFile, MissingFileEndsTheProgram) {
  char tmpl[] = "/tmp/zandor-none-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (const char *what : {"read", "list"}) {
    devtest::RunResult r = devtest::run({PROBE, what, "TQ2210", dir + "/tool"});
    EXPECT_EQ(r.exitCode, 1) << what;
    EXPECT_EQ(r.out, "\nError: Zandor.info not found.\n") << what;
  }
  // The probe itself finds the generated file beside the programs.
  devtest::RunResult ok = devtest::run({PROBE, "read", "tq2210", std::string(VELA_BIN) + "/zqv18"});
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.out, "0 TQ2210 ostrafam 4620\n");
  fs::remove_all(dir);
}

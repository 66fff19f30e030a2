// The table generator refuses a faulty device list with the line and the
// fault, and writes nothing then; a sound list gives the tables and the data file.
#include "test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char kHeader[] =
    "# comment\n"
    "% name code family ed pages progloc banks dataloc sfr ext asm banklim ee acs cfg dataname\n";
const char kGood[] = "  TQ2210 4620 Ostra LC 1 65536 16 3968 - 1 8 FF 400 5F 2 -\n"
                     "  KC600  2000 Cemb  L  1 2048  4  512  1F 0 2 7F 80  00 0 -\n"
                     "  Ostra  4620 Ostra -  1 2097152 16 4096 - 1 8 FF 400 5F 2 GENOSTRA\n";

struct Generated {
  int exitCode;
  std::string out;
  bool wroteTables;
};

Generated generate(const std::string &list) {
  char tmpl[] = "/tmp/devgen-test-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  std::ofstream(dir / "devices.txt") << list;
  devtest::RunResult r = devtest::run(
      {DEVGEN, (dir / "devices.txt").string(), dir.string(), (dir / "Zandor.info").string()}, true);
  Generated g{r.exitCode, r.out, fs::exists(dir / "device_rows_full.cpp") || fs::exists(dir / "Zandor.info")};
  fs::remove_all(dir);
  return g;
}

} // namespace

TEST(DeviceListGenerator, SoundListGivesEverything) {
  char tmpl[] = "/tmp/devgen-test-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  std::ofstream(dir / "devices.txt") << kHeader << kGood;
  devtest::RunResult r = devtest::run(
      {DEVGEN, (dir / "devices.txt").string(), dir.string(), (dir / "Zandor.info").string()}, true);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::stringstream full, compiler, info;
  full << std::ifstream(dir / "device_rows_full.cpp").rdbuf();
  compiler << std::ifstream(dir / "device_rows_compiler.cpp").rdbuf();
  info << std::ifstream(dir / "Zandor.info").rdbuf();
  EXPECT_NE(full.str().find("\"KC600\""), std::string::npos);
  EXPECT_NE(full.str().find("kDeviceRowCount = 2;"), std::string::npos);
  EXPECT_EQ(compiler.str().find("\"KC600\""), std::string::npos);
  EXPECT_NE(compiler.str().find("kDeviceRowCount = 1;"), std::string::npos);
  EXPECT_EQ(info.str(), "<RES_FILE_VERSION_INFO_TYPE><Vela device data><1>\n"
                        "<PARTS_INDEX_TYPE><TQ2210><0000009F>\n"
                        "<PARTS_INDEX_TYPE><KC600><000000EB>\n"
                        "<PARTS_INDEX_TYPE><OSTRA><00000131>\n"
                        "<PART_INFO_TYPE><4620><TQ2210><ostrafam><6><1><FFFF><10><FF><400><5F><0><0>\n"
                        "<PART_INFO_TYPE><2000><KC600><cembfam><0><1><7FF><4><7F><80><0><0><0>\n"
                        "<PART_INFO_TYPE><4620><GENOSTRA><ostrafam><6><1><1FFFFF><10><FF><400><5F><0><0>\n");
  fs::remove_all(dir);
}

TEST(DeviceListGenerator, FaultyListsStopTheBuild) {
  const std::string row = "  TQ2210 4620 Ostra LC 1 65536 16 3968 - 1 8 FF 400 5F 2 -\n";
  struct Case {
    std::string list;
    const char *fault;
  };
  const Case cases[] = {
      {row, "devices.txt:1: a row before the column header"},
      {"% name code\n", "the header lacks column 'family'"},
      {std::string(kHeader) + "  TQ2210 4620 Ostra LC 1\n", "devices.txt:3: the row has 5 fields, the header names 16"},
      {std::string(kHeader) + row + "  tq2210 4621 Ostra LC 1 65536 16 3968 - 1 8 FF 400 5F 2 -\n",
       "devices.txt:4: name 'tq2210' occurs twice"},
      {std::string(kHeader) + row + "  TQ2211 4620 Ostra LC 1 65536 16 3968 - 1 8 FF 400 5F 2 -\n",
       "devices.txt:4: code 4620 occurs twice in the table"},
      {std::string(kHeader) + "  TQ22 4620 Ostra LC 1 65536 16 3968 - 1 8 FF 400 5F 2 -\n",
       "a table row's name has 5 to 9 characters"},
      {std::string(kHeader) + "  TQ221X 4620 Ostra LC 1 65536 16 3968 - 1 8 FF 400 5F 2 -\n", "must not end in X"},
      {std::string(kHeader) + "  TQ2210 4620 Ostra LC 2 65536 16 3968 - 1 8 FF 400 5F 2 -\n",
       "pages is not ceiling(progloc / 2097152)"},
      {std::string(kHeader) + "  TQ2210 4620 Ostra LC 1 65536 15 3968 - 1 8 FF 400 5F 2 -\n",
       "banks is not ceiling(dataloc / 256)"},
      {std::string(kHeader) + "  KC600 2000 Cemb LC 1 2048 4 512 80 0 2 7F 80 00 0 -\n", "sfr lies outside a bank"},
      {std::string(kHeader) + "  KC600 2000 Cemb LC 1 2048 4 512 1F 1 2 7F 80 00 0 -\n",
       "only Ostra devices have the extended mode"},
      {std::string(kHeader) + "  KC600 2000 Fintra LC 1 2048 4 512 1F 0 2 7F 80 00 0 -\n", "unknown family 'Fintra'"},
      {std::string(kHeader) + "  KC600 12000 Cemb LC 1 2048 4 512 1F 0 2 7F 80 00 0 -\n", "code '12000' is too large"},
      {std::string(kHeader) + "  KC600 2000 Cemb LC 1 2K48 4 512 1F 0 2 7F 80 00 0 -\n",
       "progloc '2K48' is not a decimal number"},
      {std::string(kHeader) + "  KC600 2000 Cemb X 1 2048 4 512 1F 0 2 7F 80 00 0 -\n", "column ed must be LC, L or -"},
  };
  for (const Case &c : cases) {
    Generated g = generate(c.list);
    EXPECT_EQ(g.exitCode, 1) << c.list;
    EXPECT_NE(g.out.find(c.fault), std::string::npos) << g.out;
    EXPECT_FALSE(g.wroteTables) << c.list;
  }
}

namespace {

const char kConfig[] = "setting DOG DOG 01 Watchdog timer\n"
                       "value OFF 00 Off\n"
                       "value ON 01 On\n"
                       "setting PS DOGPS 0E Watchdog postscaler\n"
                       "series DIV 1 8 Divided by\n"
                       "byte B0 0F DOG PS\n"
                       "table T 1:B0\n"
                       "device TQ2210 T 300000\n";

Generated generateWithConfig(const std::string &config, std::string *info = nullptr,
                             std::string *tables = nullptr) {
  char tmpl[] = "/tmp/devgen-test-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  std::ofstream(dir / "devices.txt") << kHeader << kGood;
  std::ofstream(dir / "config.txt") << config;
  devtest::RunResult r = devtest::run({DEVGEN, (dir / "devices.txt").string(), dir.string(),
                                       (dir / "Zandor.info").string(), (dir / "config.txt").string()},
                                      true);
  Generated g{r.exitCode, r.out, fs::exists(dir / "device_rows_full.cpp") || fs::exists(dir / "Zandor.info")};
  std::stringstream i, t;
  i << std::ifstream(dir / "Zandor.info").rdbuf();
  t << std::ifstream(dir / "config_info.cpp").rdbuf();
  if (info)
    *info = i.str();
  if (tables)
    *tables = t.str();
  fs::remove_all(dir);
  return g;
}

} // namespace

TEST(DeviceListGenerator, ConfigurationListGivesRecordsAndTables) {
  std::string info, tables;
  Generated g = generateWithConfig(kConfig, &info, &tables);
  ASSERT_EQ(g.exitCode, 0) << g.out;
  EXPECT_NE(info.find("<PART_INFO_TYPE><4620><TQ2210><ostrafam><6><1><FFFF><10><FF><400><5F><0><1>\n"
                      "<CONFIGREG_INFO_TYPE><300001><F><F><2>\n"
                      "<SWITCH_INFO_TYPE><DOG><Watchdog timer><1><2>\n"
                      "<SETTING_VALUE_TYPE><OFF><Off><0>\n"
                      "<SETTING_VALUE_TYPE><ON><On><1>\n"
                      "<SWITCH_INFO_TYPE><DOGPS><Watchdog postscaler><E><8>\n"
                      "<SETTING_VALUE_TYPE><DIV1><Divided by 1><0>\n"
                      "<SETTING_VALUE_TYPE><DIV2><Divided by 2><2>\n"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("<SETTING_VALUE_TYPE><DIV8><Divided by 8><E>\n<PART_INFO_TYPE><2000>"), std::string::npos);
  EXPECT_NE(tables.find("{0x300001, 0, 0xF, s0}"), std::string::npos) << tables;
  EXPECT_NE(tables.find("{\"DIV8\", \"Divided by 8\", 0xE}"), std::string::npos) << tables;
}

TEST(DeviceListGenerator, FaultyConfigurationListsStopTheBuild) {
  const std::string tail = "byte B0 0F DOG PS\ntable T 1:B0\ndevice TQ2210 T 300000\n";
  const std::string dog = "setting DOG DOG 01 Watchdog timer\nvalue OFF 00 Off\n";
  const std::string ps = "setting PS DOGPS 0E Watchdog postscaler\nseries DIV 1 8 Divided by\n";
  struct Case {
    std::string config;
    const char *fault;
  };
  const Case cases[] = {
      {dog + "value ON 02 On\n" + ps + tail, "config.txt:3: value 'ON' has bits outside the setting's mask"},
      {dog + "value OFF 01 On\n" + ps + tail, "value 'OFF' given twice in one setting"},
      {"setting DOG DOG 00 Watchdog\n" + ps + tail, "a setting's mask is never 0"},
      {"setting DOG dog 01 Watchdog\nvalue OFF 00 Off\n" + ps + tail, "name 'dog' is not capitals"},
      {dog + "setting PS DOGPS 06 Postscaler\nseries DIV 1 8 Divided by\n" + tail, "series runs past the setting's mask"},
      {dog + "setting PS DOG 0E Postscaler\nvalue A 00 A\n" + tail, "setting 'DOG' occurs twice in the table of TQ2210"},
      {dog + ps + "byte B0 0F DOG PS\ntable T 1:B0 1:B0\ndevice TQ2210 T 300000\n", "not in ascending address order"},
      {dog + ps + "byte B0 0F DOG PS\ntable T 1:B0\ndevice KC600 T 300000\n", "'KC600' is not an Ostra device"},
      {dog + ps + "byte B0 0F DOG PS\ntable T 1:B0\ndevice TQ2210 T 300000\ndevice TQ2210 T 300000\n",
       "device 'TQ2210' given twice"},
      {dog + ps + "byte B0 0F DOG PS\ntable T 1:B0\ndevice TQ2210 T 7FF8\n", "not the last eight bytes"},
      {dog + ps + "setting X X 01 Unused\nvalue A 00 A\n" + tail, "setting 'X' is used by no byte"},
      {dog + "value ON 01 On <1>\n" + ps + tail, "description holds an angle bracket"},
      {dog + ps + "bits B0\n", "unknown record 'bits'"},
  };
  for (const Case &c : cases) {
    Generated g = generateWithConfig(c.config);
    EXPECT_EQ(g.exitCode, 1) << c.config;
    EXPECT_NE(g.out.find(c.fault), std::string::npos) << g.out;
    EXPECT_FALSE(g.wroteTables) << c.config;
  }
}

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

// A program whose callee lives in a library: sabrel packs the library,
// lorrek links against it and leaves the linked object, the map file, the
// listing and the HEX image; dravo makes the COD file of the linked object.
#include "fixture.h"
#include "tests/driver/program_run.h"

#include "objfile/coff.h"

#include <gtest/gtest.h>

namespace {

using namespace vela_test;

const char *kScript = "CODEPAGE NAME=page START=0x0 END=0x3FF\n"
                      "DATABANK NAME=gpr0 START=0x20 END=0x7F\n"
                      "STACK SIZE=0x8\n";

std::string bin(const char *program) { return std::string(VELA_BIN) + "/" + program; }

TEST(Toolchain, LibraryLinkConvertsToCodListingAndHex) {
  TempDir dir;
  fixture::build(fixture::kCallerAndCallee, dir.path);
  writeFile(dir / "prog.lkr", kScript);
  const std::vector<std::string> env{"SOURCE_DATE_EPOCH=1797379200", "TZ=UTC"};

  RunResult lib = run(bin("sabrel"), {"sabrel", "/c", "far.lib", "far.o"}, dir.path, env);
  ASSERT_EQ(lib.code, 0) << lib.out << lib.err;
  RunResult list = run(bin("sabrel"), {"sabrel", "/t", "far.lib"}, dir.path, env);
  ASSERT_EQ(list.code, 0) << list.out;
  EXPECT_NE(list.out.find("far.o"), std::string::npos) << list.out;

  RunResult link = run(bin("lorrek"),
                       {"lorrek", "/q", "/i", "prog.lkr", "main.o", "far.lib", "/l", ".", "/o", "prog.o",
                        "/m", "prog.map"},
                       dir.path, env);
  ASSERT_EQ(link.code, 0) << link.out << link.err;
  for (const char *out : {"prog.o", "prog.map", "prog.lst", "prog.hex"})
    EXPECT_TRUE(fs::exists(dir / out)) << out << "\n" << link.out;

  // Libraries are searched in the library paths only, hence "/l .".
  // The library member was imported: the call is patched to its address.
  std::unique_ptr<Coff> linked(Coff::make((dir / "prog.o").string()));
  ASSERT_TRUE(linked);
  EXPECT_TRUE(linked->verify());
  ASSERT_TRUE(linked->cScnHdr.count(".code2"));
  const unsigned far = linked->cScnHdr.at(".code2").s_paddr;
  const Data &raw = linked->cRawData.at(".code");
  ASSERT_GE(raw.size(), 4u);
  const unsigned char *code = reinterpret_cast<const unsigned char *>(raw.bytes());
  EXPECT_EQ(code[0], (far >> 1) & 0xFF);

  // The HEX image holds the patched call at the address of .code and ends
  // with the end-of-file record.
  std::string hex = readFile(dir / "prog.hex");
  char record[32];
  std::snprintf(record, sizeof record, ":04%04X00%02X%02X%02X%02X",
                linked->cScnHdr.at(".code").s_paddr & 0xFFFF, code[0], code[1], code[2],
                code[3]);
  EXPECT_NE(hex.find(record), std::string::npos) << record << "\n" << hex;
  EXPECT_NE(hex.find(":00000001FF"), std::string::npos) << hex;
  EXPECT_FALSE(readFile(dir / "prog.lst").empty());

  // With /i the shell asks dravo for the listing only; dravo alone writes the COD file.
  EXPECT_FALSE(fs::exists(dir / "prog.cod"));
  RunResult cod = run(bin("dravo"), {"dravo", "/q", "prog.o"}, dir.path, env);
  EXPECT_EQ(cod.code, 0) << cod.out;
  EXPECT_GT(fs::file_size(dir / "prog.cod"), 0u);
  EXPECT_NE(readFile(dir / "prog.map").find("_far"), std::string::npos);
}

// Every tool takes absolute paths as file names, also where the first folder
// of the path begins with one of its option letters (the build tree's does,
// for the linker): an existing file is never an option.
TEST(Toolchain, AbsolutePathsNameFilesInEveryTool) {
  std::string pattern = (fs::current_path() / "abs-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const fs::path abs = pattern;
  struct Cleanup {
    fs::path p;
    ~Cleanup() { fs::remove_all(p); }
  } cleanup{abs};
  TempDir elsewhere; // the current folder of every run: relative names would miss
  fixture::build(fixture::kCallerAndCallee, abs);
  const std::string a = (abs / "main.o").string(), b = (abs / "far.o").string();
  const std::string out = (abs / "app.o").string();

  RunResult link = run(bin("lorrek"), {"lorrek", "/p", "TQ2210", "/o", out, a, b}, elsewhere.path);
  ASSERT_EQ(link.code, 0) << link.out << link.err;
  EXPECT_TRUE(fs::exists(abs / "app.hex")) << link.out;
  std::unique_ptr<Coff> linked(Coff::make(out));
  ASSERT_TRUE(linked);
  EXPECT_TRUE(linked->cScnHdr.count(".code2"));

  RunResult cod = run(bin("dravo"), {"dravo", "/q", out}, elsewhere.path);
  EXPECT_EQ(cod.code, 0) << cod.out;
  EXPECT_TRUE(fs::exists(abs / "app.cod"));
  fs::remove(abs / "app.hex");
  RunResult hex = run(bin("pernat"), {"pernat", "/q", "/a", "INHX8M", out}, elsewhere.path);
  EXPECT_EQ(hex.code, 0) << hex.out;
  EXPECT_TRUE(fs::exists(abs / "app.hex"));

  const std::string lib = (abs / "app.lib").string();
  RunResult make = run(bin("sabrel"), {"sabrel", "/q", "/c", lib, a, b}, elsewhere.path);
  EXPECT_EQ(make.code, 0) << make.out;
  RunResult list = run(bin("sabrel"), {"sabrel", "/t", lib}, elsewhere.path);
  EXPECT_EQ(list.code, 0) << list.out;
  EXPECT_NE(list.out.find("main.o"), std::string::npos) << list.out;

  // A missing file whose first folder is no linker option is reported as a
  // file, not as an unknown switch.
  const std::string gone = (elsewhere.path / "gone.o").string();
  RunResult missing = run(bin("_lorrek"), {"_lorrek", "/q", "/p", "TQ2210", gone}, elsewhere.path);
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "Error - Error reading object file '" + gone + "'\n");
}

} // namespace

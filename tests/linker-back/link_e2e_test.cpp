// Whole links through _lorrek: fixture objects and a script in, the linked
// object, the map file and report.txt out, with exit codes and messages.
#include "back_test_util.h"
#include "fixture.h"
#include "run_program.h"

#include <cstdlib>

using namespace backtest;

namespace {

const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";

void write(const std::filesystem::path &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const char *kProgram = R"(
object a.o device=TQ2210
section .code code bytes=00EF00000000
section .idata_a idata bytes=0102
define _main .code 0 function
extern _far
reloc .code 0 _far 1
reloc .code 2 _far 14
line .code 7 0
object b.o device=TQ2210
section .idata_a idata bytes=0304
section .code2 code bytes=12341234
define _far .code2 0 function
define counter .idata_a 1
)";

const char *kScript = "CODEPAGE NAME=page START=0x0 END=0x40 FILL=0xABCD\n"
                      "DATABANK NAME=gpr0 START=0x20 END=0x7F\n"
                      "STACK SIZE=0x8\n";

TEST(LinkEndToEnd, ObjectMapAndFill) {
  setenv("SOURCE_DATE_EPOCH", "1797379200", 1);
  setenv("TZ", "UTC", 1);
  TempDir dir("e2e");
  fixture::build(kProgram, dir.path);
  write(dir.path / "t.lkr", kScript);
  RunResult r =
      runProgram(kLinker, {"/v", "t.lkr", "a.o", "b.o", "/o", "out.o", "/m", "out.map"}, dir.path);
  ASSERT_EQ(r.rc, 0) << r.out;
  EXPECT_NE(r.out.find("Fill pattern for memory 'page' doesn't divide evenly into\n"
                       "          unused program locations.  Last value was truncated."),
            std::string::npos)
      << r.out;
  std::unique_ptr<Coff> out(Coff::make((dir.path / "out.o").string()));
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->verify());
  std::vector<std::string> names;
  for (const auto &[n, name] : out->cScnNum)
    names.push_back(name);
  ASSERT_GE(names.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
            (std::vector<std::string>{".code", ".idata_a", ".idata_a_i", ".code2", ".cinit",
                                      ".stack"}));
  EXPECT_EQ(names[6], ".fill_1");
  EXPECT_EQ(out->cFileHdr.f_flags, F_EXEC);
  EXPECT_EQ(out->cOptHdr.vstamp, 43700u);
  // CALL to _far: word address in the first word, bits 9-20 in the second.
  const scnhdr &code2 = out->cScnHdr.at(".code2");
  const Data &code = out->cRawData.at(".code");
  EXPECT_EQ(static_cast<unsigned char>(code.bytes()[0]), (code2.s_paddr >> 1) & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(code.bytes()[1]), 0xEF);
  std::string map = read(dir.path / "out.map");
  EXPECT_NE(map.find("Linker Map File - Created Wed Dec 16 00:00:00 2026"), std::string::npos);
  EXPECT_NE(map.find("                  .fill_1       code"), std::string::npos) << map;
  EXPECT_NE(map.find("65 out of 65 program addresses used, program memory utilization is 100%"),
            std::string::npos)
      << map;
}

// A Cemb TRIS whose register is a relocatable symbol: the linked word holds
// the opcode 0x0060 with the register in its low three bits.
TEST(LinkEndToEnd, CembTrisRegisterIsPatched) {
  TempDir dir("e2e");
  fixture::build(R"(
object t.o device=KC600
section .code code bytes=00006000
extern PORTB_DIR
reloc .code 2 PORTB_DIR 11
# the register in an absolute section: its symbol holds its address
object regs.o device=KC600
section .regs udata size=1 addr=6 abs
define PORTB_DIR .regs 6
)",
                 dir.path);
  RunResult r = runProgram(
      kLinker, {"/q", "/p", "KC600", "t.o", "regs.o", "/o", "out.o", "/m", "out.map"}, dir.path);
  ASSERT_EQ(r.rc, 0) << r.out;
  std::unique_ptr<Coff> out(Coff::make((dir.path / "out.o").string()));
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->cRawData.count(".code"));
  EXPECT_EQ(word(out->cRawData.at(".code"), 2), 0x0066) << read(dir.path / "out.map");
  EXPECT_EQ(word(out->cRawData.at(".code"), 0), 0x0000);
}

TEST(LinkEndToEnd, UndefinedAndDuplicateSymbols) {
  TempDir dir("e2e");
  fixture::build("object a.o device=TQ2210\nsection .c code size=2\nextern missing\n"
                 "define twice .c 0\n"
                 "object b.o device=TQ2210\nsection .d code size=2\ndefine twice .d 0\n",
                 dir.path);
  write(dir.path / "t.lkr", kScript);
  RunResult r = runProgram(kLinker, {"/q", "t.lkr", "a.o", "/m", "e.map"}, dir.path);
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.out.find("Error - could not find definition of symbol 'missing' in file './a.o'."),
            std::string::npos)
      << r.out;
  EXPECT_NE(read(dir.path / "e.map").find("Linker Error Map File"), std::string::npos);
  r = runProgram(kLinker, {"/q", "t.lkr", "a.o", "b.o"}, dir.path);
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.out.find("Error - symbol 'twice' has multiple definitions."), std::string::npos)
      << r.out;
}

// A stream cannot be rewritten: the partial map that a map file gets after
// placement reaches a map on a stream only when the link then fails.
TEST(LinkEndToEnd, PartialMapOnAStreamOnlyWhenTheLinkFails) {
  TempDir dir("e2e");
  fixture::build(kProgram, dir.path);
  write(dir.path / "t.lkr", kScript);
  const std::vector<std::string> link{"/q", "t.lkr", "a.o", "b.o", "/o", "out.o", "/m"};
  auto linkWithMap = [&](const std::string &map) {
    std::vector<std::string> args = link;
    args.push_back(map);
    return runProgram(kLinker, args, dir.path);
  };
  RunResult ok = linkWithMap("/dev/stdout");
  ASSERT_EQ(ok.rc, 0) << ok.out;
  EXPECT_EQ(ok.out.find("Linker Error Map File"), std::string::npos) << ok.out;
  EXPECT_EQ(ok.out.find("partial map"), std::string::npos) << ok.out;
  EXPECT_EQ(ok.out.find(std::string(Version::linker()) + "\nLinker Map File - Created "), 0u) << ok.out;

  // _far at an odd address: placed, but the CALL to it cannot be patched.
  std::string odd = kProgram;
  const std::string far = "define _far .code2 0 function";
  odd.replace(odd.find(far), far.size(), "define _far .code2 1 function");
  fixture::build(odd, dir.path);
  for (const std::string map : {"/dev/stdout", "e.map"}) {
    RunResult failed = linkWithMap(map);
    EXPECT_EQ(failed.rc, 1) << map;
    EXPECT_NE(failed.out.find("Symbol '_far' is not word-aligned."), std::string::npos) << failed.out;
    const std::string text = map == "e.map" ? read(dir.path / "e.map") : failed.out;
    EXPECT_EQ(text.find(std::string(Version::linker()) + "\nLinker Error Map File - Created "), 0u)
        << map << "\n" << text;
    EXPECT_EQ(text.find("Linker Map File"), std::string::npos) << map;
  }
}

TEST(LinkEndToEnd, StackReportWithG) {
  TempDir dir("e2e");
  fixture::build("object a.o device=TQ2210\nsection .c code size=8\ndefine _f .c 0 function\n"
                 "reloc .c 0 _f 37\nreloc .c 4 _f 36\n",
                 dir.path);
  write(dir.path / "t.lkr", kScript);
  RunResult r = runProgram(kLinker, {"/q", "/g", "t.lkr", "a.o"}, dir.path);
  ASSERT_EQ(r.rc, 0) << r.out;
  std::string report = read(dir.path / "report.txt");
  EXPECT_NE(report.find("FN_START\t0x"), std::string::npos) << report;
  EXPECT_NE(report.find("\"_f\"\t\"visibility\"\t\n"), std::string::npos) << report;
  EXPECT_NE(report.find("FN_END\t\t0x"), std::string::npos) << report;
}


// The TQ2210 keeps its configuration bytes in the last eight bytes of program
// memory: the generic script keeps code out of them, so a program that names
// none of them cannot overwrite them, and a program that does keeps its bytes.
TEST(LinkEndToEnd, GenericScriptKeepsCodeOffConfigurationInProgramMemory) {
  struct Case {
    const char *objects;
    bool links;
  } cases[] = {
      // With the two bytes of the empty .cinit table the code fills the pages.
      {"object a.o device=TQ2210\nsection .code code size=0xFFF6\n", true},
      {"object a.o device=TQ2210\nsection .code code size=0xFFF7\n", false},
      // Room for the code below the bytes, none for the .cinit table as well.
      {"object a.o device=TQ2210\nsection .code code size=0xFFF0\n"
       "section .idata_a idata bytes=0102\n",
       false},
      {"object a.o device=TQ2210\nsection .code code size=0xFFF6\n"
       "section .config_fff8_a code bytes=5AA5 addr=0xFFF8 abs\n",
       true},
  };
  for (const Case &c : cases) {
    TempDir dir("e2e");
    fixture::build(c.objects, dir.path);
    RunResult r = runProgram(kLinker, {"/q", "/p", "TQ2210", "a.o", "/o", "out.o"}, dir.path);
    ASSERT_EQ(r.rc, c.links ? 0 : 1) << c.objects << r.out;
    if (!c.links) {
      EXPECT_NE(r.out.find("can not fit the section"), std::string::npos) << r.out;
      continue;
    }
    std::unique_ptr<Coff> out(Coff::make((dir.path / "out.o").string()));
    ASSERT_TRUE(out);
    const scnhdr &code = out->cScnHdr.at(".code");
    EXPECT_LE(code.s_paddr + code.s_size, 0xFFF8u);
    if (out->cRawData.count(".config_fff8_a")) {
      EXPECT_EQ(word(out->cRawData.at(".config_fff8_a"), 0), 0xA55A);
    }
  }
}

} // namespace

// End-to-end runs of _lorrek on linker scripts: every refusal with its exact
// message, and where scripts are searched.
#include "fixture.h"
#include "run_program.h"

#include "objfile/support.h"
#include "tests/common/special_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";

std::string banner() { return std::string(Version::linker()) + "\n" + Version::notice() + "\n"; }

std::string errorRun(const std::string &message) {
  return banner() + "Error - " + message + "\nErrors    : 1\n\n";
}

// A link reads at least one object and always places the initialisation
// table in program memory: an empty object for the device and, after the
// script under test, a script with a page of its own far above every page
// the cases declare, so a run checks the script alone.
const char *kObject = "object in.o device=TQ2210\n";
const char *kTableScript = "CODEPAGE NAME=fixture_table START=0x100000 END=0x1000FF\n";

// A run in `dir` that may not wait: one still going after ten seconds is ended.
vela_test::MergedRun linkIn(const fs::path &dir, const std::vector<std::string> &args) {
  std::vector<std::string> argv{kLinker};
  argv.insert(argv.end(), args.begin(), args.end());
  return vela_test::runMerged(kLinker, argv, dir, true, 10);
}

struct ScriptCase {
  std::string script;
  const char *message; // nullptr: accepted
};

void runCases(const std::vector<ScriptCase> &cases, const std::vector<std::string> &extra = {}) {
  for (const ScriptCase &c : cases) {
    TempDir dir("script");
    dir.write("t.lkr", c.script);
    dir.write("table.lkr", kTableScript);
    fixture::build(kObject, dir.path);
    std::vector<std::string> args{"t.lkr", "table.lkr", "in.o"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = runProgram(kLinker, args, dir.path);
    if (c.message) {
      EXPECT_EQ(r.rc, 1) << c.script;
      EXPECT_EQ(r.out, errorRun(c.message)) << c.script;
    } else {
      EXPECT_EQ(r.rc, 0) << c.script << "\n" << r.out;
      EXPECT_EQ(r.out, banner() + "Errors    : 0\n\n") << c.script;
    }
  }
}

} // namespace

TEST(LinkerScript, LinesThatDoNothing) {
  runCases({{"\n   \n\t\n// only a comment\n   // indented comment\n", nullptr},
            {"CODEPAGE NAME=p START=0 END=0x7FFF // trailing comment\r\n", nullptr}});
}

TEST(LinkerScript, MemoryAttributes) {
  runCases({
      {"CODEPAGE name=page START=0 END=0x7FFF\n", "Invalid attributes for CODEPAGE in './t.lkr:1'"},
      {"CODEPAGE NAME = page START=0 END=0x7FFF\n", "Invalid attributes for CODEPAGE in './t.lkr:1'"},
      {"\nDATABANK NAME=b START=0 END=\n", "Invalid attributes for DATABANK in './t.lkr:2'"},
      {"CODEPAGE NAME=p START=0\n", "Invalid attributes for CODEPAGE in './t.lkr:1'"},
      {"CODEPAGE NAME=p START=0 END=1 START=0\n", "Invalid attributes for CODEPAGE in './t.lkr:1'"},
      {"CODEPAGE NAME=p START=0x10 END=0x10\n", nullptr},
      {"CODEPAGE NAME=p START=0x11 END=0x10\n", "region 'p' starting location > ending location"},
      {"CODEPAGE NAME=p START=0x END=0\n", nullptr},
      {"CODEPAGE NAME=p START=12AB END=12\n", nullptr},
      {"DATABANK NAME=b START=0 END=1 SHADOW=bank1:0x100 PROTECTED\n",
       "Invalid attributes for DATABANK in './t.lkr:1'"},
      {"DATABANK NAME=b START=0 END=1 PROTECTED SHADOW=bank1:0x100\n", nullptr},
      {"DATABANK NAME=b START=0 END=1 SHADOW=bank1\nDATABANK NAME=c START=2 END=3 SHADOW=bank1:\n",
       nullptr},
      {"SHAREBANK NAME=s START=0 END=1 PROTECTED RESERVED\n",
       "Invalid attributes for SHAREBANK in './t.lkr:1'"},
      {"ACCESSBANK NAME=s START=0 END=1 PROTECTED PROTECTED\n",
       "Invalid attributes for ACCESSBANK in './t.lkr:1'"},
      {"ACCESSBANK NAME=s START=0 END=1 RESERVED\n", nullptr},
      {"DATABANK NAME=b START=0 END=1 FILL=0xFF\n", "Invalid attributes for DATABANK in './t.lkr:1'"},
      {"CODEPAGE NAME=p START=0 END=1 FILL=0xFF\n", nullptr},
      {"CODEPAGE NAME=p START=0 END=1 PROTECTED=1\n", "Invalid attributes for CODEPAGE in './t.lkr:1'"},
      {"CODEPAGE NAME=p START=0 END=1 SIZE=4\n", "Invalid attributes for CODEPAGE in './t.lkr:1'"},
  });
}

TEST(LinkerScript, LinearMemory) {
  runCases({
      {"LINEARMEM NAME=lin START=0x2000 END=0x2FFF\n",
       "Invalid attributes for LINEARMEM in './t.lkr:1'"},
      {"LINEARMEM NAME=linear0 START=0x2000 END=0x2FFF RESERVED\n",
       "Invalid attributes for LINEARMEM in './t.lkr:1'"},
      {"LINEARMEM NAME=linear0 START=0x3000 END=0x2FFF\n",
       "region 'linear0' starting location > ending location"},
      {"LINEARMEM NAME=linear0 START=0x2000 END=0x2FFF PROTECTED\n"
       "DATABANK NAME=gpr0 START=0x20 END=0x6F SHADOW=linear0:0x2000\n"
       "DATABANK NAME=linear0 START=0xA0 END=0xEF\n"
       "SECTION NAME=big RAM=linear0\n",
       nullptr},
      {"LINEARMEM NAME=linear0 START=0x2000 END=0x2FFF\n"
       "DATABANK NAME=gpr0 START=0x20 END=0x6F\n"
       "STACK SIZE=0x10 RAM=linear0\n",
       "undefined DATABANK/SHAREBANK 'linear0' for STACK. "},
      // A mirrored bank needs its linear memory first; a linear memory that
      // mirrors nothing cannot take a section.
      {"DATABANK NAME=gpr0 START=0x20 END=0x6F SHADOW=linear0:0x2000\n",
       "undefined LINEARMEM 'linear0' for DATABANK 'gpr0' "},
      {"LINEARMEM NAME=linear0 START=0x2000 END=0x2FFF\nSECTION NAME=big RAM=linear0\n",
       "no DATABANK is mirrored in LINEARMEM 'linear0' for SECTION 'big' "},
  });
}

TEST(LinkerScript, SectionStackHeap) {
  const std::string mem = "CODEPAGE NAME=page START=0 END=0x7FF\nDATABANK NAME=gpr0 START=0x20 "
                          "END=0x7F\n";
  auto s = [&](const char *tail) { return mem + tail; };
  runCases({
      {s("SECTION NAME=code\n"), "Invalid attributes for SECTION in './t.lkr:3'"},
      {s("SECTION NAME=code ROM=page RAM=gpr0\n"), nullptr},
      {s("SECTION ROM=page\n"), "Invalid attributes for SECTION in './t.lkr:3'"},
      {s("SECTION NAME=code ROM=page ROM=page\n"), "Invalid attributes for SECTION in './t.lkr:3'"},
      {s("SECTION NAME=code ROM=page\nSECTION NAME=code RAM=gpr0\n"),
       "duplicate definitions of SECTION 'code' "},
      {s("SECTION NAME=code ROM=later\nCODEPAGE NAME=later START=0x800 END=0xFFF\n"),
       "undefined CODEPAGE 'later' for SECTION 'code' "},
      {s("SECTION NAME=d RAM=nowhere\n"), "undefined DATABANK/SHAREBANK 'nowhere' for SECTION 'd' "},
      {s("STACK RAM=gpr0\n"), "Invalid attributes for STACK in './t.lkr:3'"},
      {s("STACK SIZE=0x20 RAM=gpr0\nSTACK SIZE=0x20\n"), "multiple STACK definitions "},
      {s("STACK SIZE=0x20 RAM=page\n"), "undefined DATABANK/SHAREBANK 'page' for STACK. "},
      {s("HEAP MINSIZE=0x10 SIZE=4\n"), "Invalid attributes for HEAP in './t.lkr:3'"},
      {s("HEAP\n"), "Invalid attributes for HEAP in './t.lkr:3'"},
      {s("HEAP MINSIZE=0x10\nHEAP MINSIZE=64\n"), "multiple min heap sizes declared: '16', '64'"},
  });
}

TEST(LinkerScript, RegionChecksOfTheLinker) {
  runCases({
      {"CODEPAGE NAME=a START=0 END=0xFF\nDATABANK NAME=a START=0 END=0xFF\n",
       "duplicate definition of memory 'a' "},
      {"CODEPAGE NAME=a START=0 END=0xFF\nCODEPAGE NAME=b START=0xFF END=0x1FF\n",
       "memory 'b' overlaps memory 'a' "},
      {"CODEPAGE NAME=a START=0 END=0xFF\nDATABANK NAME=b START=0 END=0xFF\n", nullptr},
      {"SHAREBANK NAME=s START=0x70 END=0x7F\nSHAREBANK NAME=s START=0xF0 END=0xFF\n", nullptr},
      {"SHAREBANK NAME=s START=0x70 END=0x7F\nSHAREBANK NAME=s START=0xF0 END=0xF7\n",
       "inconsistent length definitions of SHAREBANK 's' "},
      {"SHAREBANK NAME=s START=0x70 END=0x7F\nSHAREBANK NAME=s START=0x78 END=0x87\n",
       "memory 's' overlaps memory 's' "},
      {"SHAREBANK NAME=s START=0x70 END=0x7F\nDATABANK NAME=s START=0xF0 END=0xFF\n",
       "duplicate definition of memory 's' "},
      // Of several regions overlapped, the message names the one declared
      // first, whatever their addresses; data banks are asked before share
      // banks and access banks.
      {"CODEPAGE NAME=hi START=0x100 END=0x1FF\nCODEPAGE NAME=lo START=0 END=0xFF\n"
       "CODEPAGE NAME=c START=0x80 END=0x180\n",
       "memory 'c' overlaps memory 'hi' "},
      {"CODEPAGE NAME=a START=0 END=0xFF\nCODEPAGE NAME=b START=0x200 END=0x2FF\n"
       "CODEPAGE NAME=c START=0x210 END=0x220\n",
       "memory 'c' overlaps memory 'b' "},
      {"ACCESSBANK NAME=acc START=0 END=0x5F\nDATABANK NAME=d START=0x60 END=0xFF\n"
       "DATABANK NAME=e START=0x50 END=0x70\n",
       "memory 'e' overlaps memory 'd' "},
      {"CODEPAGE NAME=a START=0 END=0xFF\nCODEPAGE NAME=b START=0x100 END=0x1FF\n"
       "CODEPAGE NAME=c START=0x200 END=0x2FF\n",
       nullptr},
  });
}

TEST(LinkerScript, NameListsAndError) {
  runCases({
      {"LIBPATH a;;b\n", "Illegal <libpath> for LIBPATH in './t.lkr:1'"},
      {"LIBPATH a;b;\n", nullptr},
      {"LIBPATH\n", "Illegal <libpath> for LIBPATH in './t.lkr:1'"},
      {"LKRPATH ;\n", "Illegal <lkrpath> for LKRPATH in './t.lkr:1'"},
      {"LIBPATH a LKRPATH b\n", nullptr},
      {"LIBPATH a BOGUS\n", "Unrecognized input in './t.lkr:1': BOGUS"},
      {"FILES a.o LIBPATH x\n", "Illegal <filename> for FILES in './t.lkr:1'"},
      {"FILES\n", "Illegal <filename> for FILES in './t.lkr:1'"},
      {"FILES a.o b.lib \"c d.o\"\nFILES a.o\n", "mutliple inclusion of object file 'a.o' "},
      {"FILES \"x y.o\"\nFILES \"x y.o\"\n", "mutliple inclusion of object file 'x y.o' "},
      {"INCLUDE\n", "Illegal <filename> for INCLUDE in './t.lkr:1'"},
      {"INCLUDE other.txt\n", "Illegal <filename> for INCLUDE in './t.lkr:1'"},
      {"INCLUDE gone.lkr\n", "Could not find linker command file 'gone.lkr'."},
      {"INCLUDE t.lkr\n", "Multliple inclusion of linker command file './t.lkr' "},
      {"ERROR stop here // why\n", "ERROR stop here  "},
      {"   ERROR\n", "ERROR "},
      {"CODEPAGE NAME=p START=0 END=1\nBOGUS words\n", "Unrecognized input in './t.lkr:2': BOGUS"},
      {"codepage NAME=p START=0 END=1\n", "Unrecognized input in './t.lkr:1': codepage"},
  });
}

TEST(LinkerScript, Conditionals) {
  runCases({
      {"#ELSE\n", "#ELSE without #IFDEF in linker script"},
      {"#FI\n", "#FI without #IFDEF in linker script"},
      {"#IFDEF A\nERROR taken\n#ELSE\nERROR other\n#FI\n", "ERROR other "},
      {"#IFDEF A\nERROR taken\n", nullptr},
      {"#DEFINE A 1 + 1\n#IFDEF A\n#ELSE\nERROR not here\n", "#FI missing"},
      {"#DEFINE A 1 + 1\n#IFDEF A\n#IFDEF B\nERROR b\n#ELSE\n#FI\n#ELSE\nERROR no\n#FI\nERROR end\n",
       "ERROR end "},
      {"#IFDEF A\n#IFDEF B\n#ELSE\nERROR inner else\n#FI\n#ELSE\nERROR outer else\n#FI\n",
       "ERROR outer else "},
      {"#IFDEF A\n#ELSE\n#ELSE\n#FI\n", "#ELSE without #IFDEF in linker script"},
      {"#DEFINE X 1 / 0\n", "Division by zero"},
      {"#DEFINE X 1 % 2\n", "Unrecognized #DEFINE statement"},
      {"#DEFINE X 1\n", "Unrecognized #DEFINE statement"},
      {"#DEFINE X 1 - 2\nERROR X\n", "ERROR 0XFFFFFFFF "},
      {"#DEFINE X 010 + 0\nERROR X\n", "ERROR 0X8 "},
      {"#DEFINE X 4 * 4\n#DEFINE X 1 + 1\nERROR X\n", "ERROR 0X10 "},
      {"#DEFINE X 4 * 4\n#DEFINE Y X + 1\nERROR Y\n", "ERROR 0X11 "},
      {"#DEFINE X 0 + 0\nERROR X_X X1 aXb X\n", "ERROR 0X0_0X0 X1 aXb 0X0 "},
  });
}

TEST(LinkerScript, SymbolsFromTheCommandLine) {
  runCases({{"#IFDEF DEBUG\nERROR DEBUG taken\n#FI\n", "ERROR DEBUG taken "}}, {"/uDEBUG"});
  runCases({{"STACK SIZE=0x20\n", "Invalid attributes for STACK in './t.lkr:1'"}},
           {"/u", "SIZE=0x100"});
  runCases({{"ERROR BAR FOO\n", "ERROR 1 1 "}}, {"/uFOO=1", "/uBAR=FOO"});
}

TEST(LinkerScript, OverlongLinesAreRefusedWithTheirPlace) {
  runCases({{"CODEPAGE NAME=p START=0 END=1\n" + std::string(1023, ' ') + "\n" +
                 std::string(1024, 'x') + "\nERROR never\n",
             "Line longer than 1023 characters in './t.lkr:3'"}});
  std::string many;
  for (int i = 0; i < 400; ++i)
    many += "S ";
  runCases({{"ERROR " + many + "\n",
             "Line longer than 1023 characters after symbol substitution in './t.lkr:1'"}},
           {"/uS=abcdef"});
}

TEST(LinkerScript, SearchOrder) {
  TempDir root("search");
  fs::create_directories(root.path / "bin");
  fs::copy_file(kLinker, root.path / "bin/_lorrek");
  fs::permissions(root.path / "bin/_lorrek", fs::perms::owner_all);
  fs::create_directories(root.path / "work");
  const fs::path cwd = root.path / "work";
  const std::string linker = (root.path / "bin/_lorrek").string();
  const std::string binDir = (root.path / "bin").string() + "/";

  // Each candidate folder gets a script that names itself; remove them one
  // by one and the next in line is read.
  std::vector<std::pair<std::string, std::string>> order = {
      {"bin/lkr/s.lkr", binDir + "lkr/s.lkr"},   {"bin/LKR/s.lkr", binDir + "LKR/s.lkr"},
      {"LKR/s.lkr", binDir + "../LKR/s.lkr"},    {"lkr/s.lkr", binDir + "../lkr/s.lkr"},
      {"k1/s.lkr", (root.path / "k1/s.lkr").string()}, {"k2/s.lkr", (root.path / "k2/s.lkr").string()},
      {"work/s.lkr", "./s.lkr"},
  };
  for (const auto &[where, found] : order)
    root.write(where, "ERROR from " + where + "\n");
  const std::string kdirs = (root.path / "k1").string() + ";" + (root.path / "k2").string();
  for (const auto &[where, found] : order) {
    RunResult r = runProgram(linker, {"/k", kdirs, "s.lkr"}, cwd);
    EXPECT_EQ(r.out, errorRun("ERROR from " + where + " ")) << where;
    fs::remove(root.path / where);
  }
  RunResult r = runProgram(linker, {"/k", kdirs, "s.lkr"}, cwd);
  EXPECT_EQ(r.out, errorRun("Could not find linker command file 's.lkr'."));

  // A name with a folder is tried alone; a folder is no script.
  root.write("work/sub/t.lkr", "ERROR sub\n");
  EXPECT_EQ(runProgram(linker, {"sub/t.lkr"}, cwd).out, errorRun("ERROR sub "));
  fs::create_directories(cwd / "dir.lkr");
  EXPECT_EQ(runProgram(linker, {"./dir.lkr"}, cwd).out, errorRun("Could not open './dir.lkr'"));

  // LKRPATH extends the search for every script read afterwards.
  root.write("extra/inc.lkr", "ERROR included\n");
  root.write("work/main.lkr", "LKRPATH " + (root.path / "extra").string() + "\nINCLUDE inc.lkr\n");
  EXPECT_EQ(runProgram(linker, {"main.lkr"}, cwd).out, errorRun("ERROR included "));
  // The same script named on the command line and included is read once.
  root.write("work/once.lkr", "LIBPATH x\n");
  root.write("work/twice.lkr", "INCLUDE once.lkr\n");
  EXPECT_EQ(runProgram(linker, {"once.lkr", "twice.lkr"}, cwd).out,
            errorRun("Multliple inclusion of linker command file './once.lkr' "));
}

// A device that never ends is no script, named or included, even through a
// link: it would be read for ever. The null device reads as an empty script,
// and a FIFO is read as any script.
TEST(LinkerScript, ADeviceIsNoScript) {
  TempDir dir("device");
  fixture::build(kObject, dir.path);
  dir.write("table.lkr", kTableScript);
  dir.write("inc.lkr", "INCLUDE dev.lkr\n");
  auto link = [&](const std::vector<std::string> &args) { return linkIn(dir.path, args); };
  for (const char *device : {"/dev/zero", "/dev/full"}) {
    fs::remove(dir.path / "dev.lkr");
    fs::create_symlink(device, dir.path / "dev.lkr");
    vela_test::MergedRun r = link({"dev.lkr", "table.lkr", "in.o"});
    EXPECT_EQ(r.code, 1) << device;
    EXPECT_EQ(r.out, errorRun("Could not open './dev.lkr'")) << device;
    r = link({"inc.lkr", "table.lkr", "in.o"});
    EXPECT_EQ(r.out, errorRun("Could not open './dev.lkr'")) << device;
  }
  fs::remove(dir.path / "dev.lkr");
  fs::create_symlink("/dev/null", dir.path / "dev.lkr");
  EXPECT_EQ(link({"inc.lkr", "table.lkr", "in.o"}).out, banner() + "Errors    : 0\n\n");

  ASSERT_EQ(mkfifo((dir.path / "fifo.lkr").c_str(), 0600), 0);
  vela_test::FifoWriter writer(dir.path / "fifo.lkr", kTableScript);
  vela_test::MergedRun r = link({"fifo.lkr", "in.o"});
  // A linker that never opened the FIFO leaves no writer waiting.
  writer.finish();
  EXPECT_EQ(r.out, banner() + "Errors    : 0\n\n");
}

// A line that never ends is refused once it runs past the limit, not read
// to an end that does not come: a FIFO whose writer sends a script, then an
// endless line, and stays. A script whose read fails (the process's own
// memory at address 0) is no script that ended.
TEST(LinkerScript, AnEndlessLineOrAFailedReadEndsTheRun) {
  TempDir dir("endless");
  fixture::build(kObject, dir.path);
  dir.write("table.lkr", kTableScript);
  auto link = [&](const std::vector<std::string> &args) { return linkIn(dir.path, args); };
  ASSERT_EQ(mkfifo((dir.path / "fifo.lkr").c_str(), 0600), 0);
  vela_test::FifoWriter writer(dir.path / "fifo.lkr", kTableScript + std::string(4096, 'x'), true);
  vela_test::MergedRun r = link({"fifo.lkr", "in.o"});
  writer.finish();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, errorRun("Line longer than 1023 characters in './fifo.lkr:2'"));

  const std::string failing = vela_test::failingReadPath();
  if (failing.empty())
    GTEST_SKIP() << "no file here whose read fails";
  fs::create_symlink(failing, dir.path / "mem.lkr");
  r = link({"mem.lkr", "table.lkr", "in.o"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, errorRun("Could not read './mem.lkr'"));
}

TEST(LinkerScript, GenericScriptOfTheDevice) {
  TempDir root("generic");
  fs::create_directories(root.path / "bin/lkr");
  fs::copy_file(kLinker, root.path / "bin/_lorrek");
  fs::copy_file(std::string(VELA_BIN) + "/Zandor.info", root.path / "bin/Zandor.info");
  fs::create_directories(root.path / "work");
  const fs::path cwd = root.path / "work";
  const std::string linker = (root.path / "bin/_lorrek").string();
  root.write("bin/lkr/tq2210_g.lkr", "ERROR lower case\n");

  // The name is made from the value as typed, and also looked for in lower case.
  EXPECT_EQ(runProgram(linker, {"/p", "TQ2210"}, cwd).out, errorRun("ERROR lower case "));
  EXPECT_EQ(runProgram(linker, {"/ptq2210"}, cwd).out, errorRun("ERROR lower case "));
  root.write("bin/lkr/TQ2210_g.lkr", "ERROR as typed\n");
  EXPECT_EQ(runProgram(linker, {"/pTQ2210"}, cwd).out, errorRun("ERROR as typed "));
  // Resource mode builds the name from the part name, in lower case.
  EXPECT_EQ(runProgram(linker, {"/e", "/pTQ2210"}, cwd).out, errorRun("ERROR lower case "));
  // A generic family part is found under its family's name.
  root.write("bin/lkr/ostra_g.lkr", "ERROR family\n");
  EXPECT_EQ(runProgram(linker, {"/e", "/pOstra"}, cwd).out, errorRun("ERROR family "));
  // Outside resource mode a family designator names no device.
  EXPECT_EQ(runProgram(linker, {"/pOstra"}, cwd).out,
            errorRun("device 'Ostra' is not recognized"));

  // A script on the command line, before or after /p: no generic script.
  root.write("work/own.lkr", "LIBPATH .\nCODEPAGE NAME=page START=0 END=0x7FF\n");
  fixture::build(kObject, cwd);
  EXPECT_EQ(runProgram(linker, {"own.lkr", "/pTQ2210", "in.o"}, cwd).rc, 0);
  EXPECT_EQ(runProgram(linker, {"/pTQ2210", "own.lkr", "in.o"}, cwd).rc, 0);
  // A missing script after /p gets the generic wording.
  EXPECT_EQ(runProgram(linker, {"/pTQ2210", "gone.lkr"}, cwd).out,
            errorRun("Could not find Generic linker commands for this device."));
  EXPECT_EQ(runProgram(linker, {"gone.lkr", "/pTQ2210"}, cwd).out,
            errorRun("Could not find linker command file 'gone.lkr'."));
  fs::remove(root.path / "bin/lkr/tq2210_g.lkr");
  fs::remove(root.path / "bin/lkr/TQ2210_g.lkr");
  EXPECT_EQ(runProgram(linker, {"/pTQ2210"}, cwd).out,
            errorRun("Could not find Generic linker commands for this device."));
  // /b chooses the folder of the device data file; it must come first.
  fs::create_directories(root.path / "none");
  RunResult r = runProgram(linker, {"/b", (root.path / "none/x").string(), "/e", "/pTQ2210"}, cwd);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, banner() + "\nError: Zandor.info not found.\n");
  // After /p the data file beside the program has been read already.
  EXPECT_EQ(runProgram(linker, {"/e", "/pTQ2210", "/b", (root.path / "none/x").string()}, cwd).out,
            errorRun("Could not find Generic linker commands for this device."));
  EXPECT_EQ(runProgram(linker, {"own.lkr", "/b"}, cwd).out, errorRun("-b switch requires <path>"));
  // /c adds the device's processor library after /p.
  root.write("bin/lkr/tq2210_g.lkr", "FILES ptq2210.lib\n");
  EXPECT_EQ(runProgram(linker, {"/pTQ2210", "/c"}, cwd).out,
            errorRun("mutliple inclusion of library file 'ptq2210.lib' "));
}

// A device data file whose part names no family of the line is an error of
// the data file: a message and exit code 1, never an abort.
TEST(LinkerScript, ResourceModeRefusesAPartOfAnUnknownFamily) {
  TempDir root("badfamily");
  fs::create_directories(root.path / "bin/lkr");
  fs::create_directories(root.path / "work");
  fs::copy_file(kLinker, root.path / "bin/_lorrek");
  std::ifstream in(std::string(VELA_BIN) + "/Zandor.info", std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string part = "<PART_INFO_TYPE><4620><TQ2210><ostrafam>";
  std::size_t at = data.find(part);
  ASSERT_NE(at, std::string::npos);
  data.replace(at, part.size(), "<PART_INFO_TYPE><4620><TQ2210><nosuchfam>");
  root.write("bin/Zandor.info", data);
  root.write("bin/lkr/tq2210_g.lkr", "CODEPAGE NAME=page START=0 END=0x7FF\n");
  const fs::path cwd = root.path / "work";
  fixture::build(kObject, cwd);
  const std::string linker = (root.path / "bin/_lorrek").string();
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"/e", "/pTQ2210", "in.o"}, {"/e", "/p", "TQ2210", "/c", "in.o"}}) {
    RunResult r = runProgram(linker, args, cwd);
    EXPECT_EQ(r.rc, 1) << args.back();
    EXPECT_EQ(r.out, errorRun("device 'TQ2210' is not recognized"));
  }
}

TEST(LinkerScript, ShippedGenericScriptLinks) {
  TempDir dir("shipped");
  fixture::build("object tq.o device=TQ2210\nobject eb.o device=EB1822\n", dir.path);
  RunResult r = runProgram(kLinker, {"/p", "TQ2210", "tq.o", "/o", "out.cof"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
  r = runProgram(kLinker, {"/e", "/p", "EB1822", "eb.o", "/o", "out2.cof"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
}

// The compiler shell end to end: a copy of zqv18 in a temp folder beside two
// stub compilers, started by bare name through PATH from another folder.
#include "devicedb/devices.h"
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

using namespace vela_test;

namespace {

struct Shell : ::testing::Test {
  TempDir bin, work;
  void SetUp() override {
    copyProgram(std::string(VELA_BIN) + "/zqv18", bin.path, "zqv18");
    copyProgram(STUB_COMPILER, bin.path, "zqv18-extended");
    copyProgram(STUB_COMPILER, bin.path, "zqv18-traditional");
  }
  RunResult shell(std::vector<std::string> args) {
    args.insert(args.begin(), "zqv18");
    return run("zqv18", args, work.path, {"PATH=" + bin.path.string()});
  }
  std::string calls() { return readFile(bin / "calls.txt"); }
};

// Device names come from the compiler edition of the table: the default part,
// the first Ostra part (no extended mode), and row 1 (not an Ostra part).
std::string extendedPart() { return devicedb::getDvsProcName(387); }
std::string plainPart() { return devicedb::getDvsProcName(273); }

} // namespace

TEST_F(Shell, ChoosesTheBuildAndPassesEveryArgumentUnchanged) {
  struct Case {
    std::vector<std::string> args;
    std::string program;
  } cases[] = {
      {{"a.c"}, "zqv18-traditional"},
      {{"--no-extended", "a.c"}, "zqv18-traditional"},
      {{"--extended", "a.c"}, "zqv18-extended"},
      {{"--extended", "--extended", "a.c"}, "zqv18-extended"},
      {{"--extended", "-p", extendedPart(), "a.c"}, "zqv18-extended"},
      {{"-p", plainPart(), "a.c"}, "zqv18-traditional"},
      {{"--no-extended", "-p", plainPart()}, "zqv18-traditional"},
      {{"--extended", "-p", "ostra", "a.c"}, "zqv18-extended"},
      {{"--extended", "-p", "OSTRA"}, "zqv18-extended"},
      {{"--extended", "-p", "  " + extendedPart() + "\t", "a.c"}, "zqv18-extended"},
      {{"-pa=8", "-pa", "8", "-pa", "abc", "a.c"}, "zqv18-traditional"},
      // The compiler's own options pass on without a word from the shell.
      {{"-fo", "x y.o", "-DNAME=\"a b\"", "-Opa+", "-tp", "-ls", "--help", "-I", "my dir", "a.c"},
       "zqv18-traditional"},
  };
  for (const Case &c : cases) {
    std::filesystem::remove(bin / "calls.txt");
    RunResult r = shell(c.args);
    std::string expected = c.program + " [zqv18]";
    for (const std::string &a : c.args)
      expected += " [" + a + "]";
    EXPECT_EQ(r.code, 0) << expected;
    EXPECT_EQ(r.out, "") << expected;
    EXPECT_EQ(calls(), expected + "\n");
  }
}

TEST_F(Shell, RefusesBadOptionsWithoutRunningTheCompiler) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  } cases[] = {
      {{"--extended", "-p", plainPart(), "a.c"}, 2,
       "Device '" + plainPart() + "' does not support extended mode\n"},
      {{"--extended", "--no-extended", "a.c"}, 1,
       "Cannot specify both the --extended and --no-extended command-line options\n"},
      {{"--no-extended", "--extended"}, 1,
       "Cannot specify both the --extended and --no-extended command-line options\n"},
      {{"-p", extendedPart(), "-p", extendedPart()}, 1, "The -p option may only be specified once\n"},
      {{"-p", extendedPart(), "-p", plainPart(), "-p", "ostra"}, 1,
       "The -p option may only be specified once\n"},
      {{"-p", "NOSUCH99", "a.c"}, 1, "Unknown processor 'NOSUCH99'\n"},
      {{"-p", " NOSUCH99 "}, 1, "Unknown processor 'NOSUCH99'\n"},
      {{"-p", "NOSUCH99", "--extended", "--no-extended", "-p", "ostra"}, 1,
       "Unknown processor 'NOSUCH99'\n"
       "Cannot specify both the --extended and --no-extended command-line options\n"
       "The -p option may only be specified once\n"},
  };
  for (const Case &c : cases) {
    RunResult r = shell(c.args);
    EXPECT_EQ(r.code, c.code) << c.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_FALSE(std::filesystem::exists(bin / "calls.txt")) << c.out;
  }
}

TEST_F(Shell, AFailingCompilerGivesExitCodeThree) {
  for (int code : {1, 25, 255}) {
    writeFile(bin / "exitcode", std::to_string(code));
    RunResult r = shell({"a.c"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Shell, AMissingCompilerIsReportedWithExitCodeThree) {
  std::filesystem::remove(bin / "zqv18-extended");
  RunResult r = shell({"--extended", "a.c"});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, "Error executing " + (bin / "zqv18-extended").string() +
                       ".  File or path is not found\n");
}

TEST_F(Shell, FindsTheCompilerBesideItselfNotInTheCurrentFolder) {
  // A decoy in the current folder must not be run.
  copyProgram(STUB_COMPILER, work.path, "zqv18-traditional");
  RunResult r = run((bin / "zqv18").string(), {"zqv18", "a.c"}, work.path);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(calls(), "zqv18-traditional [zqv18] [a.c]\n");
  EXPECT_FALSE(std::filesystem::exists(work / "calls.txt"));
}

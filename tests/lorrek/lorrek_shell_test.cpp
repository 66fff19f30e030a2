// The linker shell with stub children: which children run, with which
// arguments, and the shell's exit code.
#include "../linker/run_program.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct ShellFolder {
  TempDir dir{"shell"};
  std::string shell;
  explicit ShellFolder(std::vector<std::string> children = {"_lorrek", "dravo", "pernat"}) {
    shell = (dir.path / "lorrek").string();
    fs::copy_file(std::string(VELA_BIN) + "/lorrek", shell);
    for (const std::string &child : children)
      fs::copy_file(STUB_CHILD, dir.path / child);
  }
  void exitCode(const std::string &child, int rc) const {
    dir.write(child + ".rc", std::to_string(rc));
  }
  RunResult run(const std::vector<std::string> &args) const {
    fs::remove(dir.path / "calls.log");
    return runProgram(shell, args, dir.path);
  }
  std::string calls() const {
    std::ifstream in(dir.path / "calls.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string path(const std::string &child) const { return (dir.path / child).string(); }
};

} // namespace

TEST(LinkerShell, ChildrenAndArguments) {
  ShellFolder f;
  const std::string L = f.path("_lorrek"), D = f.path("dravo"), P = f.path("pernat");
  struct Case {
    std::vector<std::string> args;
    std::string converters; // the calls after the linker's
  } cases[] = {
      {{"a.o", "x.lkr"}, "pernat [" + P + "] [a.out]\n"},
      {{"-O", "out.cof"}, "pernat [" + P + "] [out.cof]\n"},
      {{"/oout.cof"}, "pernat [" + P + "] [out.cof]\n"},
      {{"/i", "/x"}, "dravo [" + D + "] [/i] [a.out]\n"},
      {{"/i", "/n", "60", "/q", "/v", "/ax.cof"},
       "dravo [" + D + "] [/v] [/q] [/n] [60] [/i] [a.out]\n" + "pernat [" + P +
           "] [/v] [/q] [/a] [x.cof] [a.out]\n"},
      {{"/aINHX32", "/o", "my prog.cof"}, "pernat [" + P + "] [/a] [INHX32] [my prog.cof]\n"},
      {{"/a"}, "pernat [" + P + "] [/a] [a.out]\n"},
      {{"/w", "/d", "/n60"}, "pernat [" + P + "] [a.out]\n"},
      {{"/x"}, ""},
      {{"/ofirst", "/osecond"}, "pernat [" + P + "] [second]\n"},
      // Read as the linker reads them: one component after "/" is an option
      // even where the root holds that name (/var, /opt); of several, a
      // missing path that begins with an option letter stays that option,
      // an existing one is a file name.
      {{"/var", "/tmp-gone/a.o"}, "pernat [" + P + "] [/v] [a.out]\n"},
      {{"/opt"}, "pernat [" + P + "] [pt]\n"},
      {{"/vanished/a.o"}, "pernat [" + P + "] [/v] [a.out]\n"},
      {{"/usr/bin", "/tmp"}, "pernat [" + P + "] [a.out]\n"},
      // The object is one argument, whatever it holds; a value of any
      // linker option is never read as an option.
      {{"/q", "/o", "a\"b.cof"}, "pernat [" + P + "] [/q] [a\"b.cof]\n"},
      {{"/o", "c.cof", "/m", "-x.map"}, "pernat [" + P + "] [c.cof]\n"},
      {{"/u", "-i", "/p", "/x", "/k", "-v"}, "pernat [" + P + "] [a.out]\n"},
      {{"/strip-section", "-x", "/mod-init", "/q=1"}, "pernat [" + P + "] [a.out]\n"},
      // A name that a converter would read as its option names the same file.
      {{"/i", "/o", "-q"}, "dravo [" + D + "] [/i] [./-q]\npernat [" + P + "] [./-q]\n"},
      {{"/o", "/a"}, "pernat [" + P + "] [/./a]\n"},
  };
  for (const Case &c : cases) {
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.rc, 0) << c.args.front();
    std::string linker = "_lorrek [" + f.shell + "]";
    for (const std::string &a : c.args)
      linker += " [" + a + "]";
    EXPECT_EQ(f.calls(), linker + "\n" + c.converters) << c.args.front();
  }
}

TEST(LinkerShell, NoArgumentsRunsTheLinkerAlone) {
  ShellFolder f;
  f.exitCode("_lorrek", 1);
  RunResult r = f.run({});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(f.calls(), "_lorrek [" + f.shell + "]\n");
}

TEST(LinkerShell, ExitCodes) {
  struct Case {
    int linker, dravo, pernat;
    std::vector<std::string> args;
    int rc;
    int calls;
  } cases[] = {
      {0, 0, 0, {"/i"}, 0, 3},  {2, 0, 0, {"/i"}, 1, 1}, {0, 5, 0, {"/i"}, 3, 2},
      {0, 0, 1, {"/i"}, 7, 3},  {0, 0, 1, {}, 3, 2},     {0, 1, 1, {"/x"}, 0, 1},
      {0, 0, 9, {"/i", "/x"}, 0, 2},
  };
  for (const Case &c : cases) {
    ShellFolder f;
    f.exitCode("_lorrek", c.linker);
    f.exitCode("dravo", c.dravo);
    f.exitCode("pernat", c.pernat);
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.linker << c.dravo << c.pernat;
    std::string calls = f.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), c.calls) << calls;
  }
}

TEST(LinkerShell, MissingChildren) {
  {
    ShellFolder f(std::vector<std::string>{});
    RunResult r = f.run({"a.o"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "Error spawning _lorrek\n");
  }
  {
    ShellFolder f({"_lorrek", "pernat"});
    RunResult r = f.run({"/i"});
    EXPECT_EQ(r.rc, 3);
    EXPECT_EQ(r.out, "Error spawning dravo\n");
  }
  {
    ShellFolder f({"_lorrek", "dravo"});
    EXPECT_EQ(f.run({"/i"}).rc, 7);
    RunResult r = f.run({});
    EXPECT_EQ(r.rc, 3);
    EXPECT_EQ(r.out, "Error spawning pernat\n");
  }
}

TEST(LinkerShell, ChildrenComeFromTheShellsOwnFolder) {
  ShellFolder f;
  TempDir elsewhere("cwd");
  RunResult r = runProgram(f.shell, {"/x"}, elsewhere.path);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(f.calls(), "_lorrek [" + f.shell + "] [/x]\n");
}

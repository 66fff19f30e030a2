// The compiler builds end to end: a copy of each build in a temp folder beside
// a stub prevat, run from another folder on small sources.
#include "devicedb/devices.h"
#include "objfile/coff.h"
#include "tests/common/sanitized.h"
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <thread>

#include <csignal>
#include <sys/resource.h>

using namespace vela_test;
namespace fs = std::filesystem;

namespace {

// Row 387 is the default part, 273 the first Ostra part (no extended mode),
// row 1 a part of another core.
std::string defaultPart() { return devicedb::getDvsProcName(387); }
std::string plainPart() { return devicedb::getDvsProcName(273); }
std::string otherCorePart() { return devicedb::getDvsProcName(1); }

struct Compiler : ::testing::Test {
  TempDir bin, work;
  void SetUp() override {
    copyProgram(std::string(VELA_BIN) + "/zqv18-extended", bin.path, "zqv18-extended");
    copyProgram(std::string(VELA_BIN) + "/zqv18-traditional", bin.path, "zqv18-traditional");
    copyProgram(STUB_PREVAT, bin.path, "prevat");
    writeFile(work / "x.c", "int x;\n");
  }
  RunResult cc(std::vector<std::string> args, const std::string &build = "extended",
               std::vector<std::string> env = {"ZQV_INCLUDE="}) {
    std::string name = "zqv18-" + build;
    args.insert(args.begin(), name);
    return run((bin / name).string(), args, work.path, env);
  }
  std::string prevatArgs() { return readFile(bin / "prevat-args.txt"); }
  std::string prog() { return (bin / "prevat").string(); }
  std::string cwd() { return work.path.string(); }
};

// Without -E the preprocessed file is a work file "./<base>.XXXXXX.i": the
// six letters mkstemp picks become XXXXXX.
std::string workNamed(const std::string &text) {
  static const std::regex unique(R"((\./[^\]\n]*\.)[A-Za-z0-9]{6}(\.i)\b)");
  return std::regex_replace(text, unique, "$1XXXXXX$2");
}

std::string lines(const std::vector<std::string> &args) {
  std::string s;
  for (const std::string &a : args)
    s += "[" + a + "]\n";
  return s;
}

} // namespace

TEST_F(Compiler, HelpVersionAndOptionErrors) {
  RunResult none = cc({});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out.rfind("Usage: zqv18-extended [options] file [options]\n", 0), 0u) << none.out;
  EXPECT_NE(none.out.find("-I <path>                   Add 'path' to include path\n"), std::string::npos);
  // Hidden entries stay out of the listing; each build hides its own.
  EXPECT_EQ(none.out.find("-tp"), std::string::npos);
  EXPECT_EQ(none.out.find("no-extended"), std::string::npos);
  EXPECT_EQ(none.out.find("-sco"), std::string::npos);
  EXPECT_NE(none.out.find("-sa "), std::string::npos);
  EXPECT_EQ(cc({"--help"}).out, none.out);
  EXPECT_EQ(cc({"-h", "x.c"}).out, none.out);

  RunResult trad = cc({}, "traditional");
  EXPECT_EQ(trad.out.rfind("Usage: zqv18-traditional [options] file [options]\n", 0), 0u);
  EXPECT_NE(trad.out.find("--no-extended"), std::string::npos);
  EXPECT_NE(trad.out.find("-sco"), std::string::npos);
  EXPECT_EQ(trad.out.find("-sa "), std::string::npos);

  struct Case {
    std::vector<std::string> args;
    std::string build;
    int code;
    std::string out;
  } cases[] = {
      {{"-v"}, "extended", 0,
       "Zqv18 4.37, Vela C Compiler (extended mode)  Copyright (c) Veltrona. All rights reserved.\n"},
      {{"-v", "x.c"}, "traditional", 0,
       "Zqv18 4.37, Vela C Compiler (traditional mode)  Copyright (c) Veltrona. All rights reserved.\n"},
      {{"-w", "4", "x.c"}, "extended", 1, "Warning level must be 1, 2, or 3\n"},
      {{"-w0", "x.c"}, "extended", 1, "Warning level must be 1, 2, or 3\n"},
      {{"-w", "abc", "x.c"}, "extended", 1, "abc:  invalid numeric value\n"},
      {{"--bogus", "x.c"}, "extended", 1, "--bogus:  unknown option\n"},
      {{"-p", "NOSUCH99", "x.c"}, "extended", 1, "Unknown processor 'NOSUCH99'\n"},
      {{"-p", "NOSUCH99", "x.c"}, "traditional", 1, "Unknown processor 'NOSUCH99'\n"},
      {{"-p", plainPart(), "x.c"}, "extended", 1,
       "Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n"},
      {{"--no-extended", "x.c"}, "extended", 1,
       "Fatal [102] --no-extended cannot be specified to the extended mode compiler\n"},
      {{"--extended", "-w", "5", "x.c"}, "traditional", 1,
       "Fatal [103] --extended cannot be specified to the non-extended mode compiler\n"
       "Warning level must be 1, 2, or 3\n"},
      {{"-pa=-1", "x.c"}, "extended", 1, "Procedural abstraction repeat count must be greater than 0\n"},
      {{"-O-"}, "extended", 0, "no file specified.\n"},
      {{"-pa=0"}, "extended", 0, "-pa=0 specified; disabling procedural abstraction\nno file specified.\n"},
      {{"-On0", "-nw=1199", "-nw=abc"}, "extended", 0,
       "-On0:  Option has been deprecated.  Please use -On-.\n"
       "-nw=1199:  error messages cannot be suppressed\n\n"
       "-nw=abc:  invalid numeric value\n"
       "no file specified.\n"},
      {{"-sca", "-scs", "-Ol+", "-Oa-"}, "extended", 0,
       "Warning [2027] default auto locals is redundant in extended mode, -sca ignored\n"
       "Warning [2026] default static locals is unsupported in extended mode, -scs ignored\n"
       "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n"
       "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n"
       "no file specified.\n"},
      // Overlay wins over static, static over auto.
      {{"-scs", "-sco", "-sca", "--no-extended"}, "traditional", 0,
       "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n"
       "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'\n"
       "no file specified.\n"},
      {{"-scs", "-Ol-", "-sca"}, "traditional", 0, "no file specified.\n"},
      {{"-sco", "-scs", "-Ol+"}, "traditional", 0,
       "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n"
       "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n"
       "no file specified.\n"},
      {{"-scs", "-sca"}, "traditional", 0,
       "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'\n"
       "no file specified.\n"},
      // -Ol- lowers static only: overlay stays, so -sca still conflicts.
      {{"-sco", "-Ol-", "-sca"}, "traditional", 0,
       "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'\n"
       "no file specified.\n"},
      // The large-stack check and the core check (another core passes -p only
      // in the build without extended mode).
      {{"-ls", "-p", otherCorePart(), "x.c"}, "traditional", 0,
       "multi-bank stack supported only on Ostra core"},
      {{"-bs", "-p", otherCorePart()}, "traditional", 0, "multi-bank stack supported only on Ostra core"},
      {{"-p", otherCorePart(), "x.c"}, "traditional", 255,
       "Error: unsupported processor " + otherCorePart() + "\n"},
  };
  for (const Case &c : cases) {
    RunResult r = cc(c.args, c.build);
    EXPECT_EQ(r.code, c.code) << c.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(Compiler, HelpAndErrorsCountInCommandLineOrder) {
  RunResult helpLast = cc({"-p", "NOSUCH99", "--help"});
  EXPECT_EQ(helpLast.code, 0);
  EXPECT_EQ(helpLast.out.rfind("Unknown processor 'NOSUCH99'\nUsage: zqv18-extended", 0), 0u);
  RunResult helpFirst = cc({"--help", "-p", "NOSUCH99"});
  EXPECT_EQ(helpFirst.code, 1);
  EXPECT_EQ(helpFirst.out.rfind("Usage: zqv18-extended", 0), 0u);
  EXPECT_NE(helpFirst.out.find("\nUnknown processor 'NOSUCH99'\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(bin / "prevat-args.txt"));
}

TEST_F(Compiler, HelpConfigNeedsANamedDevice) {
  RunResult r = cc({"--help-config", "x.c"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "Must specify a processor with -p to use --help-config\n");
  r = cc({"--help-config", "-p", "ostra"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "Must specify a non-generic processor with -p to use --help-config\n");
  EXPECT_FALSE(fs::exists(bin / "prevat-args.txt"));
}

TEST_F(Compiler, AMissingSourceIsRefusedBeforeThePreprocessor) {
  RunResult r = cc({"nofile.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Error: unable to locate 'nofile.c'\n");
  r = cc({"nofile"});
  EXPECT_EQ(r.err, "Error: unable to locate 'nofile'\n");
  EXPECT_FALSE(fs::exists(bin / "prevat-args.txt"));
}

TEST_F(Compiler, ShowsThePreprocessorCommandWithThePredefinedMacros) {
  std::string expectedArgs[] = {prog(), "-o", "./x.XXXXXX.i", "-e", cwd() + "/x.err", "x.c",
                                "--diagnostic-level=2", "-d__Ostra", "-d__" + defaultPart(),
                                "-d__SMALL__", "-d__EXTENDED18__"};
  std::string expected = "\n\tPreprocessor command line\n\n\tExecutable:   " + prog() + "\n\n\tParameters:\n";
  for (const std::string &a : expectedArgs)
    expected += "\t\t" + a + "\n";
  expected += "\n";
  RunResult r = cc({"-tp", "x.c"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(workNamed(r.out), expected);
  EXPECT_EQ(workNamed(prevatArgs()), lines({std::begin(expectedArgs), std::end(expectedArgs)}));

  // The family word keeps the default part.
  fs::remove(bin / "prevat-args.txt");
  EXPECT_EQ(cc({"-p", " Ostra ", "-E", "x.c"}).code, 0);
  EXPECT_NE(prevatArgs().find("[-d__" + defaultPart() + "]\n"), std::string::npos);

  // The other build, another device, the large model, -w and verbose.
  fs::remove(bin / "prevat-args.txt");
  r = cc({"-p", plainPart(), "-ml", "-w3", "-verbose", "x.c"}, "traditional");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "Zqv18 4.37, Vela C Compiler (traditional mode)  Copyright (c) Veltrona. All rights reserved.\n"
            "Errors:    0\nWarnings:  0\nMessages:  0\n");
  EXPECT_EQ(workNamed(prevatArgs()), lines({prog(), "-o", "./x.XXXXXX.i", "-e", cwd() + "/x.err", "x.c", "--diagnostic-level=3",
                                 "-d__Ostra", "-d__" + plainPart(), "-d__LARGE__", "-d__TRADITIONAL18__",
                                 "--verbose"}));
}

TEST_F(Compiler, DefinitionsAndPathsReachThePreprocessorExactlyAsGiven) {
  writeFile(work / "my file.c", "int y;\n");
  fs::create_directory(work / "errs dir");
  RunResult r = cc({"-I", "my dir", "-Iq\"uote", "-D", "NAME=\"a b\"", "-DX", "-z", "inc file.h",
                    "-nw=1200", "-nw", "0x4b1", "-fe", "errs dir/e.err", "my file.c"},
                   "extended", {"ZQV_INCLUDE=/opt/a b;/opt/c"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(workNamed(prevatArgs()),
            lines({prog(), "--include", "my dir", "--include", "q\"uote", "--define", "NAME=\"a b\"",
                   "--define", "X", "-o", "./my file.XXXXXX.i", "-e", "errs dir/e.err", "-z", "inc file.h",
                   "my file.c", "--diagnostic-level=2", "-d__Ostra", "-d__" + defaultPart(),
                   "-d__SMALL__", "-d__EXTENDED18__", "-i", "/opt/a b;/opt/c",
                   "--suppress-message=1200", "--suppress-message=1201"}));

  // An error file that cannot be opened ends the compile: its name, the
  // reason and a line end.
  r = cc({"-fe", "no such dir/e.err", "x.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "unable to open file no such dir/e.err: No such file or directory\n");
}

TEST_F(Compiler, PreprocessOnlyLeavesThePreprocessedFile) {
  RunResult r = cc({"-E", "x.c"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readFile(work / "x.i"), "int x;\n");
  EXPECT_FALSE(fs::exists(work / "x.o"));
}

TEST_F(Compiler, ACompileRemovesThePreprocessedFileAndAnOldObject) {
  // A source name without extension is compiled with ".c" added.
  writeFile(work / "x.o", "old object");
  RunResult r = cc({"x"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(work / "x.i"));
  EXPECT_FALSE(fs::exists(work / "x.err"));
  // The old object gave way to the compile's own.
  EXPECT_EQ(readFile(work / "x.o").substr(0, 2), "\x40\x12");
  EXPECT_NE(prevatArgs().find("\n[x.c]\n"), std::string::npos);

  // A name without extension that exists only as written is still handed on
  // with ".c" (and the preprocessor would then fail on it).
  writeFile(work / "noext", "int z;\n");
  fs::remove(bin / "prevat-args.txt");
  r = cc({"-E", "noext"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(prevatArgs().find("\n[noext.c]\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(work / "noext.i"));

  // The files are named in the current folder, wherever the source lies.
  fs::create_directory(work / "src");
  writeFile(work / "src" / "y.c", "int y;\n");
  fs::remove(bin / "prevat-args.txt");
  r = cc({"-E", "src/y.c"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(fs::exists(work / "y.i"));
  EXPECT_NE(prevatArgs().find("[-e]\n[" + cwd() + "/y.err]\n[src/y.c]\n"), std::string::npos);
}

TEST_F(Compiler, AFailingPreprocessorEndsTheCompileWithOne) {
  writeFile(bin / "prevat-exit", "1");
  RunResult r = cc({"x.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  writeFile(bin / "prevat-exit", "255");
  EXPECT_EQ(cc({"-E", "x.c"}).code, 1);

  fs::remove(bin / "prevat");
  r = cc({"x.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Error executing " + prog() + ".  File or path is not found\n");
}

TEST_F(Compiler, AMissingPreprocessedFileIsMessage1500) {
  writeFile(bin / "prevat-no-output", "");
  RunResult r = cc({"x.c"});
  EXPECT_EQ(r.code, 1);
  // (The line is the scanner's first line, whatever it counts from.)
  std::string text = "unable to open file '" + cwd() + "/x.c'\n";
  EXPECT_EQ(r.out.rfind(cwd() + "/x.c:", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(":Error [1500] " + text), std::string::npos) << r.out;
  std::string err = readFile(work / "x.err");
  EXPECT_EQ(err.rfind("Error[1500] " + cwd() + "/x.c ", 0), 0u) << err;
  EXPECT_NE(err.find(" : " + text), std::string::npos) << err;
}

namespace {

// Runs a program whose files may grow to `limit` bytes only, as on a disk
// that fills up: writes past it fail (the signal they raise is ignored).
RunResult runOnFullDisk(const std::string &program, const std::vector<std::string> &args, const fs::path &cwd,
                        rlim_t limit) {
  char tmpl[] = "/tmp/vela-full-XXXXXX";
  fs::path out = fs::path(mkdtemp(tmpl)) / "out";
  pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    if (chdir(cwd.c_str()) != 0)
      _exit(127);
    std::vector<char *> argv;
    for (const std::string &a : args)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
  r.out = readFile(out);
  fs::remove_all(out.parent_path());
  return r;
}

} // namespace

// An object file that cannot be made or written fails the compile with a
// message, and leaves neither a partial object nor a temporary file.
TEST_F(Compiler, AnObjectThatCannotBeWrittenFailsTheCompile) {
  RunResult r = cc({"-fo=" + cwd() + "/missing/x.o", "x.c"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.out.find("unable to open file '" + cwd() + "/missing/x.o'"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work / "missing"));

  // The stub preprocessor copies the source: a small preprocessed file and
  // an object of over 600 bytes, which does not fit.
  writeFile(bin / "prevat-copy", "");
  writeFile(work / "x.c", "char big[600] = {1};\n");
  writeFile(work / "x.o", "an older object");
  r = runOnFullDisk((bin / "zqv18-extended").string(), {"zqv18-extended", "x.c"}, work.path, 500);
  EXPECT_NE(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("File '" + cwd() + "/x.o' could not write COFF raw data."), std::string::npos) << r.out;
  std::vector<std::string> left;
  for (const auto &e : fs::directory_iterator(work.path))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"x.c", "x.err"}));
}

TEST_F(Compiler, TheExitCodeIsTheErrorCountAndStopsAtTheLimit) {
  writeFile(bin / "prevat-copy", "");
  std::string many = "void f(void) {\n";
  for (int i = 0; i < 40; ++i)
    many += "  u" + std::to_string(i) + " = 1;\n";
  writeFile(work / "many.c", many + "}\n");
  writeFile(work / "many.o", "old object");
  RunResult r = cc({"many.c"});
  EXPECT_EQ(r.code, 25);
  std::size_t shown = 0;
  for (std::size_t at = r.out.find("Error ["); at != std::string::npos; at = r.out.find("Error [", at + 1))
    ++shown;
  EXPECT_EQ(shown, 25u) << r.out; // the 25th is still printed
  EXPECT_TRUE(fs::exists(work / "many.err"));
  EXPECT_FALSE(fs::exists(work / "many.i"));
  EXPECT_FALSE(fs::exists(work / "many.o"));

  // A syntax error counts one error; the summary shows it.
  writeFile(work / "bad.c", "int x\nint y;\n");
  r = cc({"-verbose", "bad.c"}, "traditional");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find(":Error: syntax error\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nErrors:    1\nWarnings:  0\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work / "bad.err"));
  EXPECT_FALSE(fs::exists(work / "bad.i"));

  // A clean source leaves neither a preprocessed nor an error file.
  writeFile(work / "good.c", "int g;\nvoid main(void) { }\n");
  r = cc({"good.c"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(fs::exists(work / "good.err"));
  EXPECT_FALSE(fs::exists(work / "good.i"));
}

TEST_F(Compiler, NoOutputMayOverwriteAnInput) {
  writeFile(work / "p.i", "int p;\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-E", "p.i"}, "Error: the preprocessed file 'p.i' would overwrite the source file '" + cwd() + "/p.i'\n"},
      {{"-fe", "x.c", "x.c"}, "Error: the error file 'x.c' would overwrite the source file '" + cwd() + "/x.c'\n"},
      {{"-fo", "./x.c", "x.c"},
       "Error: the object file './x.c' would overwrite the source file '" + cwd() + "/x.c'\n"},
      {{"-E", "-fo", "x.i", "x.c"}, "Error: the object file 'x.i' would overwrite the preprocessed file 'x.i'\n"},
      {{"-z", "h.h", "-fe", "h.h", "x.c"}, "Error: the error file 'h.h' would overwrite the include file 'h.h'\n"},
      // The end of the compile removes an empty error file: it must not be the object.
      {{"-fe=x.o", "-fo=x.o", "x.c"}, "Error: the object file 'x.o' would overwrite the error file 'x.o'\n"},
  };
  writeFile(work / "h.h", "#define H\n");
  for (const Case &c : cases)
    for (const char *build : {"extended", "traditional"}) {
      RunResult r = cc(c.args, build);
      EXPECT_EQ(r.code, 1) << c.err << build;
      EXPECT_EQ(r.err, c.err) << build;
    }
  EXPECT_EQ(readFile(work / "p.i"), "int p;\n");
  EXPECT_EQ(readFile(work / "x.c"), "int x;\n");
  EXPECT_EQ(readFile(work / "h.h"), "#define H\n");
  EXPECT_FALSE(fs::exists(bin / "prevat-args.txt"));
}

TEST_F(Compiler, TheShellRunsTheChosenBuildWhichRunsThePreprocessor) {
  copyProgram(std::string(VELA_BIN) + "/zqv18", bin.path, "zqv18");
  struct Case {
    std::vector<std::string> args;
    std::string macro;
  } cases[] = {
      {{"x.c"}, "-d__TRADITIONAL18__"},
      {{"--no-extended", "-p", plainPart(), "x.c"}, "-d__TRADITIONAL18__"},
      {{"--extended", "x.c"}, "-d__EXTENDED18__"},
  };
  for (const Case &c : cases) {
    fs::remove(bin / "prevat-args.txt");
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "zqv18");
    RunResult r = run("zqv18", args, work.path, {"PATH=" + bin.path.string(), "ZQV_INCLUDE="});
    EXPECT_EQ(r.code, 0) << c.macro << r.out;
    EXPECT_NE(prevatArgs().find("[" + c.macro + "]\n"), std::string::npos) << prevatArgs();
  }
  // A compiler that fails makes the shell fail with 3.
  writeFile(bin / "prevat-exit", "1");
  RunResult r = run("zqv18", {"zqv18", "x.c"}, work.path, {"PATH=" + bin.path.string()});
  EXPECT_EQ(r.code, 3);
}

namespace {
const char *familyString(int instSet) {
  switch (instSet) {
  case 1: return "cembfam";
  case 2: return "dorufam";
  case 3: return "brix";
  case 4: return "ostrafam";
  default: return "ebbitfam";
  }
}
} // namespace

TEST_F(Compiler, ResourceModeReadsThePartBesideTheCompiler) {
  fs::path data = fs::path(VELA_BIN) / "Zandor.info";
  ASSERT_TRUE(fs::exists(data));

  // Without the data file beside the compiler nothing is compiled.
  RunResult r = cc({"-r", "x.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("Zandor.info"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(bin / "prevat-args.txt"));

  fs::copy_file(data, bin / "Zandor.info");
  std::string other = otherCorePart();
  std::string family = familyString(devicedb::getInstSet(1));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string device; // the -d__ macro handed to prevat, if it ran
  } cases[] = {
      {{"-r", "-E", "x.c"}, 0, "", defaultPart()},
      // -r before -p: the data file alone decides, extended mode or not.
      {{"-r", "-p", plainPart(), "-E", "x.c"}, 0, "", plainPart()},
      // -r after -p: the table is asked first, then the part is read.
      {{"-p", defaultPart(), "-r", "-E", "x.c"}, 0, "", defaultPart()},
      {{"-r", "-p", "NOSUCH99", "x.c"}, 1, "\nPart not supported or error in resource file", ""},
      {{"-p", plainPart(), "-r", "x.c"}, 1,
       "Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n", ""},
      {{"-r", "-p", other, "x.c"}, 255,
       "Processor family '" + family + "' is not supported by the Compiler\n"
       "Error: unsupported processor " + other + "\n", ""},
      {{"-r", "-ls", "-p", other, "x.c"}, 0,
       "Processor family '" + family + "' is not supported by the Compiler\n"
       "multi-bank stack supported only on Ostra core", ""},
  };
  for (const Case &c : cases) {
    fs::remove(bin / "prevat-args.txt");
    r = cc(c.args);
    EXPECT_EQ(r.code, c.code) << c.out;
    EXPECT_EQ(r.out, c.out);
    if (c.device.empty())
      EXPECT_FALSE(fs::exists(bin / "prevat-args.txt")) << c.out;
    else
      EXPECT_NE(prevatArgs().find("[-d__" + c.device + "]\n"), std::string::npos) << prevatArgs();
  }

  // With -r and no -p the default part is read, and --help-config refused.
  r = cc({"-r", "--help-config"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "Must specify a processor with -p to use --help-config\n");
}

// A device data file whose part names no family of the line is an error of
// the data file: the compiler's own line and exit code 1, never an abort.
TEST_F(Compiler, ResourceModeRefusesAPartOfAnUnknownFamily) {
  fs::path built = fs::path(VELA_BIN) / "Zandor.info";
  if (!fs::exists(built))
    GTEST_SKIP() << "no device data file built";
  std::ifstream in(built, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string part = "><" + defaultPart() + "><ostrafam>";
  std::size_t at = data.find(part);
  ASSERT_NE(at, std::string::npos);
  data.replace(at, part.size(), "><" + defaultPart() + "><nosuchfam>");
  std::ofstream(bin / "Zandor.info", std::ios::binary) << data;
  for (const std::vector<std::string> &args : {std::vector<std::string>{"-r", "x.c"},
                                               {"-r", "-p", defaultPart(), "x.c"},
                                               {"-p", defaultPart(), "-r", "x.c"}}) {
    fs::remove(bin / "prevat-args.txt");
    RunResult r = cc(args);
    EXPECT_EQ(r.code, 1) << args[1];
    EXPECT_EQ(r.out, "\nPart not supported or error in resource file") << args[1];
    EXPECT_FALSE(fs::exists(bin / "prevat-args.txt"));
  }
}

// With the real preprocessor and front end beside the compiler.
struct RealCompiler : ::testing::Test {
  TempDir work;
  RunResult cc(std::vector<std::string> args) {
    args.insert(args.begin(), "zqv18");
    return run(std::string(VELA_BIN) + "/zqv18", args, work.path, {"ZQV_INCLUDE="});
  }
};

TEST_F(RealCompiler, DefinitionsAndPathsWithBlanksReachThePreprocessor) {
  fs::create_directory(work / "my inc");
  writeFile(work / "my inc" / "h.h", "int q;\n");
  writeFile(work / "a b.c", "#include <h.h>\nDECL\nTYPE y;\nchar s[] = TEXT;\n");
  RunResult r = cc({"-I", "my inc", "-D", "DECL=int z;", "-DTYPE=int", "-DTEXT=\"a  b\"", "a b.c"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(work / "a b.i"));
  EXPECT_FALSE(fs::exists(work / "a b.err"));

  r = cc({"-E", "-I", "my inc", "-D", "DECL=int z;", "-DTYPE=int", "-DTEXT=\"a  b\"", "a b.c"});
  EXPECT_EQ(r.code, 0);
  std::string text = readFile(work / "a b.i");
  EXPECT_NE(text.find("int q;"), std::string::npos) << text;
  EXPECT_NE(text.find("int z;"), std::string::npos) << text;
  EXPECT_NE(text.find("\"a  b\""), std::string::npos) << text;
}

TEST_F(RealCompiler, SourcesOfOneNameInOneFolderEachReadTheirOwnPreprocessedFile) {
  // Two folders' "u.c" compiled side by side from the top folder, as a
  // parallel make does, beside a "u.i" the user keeps.
  fs::create_directory(work / "a");
  fs::create_directory(work / "b");
  writeFile(work / "a" / "u.c", "int from_a;\n");
  writeFile(work / "b" / "u.c", "int from_b;\n");
  writeFile(work / "u.i", "kept\n");
  for (int round = 0; round < 4; ++round) {
    RunResult ra, rb;
    std::thread other([&] { rb = cc({"-fo=b.o", "b/u.c"}); });
    ra = cc({"-fo=a.o", "a/u.c"});
    other.join();
    ASSERT_EQ(ra.code, 0) << ra.out << ra.err;
    ASSERT_EQ(rb.code, 0) << rb.out << rb.err;
    const std::string a = readFile(work / "a.o"), b = readFile(work / "b.o");
    EXPECT_NE(a.find("from_a"), std::string::npos);
    EXPECT_EQ(a.find("from_b"), std::string::npos);
    EXPECT_NE(b.find("from_b"), std::string::npos);
    EXPECT_EQ(b.find("from_a"), std::string::npos);
  }
  EXPECT_EQ(readFile(work / "u.i"), "kept\n");
  // No work file is left behind.
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(work.path))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "a.o", "b", "b.o", "u.i"}));
}

TEST_F(RealCompiler, ErrorsGiveTheirCountAndKeepTheErrorFile) {
  writeFile(work / "bad.c", "int x\nint y;\n");
  RunResult r = cc({"bad.c"});
  EXPECT_EQ(r.code, 3); // the shell's code for a failed compile
  r = run(std::string(VELA_BIN) + "/zqv18-traditional", {"zqv18-traditional", "bad.c"}, work.path);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find(":Error: syntax error\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work / "bad.err"));
  EXPECT_FALSE(fs::exists(work / "bad.i"));

  // A preprocessor error ends the compile with 1 before parsing.
  writeFile(work / "stop.c", "#error stop here\n");
  r = run(std::string(VELA_BIN) + "/zqv18-extended", {"zqv18-extended", "stop.c"}, work.path);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find(":Error [1099] stop here\n"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work / "stop.i"));
}

// The line markers bring the compiler the names and lines of the source: a
// name holding '"' reads back whole, and the lines after an #include whose
// name a macro gives keep their numbers. Both builds read them.
TEST_F(RealCompiler, LineMarkersGiveTheSourcesNamesAndLines) {
  writeFile(work / "dq\"uote.c", "int a;\n");
  writeFile(work / "bad\"q.c", "int a;\nint = 3;\n");
  writeFile(work / "x.h", "int h;\n");
  writeFile(work / "m.c", "#define HN \"x.h\"\n#include HN\nint a;\nint = 3;\n");
  writeFile(work / "n.c", "#define S(a) #a\n#define XS(a) S(a)\n#define NAME x.h\n#include XS(NAME)\nint a;\nint = 3;\n");
  // A marker names the object file: the compile may not overwrite it.
  writeFile(work / "o\"bj.o", "kept");
  writeFile(work / "l.c", "#line 1 \"o\\\"bj.o\"\nint a;\n");
  const std::string d = work.path.string();
  for (const char *build : {"zqv18-extended", "zqv18-traditional"}) {
    SCOPED_TRACE(build);
    auto cc = [&](std::vector<std::string> args) {
      args.insert(args.begin(), build);
      return run(std::string(VELA_BIN) + "/" + build, args, work.path, {"ZQV_INCLUDE="});
    };
    RunResult r = cc({"dq\"uote.c"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::exists(work / "dq\"uote.o"));
    r = cc({"bad\"q.c"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, d + "/bad\"q.c:2:Error: syntax error\n");
    r = cc({"m.c"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, d + "/m.c:4:Error: syntax error\n");
    r = cc({"n.c"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, d + "/n.c:6:Error: syntax error\n");
    r = cc({"-fo=o\"bj.o", "l.c"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Error: the object file 'o\"bj.o' would overwrite the included file 'o\"bj.o'\n");
    EXPECT_EQ(readFile(work / "o\"bj.o"), "kept");
    // The same marker across the end of the preprocessed file's first
    // 64 KB (two markers of 16 bytes, lines of 12, one of 6 and `pad`): the
    // check reads it whole.
    std::string lines;
    for (int i = 0; i < 5455; ++i)
      lines += "int v" + std::to_string(10000 + i) + ";\n";
    for (int pad = 20; pad <= 38; pad += 3) {
      SCOPED_TRACE(pad);
      writeFile(work / "big.c", lines + "int w" + std::string(pad, 'w') + ";\n#line 1 \"o\\\"bj.o\"\nint b;\n");
      r = cc({"-fo=o\"bj.o", "big.c"});
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.err, "Error: the object file 'o\"bj.o' would overwrite the included file 'o\"bj.o'\n");
    }
    EXPECT_EQ(readFile(work / "o\"bj.o"), "kept");
  }
}

// A source whose name holds a newline: its marker writes it as "\n", and the
// warning of line 2 names line 2, as does every line of the object's line
// table. Both builds.
TEST_F(RealCompiler, ANewlineInTheSourceNameKeepsTheLines) {
  const std::string name = "a\nb.c";
  writeFile(work / name, "unsigned char u;\nvoid f(void) { u = -u; }\n");
  const std::string d = work.path.string();
  for (const char *build : {"zqv18-extended", "zqv18-traditional"}) {
    SCOPED_TRACE(build);
    RunResult r = run(std::string(VELA_BIN) + "/" + build, {build, "-fo=n.o", name}, work.path, {"ZQV_INCLUDE="});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, d + "/" + name + ":2:Warning [2059] unary minus of unsigned value\n");
    std::unique_ptr<Coff> object(Coff::make((work / "n.o").string()));
    ASSERT_TRUE(object);
    std::vector<int> numbers;
    for (const auto &[section, entries] : object->cLineNo)
      for (const coff_lineno &l : entries)
        numbers.push_back(l.l_lnno);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 2), (long)numbers.size());
  }
}

// The compiler's messages name the source's lines after what the
// preprocessor read ahead to end a name, after lines joined or a comment over
// lines, and after a macro call over lines, whose arguments' newlines the
// expansion drops or repeats. Both builds.
TEST_F(RealCompiler, MessagesAfterReadAheadAndCallsOverLinesNameTheSourceLine) {
  const struct {
    const char *what, *source;
    int line;
  } rows[] = {
      {"name ends a line", "#define N 3\nint a = N\n;\n#undef N\nint = 3;\n", 5},
      {"group taken", "#if 1\nint a;\n#endif\nint = 3;\n", 4},
      {"joined line", "int b;\nint a \\\n= b\n;\nint = 3;\n", 5},
      {"comment over lines", "int a; /* x\ny */ int b;\nint = 3;\n", 3},
      {"call over lines", "#define F(a,b) a+b\nint x = F(1,\n2);\nint = 3;\n", 4},
      {"argument named twice", "#define D(a) a+a\nint x = D(1+\n1);\nint = 3;\n", 4},
      {"call over lines ends its line", "#define F(a,b) a+b\nint x = F(1,\n2)\n;\nint = 3;\n", 5},
      {"call over lines in #if", "#define F(a,b) a+b\n#if F(1,\n2)\nint a;\n#endif\nint = 3;\n", 6},
      // arguments expanded before they are substituted
      {"calls over lines in arguments",
       "#define ID(a) a\n#define F(a,b) a+b\nint x = F(ID(1\n),\nID(\n2));\nint = 3;\n", 7},
      {"stringized call over lines", "#define S(a) #a\n#define XS(a) S(a)\nchar s[] = XS(S(1,\n2));\nint = 3;\n", 5},
  };
  const std::string d = work.path.string();
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    writeFile(work / "m.c", row.source);
    for (const char *build : {"zqv18-extended", "zqv18-traditional"}) {
      SCOPED_TRACE(build);
      RunResult r = run(std::string(VELA_BIN) + "/" + build, {build, "m.c"}, work.path, {"ZQV_INCLUDE="});
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.out, d + "/m.c:" + std::to_string(row.line) + ":Error: syntax error\n");
    }
  }
}

namespace {

// The files a compile left in its folder beside its source.
std::vector<std::string> leftBeside(const fs::path &folder, const std::string &source) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder))
    if (e.path().filename() != source)
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

// A function defined to return an undefined struct or union is the error of
// any other use of an incomplete type (1165), in both builds (the
// traditional one also with static parameters): the compile ends with its
// error count, not an abort, and leaves only its error file. A return of
// another type in such a function, a call of one and a parameter of an
// undefined type are errors too; the call's value, returned, and the
// parameter's uses and size are not.
TEST_F(RealCompiler, AnUndefinedReturnedStructureIsAnErrorNotAnAbort) {
  const std::string s = ":Error [1165] reference to incomplete tag 's'\n";
  const struct {
    const char *source;
    std::string out; // each line after "<dir>/u.c"
    int code;
  } cases[] = {
      {"struct s f(void) { }\n", ":1" + s, 1},
      {"union u f(void) { return; }\n",
       ":1:Error [1165] reference to incomplete tag 'u'\n<dir>/u.c:1:Warning [2053] return value expected\n", 1},
      {"struct s f(void);\nstruct t { int a; } v;\nstruct s f(void) { return v; }\n",
       ":3" + s + "<dir>/u.c:3:Error [1116] type mismatch in return statement\n", 2},
      {"struct s f(void) { return f(); }\n", ":1" + s + "<dir>/u.c:1" + s, 2},
      {"struct s f(void);\nvoid g(void) { f(); }\n", ":2" + s, 1},
      {"void g(struct s p) { }\n", ":1" + s, 1},
      {"struct s;\nvoid use(struct s *q);\nvoid byval(struct s q);\nunsigned n;\n"
       "void g(struct s p) { use(&p); byval(p); n = sizeof(p); }\n",
       ":5" + s, 1},
  };
  const std::vector<std::vector<std::string>> runs{
      {"zqv18-extended"}, {"zqv18-traditional"}, {"zqv18-traditional", "-scs"}};
  for (const std::vector<std::string> &options : runs) {
    const std::string build = options[0];
    for (const auto &c : cases) {
      TempDir dir;
      writeFile(dir / "u.c", c.source);
      std::vector<std::string> args = options;
      args.insert(args.end(), {"-p", "TQ2210", "u.c"});
      RunResult r = run(std::string(VELA_BIN) + "/" + build, args, dir.path);
      std::string out = r.out;
      for (std::size_t at = out.find(dir.path.string()); at != std::string::npos; at = out.find(dir.path.string()))
        out.replace(at, dir.path.string().size(), "<dir>");
      EXPECT_EQ(out, "<dir>/u.c" + c.out) << build << ": " << c.source << r.err;
      EXPECT_EQ(r.code, c.code) << build << ": " << c.source;
      EXPECT_EQ(leftBeside(dir.path, "u.c"), std::vector<std::string>{"u.err"}) << build << ": " << c.source;
    }
  }
}

// The start-up code's main is void main(void) whatever the options: -Oa+
// makes the returned void near in the traditional build, which makes no
// other function of it. Another main is still warned about.
TEST_F(RealCompiler, VoidMainDrawsNoStartupWarningUnderAnyOption) {
  const std::string warning = "[2103] default startup code expects main function declared as 'void main (void)'";
  const struct {
    const char *source;
    bool warned;
  } mains[] = {{"void main(void) { }\n", false}, {"int main(void) { return 0; }\n", true},
               {"void main(int a) { }\n", true}};
  for (const char *build : {"zqv18-extended", "zqv18-traditional"}) {
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{}, {"-Oa+"}, {"-ml"}, {"-Oa+", "-ml"}}) {
      for (const auto &m : mains) {
        writeFile(work / "m.c", m.source);
        std::vector<std::string> args{build, "-p", "TQ2210"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("m.c");
        RunResult r = run(std::string(VELA_BIN) + "/" + build, args, work.path);
        EXPECT_EQ(r.code, 0) << build << " " << lines(options) << m.source << r.out;
        EXPECT_EQ(r.out.find(warning) != std::string::npos, m.warned)
            << build << " " << lines(options) << m.source << r.out;
      }
    }
  }
}

// Every frame too large is error 1300, whatever its size, in both builds:
// locals of up to the target's largest memory (2 MB), alone or summed past
// the largest int, a huge local with an initializer (whose bytes are never
// built) and a structure of large members. A local past 2 MB is refused
// where its type is written instead, and keeps one element, so its frame
// fits. No object is written. Outside the sanitizers the compile runs with
// its address space bounded, so that a compiler that counted the frame
// wrong fails here rather than taking the machine's memory.
TEST_F(RealCompiler, AFrameTooLargeIsError1300WhateverItsSize) {
  const struct {
    const char *source;
    int errors;  // one 1300 per local past the frame's limit
    int refused; // one per array past the target's largest memory
  } cases[] = {
      {"void f(void) { char la[0x200000]; la[1] = 2; }\n", 1, 0},
      {"void f(void) { int la[0x100000]; la[1] = 2; }\n", 1, 0},
      {"void f(void) { char a[0x200000]; char b[0x200000]; char c[3]; c[0] = 1; }\n", 3, 0},
      {"void f(void) { char la[0x1fff00] = {1}; }\n", 1, 0},
      {"struct big { char a[0x100000]; char b[0x100000]; };\nvoid f(void) { struct big s; s.b[1] = 1; }\n", 1, 0},
      {"void f(void) { char la[0xffffffff]; la[1] = 2; }\n", 0, 1},
      {"void f(void) { char la[0x7fffffff]; la[1] = 2; }\n", 0, 1},
      {"void f(void) { int la[0x80000000]; la[1] = 2; }\n", 0, 1},
      {"void f(void) { char a[0x7fffffff]; char b[0x7fffffff]; char c[3]; c[0] = 1; }\n", 0, 2},
      {"void f(void) { char la[0x7fffff00] = {1}; }\n", 0, 1},
      {"struct big { char a[0x7fffffff]; char b[0x7fffffff]; };\nvoid f(void) { struct big s; s.b[1] = 1; }\n", 0, 2},
  };
  const bool bounded = !vela_test::kSanitized;
  for (const char *build : {"zqv18-extended", "zqv18-traditional"}) {
    for (const auto &c : cases) {
      writeFile(work / "big.c", c.source);
      fs::remove(work / "big.o");
      const std::string compiler = std::string(VELA_BIN) + "/" + build;
      RunResult r = bounded ? run("/bin/sh", {"sh", "-c", "ulimit -v 1000000; exec \"$0\" -p TQ2210 big.c", compiler},
                                  work.path)
                            : run(compiler, {build, "-p", "TQ2210", "big.c"}, work.path);
      auto count = [&](const std::string &message) {
        int n = 0;
        for (std::size_t at = r.out.find(message); at != std::string::npos; at = r.out.find(message, at + 1))
          ++n;
        return n;
      };
      EXPECT_EQ(count("Error [1300] stack frame too large"), c.errors) << build << ": " << c.source << r.out << r.err;
      EXPECT_EQ(count("is larger than the target's largest memory"), c.refused)
          << build << ": " << c.source << r.out << r.err;
      EXPECT_EQ(r.code, c.errors + c.refused) << build << ": " << c.source << r.out << r.err;
      EXPECT_FALSE(fs::exists(work / "big.o")) << build << ": " << c.source;
    }
  }
}

// End-to-end runs of _lorrek: command line in, standard output and exit code
// out, on small scripts written into a fresh folder.
#include "fixture.h"
#include "run_program.h"

#include "linker/help_text.h"
#include "objfile/support.h"
#include "objfile/coff.h"

#include "tests/common/special_files.h"

#include <gtest/gtest.h>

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

std::string helpText() {
  std::string text;
  for (const char *line : kHelpText)
    text += std::string(line) + "\n";
  return text;
}

// A script that declares a little memory, valid on its own.
const char *kBaseScript = "CODEPAGE NAME=page START=0x0 END=0x7FF\n"
                          "DATABANK NAME=gpr0 START=0x20 END=0x7F\n";

// A link reads at least one object: an empty one for the device, "in.o".
void writeObject(const TempDir &dir) { fixture::build("object in.o device=TQ2210\n", dir.path); }

} // namespace

TEST(LinkerCli, NoArgumentsPrintsHelpWithoutSummary) {
  TempDir dir("cli");
  RunResult r = runProgram(kLinker, {}, dir.path);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, banner() + helpText());
}

TEST(LinkerCli, HelpAfterEarlierArgumentsWereHandled) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  RunResult r = runProgram(kLinker, {"a.lkr", "/?", "b.lkr"}, dir.path);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, banner() + helpText());
  // The script before /? was read (an error in it shows first).
  dir.write("bad.lkr", "BOGUS\n");
  r = runProgram(kLinker, {"bad.lkr", "/h"}, dir.path);
  EXPECT_EQ(r.out, errorRun("Unrecognized input in './bad.lkr:1': BOGUS"));
}

TEST(LinkerCli, SuccessfulRunPrintsBannerAndSummary) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  writeObject(dir);
  RunResult r = runProgram(kLinker, {"a.lkr", "in.o"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_EQ(r.out, banner() + "Errors    : 0\n\n");
}

TEST(LinkerCli, QuietPreScanAndQuietOption) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  writeObject(dir);
  EXPECT_EQ(runProgram(kLinker, {"a.lkr", "in.o", "/q"}, dir.path).out, "");
  EXPECT_EQ(runProgram(kLinker, {"-Q", "a.lkr", "in.o"}, dir.path).out, "");
  // /quiet escapes the pre-scan (banner) but still acts as /q (no summary).
  EXPECT_EQ(runProgram(kLinker, {"/quiet", "a.lkr", "in.o"}, dir.path).out, banner());
  // Errors still print in quiet mode, without the summary.
  RunResult r = runProgram(kLinker, {"/q", "missing.lkr"}, dir.path);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "Error - Could not find linker command file 'missing.lkr'.\n");
}

TEST(LinkerCli, VerboseWarningsOfIgnoredOptions) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  writeObject(dir);
  RunResult r = runProgram(kLinker, {"a.lkr", "in.o", "/v", "/aINHX32", "/x", "/n", "0", "/w"}, dir.path);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, banner() + "Warning - '/a' command line option ignored with '/x'\n" +
                       "Warning - '/n' command line option ignored with '/w'\n" +
                       "Errors    : 0\nWarnings  : 2\n\n");
  r = runProgram(kLinker, {"a.lkr", "in.o", "/aINHX32", "/x"}, dir.path);
  EXPECT_EQ(r.out, banner() + "Errors    : 0\n\n");
}

TEST(LinkerCli, RefusedCommandLines) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  dir.write("obj.o", std::string(20, '\0'));
  dir.write("lib1.lib", "");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"obj.o"}, "linker command file required."},
      {{"a.lkr"}, "no input object files specified."},
      {{"a.lkr", "/e"}, "/p option should be provided with /e"},
      {{"a.lkr", "missing.o"}, "Error reading object file 'missing.o'"},
      {{"a.lkr", "notes.txt"}, "unrecognized input: notes.txt"},
      {{"a.lkr", "-Yes"}, "unknown switch: -yes"},
      // One component after "/" is always a switch, known or not.
      {{"a.lkr", "/Yes"}, "unknown switch: /yes"},
      {{"/y", "a.lkr"}, "unknown switch: /y"},
      // Several: an absolute path when its first folder is no option letter.
      {{"a.lkr", "/yes/notes.txt"}, "unrecognized input: /yes/notes.txt"},
      {{"a.lkr", "-"}, "unknown switch: -"},
      {{"a.lkr", "/a", "inhx32"}, "-a switch requires <hexformat>"},
      {{"a.lkr", "/n", "12a"}, "-n switch requires <length>"},
      {{"a.lkr", "/n"}, "-n switch requires <length>"},
      {{"a.lkr", "/o"}, "-o switch requires <filename>"},
      {{"a.lkr", "/o", "dir/"}, "-o switch requires <filename>"},
      {{"a.lkr", "/m"}, "-m switch requires <filename>"},
      {{"a.lkr", "/l", "a;;b"}, "-l switch requires <pathlist>"},
      {{"a.lkr", "/l;"}, "-l switch requires <pathlist>"},
      {{"a.lkr", "/k", ";"}, "-k switch requires <pathlist>"},
      {{"a.lkr", "/k"}, "-k switch requires <pathlist>"},
      {{"a.lkr", "/p"}, "/p deviceNumber"},
      {{"a.lkr", "/pNOSUCHPART"}, "device 'NOSUCHPART' is not recognized"},
      {{"a.lkr", "/c"}, "-p <partname> is also required with -c"},
      {{"a.lkr", "/z", "=5"}, "/z symbol=0Xnnn"},
      {{"a.lkr", "/zX"}, "/z symbol=0Xnnn"},
      {{"a.lkr", "/zX="}, "/z symbol=0Xnnn"},
      {{"a.lkr", "/z", "A B=1"}, "/z symbol=0Xnnn"},
      {{"a.lkr", "/mod-init", "X"}, "/mod-init symbol=0Xnnn"},
      {{"a.lkr", "/mod-init"}, "/mod-init symbol=0Xnnn"},
      {{"a.lkr", "/strip-section"}, "/strip-section switch requires <section name>"},
      {{"a.lkr", "/o", "x.cof", "/o", "y.cof"}, "multiple output files declared: 'x.cof', 'y.cof'"},
      {{"a.lkr", "/mA.map", "/mB.map"}, "multiple map files declared: 'A.map', 'B.map'"},
      {{"a.lkr", "obj.o", "obj.o"}, "mutliple inclusion of object file 'obj.o' "},
      {{"a.lkr", "lib1.lib", "lib1.lib"}, "mutliple inclusion of library file 'lib1.lib' "},
      {{"a.lkr", "a.lkr"}, "Multliple inclusion of linker command file './a.lkr' "},
  };
  for (const Case &c : cases) {
    RunResult r = runProgram(kLinker, c.args, dir.path);
    EXPECT_EQ(r.rc, 1) << c.message;
    EXPECT_EQ(r.out, errorRun(c.message)) << c.args.back();
  }
}

TEST(LinkerCli, AcceptedOptionForms) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  writeObject(dir);
  std::vector<std::vector<std::string>> accepted = {
      {"a.lkr", "/l", "x;y;"},     {"a.lkr", "/n0"},          {"a.lkr", "-aINHX8M"},
      {"a.lkr", "/o", "out.o"},    {"a.lkr", "/z", "A=0x10"}, {"a.lkr", "/mod-init", "V=010"},
      {"a.lkr", "/u"},             {"a.lkr", "/u=x"},         {"a.lkr", "/Strip-section"},
      {"a.lkr", "/strip-section", ".text"}, {"a.lkr", "/d", "/g", "/i", "/s", "/w"},
  };
  for (const auto &args : accepted) {
    // The object goes right after the script: /u takes the next argument as its value.
    std::vector<std::string> withObject = args;
    withObject.insert(withObject.begin() + 1, "in.o");
    RunResult r = runProgram(kLinker, withObject, dir.path);
    EXPECT_EQ(r.rc, 0) << args.back() << "\n" << r.out;
  }
}

// "/opt" is /o with the value "pt", as "/oxx.cof" is: what exists at the
// root does not decide it.
TEST(LinkerCli, OneComponentSlashArgumentsAreOptions) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  writeObject(dir);
  RunResult r = runProgram(kLinker, {"/q", "a.lkr", "in.o", "/opt"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir.path / "pt"));
  r = runProgram(kLinker, {"/q", "a.lkr", "in.o", "/mapp.map"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir.path / "app.map"));
}

TEST(LinkerCli, ObjectHeaderIsReadInTheFirstPass) {
  TempDir dir("cli");
  dir.write("bad.lkr", "BOGUS\n");
  // The object is refused before any script is read.
  RunResult r = runProgram(kLinker, {"bad.lkr", "gone.o"}, dir.path);
  EXPECT_EQ(r.out, errorRun("Error reading object file 'gone.o'"));
  dir.write("short.o", "123");
  r = runProgram(kLinker, {"bad.lkr", "short.o"}, dir.path);
  EXPECT_EQ(r.out, errorRun("Error reading object file 'short.o'"));
}

// A FIFO or a device named as an object or a library is refused unopened:
// the link reads its inputs by position and an object again after its
// header, and opening a FIFO waits for a writer. Whether a writer waits at
// the FIFO or none does, the run ends at once.
TEST(LinkerCli, AFifoOrADeviceIsNoInput) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  dir.write("files.lkr", "FILES pipe.o\n");
  writeObject(dir);
  ASSERT_EQ(mkfifo((dir.path / "pipe.o").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir.path / "pipe.lib").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path / "zero.o");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"a.lkr", "pipe.o"}, "Object file 'pipe.o' is not a regular file"},
      {{"a.lkr", "zero.o"}, "Object file 'zero.o' is not a regular file"},
      {{"a.lkr", "files.lkr", "in.o"}, "object file './pipe.o' is not a regular file."},
      {{"a.lkr", "in.o", "pipe.lib", "/l", "."}, "library file './pipe.lib' is not a regular file."},
  };
  auto link = [&](const std::vector<std::string> &args) {
    std::vector<std::string> argv{kLinker};
    argv.insert(argv.end(), args.begin(), args.end());
    return vela_test::runMerged(kLinker, argv, dir.path, true, 10);
  };
  for (const Case &c : cases) {
    vela_test::MergedRun r = link(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_EQ(r.out, errorRun(c.message)) << c.message;
  }

  // A writer hands the FIFO a whole object, as a shell's redirection would.
  std::ifstream object(dir.path / "in.o", std::ios::binary);
  vela_test::FifoWriter writer(
      dir.path / "pipe.o",
      std::string((std::istreambuf_iterator<char>(object)), std::istreambuf_iterator<char>()));
  vela_test::MergedRun r = link({"a.lkr", "pipe.o"});
  writer.finish();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, errorRun("Object file 'pipe.o' is not a regular file"));
}

TEST(LinkerCli, OutputObjectDefaultsToAOut) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  writeObject(dir);
  RunResult r = runProgram(kLinker, {"/q", "a.lkr", "in.o"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
  std::unique_ptr<Coff> out(Coff::make((dir.path / "a.out").string()));
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->verify());
  r = runProgram(kLinker, {"/q", "a.lkr", "in.o", "/o", "named.cof"}, dir.path);
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(fs::exists(dir.path / "named.cof"));
}

TEST(LinkerCli, OutputNeverReplacesAnInput) {
  TempDir dir("cli");
  dir.write("a.lkr", kBaseScript);
  fixture::build("object in.o device=TQ2210\nsection .code code bytes=12345678\n", dir.path);
  std::ifstream before(dir.path / "in.o", std::ios::binary);
  const std::string header((std::istreambuf_iterator<char>(before)),
                           std::istreambuf_iterator<char>());
  RunResult r = runProgram(kLinker, {"/q", "a.lkr", "in.o", "/o", "./in.o"}, dir.path);
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.out.find("Error - "), std::string::npos);
  std::ifstream in(dir.path / "in.o", std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, header);
}

#include "platform/abort.h"
#include "platform/clock.h"
#include "platform/dynlib.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/slash_args.h"
#include "tests/common/sanitized.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>


namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string &p, const std::string &text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/vela-platform-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string operator/(const std::string &name) const { return (path / name).string(); }
};

} // namespace

TEST(Spawn, PassesArgumentsUnchangedAndReturnsExitCode) {
  TempDir dir;
  std::string seen = dir / "args.txt";
  for (int code : {0, 1, 7, 255}) {
    int rc = platform::spawnWait(CHILD_PROGRAM, {CHILD_PROGRAM, std::to_string(code), seen, "a b", "\"q\"", ""});
    EXPECT_EQ(rc, code);
    EXPECT_EQ(readFile(seen), "[" + std::to_string(code) + "]\n[" + seen + "]\n[a b]\n[\"q\"]\n[]\n");
  }
}

TEST(Spawn, MissingProgramFailsWithErrnoText) {
  errno = 0;
  int rc = platform::spawnWait("/nonexistent/vela-no-such-program", {"x"});
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_STREQ(platform::errnoText(ENOENT), "No such file or directory");
  errno = 0;
  EXPECT_EQ(platform::spawnWait("vela-no-such-program-on-path", {"x"}), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(Spawn, ChildOnASignalIsAFailure) {
  errno = 0;
  EXPECT_EQ(platform::spawnWait(CHILD_PROGRAM, {CHILD_PROGRAM, "signal"}), -1);
  EXPECT_EQ(errno, EINTR);
}

TEST(SplitArguments, BlanksSplitAndQuotesGroup) {
  using V = std::vector<std::string>;
  EXPECT_EQ(platform::splitArguments("/q  \"my file.o\" x"), (V{"/q", "my file.o", "x"}));
  EXPECT_EQ(platform::splitArguments(""), V{});
  EXPECT_EQ(platform::splitArguments("\"\""), (V{""}));
  EXPECT_EQ(platform::splitArguments("a\"b c\"d"), (V{"ab cd"}));
}

TEST(RawCommandLine, QuotesArgumentsWithBlanks) {
  const char *argv[] = {"tamselo", "/p", "TQ2210", "my file.asm", ""};
  EXPECT_EQ(platform::rawCommandLine(5, argv), "tamselo /p TQ2210 \"my file.asm\" \"\"");
}

TEST(RawCommandLine, OptionsAreQuotedAfterTheirLetter) {
  const char *argv[] = {"/opt/my tools/tamselo", "/e=my file.err", "-lmy list.lst", "/dSym=\"My Test\"", "/x\tb"};
  EXPECT_EQ(platform::rawCommandLine(5, argv),
            "\"/opt/my tools/tamselo\" /e=\"my file.err\" -l\"my list.lst\" /dSym=\"My Test\" /x\"\tb\"");
}

TEST(Paths, OwnFolderHoldsTheRunningProgram) {
  std::string self = platform::ownPath();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(platform::joinPath(platform::ownFolder(), platform::filePart(self)), self);
}

TEST(Paths, SplitAtBothSeparators) {
  struct Case {
    const char *in, *dir, *fname, *ext;
  } cases[] = {
      {"a/b/c.txt", "a/b/", "c", ".txt"},
      {"a\\b\\c.o", "a\\b\\", "c", ".o"},
      {"mixed\\dir/file", "mixed\\dir/", "file", ""},
      {"name.tar.gz", "", "name.tar", ".gz"},
      {"dir.d/noext", "dir.d/", "noext", ""},
      {"", "", "", ""},
  };
  for (const Case &c : cases) {
    platform::SplitPath sp = platform::splitPath(c.in);
    EXPECT_EQ(sp.dir, c.dir) << c.in;
    EXPECT_EQ(sp.fname, c.fname) << c.in;
    EXPECT_EQ(sp.ext, c.ext) << c.in;
    EXPECT_EQ(sp.drive, "");
  }
  EXPECT_EQ(platform::filePart("x\\y/z.c"), "z.c");
  EXPECT_EQ(platform::dirPart("x\\y/z.c"), "x\\y/");
  EXPECT_EQ(platform::joinPath("a/", "b"), "a/b");
  EXPECT_EQ(platform::joinPath("a", "b"), "a/b");
  EXPECT_EQ(platform::joinPath("", "b"), "b");
}

TEST(Paths, FullPathIsLexical) {
  EXPECT_EQ(platform::fullPath("/a/b/../c/./d"), "/a/c/d");
  EXPECT_EQ(platform::fullPath("/a\\b\\..\\c"), "/a/c");
  EXPECT_EQ(platform::fullPath("/.."), "/");
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  EXPECT_EQ(platform::fullPath("no/such/file.x"), std::string(cwd) + "/no/such/file.x");
}

TEST(Paths, FullPathsKeepTheFolderTheRunStartedIn) {
  // A folder renamed or removed under a running program: its full paths
  // still agree with those made before.
  TempDir dir;
  fs::path before = fs::current_path();
  fs::create_directory(dir / "work");
  fs::current_path(dir / "work");
  std::string made = platform::fullPath("a.c");
  EXPECT_EQ(made, dir / "work/a.c");
  fs::rename(dir / "work", dir / "moved");
  EXPECT_EQ(platform::fullPath("a.c"), made);
  fs::remove(dir / "moved");
  EXPECT_EQ(platform::fullPath("a.c"), made);
  // Another folder is another base.
  fs::current_path(dir.path);
  EXPECT_EQ(platform::fullPath("a.c"), dir / "a.c");
  fs::current_path(before);
}

TEST(Paths, AccessUnlinkAndMadeNames) {
  TempDir dir;
  std::string f = dir / "p2210.lib";
  EXPECT_EQ(platform::access(f, 0), -1);
  writeFile(f, "x");
  EXPECT_EQ(platform::access(f, 0), 0);
  EXPECT_EQ(platform::access(f, 4), 0);
  // Looked up as spelt, then in lower case.
  EXPECT_EQ(platform::findMadeName(dir.path.string(), "P2210.lib"), f);
  EXPECT_EQ(platform::findMadeName(dir.path.string(), "p2210.lib"), f);
  EXPECT_FALSE(platform::findMadeName(dir.path.string(), "P9999.lib"));
  EXPECT_TRUE(platform::sameFile(f, dir / "./p2210.lib"));
  EXPECT_EQ(platform::unlink(f), 0);
  EXPECT_EQ(platform::unlink(f), -1);
}

// What exists at the root is the test's own: the existence check is handed
// in, so files named /o or /home/u/app.o need not be made.
TEST(SlashArguments, OneComponentIsAnOptionSeveralArePathsByExistenceOrWord) {
  const std::set<std::string> existing{"/o", "/opt", "/y", "/oapp.cof", "/q",
                                       "/l/usr/lib", "/home/u/app.o", "/"};
  auto exists = [&](const std::string &path) { return existing.count(path) != 0; };
  std::vector<std::string> seen;
  auto words = [&](const std::string &first) {
    seen.push_back(first);
    return first == "o" || first == "l" || first == "oout.o";
  };
  struct Case {
    std::string arg;
    bool path;
    const char *component; // what the word test sees; nullptr: not asked
  } cases[] = {
      // One component: an option, whatever exists and whatever the word.
      {"/o", false, nullptr},
      {"/opt", false, nullptr},
      {"/y", false, nullptr},
      {"/oapp.cof", false, nullptr},
      {"/q", false, nullptr},
      {"/x.o", false, nullptr},
      // The root folder itself.
      {"/", true, nullptr},
      // Several components: an existing path is a path, else the first word decides.
      {"/home/u/app.o", true, nullptr},
      {"/l/usr/lib", true, nullptr},
      {"/l/usr/include", false, "l"},
      {"/o/no/such/dir/app.o", false, "o"},
      {"/oout.o/x", false, "oout.o"},
      {"/home/u/missing.o", true, "home"},
      {"//x", true, ""},
      {"/y/", true, "y"},
      // Not beginning with "/": never a path by this rule.
      {"-o", false, nullptr},
      {"app.o", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case &c : cases) {
    seen.clear();
    EXPECT_EQ(platform::isPathArgument(c.arg, words, exists), c.path) << c.arg;
    if (c.component) {
      ASSERT_EQ(seen.size(), 1u) << c.arg;
      EXPECT_EQ(seen[0], c.component) << c.arg;
    } else {
      EXPECT_TRUE(seen.empty()) << c.arg;
    }
  }
}

TEST(SlashArguments, TheDefaultCheckLooksAtTheFileSystem) {
  TempDir dir;
  std::string file = dir / "app.o";
  writeFile(file, "x");
  const std::string top = dir.path.string().substr(1, dir.path.string().find('/', 1) - 1);
  // The temporary folder's first component counts as an option word here,
  // so only existence can make its paths file names.
  auto words = [&](const std::string &first) { return first == top; };
  EXPECT_TRUE(platform::isPathArgument(file, words));
  EXPECT_TRUE(platform::isPathArgument(dir.path.string(), words));
  EXPECT_FALSE(platform::isPathArgument(dir / "missing.o", words));
  EXPECT_TRUE(platform::pathExists(file));
  EXPECT_FALSE(platform::pathExists(dir / "missing.o"));
}

TEST(Profile, ReadsCaseBlindAndKeepsOtherLines) {
  TempDir dir;
  std::string ini = dir / "Korvan.INI";
  writeFile(ini, "; settings\r\n[Other]\r\nKey=other\r\n[Tamselo]\r\nProcessor=TQ2210\r\nRadix = hex\r\n");
  EXPECT_EQ(platform::getProfileString("tamselo", "PROCESSOR", "none", ini), "TQ2210");
  EXPECT_EQ(platform::getProfileString("Tamselo", "radix", "none", ini), "hex");
  EXPECT_EQ(platform::getProfileString("Tamselo", "Missing", "dflt", ini), "dflt");
  EXPECT_EQ(platform::getProfileString("Nope", "Key", "dflt", ini), "dflt");
  EXPECT_EQ(platform::getProfileString("Tamselo", "Key", "dflt", dir / "missing.ini"), "dflt");

  ASSERT_TRUE(platform::writeProfileString("TAMSELO", "processor", "TQ4520", ini));
  ASSERT_TRUE(platform::writeProfileString("Tamselo", "NewKey", "1", ini));
  ASSERT_TRUE(platform::writeProfileString("Fresh", "A", "b", ini));
  EXPECT_EQ(readFile(ini), "; settings\r\n[Other]\r\nKey=other\r\n[Tamselo]\r\nProcessor=TQ4520\r\n"
                           "Radix = hex\r\nNewKey=1\r\n[Fresh]\r\nA=b\r\n");
  EXPECT_EQ(platform::getProfileString("Other", "Key", "", ini), "other");
}

TEST(OutputFile, CommittedOrNotAtAll) {
  TempDir dir;
  std::string target = dir / "out.hex";
  writeFile(target, "old");
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.open(target));
    std::fputs("new", out.stream());
    out.discard();
    // discarded: the old file stays, no temporary remains
  }
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.open(target));
    std::fputs("new", out.stream());
    // dropped without commit, as on a failed run: no stale file either
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 0);
  writeFile(target, "edited");
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.open(target, true, platform::OutputFile::Older::Keep));
    std::fputs("new", out.stream());
    // a file being edited survives a failed write
  }
  EXPECT_EQ(readFile(target), "edited");
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.open(target));
    std::fputs("new", out.stream());
    ASSERT_TRUE(out.commit());
  }
  EXPECT_EQ(readFile(target), "new");
  platform::OutputFile bad;
  EXPECT_FALSE(bad.open(dir / "no/such/dir/out.hex"));
}

// Whether the folder can hold files without a name (not every file system can).
bool unnamedFilesIn(const std::string &folder) {
  int fd = ::open(folder.c_str(), O_WRONLY | O_TMPFILE, 0600);
  if (fd < 0)
    return false;
  ::close(fd);
  return true;
}

TEST(OutputFile, AFileFoundNewAppearsWholeAtItsCommit) {
  TempDir dir;
  if (!unnamedFilesIn(dir.path.string()))
    GTEST_SKIP() << "no unnamed files in " << dir.path;
  const std::string target = dir / "new.hex";
  auto entries = [&] { return std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()); };
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.openNew(target));
    EXPECT_FALSE(out.inPlace());
    std::fputs("new", out.stream());
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(entries(), 0) << "nothing is in the folder before the commit";
    ASSERT_TRUE(out.commit());
  }
  EXPECT_EQ(readFile(target), "new");
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0666 & ~mask));

  // A run killed while it writes leaves nothing behind, though nothing can
  // clean up after it.
  const std::string killed = dir / "killed.hex";
  pid_t child = fork();
  if (child == 0) {
    platform::OutputFile out;
    if (out.openNew(killed)) {
      std::fputs("half", out.stream());
      out.flush();
    }
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(entries(), 1);
  EXPECT_FALSE(fs::exists(killed));

  // A file found free that something else takes meanwhile is not replaced.
  const std::string taken = dir / "taken.o";
  platform::OutputFile late;
  ASSERT_TRUE(late.openNew(taken));
  std::fputs("ours", late.stream());
  writeFile(taken, "theirs");
  errno = 0;
  EXPECT_FALSE(late.commit());
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(readFile(taken), "theirs");
}

TEST(OutputFile, StreamsAndLinksByTheirName) {
  TempDir dir;
  // The descriptor links of /proc name a stream, whichever way they are reached.
  fs::create_symlink("/proc/self/fd/2", dir / "err");
  struct Case {
    std::string path;
    bool stream;
    int own;
  };
  const Case cases[] = {{"/dev/stdout", true, 1},     {"/dev/fd/1", true, 1},
                        {"/proc/self/fd/1", true, 1}, {dir / "err", true, 2},
                        {dir / "plain", false, -1},   {"/dev/null", false, -1}};
  for (const Case &c : cases) {
    platform::StreamPath s = platform::streamPath(c.path);
    EXPECT_EQ(s.stream, c.stream) << c.path;
    EXPECT_EQ(s.ownDescriptor, c.own) << c.path;
  }
  std::string target = dir / "target";
  writeFile(target, "old");
  fs::create_symlink("target", dir / "out.o");
  // Written through the link; dropped uncommitted, the link goes and its
  // file stays.
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.open(dir / "out.o"));
    EXPECT_FALSE(out.inPlace());
    std::fputs("new", out.stream());
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out.o")));
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(platform::removeOutput("/dev/stdout"), 0);
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

TEST(OutputFile, FullDiskIsAnError) {
  if (access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  // A temporary beside /dev/full cannot be made, so write through a stream on /dev/full.
  std::FILE *fp = std::fopen("/dev/full", "w");
  ASSERT_TRUE(fp);
  std::fputs("x", fp);
  EXPECT_NE(std::fflush(fp), 0);
  std::fclose(fp);
}

TEST(WorkFile, UniqueAndRemoved) {
  TempDir dir;
  std::string a, b;
  {
    platform::WorkFile w1, w2;
    ASSERT_TRUE(w1.create(dir.path.string(), "work", ".i"));
    ASSERT_TRUE(w2.create(dir.path.string(), "work", ".i"));
    a = w1.path();
    b = w2.path();
    EXPECT_NE(a, b);
    EXPECT_EQ(platform::access(a, 0), 0);
  }
  EXPECT_EQ(platform::access(a, 0), -1);
  EXPECT_EQ(platform::access(b, 0), -1);
}

namespace {

struct Ending {
  int status = 0;
  std::string err;
  std::vector<std::string> left; // the files in the folder afterwards
};

Ending runFault(const std::string &how) {
  TempDir dir;
  const std::string err = dir.path.string() + ".stderr";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const char *argv[] = {FAULT_PROGRAM, how.c_str(), dir.path.c_str(), nullptr};
  pid_t pid = 0;
  Ending e;
  if (posix_spawn(&pid, FAULT_PROGRAM, &fa, nullptr, const_cast<char **>(argv), environ) == 0)
    waitpid(pid, &e.status, 0);
  posix_spawn_file_actions_destroy(&fa);
  e.err = readFile(err);
  fs::remove(err);
  for (const auto &f : fs::directory_iterator(dir.path))
    e.left.push_back(f.path().filename().string());
  return e;
}

bool killedBy(const Ending &e, int sig) { return WIFSIGNALED(e.status) && WTERMSIG(e.status) == sig; }

bool reportedBySanitizer(const Ending &e) {
  return WIFEXITED(e.status) && WEXITSTATUS(e.status) != 0 && e.err.find("Sanitizer") != std::string::npos;
}

} // namespace

// A run that ends by a fault removes the files registered for its
// clean-up, whatever kind, and then ends as the fault would have ended it:
// on its signal, or (sanitized) by the sanitizer's report.
TEST(Cleanup, AFaultRemovesTheRegisteredFiles) {
  Ending kept = runFault("leave");
  EXPECT_TRUE(WIFEXITED(kept.status) && WEXITSTATUS(kept.status) == 0) << kept.status;
  EXPECT_EQ(kept.left.size(), 3u) << "the files were never made";

  const struct {
    const char *how;
    int sig;
  } faults[] = {{"abort", SIGABRT}, {"segv", SIGSEGV}, {"bus", SIGBUS}, {"fpe", SIGFPE},
                {"ill", SIGILL},    {"trap", SIGILL},  {"stack", SIGSEGV}};
  for (const auto &f : faults) {
    Ending e = runFault(f.how);
    EXPECT_TRUE(killedBy(e, f.sig) || (vela_test::kSanitized && reportedBySanitizer(e)))
        << f.how << ": status " << e.status << "\n" << e.err;
    EXPECT_TRUE(e.left.empty()) << f.how << ": " << (e.left.empty() ? "" : e.left[0]);
  }
  if (!vela_test::kSanitized)
    return;
  for (const char *how : {"heap", "overflow"}) {
    Ending e = runFault(how);
    EXPECT_TRUE(reportedBySanitizer(e)) << how << ": status " << e.status << "\n" << e.err;
    EXPECT_TRUE(e.left.empty()) << how << ": " << (e.left.empty() ? "" : e.left[0]);
  }
}

// A signal ends the run on that signal once the registered files are gone.
// The handler allocates nothing (the signal may have landed inside malloc),
// even when it runs before anything was registered.
TEST(Cleanup, ASignalRemovesTheRegisteredFilesWithoutAllocating) {
  for (const char *how : {"term", "bare"}) {
    Ending e = runFault(how);
    EXPECT_TRUE(killedBy(e, SIGTERM)) << how << ": status " << e.status << "\n" << e.err;
    EXPECT_TRUE(e.left.empty()) << how << ": " << (e.left.empty() ? "" : e.left[0]);
  }
}

// A signal that arrives just as an output's temporary or a work file has
// been made still finds it registered, and so does one that arrives once
// the output is complete and in place: the run did not end.
TEST(Cleanup, AFileIsRegisteredAsItIsMade) {
  for (const char *how : {"output", "work", "committed"}) {
    Ending e = runFault(how);
    EXPECT_TRUE(killedBy(e, SIGTERM)) << how << ": status " << e.status << "\n" << e.err;
    EXPECT_TRUE(e.left.empty()) << how << ": " << (e.left.empty() ? "" : e.left[0]);
  }
}

TEST(DynLib, LoadsAndBindsByName) {
  platform::LibHandle h = platform::loadLibrary("libc.so.6");
  ASSERT_NE(h, nullptr);
  EXPECT_NE(platform::getProcAddress(h, "strlen"), nullptr);
  EXPECT_EQ(platform::getProcAddress(h, "vela_no_such_entry"), nullptr);
  platform::freeLibrary(h);
  EXPECT_EQ(platform::loadLibrary("/nonexistent/libvela.so"), nullptr);
  EXPECT_FALSE(platform::lastLibraryError().empty());
}

TEST(Abort, UnwindsToTheDriverWithItsCode) {
  int cleaned = 0;
  try {
    struct Guard {
      int &c;
      ~Guard() { ++c; }
    } g{cleaned};
    platform::abortToDriver(25);
  } catch (const platform::DriverAbort &a) {
    EXPECT_EQ(a.code, 25);
  }
  EXPECT_EQ(cleaned, 1);
}

TEST(Clock, SourceDateEpochFixesTheClock) {
  setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
  EXPECT_EQ(platform::now(), 1000000000);
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_GT(platform::now(), 1000000000);
}

// Every program that writes a file, run as a careless or hostile user would:
// outputs that name inputs, device nodes, FIFOs, symbolic links, read-only
// files, folders, full devices, long names and an interrupted compile. An
// input is never touched, a node or link is written through and stays, a
// refused output is left as it was, and a failed write never passes.
#include "fixture.h"
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace {

using namespace vela_test;

const std::vector<std::string> kEnv{"SOURCE_DATE_EPOCH=1797379200", "TZ=UTC"};

// Besides the program: its callee packed into a library, and an object
// with code above 64 KB.
const std::string kObjects = std::string(fixture::kCallerAndCallee) + R"(
library lib.lib far.o
object hc.o device=TQ2210
section .low code bytes=0102
section .high code bytes=0304 addr=0x10000
)";

std::string bin(const std::string &program) { return std::string(VELA_BIN) + "/" + program; }

// A folder any user may write, with the inputs of every program and x.o,
// a program linked from them.
struct Folder : TempDir {
  Folder() {
    fs::permissions(path, fs::perms::all);
    fixture::build(kObjects, path);
    writeFile(*this / "t.lkr", "INCLUDE inc.lkr\nCODEPAGE NAME=page START=0x0 END=0x3FF\n");
    writeFile(*this / "inc.lkr", "DATABANK NAME=gpr0 START=0x20 END=0x7F\nSTACK SIZE=0x8\n");
    writeFile(*this / "t.c", "int x;\nvoid main(void) { x = 1; }\n");
    writeFile(*this / "w.c", "#warning w\nint y;\n");
    writeFile(*this / "a.asm", "\tprocessor KC628\n\torg 0\n\tgoto 5\n\tend\n");
    RunResult r = run(bin("_lorrek"), link({"/o", "x.o"}), path, kEnv);
    if (r.code != 0)
      throw std::runtime_error("fixture link failed: " + r.out);
  }
  static std::vector<std::string> link(const std::vector<std::string> &more) {
    std::vector<std::string> args{"_lorrek", "/q", "t.lkr", "main.o", "lib.lib", "/l", "."};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  RunResult go(const std::vector<std::string> &args) const {
    return run(bin(args[0]), args, path, kEnv);
  }
  std::string read(const std::string &name) const { return readFile(*this / name); }
};

fs::file_type typeOf(const fs::path &p) { return fs::symlink_status(p).type(); }

// One program writing one file, named in the folder.
struct Writer {
  const char *label;
  std::string output;
  std::vector<std::string> args;
};

const std::vector<Writer> &writers() {
  static const std::vector<Writer> list = {
      {"prevat output", "out.i", {"prevat", "-e", "p.err", "-o", "out.i", "t.c"}},
      {"prevat error file", "out.err", {"prevat", "-e", "out.err", "-o", "p.i", "w.c"}},
      {"compiler object", "out.o", {"zqv18-extended", "-fo=out.o", "t.c"}},
      {"linker object", "out.o", Folder::link({"/o", "out.o"})},
      {"linker map", "out.map", Folder::link({"/o", "y.o", "/m", "out.map"})},
      {"hex file", "x.hex", {"pernat", "/q", "x.o"}},
      {"COD file", "x.cod", {"dravo", "/q", "/d", "x.o"}},
      {"listing", "x.lst", {"dravo", "/q", "/i", "x.o"}},
      {"library", "out.lib", {"sabrel", "/q", "/c", "out.lib", "far.o"}},
  };
  return list;
}

// What the writer puts into a plain new file in `f`; the file is removed again.
std::string plainOutput(const Folder &f, const Writer &w) {
  RunResult r = f.go(w.args);
  EXPECT_EQ(r.code, 0) << w.label << "\n" << r.out << r.err;
  std::string text = f.read(w.output);
  fs::remove(f / w.output);
  return text;
}

bool makeNode(const fs::path &p, unsigned minor) {
  return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// Runs a program of the folder with its standard output on descriptor `out`
// and its standard error in err.txt of the folder. The exit code; -1 for a
// run that ended on a signal or had not ended after `seconds` (it is then
// killed: a hang fails the test instead of stopping it).
int runWithStdout(const Folder &f, const std::vector<std::string> &args, int out, int seconds = 60) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out, 1);
  posix_spawn_file_actions_addopen(&fa, 2, (f / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&fa, f.path.c_str());
  std::vector<char *> argv;
  std::string exe = bin(args[0]);
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env(kEnv);
  for (char **e = environ; *e; ++e)
    env.push_back(*e); // the first of a name counts
  std::vector<char *> envp;
  for (const std::string &e : env)
    envp.push_back(const_cast<char *>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  int started = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (started != 0)
    return -1;
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == seconds * 100) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same, with a bare descriptor of the parent closed in the child too.
int runWithStdout(const Folder &f, const std::vector<std::string> &args, const fs::path &out,
                  int flags) {
  int fd = open(out.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0)
    return -1;
  int code = runWithStdout(f, args, fd, 30);
  close(fd);
  return code;
}

TEST(Outputs, NoMapOrOutputOverAnInput) {
  struct Case {
    const char *label;
    std::vector<std::string> more;
    std::string victim, message;
  };
  const Case cases[] = {
      {"map over an object", {"/o", "out.o", "/m", "main.o"}, "main.o",
       "map file 'main.o' is an input file"},
      {"map over a library", {"/o", "out.o", "/m", "lib.lib"}, "lib.lib", "is an input file"},
      {"map over the script", {"/o", "out.o", "/m", "t.lkr"}, "t.lkr", "is the linker script"},
      {"map over an included script", {"/o", "out.o", "/m", "inc.lkr"}, "inc.lkr",
       "is the linker script"},
      {"map through a link to an object", {"/o", "out.o", "/m", "alias.map"}, "main.o",
       "is an input file"},
      {"map over the output", {"/o", "x.o", "/m", "x.o"}, "x.o", "map file 'x.o' is the output file 'x.o'"},
      {"output over the script", {"/o", "t.lkr"}, "t.lkr", "output file 't.lkr' is the linker script"},
  };
  for (const Case &c : cases) {
    Folder f;
    fs::create_symlink("main.o", f / "alias.map");
    std::string before = f.read(c.victim);
    RunResult r = f.go(Folder::link(c.more));
    EXPECT_EQ(r.code, 1) << c.label;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.label << "\n" << r.out;
    EXPECT_EQ(f.read(c.victim), before) << c.label;
    EXPECT_FALSE(fs::exists(f / "out.o")) << c.label;
  }
}

// The compiler learns from the preprocessed file which files the
// preprocessor entered; the preprocessor itself keeps its error file off its
// includes. Neither replaces nor empties a header it reads.
TEST(Outputs, NoCompilerOutputOverAnIncludedFile) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"-fo=inc.h", "m.c"}, "Error: the object file 'inc.h' would overwrite the included file 'inc.h'"},
      {{"-fo=deep.h", "m.c"}, "Error: the object file 'deep.h' would overwrite the included file 'deep.h'"},
      {{"-fe=inc.h", "m.c"}, "'inc.h' is the error file and cannot be included"},
  };
  Folder f;
  writeFile(f / "m.c", "#include \"inc.h\"\nint x = V;\n");
  writeFile(f / "inc.h", "#include \"deep.h\"\n#define V 3\n");
  writeFile(f / "deep.h", "int deep;\n");
  auto unchanged = [&](const std::string &label) {
    EXPECT_EQ(f.read("inc.h"), "#include \"deep.h\"\n#define V 3\n") << label;
    EXPECT_EQ(f.read("deep.h"), "int deep;\n") << label;
    EXPECT_FALSE(fs::exists(f / "m.i")) << label;
  };
  for (const Case &c : cases)
    for (const char *build : {"zqv18-extended", "zqv18-traditional"}) {
      std::vector<std::string> args{build};
      args.insert(args.end(), c.args.begin(), c.args.end());
      RunResult r = f.go(args);
      const std::string label = std::string(build) + " " + c.args[0];
      EXPECT_EQ(r.code, 1) << label;
      EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << label << "\n" << r.out << r.err;
      unchanged(label);
    }
  RunResult r = f.go({"prevat", "-e", "inc.h", "-o", "p.i", "m.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("'inc.h' is the error file and cannot be included"), std::string::npos) << r.out;
  unchanged("prevat");
  EXPECT_FALSE(fs::exists(f / "p.i"));
}

TEST(Outputs, DeviceNodesAreWrittenNotReplaced) {
  {
    Folder probe;
    if (!makeNode(probe / "null", 3))
      GTEST_SKIP() << "the tests may not make a device node here";
  }
  std::vector<Writer> list = writers();
  list.push_back({"compiler error file", "out.err", {"zqv18-extended", "-fe=out.err", "w.c"}});
  for (const Writer &w : list) {
    Folder f;
    ASSERT_TRUE(makeNode(f / w.output, 3));
    RunResult r = f.go(w.args);
    EXPECT_EQ(r.code, 0) << w.label << "\n" << r.out << r.err;
    EXPECT_EQ(typeOf(f / w.output), fs::file_type::character) << w.label;
  }
  // A compile's preprocessed file is a work file of its own name, so a node
  // at "t.i" is no concern of it; with -E it is the output, and a node in
  // its place is refused and stays.
  Folder f;
  ASSERT_TRUE(makeNode(f / "t.i", 3));
  RunResult r = f.go({"zqv18-extended", "t.c"});
  EXPECT_EQ(r.code, 0) << r.out;
  r = f.go({"zqv18-extended", "-E", "t.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("unable to open file 't.i'"), std::string::npos) << r.out;
  EXPECT_EQ(typeOf(f / "t.i"), fs::file_type::character);
}

TEST(Outputs, FifosAreWrittenNotReplaced) {
  for (const Writer &w : writers()) {
    Folder f;
    std::string plain = plainOutput(f, w);
    ASSERT_EQ(mkfifo((f / w.output).c_str(), 0666), 0);
    // The reader is there before the writer; the outputs fit the pipe.
    int reader = open((f / w.output).c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    RunResult r = f.go(w.args);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;)
      got.append(buf, static_cast<std::size_t>(n));
    close(reader);
    EXPECT_EQ(r.code, 0) << w.label << "\n" << r.out << r.err;
    EXPECT_EQ(typeOf(f / w.output), fs::file_type::fifo) << w.label;
    // What a file of that name would hold, and nothing before it (a link
    // that succeeds puts no partial map on a FIFO).
    EXPECT_EQ(got, plain) << w.label;
  }
}

TEST(Outputs, SymbolicLinksAreFollowed) {
  for (const Writer &w : writers()) {
    Folder f;
    std::string plain = plainOutput(f, w);
    fs::create_directory(f / "real");
    writeFile(f / "real" / "target", "old");
    fs::create_symlink("real/target", f / w.output);
    RunResult r = f.go(w.args);
    EXPECT_EQ(r.code, 0) << w.label << "\n" << r.out << r.err;
    EXPECT_EQ(typeOf(f / w.output), fs::file_type::symlink) << w.label;
    EXPECT_EQ(readFile(f / "real" / "target"), plain) << w.label;
    // The temporary was made beside the target and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(f / "real"), fs::directory_iterator()), 1)
        << w.label;
  }
}

// An output named by a path to an open stream while that stream goes to a
// file: the file is written through the stream, after what it held, never
// replaced; a pipe gets the output too.
TEST(Outputs, StreamPathsAreWrittenInPlace) {
  auto named = [](const std::string &stream) {
    const std::string fo = "-fo=" + stream, fe = "-fe=" + stream, l = "/l" + stream;
    std::vector<Writer> list;
    list.push_back({"prevat output", "out.i", {"prevat", "-e", "p.err", "-o", stream, "t.c"}});
    list.push_back({"prevat error file", "out.err", {"prevat", "-e", stream, "-o", "p.i", "w.c"}});
    list.push_back({"compiler object", "out.o", {"zqv18-extended", fo, "t.c"}});
    list.push_back({"compiler error file", "out.err", {"zqv18-traditional", fe, "w.c"}});
    list.push_back({"linker object", "out.o", Folder::link({"/o", stream})});
    list.push_back({"linker map", "out.map", Folder::link({"/o", "y.o", "/m", stream})});
    list.push_back({"assembler listing", "a.lst", {"tamselo", "/q", l, "a.asm"}});
    return list;
  };
  std::vector<Writer> list = named("/dev/stdout");
  for (const Writer &w : named("/dev/fd/1"))
    if (w.output == "out.i" || w.output == "out.map")
      list.push_back(w);
  list.push_back({"prevat output", "out.i", {"prevat", "-e", "p.err", "-o", "/proc/self/fd/1", "t.c"}});
  for (const Writer &w : list) {
    Folder f;
    std::string label = std::string(w.label) + ":";
    for (const std::string &a : w.args)
      label += " " + a;
    // Standard output on a new file, then on one that holds a line already:
    // the file stays and gets the same text after its line.
    std::string alone;
    for (const char *earlier : {"", "EARLIER\n"}) {
      writeFile(f / "build.log", earlier);
      struct stat before {}, after {};
      stat((f / "build.log").c_str(), &before);
      EXPECT_EQ(runWithStdout(f, w.args, f / "build.log", O_WRONLY | O_APPEND), 0)
          << label << "\n" << f.read("err.txt");
      ASSERT_EQ(stat((f / "build.log").c_str(), &after), 0) << label;
      EXPECT_EQ(after.st_ino, before.st_ino) << label;
      if (!*earlier)
        alone = f.read("build.log");
      else
        EXPECT_EQ(f.read("build.log"), earlier + alone) << label;
    }
    EXPECT_GT(alone.size(), 20u) << label;
    for (const auto &e : fs::directory_iterator(f.path))
      EXPECT_EQ(e.path().filename().string().find("deleted"), std::string::npos) << label;

    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    int code = runWithStdout(f, w.args, pipeEnds[1]);
    close(pipeEnds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) > 0;)
      got.append(buf, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    EXPECT_EQ(code, 0) << label << " to a pipe\n" << f.read("err.txt");
    EXPECT_EQ(got, alone) << label << " to a pipe";
  }
}

// A FIFO is opened once, so a reader that stops at the end of what it got
// leaves no writer waiting for the next; one the converters would have to read
// back is refused before the link.
TEST(Outputs, AFifoIsOpenedOnce) {
  struct Case {
    const char *label;
    std::vector<std::string> args;
    std::string plainName;
  };
  const Case cases[] = {
      {"lorrek map", {"lorrek", "/q", "t.lkr", "main.o", "lib.lib", "/l", ".", "/o", "y.o", "/x", "/m", "fifo"}, "out.map"},
      {"compiler error file", {"zqv18-extended", "-fe=fifo", "w.c"}, "out.err"},
      {"compiler error file", {"zqv18-traditional", "-fe=fifo", "w.c"}, "out.err"},
  };
  for (const Case &c : cases) {
    Folder f;
    std::vector<std::string> plain = c.args;
    for (std::string &a : plain)
      if (std::size_t at = a.find("fifo"); at != std::string::npos)
        a.replace(at, 4, c.plainName);
    ASSERT_EQ(f.go(plain).code, 0) << c.label;
    std::string expected = f.read(c.plainName);
    ASSERT_EQ(mkfifo((f / "fifo").c_str(), 0666), 0);
    std::string got;
    std::thread reader([&] {
      int fd = open((f / "fifo").c_str(), O_RDONLY);
      char buf[4096];
      for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
      close(fd);
    });
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    int code = runWithStdout(f, c.args, null, 30);
    close(null);
    if (code == -1) // the reader still waits for a writer that never came
      close(open((f / "fifo").c_str(), O_WRONLY | O_NONBLOCK));
    reader.join();
    EXPECT_EQ(code, 0) << c.label << "\n" << f.read("err.txt");
    EXPECT_NE(got.find(expected), std::string::npos) << c.label;
  }

  // The converters of lorrek read the linked object back.
  Folder f;
  ASSERT_EQ(mkfifo((f / "fifo").c_str(), 0666), 0);
  int reader = open((f / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  for (const char *option : {"/i", "/a"}) {
    std::vector<std::string> args{"lorrek", "t.lkr", "main.o", "lib.lib", "/l", ".", "/o", "fifo", option, "INHX32"};
    EXPECT_EQ(runWithStdout(f, args, f / "out.txt", O_WRONLY | O_CREAT | O_TRUNC), 1) << option;
    EXPECT_NE(f.read("out.txt").find("Error - Output file 'fifo' is not a regular file: the "
                                     "converters cannot read it back."),
              std::string::npos)
        << f.read("out.txt");
    EXPECT_EQ(typeOf(f / "fifo"), fs::file_type::fifo);
  }
  char byte;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  close(reader);
}

// A failed run removes no file that the user did not name: an output named by
// a symbolic link loses the link, never the file it leads to.
TEST(Outputs, AFailedRunLeavesTheTargetOfALink) {
  struct Case {
    const char *label;
    std::string output;
    std::vector<std::string> args;
  };
  // Each fails once its output is opened: a hex format that cannot hold the
  // code, #error, an unresolved external, a device that is not the objects'.
  const Case cases[] = {
      {"hex file", "hc.hex", {"pernat", "/a", "INHX8M", "hc.o"}},
      {"prevat output", "out.i", {"prevat", "-e", "p.err", "-o", "out.i", "stop.c"}},
      {"compiler object", "out.o", {"zqv18-traditional", "-fo=out.o", "bad.c"}},
      {"linker object", "out.o", {"_lorrek", "/q", "t.lkr", "main.o", "/o", "out.o"}},
      {"linker map", "out.map", Folder::link({"k.o", "/o", "y.o", "/m", "out.map"})},
  };
  for (const Case &c : cases) {
    Folder f;
    writeFile(f / "stop.c", "int a;\n#error stop\n");
    writeFile(f / "bad.c", "int a = ;\n");
    fixture::build("object k.o device=KC628\nsection .k code bytes=0000\n", f.path);
    fs::create_directory(f / "real");
    writeFile(f / "real" / "target", "old");
    fs::create_symlink("real/target", f / c.output);
    RunResult r = f.go(c.args);
    EXPECT_NE(r.code, 0) << c.label << "\n" << r.out << r.err;
    EXPECT_EQ(readFile(f / "real" / "target"), "old") << c.label;
    EXPECT_FALSE(fs::exists(fs::symlink_status(f / c.output))) << c.label;
    EXPECT_EQ(std::distance(fs::directory_iterator(f / "real"), fs::directory_iterator()), 1)
        << c.label;
  }
}

// The programs that may refuse an existing output, with the message each gives.
struct Refusal {
  const char *label;
  std::string output;
  std::vector<std::string> args;
  std::string message;
  std::string notMade = {}; // a later output the refusal keeps from being written
  std::string made = {};    // an earlier output the refusal leaves written
};

const std::vector<Refusal> &refusals() {
  static const std::vector<Refusal> list = {
      {"prevat output", "out.i", {"prevat", "-e", "p.err", "-o", "out.i", "t.c"},
       "unable to open file 'out.i'"},
      {"prevat error file", "out.err", {"prevat", "-e", "out.err", "-o", "p.i", "w.c"},
       "unable to open file out.err"},
      {"compiler object", "out.o", {"zqv18-extended", "-fo=out.o", "t.c"}, "unable to open file 'out.o'"},
      {"compiler error file", "out.err", {"zqv18-extended", "-fe=out.err", "t.c"},
       "unable to open file out.err"},
      {"linker object", "out.o", Folder::link({"/o", "out.o"}),
       "Error - Could not open Coff file 'out.o' for writing."},
      {"linker map", "out.map", Folder::link({"/o", "y.o", "/m", "out.map"}),
       "Error - Could not open map file 'out.map' for writing."},
      {"hex file", "x.hex", {"pernat", "x.o"}, "Error - Could not open hex file 'x.hex' for writing."},
      {"COD file", "x.cod", {"dravo", "x.o"}, "Error - Could not open Cod file 'x.cod' for writing.",
       {}, "x.lst"},
      {"listing", "x.lst", {"dravo", "/i", "x.o"}, "Error - Could not open list file 'x.lst' for writing."},
      {"library", "out.lib", {"sabrel", "/c", "out.lib", "far.o"},
       "Error - Could not open library file 'out.lib' for writing."},
      {"extracted member", "far.o", {"sabrel", "/x", "lib.lib"},
       "Error - Could not open Coff file 'far.o' for writing."},
  };
  return list;
}

TEST(Outputs, AFolderAtTheOutputIsRefused) {
  for (const Refusal &c : refusals()) {
    Folder f;
    fs::remove(f / c.output);
    fs::create_directory(f / c.output);
    RunResult r = f.go(c.args);
    EXPECT_EQ(r.code, 1) << c.label;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.label << "\n" << r.out << r.err;
    EXPECT_TRUE(fs::is_directory(f / c.output)) << c.label;
    EXPECT_TRUE(fs::is_empty(f / c.output)) << c.label;
    if (!c.notMade.empty()) {
      EXPECT_FALSE(fs::exists(f / c.notMade)) << c.label;
    }
    if (!c.made.empty()) {
      EXPECT_NE(f.read(c.made), "") << c.label;
    }
  }
}

// As root every file is writable: the programs then run as an unprivileged
// user. The words that start a program so; none when no setpriv is there.
std::optional<std::vector<std::string>> asUser() {
  if (geteuid() != 0)
    return std::vector<std::string>{};
  if (::access("/usr/bin/setpriv", X_OK) != 0)
    return std::nullopt;
  return std::vector<std::string>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

// Runs a program of the folder in `cwd` as that user.
RunResult runAsUser(const std::vector<std::string> &prefix, const std::vector<std::string> &program,
                    const fs::path &cwd) {
  std::vector<std::string> args = prefix;
  args.push_back(bin(program[0]));
  args.insert(args.end(), program.begin() + 1, program.end());
  return run(args[0], args, cwd, kEnv);
}

TEST(Outputs, AReadOnlyOutputIsRefused) {
  std::optional<std::vector<std::string>> user = asUser();
  if (!user)
    GTEST_SKIP() << "running as root and no setpriv to run as another user";
  for (const Refusal &c : refusals()) {
    Folder f;
    writeFile(f / c.output, "old");
    fs::permissions(f / c.output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RunResult r = runAsUser(*user, c.args, f.path);
    EXPECT_EQ(r.code, 1) << c.label;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.label << "\n" << r.out << r.err;
    EXPECT_EQ(f.read(c.output), "old") << c.label;
    if (!c.notMade.empty()) {
      EXPECT_FALSE(fs::exists(f / c.notMade)) << c.label;
    }
    if (!c.made.empty()) {
      EXPECT_NE(f.read(c.made), "") << c.label;
    }
  }
}

// In a folder that may not be written the message names the file that
// could not be made: with -E the preprocessed file, which is then the
// compile's only output; for prevat the output file, in place of the folder.
TEST(Outputs, AnOutputInAReadOnlyFolderIsNamed) {
  std::optional<std::vector<std::string>> user = asUser();
  if (!user)
    GTEST_SKIP() << "running as root and no setpriv to run as another user";
  Folder f;
  fs::create_directory(f / "ro");
  writeFile(f / "ro" / "t.c", "int x;\n");
  fs::permissions(f / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::string ro = (f / "ro").string();
  RunResult r = runAsUser(*user, {"zqv18-extended", "-E", "t.c"}, f / "ro");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, ro + "/t.c:1:Error [1500] unable to open file 't.i'\n");
  r = runAsUser(*user, {"prevat", "-e", "../p.err", "-o", "x.i", "t.c"}, f / "ro");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, ro + "/x.i:1:Error [1500] unable to open file 'x.i'\n");
  fs::permissions(f / "ro", fs::perms::owner_all, fs::perm_options::add);
}

TEST(Outputs, NoStaleOutputAfterAFailure) {
  // Code above 64 KB cannot be written as INHX8M: no hc.hex stays, not even
  // the one of an earlier run.
  Folder f;
  ASSERT_EQ(f.go({"pernat", "/q", "hc.o"}).code, 0);
  ASSERT_TRUE(fs::exists(f / "hc.hex"));
  RunResult r = f.go({"pernat", "/a", "INHX8M", "hc.o"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("does not support byte addresses above 64kb"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(f / "hc.hex"));

  // A preprocessor run stopped by #error.
  writeFile(f / "out.i", "old");
  writeFile(f / "stop.c", "int a;\n#error stop\n");
  r = f.go({"prevat", "-e", "p.err", "-o", "out.i", "stop.c"});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(fs::exists(f / "out.i"));

  // A map that cannot be written: reported once, and no output object.
  fs::create_directory(f / "m.map");
  r = f.go(Folder::link({"/o", "out.o", "/m", "m.map"}));
  EXPECT_EQ(r.code, 1);
  const std::string refused = "Could not open map file 'm.map' for writing.";
  ASSERT_NE(r.out.find(refused), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(refused), r.out.rfind(refused)) << r.out;
  EXPECT_FALSE(fs::exists(f / "out.o"));
}

TEST(Outputs, FullDevicesFailTheRun) {
  Folder f;
  if (!makeNode(f / "full", 7))
    GTEST_SKIP() << "the tests may not make a device node here";

  // The map of a link on a full device: exit 1, once reported, and the output
  // object of an earlier run is gone.
  writeFile(f / "out.o", "old");
  RunResult r = f.go(Folder::link({"/o", "out.o", "/m", "full"}));
  EXPECT_EQ(r.code, 1);
  const std::string failed = "Could not write map file 'full'.";
  ASSERT_NE(r.out.find(failed), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(failed), r.out.rfind(failed)) << r.out;
  EXPECT_FALSE(fs::exists(f / "out.o"));
  EXPECT_EQ(typeOf(f / "full"), fs::file_type::character);

  // Every other output on a full device.
  struct Output {
    const char *label;
    std::string node;
    std::vector<std::string> args;
    std::string message;
  };
  const Output outputs[] = {
      {"error file", "full", {"prevat", "-e", "full", "-o", "w.i", "w.c"},
       "unable to write file 'full'"},
      {"preprocessed file", "full", {"prevat", "-e", "p.err", "-o", "full", "t.c"},
       "unable to write file 'full'"},
      {"linker object", "full", Folder::link({"/o", "full"}),
       "Error - Could not write Coff file 'full'."},
      {"library", "full.lib", {"sabrel", "/c", "full.lib", "far.o"},
       "Error - Could not write library file 'full.lib'."},
      {"hex file", "x.hex", {"pernat", "x.o"}, "Error - Could not write hex file 'x.hex'."},
  };
  for (const Output &o : outputs) {
    if (!fs::exists(f / o.node)) {
      ASSERT_TRUE(makeNode(f / o.node, 7));
    }
    r = f.go(o.args);
    EXPECT_EQ(r.code, 1) << o.label;
    EXPECT_NE(r.out.find(o.message), std::string::npos) << o.label << "\n" << r.out;
    EXPECT_EQ(typeOf(f / o.node), fs::file_type::character) << o.label;
  }

  // Dumps and summaries to a full standard output.
  struct Case {
    const char *label;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"compiler -x", {"zqv18-extended", "-x", "t.c"}},
      {"compiler -l", {"zqv18-traditional", "-l", "t.c"}},
      {"preprocessor to standard output", {"prevat", "-e", "p.err", "t.c"}},
      {"linker summary", {"_lorrek", "t.lkr", "main.o", "lib.lib", "/l", ".", "/o", "z.o"}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(runWithStdout(f, c.args, f / "full", O_WRONLY), 1) << c.label;
    EXPECT_NE(f.read("err.txt").find(std::string(c.args[0]) + ": could not write standard output"),
              std::string::npos)
        << c.label << "\n" << f.read("err.txt");
  }
}

TEST(Outputs, LongOutputNamesWork) {
  Folder f;
  const std::string preprocessed = std::string(252, 'p') + ".i";
  const std::string object = std::string(252, 'o') + ".o";
  ASSERT_EQ(preprocessed.size(), 254u);
  RunResult r = f.go({"prevat", "-e", "p.err", "-o", preprocessed, "t.c"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(f.read(preprocessed).find("int x;"), std::string::npos);
  r = f.go(Folder::link({"/o", object, "/m", std::string(250, 'm') + ".map"}));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(f.read(object), f.read("x.o"));
}

// A compile ended by `sig` while its preprocessor waits at a FIFO that the
// source includes: neither leaves a file behind, nor anybody waiting.
void endedCompileLeavesNoWorkFile(int sig) {
  Folder f;
  writeFile(f / "slow.c", "int a;\n#include \"slow.h\"\nint b;\n");
  ASSERT_EQ(mkfifo((f / "slow.h").c_str(), 0666), 0);
  const auto before = std::distance(fs::directory_iterator(f.path), fs::directory_iterator());

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, f.path.c_str());
  const std::string exe = bin("zqv18-extended");
  const char *argv[] = {"zqv18-extended", "slow.c", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &fa, nullptr, const_cast<char **>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&fa);

  // Wait until the preprocessor has made its files.
  bool started = false;
  for (int i = 0; i < 1000 && !started; ++i) {
    for (const auto &e : fs::directory_iterator(f.path))
      started = started || (e.path().filename().string().rfind(".slow.", 0) == 0 &&
                             e.path().filename().string().rfind(".slow.err.", 0) != 0);
    if (!started)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(started) << "the preprocessor never started";
  // The error file, too, is a temporary until the preprocessor ends.
  bool errorFileMade = false;
  for (const auto &e : fs::directory_iterator(f.path))
    errorFileMade = errorFileMade || e.path().filename().string().rfind(".slow.err.", 0) == 0;
  EXPECT_TRUE(errorFileMade);
  kill(pid, sig);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;

  EXPECT_EQ(std::distance(fs::directory_iterator(f.path), fs::directory_iterator()), before);
  EXPECT_FALSE(fs::exists(f / "slow.i"));
  EXPECT_FALSE(fs::exists(f / "slow.err"));
  for (const auto &e : fs::directory_iterator(f.path))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path().filename();
  // Nobody is left waiting at the FIFO.
  errno = 0;
  EXPECT_LT(open((f / "slow.h").c_str(), O_WRONLY | O_NONBLOCK), 0);
  EXPECT_EQ(errno, ENXIO);
}

TEST(Outputs, AnInterruptedCompileLeavesNoWorkFile) { endedCompileLeavesNoWorkFile(SIGTERM); }

// SIGABRT is how an internal error ends a compile.
TEST(Outputs, AnAbortedCompileLeavesNoWorkFile) { endedCompileLeavesNoWorkFile(SIGABRT); }

// The files of the folder whose names are not in `before`.
std::vector<std::string> newFiles(const Folder &f, const std::set<std::string> &before) {
  std::vector<std::string> made;
  for (const auto &e : fs::directory_iterator(f.path))
    if (!before.count(e.path().filename().string()))
      made.push_back(e.path().filename().string());
  return made;
}

std::set<std::string> filesOf(const Folder &f) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(f.path))
    names.insert(e.path().filename().string());
  return names;
}

// A reader that takes the first bytes of a compile's messages and closes
// the pipe (`| head -c 100`): the compile ends on SIGPIPE, or fails when its
// preprocessor did, and leaves no work file, temporary or error file.
TEST(Outputs, AClosedOutputPipeLeavesNoFile) {
  Folder f;
  std::string compilerWarnings = "unsigned char u; int r;\nvoid main(void) {\n";
  std::string preprocessorWarnings;
  for (int i = 0; i < 5000; ++i) {
    compilerWarnings += "  r = -u;\n";
    preprocessorWarnings += "#warning w\n";
  }
  writeFile(f / "cw.c", compilerWarnings + "}\n");
  writeFile(f / "pw.c", preprocessorWarnings + "int y;\n");
  const std::set<std::string> before = filesOf(f);
  for (const char *source : {"cw.c", "pw.c"}) {
    int fd[2];
    ASSERT_EQ(pipe2(fd, O_CLOEXEC), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&fa, f.path.c_str());
    const std::string exe = bin("zqv18-extended");
    const char *argv[] = {"zqv18-extended", "-p", "TQ2210", source, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &fa, nullptr, const_cast<char **>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    close(fd[1]);
    char head[100];
    std::size_t got = 0;
    for (ssize_t n; got < sizeof head && (n = read(fd[0], head + got, sizeof head - got)) > 0;)
      got += static_cast<std::size_t>(n);
    EXPECT_EQ(got, sizeof head) << source;
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (std::string(source) == "cw.c")
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << source << " " << status;
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << source << " " << status;
    EXPECT_EQ(newFiles(f, before), std::vector<std::string>{}) << source;
  }
}

// The linker shell hands the converters the object it linked, whatever its
// name holds, and reads the value of every linker option as a value.
TEST(Outputs, TheConvertersGetTheLinkedObject) {
  Folder f;
  // Another object and its HEX file, which the link must leave alone.
  fs::copy_file(f / "x.o", f / "ab.cof");
  writeFile(f / "ab.hex", "older\n");
  RunResult r = f.go({"lorrek", "/q", "t.lkr", "main.o", "lib.lib", "/l", ".", "/o", "a\"b.cof"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::exists(f / "a\"b.hex"));
  EXPECT_EQ(f.read("ab.hex"), "older\n");

  r = f.go({"lorrek", "/q", "t.lkr", "main.o", "lib.lib", "/l", ".", "/o", "c.cof", "/m", "-x.map"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::exists(f / "-x.map"));
  EXPECT_TRUE(fs::exists(f / "c.hex"));
}

} // namespace

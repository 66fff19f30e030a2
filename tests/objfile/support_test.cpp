// Error reporting, debug switches, buffers, file names and string helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

#include "objfile/stable_vector.h"
#include "objfile/support.h"
#include "test_util.h"

namespace {

// The switches are static state of Error, so they outlive a test unless something resets them. The
// destructor switches both off instead of restoring earlier values, so a nested Modes would clear
// the outer one's settings too.
struct Modes {
  Modes(bool verbose, bool quiet) {
    Error::verbose(verbose);
    Error::quiet(quiet);
  }
  ~Modes() {
    Error::verbose(false);
    Error::quiet(false);
  }
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace

TEST(ErrorReport, ModesCountAndPrint) {
  struct Case {
    bool verbose, quiet;
    Error::Type type;
    const char *printed;
    int errors, warnings;
  };
  // Counting does not depend on printing: a verbose message adds a warning even when nothing is
  // shown. Quiet wins over verbose but still lets errors through, and a type outside the
  // enumeration neither prints nor counts.
  const Case cases[] = {
      {false, false, Error::E_ERROR, "Error - m\n", 1, 0},
      {false, false, Error::E_WARNING, "Warning - m\n", 0, 1},
      {false, false, Error::E_VERBOSE, "", 0, 1},
      {true, false, Error::E_VERBOSE, "Warning - m\n", 0, 1},
      {true, true, Error::E_VERBOSE, "", 0, 1},
      {false, true, Error::E_WARNING, "", 0, 1},
      {false, true, Error::E_ERROR, "Error - m\n", 1, 0},
      {false, false, static_cast<Error::Type>(7), "", 0, 0},
  };
  for (const Case &c : cases) {
    Modes modes(c.verbose, c.quiet);
    // The counters run on for the whole process, so only the differences are compared.
    int errors = Error::errors(), warnings = Error::warnings();
    CaptureOut out;
    Error::report(c.type, "Test::run()", "m");
    EXPECT_EQ(out.text(), c.printed) << c.type << c.verbose << c.quiet;
    EXPECT_EQ(Error::errors() - errors, c.errors);
    EXPECT_EQ(Error::warnings() - warnings, c.warnings);
  }
  // The stream form stops at the NUL the caller ends with.
  CaptureOut out;
  std::ostringstream msg;
  // std::ends puts a NUL into the text, so "junk" is in the stream's string but must not be
  // printed.
  msg << "value " << 42 << std::ends << "junk";
  Error::report(Error::E_ERROR, "Test::run()", msg);
  EXPECT_EQ(out.text(), "Error - value 42\n");
}

// Error::terminate() ends the process, so it runs in a forked child whose standard output goes to
// a file. The parent returns that file's text and sets the exit status.
static std::string terminateOutput(bool verbose, bool quiet, bool fatalWarning, int &status) {
  // Calling tempDir() before the fork makes the parent the owner of the folder, so the child's
  // exit does not remove it.
  std::string path = tempDir() + "terminate_out.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(path.c_str(), "w", stdout))
      _exit(99);
    // Fixed counts make the summary independent of earlier tests. They change only the child's
    // copy of the counters.
    Error::cErrors = 2;
    Error::cWarnings = 1;
    Error::verbose(verbose);
    Error::quiet(quiet);
    if (fatalWarning)
      Error::report(Error::E_WARNING, "Test::run()", "w", true);
    // A fatal report must have ended the child before this line, or the status would be 0 instead
    // of 1.
    Error::terminate(0);
  }
  int raw = 0;
  // The output is complete only once the child has ended, so the wait comes before the read.
  waitpid(pid, &raw, 0);
  // A child killed by a signal gives -1, which no exit status can equal.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return readFile(path);
}

TEST(ErrorReport, TerminateSummary) {
  int status = -1;
  EXPECT_EQ(terminateOutput(false, false, false, status), "Errors    : 2\n\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(terminateOutput(true, false, false, status), "Errors    : 2\nWarnings  : 1\n\n");
  EXPECT_EQ(terminateOutput(false, true, false, status), "");
  // A fatal warning still ends the run with status 1.
  EXPECT_EQ(terminateOutput(false, false, true, status), "Warning - w\nErrors    : 2\n\n");
  EXPECT_EQ(status, 1);
}

TEST(DebugSwitch, RegistryAndLevels) {
  Debug::cleanup();
  EXPECT_FALSE(Debug("A::b"));
  EXPECT_EQ(Debug::cSwitch.count("A::b"), 1u);
  Debug on("A::b", 3);
  EXPECT_TRUE(Debug("A::b")); // a plain handle leaves the level alone
  EXPECT_EQ(Debug::cSwitch["A::b"], 3);
  Debug::cleanup();
  // This check must come before `on` is read, because that read puts the name back into the
  // registry.
  EXPECT_TRUE(Debug::cSwitch.empty());
  EXPECT_FALSE(on); // re-registered with level 0
}

TEST(DataBuffer, CopyAppendAndDump) {
  Data empty;
  EXPECT_EQ(empty.bytes(), nullptr);
  Data zeros(3);
  EXPECT_EQ(std::string(zeros.bytes(), 3), std::string(3, '\0'));
  Data a(2, "ab");
  char *storage = a.bytes();
  a.append(empty);
  // Appending an empty buffer must not reallocate, so the pointer taken earlier still matches.
  EXPECT_EQ(a.bytes(), storage); // untouched
  Data b;
  b.append(a);
  EXPECT_EQ(std::string(b.bytes(), b.size()), "ab");
  Data c = b;
  c.bytes()[0] = 'x';
  EXPECT_EQ(b.bytes()[0], 'a');
  Data &same = c;
  // Self-assignment, made through a reference, must keep the contents.
  c = same;
  EXPECT_EQ(std::string(c.bytes(), 2), "xb");

  std::ostringstream os;
  empty.print(os);
  EXPECT_EQ(os.str(), "\n");
  std::string bytes;
  for (int i = 0; i < 34; ++i)
    bytes += static_cast<char>(i);
  Data d(bytes.size(), bytes.data());
  std::ostringstream dump;
  d.print(dump);
  // A line holds 32 bytes in groups of four, each full group followed by a space, even at the
  // line's end. The 34 bytes therefore leave 0x20 and 0x21 for a second line, with no space after
  // them.
  EXPECT_EQ(dump.str(), "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f \n2021\n");
}

TEST(FileNames, Split) {
  struct Case {
    const char *text, *path, *base, *ext, *full;
  };
  // The text is cut at the last separator, then the name at its last dot, so the dot in "a.d/x"
  // starts no extension. The full name is joined with '/' whatever the separator was, and a lone
  // leading separator is lost.
  const Case cases[] = {
      {"a.b.c", "", "a.b", ".c", "a.b.c"},
      {".o", "", "", ".o", ".o"},
      {"dir\\", "dir", "", "", "dir/"},
      {"C:\\dir\\x.o", "C:\\dir", "x", ".o", "C:\\dir/x.o"},
      {"\\x.o", "", "x", ".o", "x.o"},
      // Forward slashes separate folders too on this system.
      {"dir/x.o", "dir", "x", ".o", "dir/x.o"},
      {"a.d/x", "a.d", "x", "", "a.d/x"},
  };
  for (const Case &c : cases) {
    FileInfo f(c.text);
    EXPECT_EQ(f.path(), c.path) << c.text;
    EXPECT_EQ(f.basename(), c.base) << c.text;
    EXPECT_EQ(f.ext(), c.ext) << c.text;
    EXPECT_EQ(f.fullName(), c.full) << c.text;
    EXPECT_EQ(f.hasName(), *c.base != 0) << c.text;
  }
  EXPECT_FALSE(FileInfo(".o").fileExists());
  std::string here = std::string(VELA_TEST_DATA) + "/CMakeLists.txt";
  EXPECT_TRUE(FileInfo(here).fileExists());
  EXPECT_TRUE(FileInfo(here).pathExists());
  EXPECT_FALSE(FileInfo("/no/such/folder/x.o").pathExists());
  EXPECT_TRUE(DirInfo(VELA_TEST_DATA).dirExists());
  EXPECT_FALSE(DirInfo(here).dirExists());

  std::ostringstream os;
  FileInfo("x/y.o").print(os);
  EXPECT_EQ(os.str(), "path()='x' \nname()='y.o' \next()='.o' \nfullName()='x/y.o' \n"
                      "hasName()=1\nhasPath()=1\npathExists()=0\nfileExists()=0\n");
  std::ostringstream ds;
  DirInfo("/no/such").print(ds);
  EXPECT_EQ(ds.str(), "name()='/no/such' \ndirExists()=0\n");
}

TEST(StringHelpers, Numbers) {
  EXPECT_EQ(str2ul("0xff"), 255u);
  EXPECT_EQ(str2ul("0XFF"), 255u);
  // An x in second place selects hexadecimal whatever digit precedes it, so this is 0x10, or 16.
  EXPECT_EQ(str2ul("1x10"), 16u);
  EXPECT_EQ(str2ul("0x"), 0u);
  EXPECT_EQ(str2ul(""), 0u);
  EXPECT_EQ(str2ul(" 12z"), 12u);
  // The second argument is a width in bytes, from 1 to 4: higher bytes are cut off and missing
  // ones padded with zeros.
  EXPECT_EQ(hexPrint(0x1234, 1), "0x34");
  EXPECT_EQ(hexPrint(0x1234, 2), "0x1234");
  EXPECT_EQ(hexPrint(0x1234, 3), "0x001234");
  EXPECT_EQ(hexPrint(0x1234, 4), "0x00001234");
  EXPECT_EQ(hexPrint(0x1234, 0), "<NaN>");
  EXPECT_EQ(hexPrint(0x1234, 5), "<NaN>");
  EXPECT_EQ(swapBytes(0x11223344) & 0xFFFFFFFF, 0x44332211);
}

TEST(StringHelpers, QuoteSplitTokens) {
  EXPECT_EQ(quote("a \"b\""), "\"a \"b\"\"");
  EXPECT_EQ(unquote("\"a\" b\""), "a b");
  // Leading and doubled separators give empty fields, but a trailing one adds none.
  EXPECT_EQ(split(",a,,b,", ','), (std::vector<std::string>{"", "a", "", "b"}));
  EXPECT_EQ(split(",", ','), (std::vector<std::string>{""}));
  EXPECT_TRUE(split("", ',').empty());

  std::istringstream in("  ab\"c d\"e f");
  std::string token;
  EXPECT_TRUE(extractToken(in, token));
  // Quotes are dropped and protect the blank between them; they do not end the token.
  EXPECT_EQ(token, "abc de");
  EXPECT_TRUE(extractToken(in, token));
  EXPECT_EQ(token, "f");
  EXPECT_FALSE(extractToken(in, token));
  EXPECT_EQ(token, "");
  std::istringstream open("\"ab");
  // An unclosed quote fails, yet the text read so far stays in the token.
  EXPECT_FALSE(extractToken(open, token));
  EXPECT_EQ(token, "ab");
  std::istringstream pair("\"\"");
  EXPECT_FALSE(extractToken(pair, token));
}

TEST(Banners, VersionAndAddresses) {
  EXPECT_STREQ(Version::linker(), "Lorrek 4.37, Linker");
  EXPECT_STREQ(Version::coff2cod_short(), "Dravo 4.37");
  EXPECT_EQ(Version::linker_stamp(), 43700);
  std::vector<ScnAddr> v = {ScnAddr("b", 20), ScnAddr("a", 10), ScnAddr()};
  std::stable_sort(v.begin(), v.end(), scnaddr_less);
  // The default element went in last, so it comes first only if its address is below 10.
  EXPECT_EQ(v[0].name(), "");
  EXPECT_EQ(v[2].address(), 20u);
  // Equal addresses must compare false, as std::stable_sort needs a strict ordering; the names
  // break no tie.
  EXPECT_FALSE(scnaddr_less(ScnAddr("x", 5), ScnAddr("y", 5)));
  EXPECT_TRUE(scnaddr_greater(ScnAddr("x", 6), ScnAddr("y", 5)));
}

// Elements stay where they were put while the sequence grows through many
// segments, and the index, the iterators and a copy agree.
TEST(StableVector, ElementsNeverMove) {
  StableVector<std::string> v;
  std::vector<const std::string *> places;
  for (int k = 0; k < 5000; ++k) {
    places.push_back(&v.emplace_back("item " + std::to_string(k) + std::string(20, 'x')));
  }
  ASSERT_EQ(v.size(), 5000u);
  for (int k = 0; k < 5000; ++k) {
    ASSERT_EQ(&v[static_cast<std::size_t>(k)], places[static_cast<std::size_t>(k)]) << k;
    // The compared length is "item " plus the digits, for example 7 for "item 42", which leaves
    // out the padding.
    ASSERT_EQ(v[static_cast<std::size_t>(k)].substr(0, 5 + std::to_string(k).size()),
              "item " + std::to_string(k));
  }
  std::size_t n = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++n)
    ASSERT_EQ(&*it, places[n]);
  EXPECT_EQ(v.end() - v.begin(), 5000);
  EXPECT_EQ(&*(v.begin() + 4095), places[4095]);
  EXPECT_EQ(&v.back(), places.back());
  EXPECT_EQ(v.rbegin()->substr(0, 9), "item 4999");
  StableVector<std::string> copy = v;
  EXPECT_EQ(copy, v);
  copy.pop_back();
  EXPECT_FALSE(copy == v);
  // After pop_back() the copy holds 4999 elements, so index 4999 is one past its last.
  EXPECT_THROW(copy.at(4999), std::out_of_range);
  // Clearing ends the life of the elements, so the pointers in `places` must not be used from here
  // on.
  v.clear();
  EXPECT_TRUE(v.empty());
  v.push_back("again");
  EXPECT_EQ(v.front(), "again");
}

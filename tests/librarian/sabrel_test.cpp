// End-to-end tests of the librarian on libraries built from fresh objects.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "converters/test_support.h"
#include "tests/common/sanitized.h"
#include "objfile/archive.h"
#include "objfile/support.h"

using namespace vt;

namespace {

const std::string kBanner = std::string("Sabrel 4.37, Librarian\n") + Version::notice() + "\n\n";
const std::string kOk = "Errors    : 0\n\n";
const std::string kFailed = "Errors    : 1\n\n";
const std::string kHelp = "Syntax:   sabrel [/q] /{ctdrxh} LIBRARY [MEMBER...]  \n"
                          "  /q      : quiet mode                       \n"
                          "  /c      : create library LIBRARY           \n"
                          "  /t      : list library LIBRARY             \n"
                          "  /d      : delete MEMBER from LIBRARY       \n"
                          "  /r      : add or replace MEMBER in LIBRARY \n"
                          "  /x      : extract MEMBER from LIBRARY      \n"
                          "  /h, /?  : show this help screen            \n"
                          "\n";

// A relocatable object that defines one external symbol in a code section.
void object(const fs::path &path, const std::string &symbol, std::vector<uint8_t> code) {
  ObjectBuilder b(0x2210, 8, 0);
  int scn = b.section(".code", STYP_TEXT, 0, code);
  b.symbol(symbol, 0, static_cast<int16_t>(scn), C_EXT);
  b.write(path);
}

class Sabrel : public ::testing::Test {
protected:
  void SetUp() override {
    object(dir / "a.o", "alpha", {1, 2, 3, 4});
    object(dir / "b.o", "beta", {5, 6});
    object(dir / "c.o", "gamma", {7, 8, 9, 10, 11, 12});
    object(dir / "dup.o", "alpha", {13, 14});
  }
  Result sabrel(const std::vector<std::string> &args) { return run(dir.path(), "sabrel", args); }
  std::string listLine(const std::string &name) {
    std::string quoted = "'" + name + "'";
    char text[200];
    std::snprintf(text, sizeof text, "Member: %-25s  Size: %-6d Date: %s \n", quoted.c_str(),
                  static_cast<int>(fs::file_size(dir / name)), "Fri Jan  1 12:00:00 2010");
    return text;
  }
  TempDir dir;
};

TEST_F(Sabrel, HelpScreenAndCommandLineErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{}, 1, kBanner + kHelp},
      {{"/h"}, 1, kBanner + kHelp},
      {{"/?"}, 1, kBanner + kHelp},
      {{"/q", "-H"}, 1, kHelp},
      {{"/q"}, 1, ""},
      {{"/z", "x.lib"}, 1, kBanner + kHelp},
      {{"/c"}, 1, kBanner + "Error - library filename is required\n" + kFailed},
      {{"/c", ".lib"}, 1, kBanner + "Error - library filename is required\n" + kFailed},
      {{"/c", "x.o"}, 1, kBanner + "Error - library filename is required\n" + kFailed},
      {{"/c", "x.lib", ".o"}, 1, kBanner + "Error - invalid object filename\n" + kFailed},
      {{"/c", "x.lib", ""}, 1, kBanner + "Error - invalid object filename\n" + kFailed},
      {{"/c", "x.lib", "y.lib"}, 1, kBanner + "Error - invalid object filename\n" + kFailed},
      {{"/c", "x.lib", "/q"}, 1, "Error - invalid object filename\n"},
  };
  for (const Case &c : cases) {
    Result r = sabrel(c.args);
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args.back());
  }
  EXPECT_FALSE(fs::exists(dir / "x.lib"));
}

TEST_F(Sabrel, CreateListAndExtractRoundTrip) {
  Result r = sabrel({"/C", "Lib.LIB", "a.o", "b.o", "c.o"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, kBanner + kOk);

  r = sabrel({"/t", "Lib.LIB"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + listLine("a.o") + listLine("b.o") + listLine("c.o") + kOk);
  EXPECT_EQ(sabrel({"/q", "/t", "Lib.LIB"}).out, "");

  // The library reads back with the same members through the object-file library.
  std::unique_ptr<Archive> lib(Archive::make((dir / "Lib.LIB").string()));
  ASSERT_TRUE(lib);
  ASSERT_EQ(lib->cMembers.size(), 3u);
  EXPECT_TRUE(lib->hasExtDefinition("beta"));

  std::map<std::string, std::string> original;
  for (const char *name : {"a.o", "b.o", "c.o"}) {
    original[name] = readFile(dir / name);
    fs::remove(dir / name);
  }
  r = sabrel({"/x", "Lib.LIB"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + "Extracting member 'a.o'.\nExtracting member 'b.o'.\n"
                             "Extracting member 'c.o'.\n" + kOk);
  for (const auto &[name, bytes] : original)
    EXPECT_EQ(readFile(dir / name), bytes) << name;

  fs::remove(dir / "b.o");
  fs::remove(dir / "a.o");
  r = sabrel({"/x", "Lib.LIB", "b.o"});
  EXPECT_EQ(r.out, kBanner + "Extracting member 'b.o'.\n" + kOk);
  EXPECT_EQ(readFile(dir / "b.o"), original["b.o"]);
  EXPECT_FALSE(fs::exists(dir / "a.o"));
}

TEST_F(Sabrel, ExtractingBesideFilesThatExist) {
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o", "c.o"}).status, 0);
  const fs::path out = dir / "out";
  fs::create_directories(out / "b.o"); // a folder in the way
  writeFile(out / "c.o", "old");
  fs::permissions(out / "c.o", fs::perms(0600));
  Result r = run(out, "sabrel", {"/x", "../x.lib"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Could not open Coff file 'b.o' for writing.\n" + kFailed);
  EXPECT_FALSE(fs::exists(out / "a.o"));
  EXPECT_EQ(readFile(out / "c.o"), "old");

  // Without the folder, the new files are made and the one there replaced,
  // keeping its permissions.
  fs::remove(out / "b.o");
  r = run(out, "sabrel", {"/q", "/x", "../x.lib"});
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char *name : {"a.o", "b.o", "c.o"})
    EXPECT_EQ(readFile(out / name), readFile(dir / name)) << name;
  EXPECT_EQ(fs::status(out / "c.o").permissions(), fs::perms(0600));
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3);
}

// A name given twice is extracted once and listed twice; the names after
// it are extracted too.
TEST_F(Sabrel, ANameGivenTwiceIsExtracted) {
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o"}).status, 0);
  const fs::path out = dir / "out";
  fs::create_directory(out);
  Result r = run(out, "sabrel", {"/x", "../x.lib", "a.o", "a.o", "b.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, kBanner + "Extracting member 'a.o'.\nExtracting member 'a.o'.\n"
                             "Extracting member 'b.o'.\n" + kOk);
  for (const char *name : {"a.o", "b.o"})
    EXPECT_EQ(readFile(out / name), readFile(dir / name)) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

// A signal that ends /x after a member has replaced the user's file of its
// name leaves that file complete: the member is written, and the run waits
// at a FIFO where the next member goes.
TEST_F(Sabrel, ASignalAfterAMemberIsInPlaceLeavesItThere) {
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o"}).status, 0);
  const fs::path out = dir / "out";
  fs::create_directory(out);
  writeFile(out / "a.o", "the user's own a.o");
  ASSERT_EQ(mkfifo((out / "b.o").c_str(), 0600), 0);
  const std::string exe = std::string(VELA_BIN) + "/sabrel", library = (dir / "x.lib").string();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(out.c_str()) == 0)
      execl(exe.c_str(), "sabrel", "/q", "/x", library.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  const std::string member = readFile(dir / "a.o");
  for (int i = 0; i < 1000 && readFile(out / "a.o") != member; ++i)
    usleep(10000);
  EXPECT_EQ(readFile(out / "a.o"), member);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(readFile(out / "a.o"), member);
  EXPECT_EQ(fs::status(out / "b.o").type(), fs::file_type::fifo);
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

// /c and /r never write the library over one of the objects they read,
// whether the library's name is a link to it or a hard link.
TEST_F(Sabrel, TheLibraryIsNoneOfItsObjects) {
  const std::string a = readFile(dir / "a.o");
  fs::create_symlink("a.o", dir / "soft.lib");
  fs::create_hard_link(dir / "a.o", dir / "hard.lib");
  for (const char *command : {"/c", "/r"})
    for (const char *library : {"soft.lib", "hard.lib"}) {
      Result r = sabrel({command, library, "b.o", "a.o"});
      EXPECT_EQ(r.status, 1) << command << " " << library;
      EXPECT_EQ(r.out, kBanner + "Error - Library file '" + library +
                           "' would overwrite the object file 'a.o'.\n" + kFailed)
          << command << " " << library;
      EXPECT_EQ(readFile(dir / "a.o"), a) << command << " " << library;
      EXPECT_TRUE(fs::is_symlink(dir / "soft.lib"));
      EXPECT_EQ(fs::hard_link_count(dir / "a.o"), 2u);
    }
}

TEST_F(Sabrel, EmptyLibraryHoldsTheMagicAlone) {
  writeFile(dir / "old.lib", "something else");
  EXPECT_EQ(sabrel({"/c", "old.lib"}).status, 0);
  EXPECT_EQ(readFile(dir / "old.lib"), "!<arch>\n");
  Result r = sabrel({"/t", "old.lib"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + kOk);
}

TEST_F(Sabrel, ReplaceKeepsPositionAndAppendsNewMembers) {
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o"}).status, 0);
  object(dir / "a.o", "alpha", {1, 2, 3, 4, 5, 6, 7, 8}); // a new version of a.o
  Result r = sabrel({"/r", "x.lib", "c.o", "a.o"});
  ASSERT_EQ(r.status, 0) << r.out;
  r = sabrel({"/t", "x.lib"});
  EXPECT_EQ(r.out, kBanner + listLine("a.o") + listLine("b.o") + listLine("c.o") + kOk);
  std::unique_ptr<Archive> lib(Archive::make((dir / "x.lib").string()));
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->cMembers.front()->cRawData[".code"].size(), 8u);
}

TEST_F(Sabrel, DeleteRemovesMembersOrLeavesTheLibraryAlone) {
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o", "c.o"}).status, 0);
  std::string before = readFile(dir / "x.lib");

  Result r = sabrel({"/d", "x.lib", "b.o", "zz.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - 'zz.o' is not a member of library 'x.lib'.\n" + kFailed);
  EXPECT_EQ(readFile(dir / "x.lib"), before);

  r = sabrel({"/d", "x.lib", "b.o"});
  EXPECT_EQ(r.status, 0);
  r = sabrel({"/t", "x.lib"});
  EXPECT_EQ(r.out, kBanner + listLine("a.o") + listLine("c.o") + kOk);
}

TEST_F(Sabrel, FailedChangesLeaveTheLibraryByteIdentical) {
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o"}).status, 0);
  std::string before = readFile(dir / "x.lib");

  // A second definition of alpha.
  Result r = sabrel({"/r", "x.lib", "dup.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Symbol 'alpha' has multiple external definitions.\n" + kFailed);
  EXPECT_EQ(readFile(dir / "x.lib"), before);

  // An object that cannot be read.
  r = sabrel({"/r", "x.lib", "c.o", "missing.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Could not open Coff file 'missing.o' for reading.\n" + kFailed);
  EXPECT_EQ(readFile(dir / "x.lib"), before);

  // Create over the library with a bad member writes nothing.
  r = sabrel({"/c", "x.lib", "a.o", "dup.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readFile(dir / "x.lib"), before);

  // A library that does not exist cannot be replaced into.
  r = sabrel({"/r", "none.lib", "a.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Could not open library file 'none.lib' for reading.\n" + kFailed);
  EXPECT_FALSE(fs::exists(dir / "none.lib"));
}

// A member replaced in front of others defines its names in its place: the
// names defined again are reported in the order of the members as they
// would stand, and the library stays as it was.
TEST_F(Sabrel, ReplacedMembersAreCheckedInTheirPlace) {
  auto defining = [&](const std::string &name, const std::vector<std::string> &symbols) {
    ObjectBuilder b(0x2210, 8, 0);
    int scn = b.section(".code", STYP_TEXT, 0, {1, 2});
    for (const std::string &symbol : symbols)
      b.symbol(symbol, 0, static_cast<int16_t>(scn), C_EXT);
    b.write(dir / name);
  };
  defining("one.o", {"zeta"});
  defining("two.o", {"beta"});
  defining("three.o", {"alpha"});
  ASSERT_EQ(sabrel({"/c", "x.lib", "one.o", "two.o", "three.o"}).status, 0);
  const std::string before = readFile(dir / "x.lib");
  defining("two.o", {"alpha", "zeta"});
  defining("four.o", {"beta", "omega"});
  defining("five.o", {"omega"});
  Result r = sabrel({"/r", "x.lib", "five.o", "four.o", "two.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Symbol 'zeta' has multiple external definitions.\n"
                             "Error - Symbol 'alpha' has multiple external definitions.\n"
                             "Error - Symbol 'omega' has multiple external definitions.\n"
                             "Errors    : 3\n\n");
  EXPECT_EQ(readFile(dir / "x.lib"), before);

  // Without the second omega the new list is whole: beta moved to four.o.
  defining("five.o", {"delta"});
  defining("two.o", {"gamma"});
  r = sabrel({"/r", "x.lib", "five.o", "four.o", "two.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  std::unique_ptr<Archive> lib(Archive::make((dir / "x.lib").string()));
  ASSERT_TRUE(lib);
  std::vector<std::string> names;
  for (const Coff *member : lib->cMembers)
    names.push_back(member->cFileName);
  EXPECT_EQ(names, (std::vector<std::string>{"one.o", "two.o", "three.o", "five.o", "four.o"}));
  for (const auto &[symbol, member] : std::map<std::string, std::string>{
           {"zeta", "one.o"}, {"gamma", "two.o"}, {"alpha", "three.o"}, {"delta", "five.o"}, {"beta", "four.o"}})
    EXPECT_EQ(lib->cSymbols.at(symbol)->cFileName, member) << symbol;
  EXPECT_EQ(readFile(dir / "four.o").size(), lib->cMembers.back()->size());
}

TEST_F(Sabrel, MembersWithAFolderExtractUnderTheirBaseName) {
  fs::create_directory(dir / "obj");
  object(dir / "obj" / "a.o", "alpha", {1, 2, 3, 4});
  object(dir / "obj" / "b.o", "beta", {5, 6});
  ASSERT_EQ(sabrel({"/c", "app.lib", "obj/a.o", "obj/b.o"}).status, 0);
  Result r = sabrel({"/t", "app.lib"});
  EXPECT_NE(r.out.find("'obj\\a.o'"), std::string::npos) << r.out;

  fs::create_directory(dir / "fresh");
  Result x = run(dir / "fresh", "sabrel", {"/x", "../app.lib"});
  EXPECT_EQ(x.status, 0) << x.out;
  EXPECT_EQ(x.out, kBanner + "Extracting member 'obj\\a.o'.\nExtracting member 'obj\\b.o'.\n" + kOk);
  EXPECT_EQ(readFile(dir / "fresh" / "a.o"), readFile(dir / "obj" / "a.o"));
  EXPECT_EQ(readFile(dir / "fresh" / "b.o"), readFile(dir / "obj" / "b.o"));

  // Named by the base name: extracted under it.
  fs::remove_all(dir / "fresh");
  fs::create_directory(dir / "fresh");
  x = run(dir / "fresh", "sabrel", {"/q", "/x", "../app.lib", "b.o"});
  EXPECT_EQ(x.status, 0) << x.out;
  EXPECT_EQ(readFile(dir / "fresh" / "b.o"), readFile(dir / "obj" / "b.o"));
}

// A member added as sub/b.o is stored as sub\b.o; the name given again, in
// either spelling, finds it, and /x writes it to the path given.
TEST_F(Sabrel, NamesWithAFolderFindTheirMember) {
  fs::create_directory(dir / "sub");
  object(dir / "sub" / "a.o", "alpha", {1, 2, 3, 4});
  object(dir / "sub" / "b.o", "beta", {5, 6});
  ASSERT_EQ(sabrel({"/c", "s.lib", "sub/a.o", "sub/b.o"}).status, 0);
  auto members = [&] {
    std::vector<std::string> names;
    std::unique_ptr<Archive> lib(Archive::make((dir / "s.lib").string()));
    for (const Coff *member : lib->cMembers)
      names.push_back(member->cFileName + ":" + std::to_string(member->cRawData.at(".code").size()));
    return names;
  };

  // /r replaces in place instead of appending a second beta.
  object(dir / "sub" / "b.o", "beta", {5, 6, 7, 8, 9, 10});
  Result r = sabrel({"/r", "s.lib", "sub/b.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(members(), (std::vector<std::string>{"sub\\a.o:4", "sub\\b.o:6"}));

  // /x writes to the path given, not to the current folder.
  const std::string b = readFile(dir / "sub" / "b.o");
  fs::remove(dir / "sub" / "b.o");
  r = sabrel({"/x", "s.lib", "sub/b.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, kBanner + "Extracting member 'sub\\b.o'.\n" + kOk);
  EXPECT_EQ(readFile(dir / "sub" / "b.o"), b);
  EXPECT_NE(readFile(dir / "b.o"), b); // the b.o of the current folder is left alone
  fs::remove(dir / "sub" / "b.o");
  r = sabrel({"/q", "/x", "s.lib", "sub\\b.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(readFile(dir / "sub" / "b.o"), b);
  r = sabrel({"/q", "/x", "s.lib", "out/b.o"});
  EXPECT_EQ(r.status, 1); // another folder's b.o is no member

  // /d finds it too.
  r = sabrel({"/d", "s.lib", "sub/a.o"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(members(), (std::vector<std::string>{"sub\\b.o:6"}));
  r = sabrel({"/d", "s.lib", "sub/a.o"});
  EXPECT_EQ(r.out, kBanner + "Error - 'sub/a.o' is not a member of library 's.lib'.\n" + kFailed);
}

// Libraries not made by sabrel may hold any member name: each one is
// extracted into the current folder or refused, and a refusal writes nothing.
TEST_F(Sabrel, CraftedMemberNamesStayInTheCurrentFolder) {
  struct Case {
    std::vector<std::string> members;
    std::string extracted; // the file written, or the error
  } cases[] = {
      {{"..\\x.o"}, "x.o"},
      {{"../x.o"}, "x.o"},
      {{"..\\..\\deep\\x.o"}, "x.o"},
      {{".."}, "Error - Member '..' of library 'x.lib' has no file name to be extracted to.\n"},
      {{"sub\\."}, "Error - Member 'sub\\.' of library 'x.lib' has no file name to be extracted to.\n"},
      {{"sub\\"}, "Error - Member 'sub\\' of library 'x.lib' has no file name to be extracted to.\n"},
      {{"x.lib"}, "Error - Member 'x.lib' would overwrite library 'x.lib'.\n"},
      {{"lib\\x.lib"}, "Error - Member 'lib\\x.lib' would overwrite library 'x.lib'.\n"},
      {{"one\\x.o", "two\\x.o"}, "Error - Members 'one\\x.o' and 'two\\x.o' of library 'x.lib' "
                                    "would both be extracted to 'x.o'.\n"},
  };
  // Two folders deep, so that a name reaching up stays inside the test's folder.
  const fs::path work = dir / "outer" / "work";
  fs::create_directories(work);
  for (const Case &c : cases) {
    Archive lib;
    lib.cFileName = (work / "x.lib").string();
    const char *sources[] = {"a.o", "b.o"}; // distinct symbols
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const std::string &name = c.members[i];
      std::unique_ptr<Coff> member(Coff::make((dir / sources[i]).string()));
      ASSERT_TRUE(member);
      member->cFileName = name;
      lib.cMembers.push_back(member.release());
    }
    ASSERT_TRUE(lib.write());
    std::string before = readFile(work / "x.lib");
    Result r = run(work, "sabrel", {"/q", "/x", "x.lib"});
    if (c.extracted.rfind("Error", 0) == 0) {
      EXPECT_EQ(r.status, 1) << c.members[0];
      EXPECT_EQ(r.out, c.extracted);
      EXPECT_FALSE(fs::exists(work / "x.o")) << c.members[0];
    } else {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(readFile(work / c.extracted), readFile(dir / "a.o")) << c.members[0];
      fs::remove(work / c.extracted);
    }
    EXPECT_EQ(readFile(work / "x.lib"), before);
    EXPECT_FALSE(fs::exists(dir / "outer" / "x.o"));
    EXPECT_FALSE(fs::exists(dir / "x.o"));
  }
}

// An object read in the old variant (no optional header) is read with an
// error report; a command that met one fails and writes nothing.
std::string oldVariantObject() {
  ObjectBuilder b(0x2210, 8, 0);
  b.symbol("zeta", 7, N_ABS, C_EXT);
  TempDir dir;
  b.write(dir / "o.o");
  std::string bytes = readFile(dir / "o.o");
  bytes[16] = bytes[17] = 0; // f_opthdr
  return bytes;
}

std::string member(const std::string &name, const std::string &bytes) {
  ar_hdr h;
  Archive::setName(h, name);
  Archive::setDate(h, 0);
  Archive::setSize(h, static_cast<uint32_t>(bytes.size()));
  Archive::setMagic(h);
  return std::string(reinterpret_cast<const char *>(&h), ARHDRSZ) + bytes;
}

// A member whose file cannot be made, even when it comes last, leaves no
// member extracted: here a name field of 256 characters without an end.
TEST_F(Sabrel, ANameThatCannotBeMadeExtractsNothing) {
  const std::string tooLong(256, 'n');
  const fs::path out = dir / "out";
  fs::create_directory(out);
  writeFile(out / "x.lib", std::string(ARMAG) + member("a.o", readFile(dir / "a.o")) +
                               member("", readFile(dir / "b.o")).replace(0, tooLong.size(), tooLong));
  Result r = run(out, "sabrel", {"/x", "x.lib"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Could not open Coff file '" + tooLong + "' for writing.\n" + kFailed);
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

TEST_F(Sabrel, ObjectsAndMembersReadWithAnErrorFailTheCommand) {
  const std::string missing = "Error - Coff file 'old.o' missing optional file header.\n";
  writeFile(dir / "old.o", oldVariantObject());
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o"}).status, 0);
  const std::string before = readFile(dir / "x.lib");

  Result r = sabrel({"/r", "x.lib", "b.o", "old.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + missing + kFailed);
  EXPECT_EQ(readFile(dir / "x.lib"), before);
  r = sabrel({"/c", "y.lib", "a.o", "old.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + missing + kFailed);
  EXPECT_FALSE(fs::exists(dir / "y.lib"));

  // A library holding such a member: listed, but the command fails; nothing
  // is extracted, deleted or replaced.
  fs::create_directory(dir / "out");
  writeFile(dir / "out" / "bad.lib", std::string(ARMAG) + member("b.o", readFile(dir / "b.o")) +
                                         member("old.o", oldVariantObject()));
  const std::string library = readFile(dir / "out" / "bad.lib");
  r = run(dir / "out", "sabrel", {"/t", "bad.lib"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(missing), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Member: 'old.o'"), std::string::npos) << r.out;
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"/x", "bad.lib"}, {"/x", "bad.lib", "old.o"}, {"/x", "bad.lib", "b.o"},
        {"/d", "bad.lib", "b.o"}, {"/r", "bad.lib", "c.o"}}) {
    r = run(dir / "out", "sabrel", args);
    EXPECT_EQ(r.status, 1) << args[0] << " " << args.back();
    EXPECT_EQ(r.out, kBanner + missing + kFailed) << args[0] << " " << args.back();
    EXPECT_FALSE(fs::exists(dir / "out" / "old.o"));
    EXPECT_FALSE(fs::exists(dir / "out" / "b.o"));
    EXPECT_EQ(readFile(dir / "out" / "bad.lib"), library);
  }
}

// A library named by a link to a descriptor open on its own file is written
// in place over the bytes it is read from: a member that grows ahead of
// others leaves the library that /r writes elsewhere.
TEST_F(Sabrel, ALibraryWrittenOverItself) {
  object(dir / "b.o", "beta", std::vector<uint8_t>(80000, 0x34)); // past the bytes read at once
  ASSERT_EQ(sabrel({"/c", "x.lib", "a.o", "b.o", "c.o"}).status, 0);
  fs::copy_file(dir / "x.lib", dir / "self.lib");
  object(dir / "a.o", "alpha", std::vector<uint8_t>(3000, 0x12));
  ASSERT_EQ(sabrel({"/q", "/r", "x.lib", "a.o"}).status, 0);
  fs::create_symlink("/proc/self/fd/3", dir / "fd.lib");
  Result r = run(dir.path(), "/bin/sh",
                 {"-c", "\"$0\" /q /r fd.lib a.o 3<>self.lib; echo $?", std::string(VELA_BIN) + "/sabrel"});
  EXPECT_EQ(r.out, "0\n");
  EXPECT_TRUE(readFile(dir / "self.lib") == readFile(dir / "x.lib")); // 80 KB: not printed
}

// A crafted member whose symbols all name one long string: each name is
// reported (as the library's map reports it), but the names are kept once,
// not once per symbol, so the run ends within a bounded address space where
// copies of the name would take 120 MB.
TEST_F(Sabrel, ManySymbolsNamingOneStringAreKeptOnce) {
  ObjectBuilder b(0x2210, 8, 0);
  const int scn = b.section(".code", STYP_TEXT, 0, {1, 2});
  const std::string name(40000, 'n');
  for (int i = 0; i < 3000; ++i)
    b.symbol(name, 0, static_cast<int16_t>(scn), C_EXT);
  b.write(dir / "many.o");
  Archive lib; // written as it is, without its own check
  lib.cFileName = (dir / "many.lib").string();
  lib.cMembers.push_back(Coff::make((dir / "many.o").string()));
  ASSERT_TRUE(lib.cMembers.back() && lib.write());
  const std::string limit = vela_test::kSanitized ? "" : "ulimit -v 100000; ";
  for (const char *command : {"/t", "/x", "/d"}) {
    Result r = run(dir.path(), "/bin/sh",
                   {"-c", limit + "\"$0\" /q $1 many.lib many.o >/dev/null; echo $?",
                    std::string(VELA_BIN) + "/sabrel", command});
    EXPECT_EQ(r.out, "1\n") << command;
  }
  EXPECT_EQ(fs::file_size(dir / "many.lib"), SARMAG + ARHDRSZ + fs::file_size(dir / "many.o"));
}

TEST_F(Sabrel, UnreadableLibrary) {
  writeFile(dir / "bad.lib", "!<arch>\n" + std::string(400, 'x'));
  Result r = sabrel({"/t", "bad.lib"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error - Could not build member"), std::string::npos) << r.out;
  writeFile(dir / "bad.lib", "no library at all");
  r = sabrel({"/x", "bad.lib"});
  EXPECT_EQ(r.out, kBanner + "Error - File 'bad.lib' is not a valid library file.\n" + kFailed);
  r = sabrel({"/t", "nothere.lib"});
  EXPECT_EQ(r.out, kBanner + "Error - Could not open library file 'nothere.lib' for reading.\n" + kFailed);
}

} // namespace

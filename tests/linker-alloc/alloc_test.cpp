// Reading, checks, attributes, placement and the initialisation table: the
// real linker on fixture objects and scripts, and the placed result through
// the Linker state in-process where the output would have to show it.
#include "fixture.h"
#include "objects.h"
#include "run_program.h"

#include "linker/globals.h"
#include "linker/linker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// VELA_BIN comes from the build as a string literal. The runs use the joined path as it stands, so
// it should not be relative: most runs are started in a test's own folder.
const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";

// Cuts from "Error - " up to the line end; without a newline the length is clamped to the rest of
// the text. Output with no error gives an empty string, so a case that expects "" checks that none
// was printed.
std::string errorLine(const std::string &out) {
  auto at = out.find("Error - ");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The end address belongs to the region: "stk" from 0xA0 to 0xDF holds the whole 0x40-byte stack
// in the InitTable test.
Memory region(const std::string &name, uint32_t start, uint32_t end, MemType type,
              bool isProtected = false, bool reserved = false) {
  return Memory(name, start, end, type, isProtected, reserved, false, "", "", 0);
}

// The allocation phases in the order the link runs them (the back end's
// steps left out: the objects here need no externals paired).
bool allocate(Linker &l, std::string &m) {
  // Objects built in memory are already in cCoff.
  bool ok = (l.cObjectFile.empty() || l.buildCoffs(m)) && l.buildLibs(m) && l.importLibraryMembers(m) &&
            l.verifyProcessor(m) && l.verifyConfigurationSettings(m) &&
            l.buildSectionAttribs(m) && l.verifySectionDesc(m);
  // The chain stops at the first phase that fails, so m holds that phase's message and no later
  // phase works on half-built state.
  if (!ok)
    return false;
  l.eraseZeroLengthSections();
  l.ModifyInitializedVariables();
  // The step before may have dropped sections together with their descriptions, so the
  // descriptions are checked again against what is left.
  if (!l.verifySectionDesc(m))
    return false;
  if (l.actRecScnExists()) {
    l.buildCallGraph();
    l.buildInterferenceGraph();
    l.buildScnActivationRecordMap();
  }
  return l.mapSections(m) && l.loadSections(m) && l.buildInitTable(m);
}

// A helper of its own returning void, because ASSERT_TRUE returns from the enclosing function. A
// failure therefore ends add() and marks the test as failed, but the calling test carries on.
void add(Linker &l, const std::filesystem::path &file) {
  std::string m;
  ASSERT_TRUE(l.AddObjectFile(file.string(), m)) << m;
}

// Binary mode keeps the bytes as written, for comparing outputs and patching objects. A file that
// cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Asks the region that holds the section, so the section must have been placed by a successful
// allocate() before.
uint32_t startOf(Linker &l, const std::string &section) {
  return l.cScnMem.at(section)->getAllocatedStart(section);
}

} // namespace

// Follows names through buildCoffs, buildLibs and importLibraryMembers. Each object has a section
// name of its own, so the list of first sections tells which objects came in and in what order.
TEST(Inputs, SearchOrderAndImportLoop) {
  TempDir dir("alloc");
  std::filesystem::create_directories(dir.path / "lib1");
  std::filesystem::create_directories(dir.path / "lib2");
  // Both f1.o in one.lib and f2.o in two.lib define f, so the section that arrives, .f1 or .f2,
  // shows which library won. No library defines nowhere.
  fixture::build(R"(
object main.o device=TQ2210
section .code code size=2
define _main .code 0
extern f
extern a
extern nowhere
object f1.o device=TQ2210
section .f1 code size=2
define f .f1 0
object f2.o device=TQ2210
section .f2 code size=2
define f .f2 0
object a.o device=TQ2210
section .a code size=2
define a .a 0
extern b
object b.o device=TQ2210
section .b code size=2
define b .b 0
library lib1/one.lib f1.o b.o
library lib2/two.lib f2.o a.o
)",
                 dir.path);
  // A copy of main.o in a library folder must lose against the current folder.
  std::filesystem::copy_file(dir.path / "f1.o", dir.path / "lib1" / "main.o");
  // The names below are relative, so the search starts from here. The main.o in lib1 is a copy of
  // f1.o and would show up as section .f1 if it were taken by mistake.
  std::filesystem::current_path(dir.path);
  Linker l;
  std::string m;
  ASSERT_TRUE(l.AddObjectFile("main.o", m));
  // The libraries are named in the opposite order to the folders added below: two.lib must stay
  // first although its folder, lib2, is searched second.
  ASSERT_TRUE(l.AddLibraryFile("two.lib", m));
  ASSERT_TRUE(l.AddLibraryFile("one.lib", m));
  // One folder is given with a trailing slash and one without; both must yield a path with a
  // single slash.
  ASSERT_TRUE(l.AddLibPath("lib1/", m));
  ASSERT_TRUE(l.AddLibPath("lib2", m));
  // The name nowhere is still undefined after the import, which succeeds all the same: an
  // unresolved name is not an error of this phase.
  ASSERT_TRUE(l.buildCoffs(m) && l.buildLibs(m) && l.importLibraryMembers(m)) << m;
  EXPECT_EQ(l.cObjectFile.front(), "./main.o");
  EXPECT_EQ(l.cLibraryFile.front(), "lib2/two.lib");
  EXPECT_EQ(l.cLibraryFile.back(), "lib1/one.lib");
  // Passes take the lowest undefined name: a (two.lib), then b (one.lib,
  // needed only by a's member), then f, which the first library supplies.
  std::vector<std::string> sections;
  for (Coff *c : l.cCoff)
    sections.push_back(c->cScnNum.at(1));
  EXPECT_EQ(sections, (std::vector<std::string>{".code", ".a", ".b", ".f2"}));

  // A main.o does exist in the current folder, but a name given with a folder must not be cut down
  // to its last part to find it.
  Linker missing;
  ASSERT_TRUE(missing.AddObjectFile("sub/main.o", m));
  ASSERT_TRUE(missing.AddLibPath(".", m));
  EXPECT_FALSE(missing.buildCoffs(m));
  EXPECT_EQ(m, "could not find file 'sub/main.o'.");
  // one.lib lies in lib1 only, and this Linker was given no library path, so the file that was
  // found above is not found here.
  Linker lib;
  ASSERT_TRUE(lib.AddLibraryFile("one.lib", m));
  EXPECT_FALSE(lib.buildLibs(m));
  EXPECT_EQ(m, "could not find file 'one.lib'.");
  // An empty object list is an error of buildCoffs itself, which is why allocate() skips that
  // phase when a test has filled cCoff directly.
  Linker none;
  EXPECT_FALSE(none.buildCoffs(m));
  EXPECT_EQ(m, "no input object files specified.");
  // The working directory belongs to the whole process, so later tests must not inherit this
  // test's folder.
  std::filesystem::current_path("/");
}

// A library whose index says a member defines a name that the member does
// not: the member comes in once and the name stays undefined.
TEST(Inputs, ImportNeverTakesAMemberTwice) {
  Linker l;
  ObjectBuilder main("main.o");
  main.section(".code", 0x20, 2);
  // Section number 0 with storage class 2 is an undefined external in COFF, the kind of name that
  // makes the import look into the libraries.
  main.symbol("ghost", 0, 0, 2);
  l.cCoff.push_back(main.release());
  auto *archive = new LibraryMembers;
  ObjectBuilder member("member.o");
  member.section(".m", 0x20, 2);
  LibraryMembers::Member &kept = archive->cMembers.emplace_back();
  kept.name = "member.o";
  // release() hands the object over from the builder to the member, which owns it from here on;
  // the builder is empty afterwards.
  kept.object.reset(member.release());
  archive->cSymbols.add(0, "ghost");
  ASSERT_TRUE(archive->cSymbols.check());
  l.cArchive.push_back(archive);
  std::string m;
  EXPECT_TRUE(l.importLibraryMembers(m));
  // main.o plus the member once. Since ghost is still undefined after the member is in, an import
  // that tried it again would add a third object or never finish.
  EXPECT_EQ(l.cCoff.size(), 2u);
}

// A link against more libraries than the process may hold files open at
// once: each library stays readable for the members it supplies, and the
// link comes out as it does without the limit.
TEST(Inputs, MoreLibrariesThanFilesOpenAtOnce) {
  TempDir dir("alloc");
  // Has to stay above the 24 descriptors allowed below, or the limited run would no longer test
  // anything.
  constexpr int kLibraries = 40;
  std::string d = "object main.o device=TQ2210\nsection .code code size=2\ndefine _main .code 0\n";
  std::vector<std::string> args{"/q", "t.lkr", "main.o"};
  for (int i = 0; i < kLibraries; ++i) {
    const std::string n = std::to_string(i);
    // Each round puts the new member and its library in front of the text so far and the extern
    // behind it. main.o thus remains the last object described, and every extern line lands in it:
    // after two rounds the text ends with main.o, extern f0, extern f1.
    d = "object m" + n + ".o device=TQ2210\nsection .m" + n + " code size=2\ndefine f" + n + " .m" + n +
        " 0\nlibrary l" + n + ".lib m" + n + ".o\n" + d + "extern f" + n + "\n";
    args.push_back("l" + n + ".lib");
  }
  fixture::build(d, dir.path);
  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x17F\n");
  // The list ends with /o, so that link() can append the name of the output file for each run.
  args.insert(args.end(), {"/l", ".", "/m", "out.map", "/o"});
  auto link = [&](const std::string &limit, const std::string &output) {
    // After -c and its command, sh takes the next argument as $0 and the rest as $@, so the
    // linker's path and arguments pass through without being split again. The limit set in the
    // shell survives exec and holds for the linker.
    std::vector<std::string> sh{"-c", limit + "exec \"$0\" \"$@\"", kLinker};
    sh.insert(sh.end(), args.begin(), args.end());
    sh.push_back(output);
    return runProgram("/bin/sh", sh, dir.path);
  };
  RunResult whole = link("", "whole.o");
  ASSERT_EQ(whole.rc, 0) << whole.out;
  // Both links write the same out.map, so the first map is read before the second run replaces it.
  const std::string map = readFile(dir.path / "out.map");
  RunResult limited = link("ulimit -n 24; ", "limited.o");
  EXPECT_EQ(limited.rc, 0) << limited.out;
  EXPECT_EQ(readFile(dir.path / "limited.o"), readFile(dir.path / "whole.o"));
  EXPECT_EQ(readFile(dir.path / "out.map"), map);
}

// The first byte of a section name set to NUL in a written object or library.
void unnameSection(const std::filesystem::path &file, const std::string &name) {
  // The search relies on the 8-byte, NUL-padded name field of COFF: "gone" is looked for with four
  // NULs behind it. A name of more than 8 characters must not be passed, as 8 - name.size() would
  // wrap around.
  std::string bytes = readFile(file);
  std::size_t at = bytes.find(name + std::string(8 - name.size(), '\0'));
  // Stops before the write below when the name is not there, since npos is no usable index.
  ASSERT_NE(at, std::string::npos) << file;
  bytes[at] = '\0';
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a linker run reads it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Objects the link could not place end it when they come in, with the file
// named and exit 1, from the command line and from a library alike.
TEST(Inputs, ObjectsThatCannotBePlacedAreRefused) {
  TempDir dir("alloc");
  fixture::build(R"(
object main.o device=TQ2210
section .code code size=2
define _main .code 0
extern f
object bad.o device=TQ2210
section .code code size=2
section gone code size=2
define _main .code 0
object m.o device=TQ2210
section .m code size=2
section gone code size=2
define f .m 0
library l.lib m.o
object abs.o device=TQ2210 absolute
section .vec code size=2 addr=0 abs
section .code code size=2
define _main .code 0
object absok.o device=TQ2210 absolute
section .vec code size=2 addr=0 abs
)",
                 dir.path);
  unnameSection(dir.path / "bad.o", "gone");
  unnameSection(dir.path / "l.lib", "gone");
  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x17F\n");
  // An object from the command line is reported by the path it was found at, './bad.o', a library
  // member by its bare name, 'm.o'. In the last case the relocatable main.o comes before abs.o and
  // is still refused: one absolute object decides for the whole link, whatever the order.
  const struct {
    std::vector<std::string> args;
    const char *error;
  } cases[] = {
      {{"bad.o"}, "Error - section 2 of file './bad.o' has no name."},
      {{"main.o", "l.lib", "/l", "."}, "Error - section 2 of file 'm.o' has no name."},
      {{"abs.o"},
       "Error - section '.code' of file './abs.o' is relocatable, but the link is one of "
       "absolute objects."},
      {{"main.o", "abs.o"},
       "Error - section '.code' of file './main.o' is relocatable, but the link is one of "
       "absolute objects."},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args{"/q", "t.lkr"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = runProgram(kLinker, args, dir.path);
    EXPECT_EQ(errorLine(r.out), c.error) << r.out;
    EXPECT_EQ(r.rc, 1) << c.error;
  }
  // A link of absolute objects whose sections are all absolute goes through.
  RunResult ok = runProgram(kLinker, {"/q", "t.lkr", "absok.o", "/o", "out.o"}, dir.path);
  EXPECT_EQ(ok.rc, 0) << ok.out;
}

// Runs the linker on small sets of objects that break one agreement each: processor, extended
// mode, or the way configuration settings are given.
TEST(Checks, ProcessorsExtendedModeAndConfiguration) {
  TempDir dir("alloc");
  fixture::build(R"(
object q1.o device=TQ2210
section .a code size=2
object q2.o device=TQ1230
section .b code size=2
object g.o device=TQ1230 generic
section .g code size=2
object k.o device=KC607A generic
section .k code size=2
object x.o device=TQ2210 extended
section .x code size=2
object cfg.o device=TQ2210
section .config romdata size=2
object cfga.o device=TQ2210
section .config_300000 romdata size=1 addr=0x300000
object cfgb.o device=TQ2210
section .config_300000 romdata size=1 addr=0x300000
object decl.o device=TQ2210
section .d code size=2
define _configuration .d 0
object decl2.o device=TQ2210
extern _configuration
)",
                 dir.path);
  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x1FF\n");
  // An empty error stands for a link that must succeed with exit code 0. The order of the objects
  // matters, as the messages name the later file first and the earlier one after it, or each by
  // its role. decl2.o merely refers to _configuration, and that already counts as a second use.
  struct Case {
    std::vector<std::string> objects;
    std::string error;
  } cases[] = {
      {{"q1.o", "q2.o"}, "Error - processor types do not agree across all input files."},
      {{"g.o", "q1.o", "k.o"}, "Error - processor types do not agree across all input files."},
      {{"q1.o", "x.o"}, "Error - mixing extended and non-extended mode modules not allowed."},
      {{"cfga.o", "cfgb.o"},
       "Error - Configuration settings have been specified for address 0x00300000 in more "
       "than one object module.  Found in './cfgb.o', previously found in './cfga.o'"},
      {{"cfg.o", "q1.o", "cfga.o"},
       "Error - Tamsel's __CONFIG directive (found in './cfg.o') cannot be used with either "
       "Korvan Zeq's #pragma config directive or Tamsel's CONFIG directive (found in "
       "'./cfga.o')"},
      {{"decl.o", "cfg.o"}, "Error - The _CONFIG_DECL macro (found in './decl.o') cannot be used "
                            "with Tamsel's __CONFIG directive (found in './cfg.o')"},
      {{"decl.o", "decl2.o"}, "Error - The _CONFIG_DECL macro can only be specified in one "
                              "module.  Found in './decl2.o', previously found in './decl.o'"},
      {{"q1.o", "decl.o"}, ""},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args{"/q", "t.lkr"};
    args.insert(args.end(), c.objects.begin(), c.objects.end());
    RunResult r = runProgram(kLinker, args, dir.path);
    EXPECT_EQ(errorLine(r.out), c.error) << c.objects.front();
    EXPECT_EQ(r.rc, c.error.empty() ? 0 : 1) << c.objects.front();
  }
  // A generic object agrees with the device of the first specific one.
  RunResult r = runProgram(kLinker, {"/q", "t.lkr", "g.o", "q2.o"}, dir.path);
  EXPECT_EQ(r.rc, 0) << r.out;
}

// Checks first the merged sizes in the Linker's own state, then the refusals through the messages
// of the real linker.
TEST(Attributes, MergingAndItsRefusals) {
  TempDir dir("alloc");
  fixture::build(R"(
object a.o device=TQ2210
section .text code size=10
section ovl udata size=10 overlay
section absov udata size=4 addr=0x120 abs overlay
section data udata size=3
object b.o device=TQ2210
section .text code size=6
section ovl udata size=6 overlay
section absov udata size=8 addr=0x120 abs overlay
section data udata size=5
object c.o device=TQ2210
section absov udata size=8 addr=0x130 abs overlay
object d.o device=TQ2210
section .text code size=2 addr=0x40 abs
object e.o device=TQ2210
section .text idata size=2
)",
                 dir.path);
  Linker l;
  add(l, dir.path / "a.o");
  add(l, dir.path / "b.o");
  std::string m;
  ASSERT_TRUE(l.buildCoffs(m) && l.buildSectionAttribs(m)) << m;
  // Ordinary sections add up, 10 + 6 = 16, while overlays share their space and take the largest
  // piece. That piece is the first for ovl, 10 against 6, and the second for absov, 4 against 8,
  // so the order of the objects cannot decide.
  EXPECT_EQ(l.cScnSize[".text"], 16);
  EXPECT_EQ(l.cScnSize["ovl"], 10);
  EXPECT_EQ(l.cScnSize["absov"], 8);
  EXPECT_EQ(l.cScnAbsSize["absov"], 8);
  EXPECT_EQ(l.cScnAbsStart["absov"], 0x120);

  // The ROM attribute on data clashes with every object that has that section, a.o included. The
  // a.o cases still expect their merging errors, which shows that merging is checked before the
  // section descriptions.
  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x1FF\n"
                     "SECTION NAME=data ROM=p\n");
  struct Case {
    std::vector<std::string> objects;
    std::string error;
  } cases[] = {
      {{"a.o", "c.o"}, "Error - starting addresses for absolute overlay section 'absov' do not "
                       "match across all input files."},
      {{"a.o", "d.o"}, "Error - section '.text' type is non-overlay and absolute but occurs in "
                       "more than one input file."},
      {{"a.o", "e.o"}, "Error - section types for '.text' do not match across input files."},
      {{"b.o"}, "Error - section 'data' contains uninitialized data and can not have a 'ROM' "
                "memory attribute specified in the linker command file."},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args{"/q", "t.lkr"};
    args.insert(args.end(), c.objects.begin(), c.objects.end());
    RunResult r = runProgram(kLinker, args, dir.path);
    EXPECT_EQ(errorLine(r.out), c.error);
    EXPECT_EQ(r.rc, 1);
  }
}

// Covers two steps that change objects after the attributes are built: dropping empty sections and
// writing new start values into raw data, on a byte-addressed and a word-addressed device.
TEST(Attributes, EmptySectionsAndModInit) {
  // This flag is global and outlives any Linker, so it is set here instead of relying on what an
  // earlier test left behind.
  IsAbsoluteObject = false;
  for (const char *device : {"TQ2210", "KC607A"}) {
    Linker l;
    ObjectBuilder o("o.o", device);
    // The section flags in these tests are 0x20 for code, 0x40 for initialised data, 0x80 for
    // uninitialised data and 0x100 for romdata.
    o.section(".code", 0x20, 2);
    int data = o.section("vars", 0x40, 4);
    o.symbol("counter", data, 2, 2);
    // Class 3 is static, against the external class 2 of counter. Its value 0x77 must not reach
    // the data, since only external names are matched.
    o.symbol("hidden", data, 1, 3);
    int rom = o.section("table", 0x100, 8);
    o.symbol("entry", rom, 1, 2);
    o.section("empty", 0x80, 0);
    int kept = o.section("labelled", 0x80, 0);
    o.symbol("lab", kept, 0, 6);
    o.section(".tmpdata", 0x80, 0);
    Coff *c = o.release();
    l.cCoff.push_back(c);
    l.cSectionDesc.push_back(SectionDesc("empty", "", "b"));
    // Wider than a byte on purpose: only the low byte 0xA5 is stored, at offset 2, and offset 3
    // stays zero.
    l.cModInit["counter"] = 0x1A5;
    l.cModInit["hidden"] = 0x77;
    l.cModInit["entry"] = 0x3C;
    std::string m;
    ASSERT_TRUE(l.verifyProcessor(m) && l.buildSectionAttribs(m)) << m;
    l.eraseZeroLengthSections();
    l.ModifyInitializedVariables();
    // Size zero alone does not decide. "empty" goes from the sizes, the object and the
    // descriptions; "labelled" stays because a symbol other than its own section symbol lies in
    // it, and .tmpdata stays although nothing else does.
    EXPECT_FALSE(l.cScnSize.count("empty"));
    EXPECT_TRUE(l.cSectionDesc.empty());
    EXPECT_FALSE(c->cScnHdr.count("empty"));
    EXPECT_TRUE(l.cScnSize.count("labelled"));
    EXPECT_TRUE(l.cScnSize.count(".tmpdata"));
    const char *vars = c->cRawData.at("vars").bytes();
    EXPECT_EQ(std::string(vars, 4), std::string("\0\0\xA5\0", 4)) << device;
    // On the word-addressed core the romdata variable at word 1 is byte 2.
    const char *table = c->cRawData.at("table").bytes();
    std::size_t at = std::string(device) == "KC607A" ? 2 : 1;
    EXPECT_EQ(table[at], '\x3C') << device;
    // The other seven bytes are still zero, so the value was written once and one byte wide.
    EXPECT_EQ(std::count(table, table + 8, 0), 7) << device;
  }
}

// A name of more than 8 characters lives in the string table and not in the symbol entry, so
// finding the symbols to erase means resolving each name through its own object's table.
TEST(Attributes, EmptySectionWithALongNameIsErasedEverywhere) {
  IsAbsoluteObject = false;
  Linker l;
  ObjectBuilder a("a.o");
  a.section(".code", 0x20, 2);
  a.section("an_empty_section", 0x80, 0);
  ObjectBuilder b("b.o");
  b.section(".code", 0x20, 2);
  // b.o has no such section, only two symbols of that name, which must be erased along with the
  // section of a.o.
  b.symbol("an_empty_section", 0, 0, 3);
  b.symbol("an_empty_section", 0, 0, 3);
  Coff *ca = a.release(), *cb = b.release();
  l.cCoff.push_back(ca);
  l.cCoff.push_back(cb);
  std::string m;
  ASSERT_TRUE(l.verifyProcessor(m) && l.buildSectionAttribs(m)) << m;
  l.eraseZeroLengthSections();
  EXPECT_FALSE(l.cScnSize.count("an_empty_section"));
  EXPECT_FALSE(ca->cScnHdr.count("an_empty_section"));
  // The names live in the string tables; every symbol of the name goes.
  int erased = 0;
  for (Coff *c : {ca, cb})
    for (const syment &s : c->cSymTab)
      if (Coff::getName(s, c->cStrTab) == "an_empty_section") {
        // Erased symbols stay in the table and are only marked, so the indexes of the symbols
        // behind them do not shift.
        EXPECT_EQ(s.n_scnum, N_ERASED) << c->cFileName;
        ++erased;
      }
  // One section symbol that the builder made in a.o, plus the two in b.o.
  EXPECT_EQ(erased, 3);
}

TEST(Placement, OrderTieBreaksAndFitMessages) {
  IsAbsoluteObject = false;
  TempDir dir("alloc");
  fixture::build(R"(
object a.o device=TQ2210
section small udata size=0x40
section big udata size=0x100
section eq1 code size=0x10
section eq2 code size=0x10
section odd code size=3
section abs code size=2 addr=0x1000 abs
)",
                 dir.path);
  Linker l;
  add(l, dir.path / "a.o");
  std::string m;
  ASSERT_TRUE(l.AddCodePage(region("page", 0, 0x7FFF, rom), m));
  ASSERT_TRUE(l.AddDataBank(region("bank", 0x100, 0x2FF, ram), m));
  ASSERT_TRUE(allocate(l, m)) << m;
  // Largest first; of equal sizes the later name; code on even addresses.
  EXPECT_EQ(startOf(l, ".cinit"), 0u);
  // Each start is the end of the section before: .cinit takes 2 bytes from 0, eq2 0x10 bytes from
  // 2 to 0x11, eq1 the next 0x10 up to 0x21, and odd follows at 0x22.
  EXPECT_EQ(startOf(l, "eq2"), 2u);
  EXPECT_EQ(startOf(l, "eq1"), 0x12u);
  EXPECT_EQ(startOf(l, "odd"), 0x22u);
  EXPECT_EQ(startOf(l, "abs"), 0x1000u);
  EXPECT_EQ(startOf(l, "big"), 0x100u);
  EXPECT_EQ(startOf(l, "small"), 0x200u);
  // With no initialised data the table is just its 2-byte entry count.
  EXPECT_EQ(l.cInitData.size(), 2u);

  // The bank now has 0x80 bytes, enough for small (0x40) but not for big (0x100).
  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x17F\n");
  RunResult r = runProgram(kLinker, {"/q", "t.lkr", "a.o"}, dir.path);
  EXPECT_EQ(errorLine(r.out),
            "Error - section 'big' can not fit the section. Section 'big' length=0x00000100");
  EXPECT_EQ(r.rc, 1);
  fixture::build("object odd.o device=TQ2210\nsection x code size=2 addr=0x101 abs\n", dir.path);
  r = runProgram(kLinker, {"/q", "t.lkr", "odd.o"}, dir.path);
  EXPECT_EQ(errorLine(r.out),
            "Error - Absolute code section 'x' must start at a word-aligned address.");
  EXPECT_EQ(r.rc, 1);
}

// Shows which region a section without a description gets: the one with the least room that still
// fits, and never a protected one.
TEST(Placement, SmallestLargestHoleAndProtectedRegions) {
  IsAbsoluteObject = false;
  Linker l;
  ObjectBuilder o("o.o");
  o.section("s", 0x80, 0x30);
  l.cCoff.push_back(o.release());
  std::string m;
  ASSERT_TRUE(l.AddCodePage(region("page", 0, 0xFFF, rom), m));
  ASSERT_TRUE(l.AddDataBank(region("b20", 0x100, 0x11F, ram), m));
  ASSERT_TRUE(l.AddDataBank(region("b80", 0x200, 0x27F, ram), m));
  ASSERT_TRUE(l.AddDataBank(region("b40", 0x300, 0x33F, ram), m));
  ASSERT_TRUE(l.AddDataBank(region("prot", 0x400, 0x4FF, ram, true), m));
  ASSERT_TRUE(allocate(l, m)) << m;
  // s needs 0x30 bytes. b20 has 0x20 and is too small; b80 and b40 both fit, and b40 wins as the
  // tighter one although b80 was added first.
  EXPECT_EQ(l.cScnMem.at("s")->getName(), "b40");

  // Here the protected bank is the only one with room, so the link has to fail instead of falling
  // back on it.
  Linker only;
  ObjectBuilder p("p.o");
  p.section("s", 0x80, 0x30);
  only.cCoff.push_back(p.release());
  ASSERT_TRUE(only.AddCodePage(region("page", 0, 0xFFF, rom), m));
  ASSERT_TRUE(only.AddDataBank(region("prot", 0x400, 0x4FF, ram, true), m));
  EXPECT_FALSE(allocate(only, m));
  EXPECT_EQ(m, "section 's' can not fit the section. Section 's' length=0x00000030");
}

// Checks the table byte by byte on one small link, then its layout for both entry widths, and last
// when .cinit may be stripped.
TEST(InitTable, BytesStackAndStrip) {
  IsAbsoluteObject = false;
  TempDir dir("alloc");
  fixture::build(R"(
object a.o device=KC607A
section data idata size=4
section code code size=2
object b.o device=KC607A
section code code size=2
)",
                 dir.path);
  Linker l;
  add(l, dir.path / "a.o");
  std::string m;
  ASSERT_TRUE(l.AddCodePage(region("page0", 0, 0x3FF, rom), m));
  ASSERT_TRUE(l.AddCodePage(region("page1", 0x400, 0x7FF, rom), m));
  ASSERT_TRUE(l.AddDataBank(region("bank", 0x60, 0x9F, ram), m));
  ASSERT_TRUE(l.AddDataBank(region("stk", 0xA0, 0xDF, ram), m));
  // Sends the image of data to page1, which starts at 0x400, so that the source address has a high
  // byte that is not zero and the byte order can be seen.
  ASSERT_TRUE(l.AddSectionDesc(SectionDesc("data_i", "page1", ""), m));
  ASSERT_TRUE(l.AddStackDesc(StackDesc(0x40, "stk"), m));
  ASSERT_TRUE(allocate(l, m)) << m;
  // Read as little-endian 16-bit values: 1 entry, source 0x0400, destination 0x0060, length 4.
  EXPECT_EQ(std::string(l.cInitData.bytes(), l.cInitData.size()),
            std::string("\x01\x00\x00\x04\x60\x00\x04\x00", 8));
  EXPECT_EQ(l.cCinitSymbol.n_value, startOf(l, ".cinit"));
  EXPECT_EQ(l.cScnMem.at(".stack")->getName(), "stk");
  EXPECT_EQ(l.cScnMem.at(".stack")->getAllocatedSize(".stack"), 0x40u);
  // The 8 table bytes take 16 in program memory here, because each is stored in a word of its own.
  EXPECT_EQ(l.cScnMem.at(".cinit")->getAllocatedSize(".cinit"), 16u);

  // Three idata sections: entries by name, 12-byte entries on a device whose
  // program memory passes 16 bits, images doubled on 14-bit words.
  for (const char *device : {"TQ1243L", "KC607A"}) {
    Linker w;
    ObjectBuilder o("o.o", device);
    for (const char *name : {"b", "a", "c"})
      o.section(name, 0x40, 2);
    w.cCoff.push_back(o.release());
    ASSERT_TRUE(w.AddCodePage(region("page", 0, 0x7FF, rom), m));
    ASSERT_TRUE(w.AddDataBank(region("bank", 0x20, 0x7F, ram), m));
    ASSERT_TRUE(allocate(w, m)) << m;
    bool wide = std::string(device) == "TQ1243L";
    // The count takes 2 bytes and each entry three values: 2 + 3 * 12 = 38 with 4-byte values, 2 +
    // 3 * 6 = 20 with 2-byte ones.
    ASSERT_EQ(w.cInitData.size(), wide ? 38u : 20u);
    // Reads a little-endian value from its highest byte down. The cast to uint8_t keeps a byte of
    // 0x80 or more from being sign-extended into the bits above it.
    auto value = [&](std::size_t at, int bytes) {
      uint32_t v = 0;
      for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uint8_t(w.cInitData.bytes()[at + i]);
      return v;
    };
    int step = wide ? 4 : 2;
    EXPECT_EQ(value(0, 2), 3u);
    for (int e = 0; e < 3; ++e) {
      std::string name(1, char('a' + e));
      // Skips the count and the entries before: entry 1 starts at 2 + 12 = 14 when wide and at 2 +
      // 6 = 8 otherwise. Source, destination and length follow, one step apart.
      std::size_t at = 2 + std::size_t(e * 3 * step);
      EXPECT_EQ(value(at, step), startOf(w, name + "_i"));
      EXPECT_EQ(value(at + step, step), startOf(w, name));
      EXPECT_EQ(value(at + 2 * step, step), 2u);
      EXPECT_EQ(w.cScnMem.at(name + "_i")->getAllocatedSize(name + "_i"), wide ? 2u : 4u);
    }
    EXPECT_EQ(w.cScnMem.at(".cinit")->getAllocatedSize(".cinit"), wide ? 38u : 40u);
  }

  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x1FF\n");
  RunResult r = runProgram(kLinker, {"/q", "t.lkr", "a.o", "/strip-section", ".cinit"}, dir.path);
  EXPECT_EQ(errorLine(r.out),
            "Error - Section .cinit may not be stripped because it is not empty");
  EXPECT_EQ(r.rc, 1);
  // b.o has code only, so its table holds no entry. That counts as empty, and the section may be
  // stripped without any message.
  r = runProgram(kLinker, {"/q", "t.lkr", "b.o", "/strip-section", ".cinit"}, dir.path);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.rc, 0);
  dir.write("s.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x1FF\n"
                     "STACK SIZE=0x10 RAM=nowhere\n");
  r = runProgram(kLinker, {"/q", "s.lkr", "b.o"}, dir.path);
  // The blank at the end belongs to the message, since errorLine() keeps everything up to the
  // newline.
  EXPECT_EQ(errorLine(r.out), "Error - undefined DATABANK/SHAREBANK 'nowhere' for STACK. ");
}

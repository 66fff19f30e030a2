// What the script reader and the command line hand to the Linker: regions,
// sections, files and symbols, read in-process so the records can be seen.
#include "run_program.h"

#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/parser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs script text and argument vectors through the parser and compares the lists and fields that
// end up in the linker. The reader fixture writes each script into a temporary folder, parses it
// and exposes both objects, and any refusal surfaces as an exception. A global flag selects
// absolute mode; the fixture clears it on construction and destruction, so a test must set it
// after creating the fixture and before reading. The last two tests need no script and check the
// linker's helpers and the section and stack descriptions directly.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Reader {
  TempDir dir{"records"};
  Parser parser;
  Linker linker;
  Reader() {
    IsAbsoluteObject = false;
    // Throwing leaves the parser at the point of refusal, so a script refused by mistake fails its
    // test instead of yielding partial records.
    parser.cFailHandler = [](const std::string &m) { throw Refused(m); };
  }
  // The flag is global and would otherwise carry absolute mode into later tests in the same
  // process.
  ~Reader() { IsAbsoluteObject = false; }
  void read(const std::string &script) {
    parser.parseCmdFile(dir.write("t.lkr", script).string(), linker);
  }
  std::string pages() const {
    std::string s;
    for (const Memory &m : linker.cCodePage) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s%s:%x-%x", s.empty() ? "" : " ", m.getName().c_str(),
                    m.getPhysicalStart(), m.getPhysicalEnd());
      s += buf;
    }
    return s;
  }
};

} // namespace

TEST(ScriptRecords, AbsoluteModeMergesUnprotectedPages) {
  Reader r;
  IsAbsoluteObject = true;
  // The two plain pages touch at 0x7FF and 0x800 and become one region "page", while the protected
  // ones keep their names and bounds. The section that asked for page0 is redirected to the merged
  // name.
  r.read("CODEPAGE NAME=vectors START=0x0 END=0x29 PROTECTED\n"
         "CODEPAGE NAME=page0 START=0x2A END=0x7FF\n"
         "CODEPAGE NAME=page1 START=0x800 END=0xFFF\n"
         "CODEPAGE NAME=config START=0x2007 END=0x2007 PROTECTED\n"
         "SECTION NAME=code ROM=page0\n");
  EXPECT_EQ(r.pages(), "vectors:0-29 page:2a-fff config:2007-2007");
  EXPECT_EQ(r.linker.cSectionDesc.front().getLoadMemory(), "page");
}

TEST(ScriptRecords, AbsoluteModeSectionsNameTheMergedRegion) {
  Reader r;
  IsAbsoluteObject = true;
  // A protected or reserved page ends a run of merged pages, and later runs are numbered from
  // "page#2". The tail touches 0x17FF but stays separate, because config stands between them in
  // the script.
  r.read("CODEPAGE NAME=page0 START=0x0 END=0x7FF\n"
         "CODEPAGE NAME=idlocs START=0x2000 END=0x2003 RESERVED\n"
         "SECTION NAME=code ROM=page0\n"
         "CODEPAGE NAME=page1 START=0x800 END=0xFFF\n"
         "CODEPAGE NAME=page2 START=0x1000 END=0x17FF\n"
         "CODEPAGE NAME=config START=0x2007 END=0x2007 PROTECTED\n"
         "SECTION NAME=more ROM=page2\n"
         "CODEPAGE NAME=tail START=0x1800 END=0x1FFF\n");
  // Nothing follows the tail page to end its run, so the run must be closed by hand before it
  // appears among the pages.
  r.parser.closeAbsoluteRun(r.linker);
  EXPECT_EQ(r.pages(), "page:0-7ff idlocs:2000-2003 page#2:800-17ff config:2007-2007 "
                       "page#3:1800-1fff");
  ASSERT_EQ(r.linker.cSectionDesc.size(), 2u);
  EXPECT_EQ(r.linker.cSectionDesc.front().getLoadMemory(), "page");
  EXPECT_EQ(r.linker.cSectionDesc.back().getLoadMemory(), "page#2");
}

TEST(ScriptRecords, NotAbsoluteEveryPageGoesOn) {
  Reader r;
  r.read("CODEPAGE NAME=page0 START=0x0 END=0x7FF\n"
         "CODEPAGE NAME=config START=0x2007 END=0x2007 PROTECTED\n");
  EXPECT_EQ(r.pages(), "page0:0-7ff config:2007-2007");
  EXPECT_TRUE(r.linker.cCodePage.back().isProtected());
}

TEST(ScriptRecords, MemoryFields) {
  Reader r;
  r.read("CODEPAGE NAME=a START=0 END=1 FILL=0x12\n"
         "CODEPAGE NAME=b START=2 END=3 FILL=0X1\n"
         "CODEPAGE NAME=c START=4 END=5 FILL=0x12345\n"
         "CODEPAGE NAME=d START=6 END=7 FILL=255\n"
         "CODEPAGE NAME=e START=8 END=9 FILL=0x1234 RESERVED\n"
         "DATABANK NAME=g START=0x20 END=0x7F SHADOW=lin:0x2000 \n"
         "DATABANK NAME=h START=0xA0 END=0xEF SHADOW=lin:\n");
  std::vector<std::string> fills;
  for (const Memory &m : r.linker.cCodePage)
    fills.push_back(m.getFill());
  // Hex fills are padded to four digits, or to eight when four are too few, and get a lower-case
  // prefix. The decimal 255 is kept as written.
  EXPECT_EQ(fills, (std::vector<std::string>{"0x0012", "0x0001", "0x00012345", "255", "0x1234"}));
  EXPECT_TRUE(r.linker.cCodePage.back().isReserved());
  // RESERVED implies protected as well.
  EXPECT_TRUE(r.linker.cCodePage.back().isProtected());
  EXPECT_EQ(r.linker.cCodePage.front().type(), rom);
  const Memory &g = r.linker.cDataBanks.front();
  EXPECT_EQ(g.getShadowName(), "lin");
  EXPECT_EQ(g.getShadowAddr(), 0x2000u);
  EXPECT_EQ(g.type(), ram);
  // A shadow name without an address is dropped whole, so this bank belongs to no linear memory.
  EXPECT_EQ(r.linker.cDataBanks.back().getShadowName(), "");
  EXPECT_EQ(r.linker.cDataBanks.back().getShadowAddr(), 0u);
}

TEST(ScriptRecords, LinearMemoryCollectsItsBanks) {
  Reader r;
  r.read("LINEARMEM NAME=linear0 START=0x2000 END=0x209F PROTECTED\n"
         "DATABANK NAME=gpr0 START=0x20 END=0x6F SHADOW=linear0:0x2000\n"
         "DATABANK NAME=other START=0x70 END=0x7F\n"
         "DATABANK NAME=gpr1 START=0xA0 END=0xEF SHADOW=linear0:0x2050\n");
  const LinearMemory &lin = r.linker.cLinearBanks.front();
  EXPECT_TRUE(lin.isProtected());
  // The space lies in the banks, so the linear memory lists no holes of its own.
  EXPECT_TRUE(lin.holes().empty());
  ASSERT_EQ(lin.banks().size(), 2u);
  EXPECT_EQ(lin.banks()[0]->getName(), "gpr0");
  EXPECT_EQ(lin.banks()[1]->getName(), "gpr1");
  // Compares addresses, not contents: the linear memory must point at the linker's own bank
  // record, or allocations through it would not reach the data banks.
  EXPECT_EQ(lin.banks()[1], &r.linker.cDataBanks.back());
}

TEST(ScriptRecords, FilesSectionsStackHeap) {
  Reader r;
  // Quotes keep a name with a space together, ".lib" names go to the library list, and a second
  // directive may follow on the same line, as LKRPATH does.
  r.read("CODEPAGE NAME=page START=0 END=0x7FF\nDATABANK NAME=gpr0 START=0x20 END=0x7F\n"
         "FILES a.o \"c d.o\" lib/x.lib\n"
         "LIBPATH one;two LKRPATH three\n"
         "SECTION NAME=code ROM=page\nSECTION NAME=both ROM=page RAM=gpr0\n"
         "STACK SIZE=0x40\nHEAP MINSIZE=100\n");
  EXPECT_EQ(r.linker.cObjectFile, (std::list<std::string>{"a.o", "c d.o"}));
  EXPECT_EQ(r.linker.cLibraryFile, (std::list<std::string>{"lib/x.lib"}));
  EXPECT_EQ(r.linker.cLibPath, (std::list<std::string>{"one", "two"}));
  EXPECT_EQ(r.parser.cScriptDirs.back(), "three");
  // The run memory comes from RAM=, so a section given only ROM= leaves it empty.
  EXPECT_EQ(r.linker.cSectionDesc.front().getRunMemory(), "");
  EXPECT_EQ(r.linker.cSectionDesc.back().getRunMemory(), "gpr0");
  EXPECT_TRUE(r.linker.cHasStackDesc);
  EXPECT_EQ(r.linker.cStackDesc.getSize(), 0x40u);
  EXPECT_EQ(r.linker.cStackDesc.getRunMemory(), "");
  EXPECT_EQ(r.linker.cMinHeapSize, 100u);
  // A word with an open quote ends the list and is dropped.
  Reader q;
  q.read("FILES e.o \"open.o\n");
  EXPECT_EQ(q.linker.cObjectFile, (std::list<std::string>{"e.o"}));
}

TEST(ScriptRecords, SymbolsAndDefinitions) {
  Reader r;
  r.parser.cScriptSymbols = {{"FOO", "1"}, {"BAR", "FOO"}};
  std::string line = "  X BAR FOO FOOD _FOO_ // comment FOO";
  ASSERT_TRUE(r.parser.preprocessLine(line));
  // Substitution repeats until done (BAR gives FOO, then 1) and matches whole words, so FOOD
  // stays. An underscore does not belong to the word, hence _1_. The comment and the leading
  // blanks are removed.
  EXPECT_EQ(line, "X 1 1 FOOD _1_ ");
  std::string test = "#IFDEF FOO";
  r.parser.preprocessLine(test);
  // The name after #IFDEF must survive; replaced by its value, the test would look for a symbol
  // called 1.
  EXPECT_EQ(test, "#IFDEF FOO");
  // Expressions are evaluated and stored as upper-case hex text. A negative result appears as its
  // 32-bit pattern, division drops the remainder (7 / 2 is 3), and words after the expression are
  // ignored.
  r.read("#DEFINE A 0x10 * 2\n#DEFINE B -1 + 0\n#DEFINE C 7 / 2 extra words\n");
  EXPECT_EQ(r.parser.cScriptSymbols["A"], "0X20");
  EXPECT_EQ(r.parser.cScriptSymbols["B"], "0XFFFFFFFF");
  EXPECT_EQ(r.parser.cScriptSymbols["C"], "0X3");
}

TEST(ScriptRecords, CommandLineHandsOverInOrder) {
  Reader r;
  r.dir.write("s.lkr", "LIBPATH fromscript\nCODEPAGE NAME=p START=0 END=1\n");
  // Arguments that begin with "/" are options, so the script is named
  // relative to the current folder.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(r.dir.path);
  std::string script = "s.lkr";
  // An option's value may follow as its own argument or be attached, as in "/l first" and
  // "/lsecond".
  std::vector<const char *> argv = {"_lorrek", "/l", "first", script.c_str(), "/lsecond",
                                    "/z",      "A=0x10", "/zB=010", "/z", "A=3",
                                    "/mod-init", "V=-1", "/strip-section", ".x",
                                    "/strip-section", ".x", "/s", "/o", "out.o"};
  r.parser.parse(static_cast<int>(argv.size()), argv.data(), r.linker);
  std::filesystem::current_path(cwd);
  // The script is read at its place among the arguments, so its path lands between the two given
  // by options.
  EXPECT_EQ(r.linker.cLibPath, (std::list<std::string>{"first", "fromscript", "second"}));
  // A repeated symbol keeps its last value, so A is 3 and not 16. A leading zero means octal: 010
  // is 8.
  EXPECT_EQ(r.linker.cAddedSymbols, (std::map<std::string, int32_t>{{"A", 3}, {"B", 8}}));
  EXPECT_EQ(r.linker.cModInit, (std::map<std::string, int32_t>{{"V", -1}}));
  // Repeated section names are kept rather than merged, and the lookup below is case-sensitive.
  EXPECT_EQ(r.linker.cStripSections, (std::list<std::string>{".x", ".x"}));
  EXPECT_TRUE(r.linker.sectionTobeStripped(".x"));
  EXPECT_FALSE(r.linker.sectionTobeStripped(".X"));
  EXPECT_TRUE(r.linker.cStrip);
  EXPECT_EQ(r.linker.cOutputFile, "out.o");
  EXPECT_TRUE(r.linker.cObjectFile.empty());
  EXPECT_TRUE(r.parser.cScriptNamed);
}

TEST(ScriptRecords, LinkerHelpers) {
  Linker l;
  std::string m;
  EXPECT_TRUE(l.AddCodePage(Memory("p0", 0, 0x7FF, rom, false, false, false, "", "", 0), m));
  EXPECT_TRUE(l.AddCodePage(Memory("p1", 0x800, 0xFFF, rom, false, false, false, "", "", 0), m));
  // End addresses are inclusive, so each page counts 0x800 locations.
  EXPECT_EQ(l.calcProgMemSize(), 0x1000ul);
  l.cRomWidthBits = 14;
  l.cRamWidthBits = 8;
  EXPECT_EQ(l.bytesPerLocation(rom), 2u);
  EXPECT_EQ(l.bytesPerLocation(ram), 1u);
  std::list<Memory>::iterator pos;
  EXPECT_TRUE(l.hasName(l.cCodePage, pos, "p1"));
  EXPECT_EQ(pos->getPhysicalStart(), 0x800u);
  EXPECT_FALSE(l.hasName(l.cCodePage, pos, "P1"));
  // On a miss the iterator is set to the end of the list, so it may be dereferenced only after a
  // true result.
  EXPECT_TRUE(pos == l.cCodePage.end());
  EXPECT_EQ(Linker().calcProgMemSize(), 0ul);
}

TEST(SectionAndStack, Descriptions) {
  // Equality and order use the name alone; the load and run memories play no part.
  SectionDesc a("code", "p0", ""), b("code", "", "gpr0");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b || b < a);
  EXPECT_TRUE(SectionDesc("ab", "", "") < SectionDesc("abc", "", ""));
  // Names compare by character code, so upper case sorts before lower case.
  EXPECT_TRUE(SectionDesc("B", "", "") < SectionDesc("a", "", ""));
  StackDesc s(0x20, "gpr0"), t(0x20, "other"), u(0x10);
  // Stacks compare by size alone, whatever region they name.
  EXPECT_TRUE(s == t);
  EXPECT_TRUE(u < s);
  EXPECT_EQ(u.getRunMemory(), "");
  EXPECT_EQ(StackDesc().getSize(), 0u);
}

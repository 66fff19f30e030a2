// The output object, fill sections, the map file and the stack report of an
// in-process link of fixture objects.
#include "back_test_util.h"
#include "link_harness.h"

#include "linker/stack_report.h"

#include <array>
#include <cstdlib>

using namespace backtest;

namespace {

// Two objects that both bring a piece of .idata_a, so the link has to join pieces across files.
// The call in a.o goes to _far, which b.o defines, so its address is known only after placement.
// The two symbols of a.o, _main and _far, are what put b.o's first symbol at index 2.
const char *kNumbering = R"(
object a.o device=TQ2210
section .code code bytes=00EF0000
section .idata_a idata bytes=0102
define _main .code 0 function
extern _far
reloc .code 0 _far 1
line .code 7 0
object b.o device=TQ2210
section .idata_a idata bytes=0304
section .code2 code bytes=1234
define _far .code2 0 function
define counter .idata_a 1
)";

// Sets the time and zone that a map file is written with, so its text can be compared with a
// golden file. It must be made before the map is written. The variables stay set when the object
// goes out of scope.
struct FixedClock {
  FixedClock() {
    setenv("SOURCE_DATE_EPOCH", "1797379200", 1);
    setenv("TZ", "UTC", 1);
  }
};

// Runs the link in its fixed order: pair the externals, place the sections, patch the relocations,
// write the output. Each stage works on what the one before left in the linker, hence the ASSERTs,
// which stop the test at the first stage that fails. The options and memory regions are set before
// the first stage.
TEST(OutputObject, NumberingHeadersAndRawData) {
  FixedClock clock;
  Harness h;
  h.objectsOf(kNumbering, {"a.o", "b.o"});
  h.linker.cHasStackDesc = true;
  h.linker.cStackDesc = StackDesc(8);
  h.linker.cAddedSymbols["added"] = 0x55;
  h.linker.cMapFile = (h.dir.path / "out.map").string();
  h.codePage(0x000, 0x0FF);
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals()) << h.message;
  h.place();
  ASSERT_TRUE(h.relocateAndPatch()) << h.message;
  ASSERT_TRUE(h.output("out.o")) << h.message;

  // The section numbers are checked on the linker's own output object, while the headers, raw data
  // and symbols below are checked on the file as read back, which covers the writing too.
  const Coff &out = h.linker.cOutput;
  std::vector<std::string> names;
  for (const auto &[n, name] : out.cScnNum)
    names.push_back(name);
  // The position in this list plus one is the section number, so .code2 is number 4, the value
  // expected of _far's symbol further down.
  EXPECT_EQ(names, (std::vector<std::string>{".code", ".idata_a", ".idata_a_i", ".code2", ".cinit",
                                             ".stack"}));
  std::unique_ptr<Coff> back(Coff::make(h.linker.cOutputFile));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->verify());
  EXPECT_EQ(back->cFileHdr.f_magic, MAGIC_VELA);
  EXPECT_EQ(back->cFileHdr.f_flags, F_EXEC);
  EXPECT_EQ(back->cOptHdr.vstamp, 43700u);
  EXPECT_EQ(back->cOptHdr.proc_type, 0x4620u);
  EXPECT_EQ(back->cScnHdr.at(".code").s_flags, STYP_TEXT);
  // Initialised data appears twice: .idata_a is the place in data memory, and .idata_a_i is the
  // image in program memory that holds its starting values.
  EXPECT_EQ(back->cScnHdr.at(".idata_a").s_flags, STYP_DATA);
  EXPECT_EQ(back->cScnHdr.at(".idata_a_i").s_flags, STYP_DATA_ROM);
  EXPECT_EQ(back->cScnHdr.at(".cinit").s_flags, STYP_DATA_ROM);
  EXPECT_EQ(back->cScnHdr.at(".stack").s_flags, STYP_BSS);
  EXPECT_EQ(back->cScnHdr.at(".stack").s_size, 8u);
  // 0x20 is the first address of the data bank given above.
  EXPECT_EQ(back->cScnHdr.at(".idata_a").s_paddr, 0x20u);
  // The call to _far (.code2 at 0x008) is patched: word address 4.
  const Data &code = back->cRawData.at(".code");
  // The low byte of the instruction word comes first, so the address field is in byte 0 and the
  // opcode byte EF in byte 1 stays as it was.
  EXPECT_EQ(static_cast<unsigned char>(code.bytes()[0]), 0x04);
  EXPECT_EQ(static_cast<unsigned char>(code.bytes()[1]), 0xEF);
  // Both pieces of .idata_a at their loaded places, and the image a copy.
  const Data &image = back->cRawData.at(".idata_a_i");
  ASSERT_EQ(image.size(), 4u);
  EXPECT_EQ(std::string(image.bytes(), 4), std::string("\x01\x02\x03\x04", 4));
  // Symbols: b.o's entries follow a.o's, the /z symbol comes last.
  EXPECT_EQ(h.linker.cOutSymIndex.at("b.o"), 2);
  const syment &last = back->cSymTab.back();
  EXPECT_EQ(Coff::getName(last, back->cStrTab), "added");
  EXPECT_EQ(last.n_scnum, N_ABS);
  EXPECT_EQ(last.n_sclass, 0);
  EXPECT_EQ(back->cSymTab[2].n_scnum, 4); // _far in .code2
  ASSERT_EQ(back->cLineNo.at(".code").size(), 1u);

  expectGolden(readFile(h.linker.cMapFile), "numbering.map");
}

// The fixture has a symbol and a line entry so that stripping has something to remove.
TEST(OutputObject, StripAndExtendedModeFlags) {
  Harness h;
  h.objectsOf("object a.o device=TQ2210\nsection .c code size=2\ndefine f .c 0\nline .c 1 0\n",
              {"a.o"});
  h.linker.cStrip = true;
  h.linker.cExtendedMode = true;
  h.codePage(0, 0xFF);
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals());
  h.place();
  ASSERT_TRUE(h.relocateAndPatch());
  ASSERT_TRUE(h.output("s.o"));
  std::unique_ptr<Coff> back(Coff::make(h.linker.cOutputFile));
  ASSERT_TRUE(back);
  // The whole flag word is compared, so one flag too many fails as well as one too few.
  EXPECT_EQ(back->cFileHdr.f_flags, 0x4086);
  EXPECT_TRUE(back->cSymTab.empty());
  // Indexing with brackets gives an empty list when the section has no entry, so both an absent
  // and an empty list pass.
  EXPECT_TRUE(back->cLineNo[".c"].empty());
}

// On this core a data byte in program memory becomes the operand of a RETLW instruction of two
// bytes, so the image of three data bytes is six bytes long.
TEST(OutputObject, RetlwImagesOnFourteenBitCores) {
  Harness h;
  h.objectsOf("object a.o device=KC600\nsection .c code size=2\n"
              "section an_idata_name idata bytes=0180FF\n",
              {"a.o"});
  h.codePage(0, 0x7FF);
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals());
  h.place();
  ASSERT_TRUE(h.relocateAndPatch());
  ASSERT_TRUE(h.output("r.o")) << h.message;
  std::unique_ptr<Coff> back(Coff::make(h.linker.cOutputFile));
  ASSERT_TRUE(back);
  const Data &image = back->cRawData.at("an_idata_name_i");
  ASSERT_EQ(image.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    // Instruction i starts at byte 2 * i. The values 0x80 and 0xFF show that the operand keeps its
    // top bit.
    uint16_t w = word(image, 2 * i);
    EXPECT_EQ(devicedb::getInstType(w, devicedb::_Cemb), devicedb::RETLW);
    EXPECT_EQ(devicedb::getOperandOne(w, devicedb::_Cemb), (std::array{0x01, 0x80, 0xFF}[i]));
  }
}

// An absolute section whose pieces differ in size: each piece brings its
// own bytes, never more than it holds.
TEST(OutputObject, AbsolutePiecesOfDifferentSizes) {
  Harness h;
  h.objectsOf("object a.o device=TQ2210\nsection .abs code bytes=AABB\n"
              "object b.o device=TQ2210\nsection .abs code bytes=CCDDEEFF\n",
              {"a.o", "b.o"});
  Memory &page = h.codePage(0, 0xFF);
  h.dataBank(0x20, 0x7F);
  // The state that pairing and placing would leave is set up by hand here, because the test runs
  // just the two steps that number the sections and fill their raw data. The section is as long as
  // its longer piece, 4 bytes, and both pieces are loaded at 0x10, so they overlap.
  h.linker.cScnSize[".abs"] = 4;
  h.linker.cScnType[".abs"] = Coff::code;
  h.linker.cScnAbs[".abs"] = true;
  page.allocateAbsSection(".abs", 0x10, 4, true);
  h.linker.cScnMem[".abs"] = &page;
  page.loadAbsSection("a.o", ".abs", 0x10, 2);
  page.loadAbsSection("b.o", ".abs", 0x10, 4);
  h.linker.cDataBanks.back().allocateSection(".cinit", 0, false, 1);
  h.linker.cScnMem[".cinit"] = &h.linker.cDataBanks.back();
  std::string m;
  ASSERT_TRUE(h.linker.buildOutputScnNum(m) && h.linker.buildOutputRawData(m));
  // The pieces are copied in the order of the object list: AABB from a.o goes in first, and the
  // four bytes of b.o then cover it.
  EXPECT_EQ(std::string(h.linker.cOutput.cRawData.at(".abs").bytes(), 4), "\xCC\xDD\xEE\xFF");
  // The other order: the shorter piece overwrites only its own two bytes.
  h.linker.cCoff.reverse();
  ASSERT_TRUE(h.linker.buildOutputRawData(m));
  EXPECT_EQ(std::string(h.linker.cOutput.cRawData.at(".abs").bytes(), 4), "\xAA\xBB\xEE\xFF");
}

// The size of a hole is its number of addresses times the bytes per address: 0 to 4 at 16 bits
// gives 5 * 2 = 10 bytes. A warning is due when the pattern does not fit a whole number of times,
// as with 6 bytes and a pattern of 4. A pattern of two words starts with its high word, each word
// low byte first: 0x12345678 gives 34 12 78 56.
TEST(FillSections, PatternsAndWarnings) {
  struct Case {
    uint32_t first, last;
    uint16_t romBits;
    const char *fill;
    const char *bytes;
    size_t size;
    bool warning;
  } cases[] = {
      {0, 4, 16, "0x1234", "\x34\x12\x34\x12\x34\x12\x34\x12\x34\x12", 10, false},
      {0, 2, 16, "0x12345678", "\x34\x12\x78\x56\x34\x12", 6, true},
      {0, 2, 8, "0x1234", "\x34\x12\x34", 3, true},
      {0, 3, 8, "65535", "\xFF\xFF\xFF\xFF", 4, false},
      {0, 2, 8, "65535", "\xFF\xFF\xFF", 3, true},
      {0, 1, 8, "0x12G4", "\x12\x00", 2, false},
      {0, 0, 8, "0x12G4", "\x00", 1, true},
  };
  for (const Case &c : cases) {
    // A new linker for each case restarts the numbering, so the hole is always .fill_1.
    Linker l;
    l.cRomWidthBits = c.romBits;
    int warnings = Error::warnings();
    l.buildOutputHole("page", c.first, c.last, c.fill);
    const Data &d = l.cOutput.cRawData.at(".fill_1");
    ASSERT_EQ(d.size(), c.size) << c.fill;
    // The expected text is built with its length because some patterns hold zero bytes, which
    // would end a plain C string.
    EXPECT_EQ(std::string(d.bytes(), d.size()), std::string(c.bytes, c.size)) << c.fill;
    EXPECT_EQ(Error::warnings() > warnings, c.warning) << c.fill;
    EXPECT_EQ(l.cOutput.cScnHdr.at(".fill_1").s_flags, STYP_TEXT);
  }
  // The count runs over the whole link; from .fill_100 on the names are in
  // the string table.
  Linker l;
  l.cRomWidthBits = 8;
  // The name .fill_99 has eight characters and still fits a header; .fill_100 has nine, so the
  // hundredth hole is the first to need the string table.
  for (int i = 0; i < 100; ++i)
    l.buildOutputHole("page", 0, 1, "0");
  EXPECT_EQ(l.cOutput.cScnNum.at(100), ".fill_100");
  EXPECT_EQ(Coff::getName(l.cOutput.cScnHdr.at(".fill_100"), l.cOutput.cStrTab), ".fill_100");
}

TEST(FillSections, HolesOfTheCodePageInTheOutput) {
  Harness h;
  h.objectsOf("object a.o device=TQ2210\nsection .c code bytes=0102\n", {"a.o"});
  h.codePage(0, 0x0F, "0xABCD");
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals());
  h.place();
  ASSERT_TRUE(h.relocateAndPatch());
  ASSERT_TRUE(h.output("f.o")) << h.message;
  std::unique_ptr<Coff> back(Coff::make(h.linker.cOutputFile));
  ASSERT_TRUE(back);
  const scnhdr &fill = back->cScnHdr.at(".fill_1");
  // The two bytes of .c take addresses 0 and 1, which leaves 2 to 0x0F, 14 bytes, as one hole. The
  // pattern starts at the hole's own first byte with its low byte, 0xCD.
  EXPECT_EQ(fill.s_paddr, 2u);
  EXPECT_EQ(fill.s_size, 14u);
  EXPECT_EQ(static_cast<unsigned char>(back->cRawData.at(".fill_1").bytes()[0]), 0xCD);
}

TEST(StackReport, LayoutsAndOrder) {
  // The record list is shared by the whole program, so the test empties it before and after use.
  stackAnalysisList().clear();
  auto add = [](const char *directive, uint32_t address, int kind, uint32_t line = 0) {
    DirectiveLst d;
    d.directive = directive;
    d.address = address;
    d.kind = kind;
    d.lineNumber = line;
    return d;
  };
  DirectiveLst ef = add(".ef", 0x120, 7, 9);
  appendDirective(ef);
  DirectiveLst call = add(".call", 0x1A4, 6, 37);
  call.calleeName = "foo";
  call.adjustment = -2;
  appendDirective(call);
  DirectiveLst unknown = add(".call", 0x1A6, 6, 38);
  unknown.calleeName = "asm_routine";
  appendDirective(unknown);
  // The three records at 0x100 are appended against the order of their kinds, 4, 3, 2, so the sort
  // has to use the kind to put .bf before .label and .stkadj.
  DirectiveLst adj = add(".stkadj", 0x100, 4, 3);
  adj.adjustment = 4;
  appendDirective(adj);
  DirectiveLst label = add(".label", 0x100, 3, 3);
  label.target = 0x100;
  appendDirective(label);
  DirectiveLst bf = add(".bf", 0x100, 2, 3);
  bf.fileName = "a.c";
  bf.functionName = "main";
  bf.visibility = "external";
  appendDirective(bf);
  DirectiveLst bf2 = add(".bf", 0x180, 2, 1);
  bf2.fileName = "b.c";
  bf2.functionName = "foo";
  bf2.visibility = "static";
  appendDirective(bf2);
  DirectiveLst branch = add(".branch", 0x110, 5, 5);
  branch.target = 0x100;
  appendDirective(branch);

  TempDir dir("report");
  std::filesystem::path cwd = std::filesystem::current_path();
  // The report is written under a fixed name into the current folder, so the test moves into its
  // own folder and back again before the golden comparison.
  std::filesystem::current_path(dir.path);
  Linker l;
  std::string m;
  EXPECT_TRUE(l.sortStkAnalysisList(m) && l.printStkReportFile(m));
  std::string report = readFile(dir.path / "report.txt");
  std::filesystem::current_path(cwd);
  expectGolden(report, "report.txt");
  stackAnalysisList().clear();

  // An empty list writes an empty report.
  std::filesystem::current_path(dir.path);
  // The folder still holds the first report, so an empty result also shows that the file is
  // replaced and not appended to.
  EXPECT_TRUE(l.sortStkAnalysisList(m) && l.printStkReportFile(m));
  EXPECT_EQ(readFile(dir.path / "report.txt"), "");
  std::filesystem::current_path(cwd);
}

// The report's order is that of an exchange sort taking the first least
// record of the rest for each place: records of one address and kind keep
// that order, which a stable sort would not give.
TEST(StackReport, SortKeepsTheExchangeSortsOrderOfEqualRecords) {
  // The slow reference sort. Swapping can reverse equal records: from 2a, 2b, 1 the first swap
  // gives 1, 2b, 2a, and the strict comparison then leaves 2b in front of 2a. Addresses compare as
  // signed numbers, so 0x80000000 comes before 0.
  const auto exchange = [](std::vector<DirectiveLst> list) {
    for (size_t pos = 0; pos + 1 < list.size(); ++pos) {
      size_t least = pos;
      for (size_t i = pos + 1; i < list.size(); ++i) {
        int32_t x = static_cast<int32_t>(list[i].address), y = static_cast<int32_t>(list[least].address);
        if (x < y || (x == y && list[i].kind < list[least].kind))
          least = i;
      }
      std::swap(list[pos], list[least]);
    }
    return list;
  };
  // A fixed seed and wrapping unsigned arithmetic give the same lists on each run.
  unsigned seed = 12345;
  const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (size_t n : {0, 1, 2, 3, 7, 64, 257, 1000}) {
    std::vector<DirectiveLst> list(n);
    for (size_t i = 0; i < n; ++i) {
      // Eight low parts, two signs and three kinds make at most 48 different keys, so the lists of
      // 64 records and more must hold equal ones. The name keeps the starting position, which
      // tells equal records apart.
      list[i].address = next() % 8 + (next() % 5 == 0 ? 0x80000000u : 0); // negative as signed, too
      list[i].kind = static_cast<int32_t>(next() % 3);
      list[i].functionName = std::to_string(i);
    }
    std::vector<DirectiveLst> want = exchange(list);
    selectionsort(list);
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < n; ++i)
      EXPECT_EQ(list[i].functionName, want[i].functionName) << "n " << n << " at " << i;
  }
  // A program of many functions sorts in n log n: 200,000 records at once.
  std::vector<DirectiveLst> many(200000);
  for (size_t i = 0; i < many.size(); ++i)
    many[i].address = static_cast<uint32_t>(many.size() - i);
  selectionsort(many);
  EXPECT_EQ(many.front().address, 1u);
  EXPECT_EQ(many.back().address, 200000u);
  // These tables are not part of the list and outlive the test, so they are emptied by hand.
  cFnFileName.clear();
  cFnFileAt.clear();
}

// No object is loaded and no link stage is run: the memory regions alone are put into the linker,
// and the map must still list them.
TEST(ErrorMapFile, RegionTablesWithoutSections) {
  FixedClock clock;
  TempDir dir("errmap");
  Linker l;
  l.cMapFile = (dir.path / "e.map").string();
  l.cCodePage.emplace_back("page0", 0, 0x7FF, rom, false, false, false, "", "", 0);
  l.cDataBanks.emplace_back("gpr0", 0x20, 0x7F, ram, false, false, false, "", "", 0);
  l.writeErrorMapFile();
  expectGolden(readFile(dir.path / "e.map"), "error.map");
}

} // namespace

namespace {

TEST(StackReport, FunctionRecordsFromTheSymbolTable) {
  stackAnalysisList().clear();
  Linker l;
  auto *coff = new Coff;
  l.cCoff.push_back(coff);
  coff->cFileName = "a.o";
  // Offset 4 is the first a string can have in a COFF string table, after the four bytes of its
  // length.
  coff->cStrTab[4] = "source_file.c";
  auto add = [&](const char *name, uint32_t value, int8_t sclass, uint8_t aux) {
    syment s;
    Coff::setName(s, coff->cStrTab, name);
    s.n_value = value;
    s.n_sclass = sclass;
    s.n_numaux = aux;
    coff->cSymTab.push_back(s);
    // Auxiliary entries take up places of their own in the symbol table, so .file is entry 0, its
    // auxiliary entry is 1 and _main is entry 2.
    for (uint8_t i = 0; i < aux; ++i)
      coff->cSymTab.push_back(syment());
  };
  add(".file", 0, C_FILE, 1);
  aux_file file;
  file.x_offset = 4;
  // Entry 1 now points to the string at offset 4, which is how the records get source_file.c as
  // their file.
  file.store(coff->cSymTab[1]);
  add("_main", 0x100, C_EXT, 1);
  add(".bf", 0x100, C_FCN, 1);
  add(".ef", 0x120, C_FCN, 1);
  add("helper", 0x80, C_STAT, 1);
  add(".bf", 0x80, C_FCN, 1);
  l.cLineAtAddr[0x100] = 12;
  std::string m;
  ASSERT_TRUE(l.InsertSymbolsForStkAnalysis(m));
  const auto &list = stackAnalysisList();
  // The two .bf symbols and the one .ef symbol give a record each. _main and helper add none
  // themselves, but lend their name and, by storage class, their visibility to the .bf that
  // follows.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].functionName, "_main");
  EXPECT_EQ(list[0].visibility, "external");
  EXPECT_EQ(list[0].fileName, "source_file.c");
  EXPECT_EQ(list[0].lineNumber, 12u);
  EXPECT_EQ(list[1].directive, ".ef");
  EXPECT_EQ(list[2].functionName, "helper");
  EXPECT_EQ(list[2].visibility, "static");
  ASSERT_TRUE(l.sortStkAnalysisList(m));
  // The reference still shows the shared list, now sorted: helper at 0x80 comes before _main at
  // 0x100.
  EXPECT_EQ(list[0].functionName, "helper");
  EXPECT_EQ(cFnFileName.at("_main"), "source_file.c");
  stackAnalysisList().clear();
}

} // namespace

// The symbol table: definitions and their rules, scoped names, removal,
// references, the listing's table and the code file's records.
#include "asm_fixture.h"

#include "assembler/symbols.h"

using namespace tamselo;

namespace {

// Pass 2 inside the section that pass 1 made.
class AsmSymbols : public asmtest::AsmFixture {
protected:
  // The base set-up runs first, so that the section fields written here are the ones a test starts
  // with. CurrentSection is 1 because the only entry of SectionList carries that number; a test
  // that wants no section has to clear the list and the current section together.
  void SetUp() override {
    AsmFixture::SetUp();
    state.SectionList = {{1, ".code"}};
    state.CurrentSection = 1;
    state.CurrentSectionName = ".code";
    state.CurrentSectionFlags = 0x20;
  }
};

// Each call of errors() gives only what was reported since the call before: the text of X is
// checked once, and the check after V expects an empty string again. Every group of definitions is
// therefore followed by its own check.
TEST_F(AsmSymbols, RedefinitionRules) {
  DefineSymbol("X", kConstant, 5);
  DefineSymbol("X", kConstant, 5);
  EXPECT_EQ(errors(), "");
  DefineSymbol("X", kConstant, 6);
  EXPECT_EQ(errors(), "Error[115]   /work/MAIN.ASM 0 : Duplicate label (\"X\" or redefining symbol that cannot be "
                      "redefined)\n");
  // The refused definition leaves the old entry alone, so X is still 5 and not 6.
  EXPECT_EQ(FindSymbol("X")->value, 5);

  DefineSymbol("V", kVarlabel, 1);
  DefineSymbol("V", kVarlabel, 2);
  DefineSymbol("V", kAddress, 3); // a variable takes any kind later
  EXPECT_EQ(FindSymbol("V")->kind, kAddress);
  EXPECT_EQ(errors(), "");

  // Repeating a label with the same value is silent, as pass 2 does for each label of pass 1. Only
  // the third line reports, since 0x12 differs from 0x10.
  DefineSymbol("L", kAddress, 0x10);
  DefineSymbol("L", kAddress, 0x10);
  DefineSymbol("L", kAddress, 0x12);
  DefineSymbol("L", kLocal, 0); // a LOCAL of value 0 over a label is allowed
  EXPECT_EQ(errors(), "Error[116]   /work/MAIN.ASM 0 : Address label duplicated or different in second pass (L)\n");

  // One symbol for each rule, and the messages come in the order of the definitions. E is already
  // external, G was never defined, W is a variable where a global needs an address label, and HIGH
  // and 1st are no legal names. Making the label L global is accepted, so it adds no line.
  DefineSymbol("E", kExtern, 0);
  DefineSymbol("E", kVarlabel, 0);
  DefineSymbol("G", kGlobal, 0);
  DefineSymbol("W", kVarlabel, 0);
  DefineSymbol("W", kGlobal, 0);
  DefineSymbol("L", kGlobal, 0);
  DefineSymbol("HIGH", kVarlabel, 0);
  DefineSymbol("1st", kConstant, 0);
  EXPECT_EQ(errors(), "Error[115]   /work/MAIN.ASM 0 : Duplicate label (\"E\" or redefining symbol that cannot be "
                      "redefined)\n"
                      "Error[113]   /work/MAIN.ASM 0 : Symbol not previously defined (G)\n"
                      "Error[156]   /work/MAIN.ASM 0 : Operand must be an address label\n"
                      "Error[121]   /work/MAIN.ASM 0 : Illegal label (HIGH)\n"
                      "Error[121]   /work/MAIN.ASM 0 : Illegal label (1st)\n");
  // A refused global must not leave an entry behind, or a later lookup would find G as if it were
  // defined.
  EXPECT_EQ(FindSymbol("G"), nullptr);
  DefineSymbol(".udata", kSegment, 0);
  DefineSymbol("low", kMacroC, 1); // #define names need only the plain form
  EXPECT_EQ(errors(), "");
}

TEST_F(AsmSymbols, LabelsNeedASectionInPassTwo) {
  // Undoes the section of SetUp(). Without this the label would simply land in section 1 and
  // neither branch below would be reached.
  state.SectionList.clear();
  state.CurrentSection = 0;
  state.CurrentSectionFlags = 0;
  state.AbsoluteMode = false;
  DefineLabel("L");
  EXPECT_EQ(errors(), "Error[150]   /work/MAIN.ASM 0 : Labels must be defined in a code or data section when making an "
                      "object file\n");
  // In absolute mode a label at 0 opens the default section first; pass 2
  // takes the section pass 1 made.
  state.AbsoluteMode = true;
  state.FirstPass = true;
  DefineLabel("M");
  state.FirstPass = false;
  // Pass 2 starts with no current section, but SectionList still holds the one that M opened in
  // pass 1. Section 1 in the check on M shows that this entry is used again; a second one would be
  // number 2.
  state.CurrentSection = 0;
  state.CurrentSectionFlags = 0;
  DefineLabel("M");
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(state.CurrentSectionName, ".org_0");
  EXPECT_EQ(state.CurrentSectionFlags, 0x1020u);
  EXPECT_EQ(FindSymbol("M")->section, 1);
  // The label's value depends on the address unit: with 1 it is half the location counter, 0x20
  // giving 0x10, and with 2 it is the counter itself.
  state.AddressUnit = 1;
  state.LocationCounter = 0x20;
  DefineLabel("W");
  EXPECT_EQ(FindSymbol("W")->value, 0x10);
  state.AddressUnit = 2;
  DefineLabel("B");
  EXPECT_EQ(FindSymbol("B")->value, 0x20);
}

// A local name is stored as an underscore, the macro instance number and the name. The lookup
// tries the current instance, then instance 0, then the plain name. With instance 4 there is no
// _4N, so N gives 2 from _0N and not 1 from the plain N.
TEST_F(AsmSymbols, MacroLocalNamesAreFoundFirst) {
  DefineSymbol("N", kVarlabel, 1);
  DefineSymbol("_0N", kLocal, 2);
  DefineSymbol("_3N", kLocal, 3);
  Text name = "N";
  EXPECT_EQ(FindScopedSymbol(name)->value, 2);
  EXPECT_EQ(name, "_0N");
  state.MacroLevel = 1;
  state.MacroInstance[1] = 3;
  // The scoped lookup wrote the name it found, _0N, back into the variable, so the plain name has
  // to be set again before the next lookup.
  name = "N";
  EXPECT_EQ(SymbolValueOf(name), 3);
  EXPECT_EQ(SymbolKindOf("N"), kLocal);
  state.MacroInstance[1] = 4;
  EXPECT_EQ(SymbolValueOf("N"), 2);
  EXPECT_EQ(SymbolKindOf("Q"), kUnknown);
  EXPECT_EQ(SymbolValueOf("Q"), 0);
  EXPECT_EQ(errors(), "Error[113]   /work/MAIN.ASM 0 : Symbol not previously defined (Q)\n");
  // Both start at 0 so that the -1 checked below can only come from the call.
  int32_t section = 0, index = 0;
  SymbolSectionOf("Q", section, index);
  EXPECT_EQ(section, -1);
  EXPECT_EQ(index, -1);
}

TEST_F(AsmSymbols, RemovalBetweenPassesAndOfLocalNames) {
  for (auto [name, kind] : std::initializer_list<std::pair<const char *, SymbolKind>>{
           {"A", kAddress}, {"C", kConstant}, {"V", kVarlabel}, {"E", kExtern}, {"S", kSegment}, {"M", kMacroC}})
    DefineSymbol(name, kind, 0);
  // Variables and #define names go, because the next pass builds them up again from the start;
  // address labels, constants, externals and segments stay.
  RemovePassSymbols();
  std::string kept;
  for (const SymbolEntry *entry : SymbolsInOrder())
    kept += entry->first;
  EXPECT_EQ(kept, "ACES");

  // A digit after the underscore marks a local name, so the first four go, _12z among them
  // although the counter is only 1. _a1 and _ stay, and come out in name order rather than in the
  // order they were defined.
  for (const char *name : {"_0x", "_1y", "_12z", "_1st", "_a1", "_"})
    DefineSymbol(name, kVarlabel, 0);
  state.MacroInstanceCounter = 1;
  RemoveLocalSymbols();
  kept.clear();
  for (const SymbolEntry *entry : SymbolsInOrder())
    kept += entry->first + " ";
  EXPECT_EQ(kept, "A C E S _ _a1 ");
}

TEST_F(AsmSymbols, ReferencesOnlyInPassTwoWithACrossReferenceFile) {
  DefineSymbol("X", kVarlabel, 1);
  EXPECT_TRUE(FindSymbol("X")->references.empty());
  SetXrefFileName("t.xrf");
  state.LineNumber = 4;
  DefineSymbol("X", kVarlabel, 2);
  SymbolValueOf("X");
  SymbolValueOf("X");
  state.LineNumber = 5;
  SymbolValueOf("X");
  EXPECT_TRUE(IsSymbolDefined("X"));
  state.LineFileIndex = 1;
  SymbolValueOf("X");
  const auto &refs = FindSymbol("X")->references;
  ASSERT_EQ(refs.size(), 3u);
  EXPECT_EQ(refs[0].mark, '*');
  EXPECT_EQ(refs[0].line, 4);
  EXPECT_EQ(refs[1].mark, '.');
  EXPECT_EQ(refs[1].line, 5);
  EXPECT_EQ(refs[2].file, 1);
  state.FirstPass = true;
  SymbolValueOf("X");
  EXPECT_EQ(FindSymbol("X")->references.size(), 3u);
}

// MacroLevel already counts the expansion being started, so the names come from the level below
// it: level 1 looks in instance 0, level 2 in MacroInstance[1]. Quoted text and longer names such
// as AB are left alone.
TEST_F(AsmSymbols, LocalNamesOfTheCallingLevelInMacroArguments) {
  DefineSymbol("_0A", kLocal, 0);
  DefineSymbol("_2A", kLocal, 0);
  state.MacroLevel = 1; // the expansion being started; the call stands outside any
  EXPECT_EQ(SubstituteLocalNames("A+'A'+AB", 200), "_0A+'A'+AB");
  state.MacroLevel = 2;
  state.MacroInstance[1] = 2;
  EXPECT_EQ(SubstituteLocalNames("(A)", 200), "(_2A)");
  // The full result _2A,_2A has 7 characters; with a limit of 5 it is cut to _2A,_ and reported.
  EXPECT_EQ(SubstituteLocalNames("A,A", 5), "_2A,_");
  EXPECT_EQ(errors(), "Error[148]   /work/MAIN.ASM 0 : Expanded source line exceeded 200 characters.\n");
}

TEST_F(AsmSymbols, ListingTable) {
  DefineSymbol("ZETA", kVarlabel, -1);
  DefineSymbol("ALPHA", kConstant, 0x1234);
  DefineSymbol("DEF", kMacroC, 1);
  ListSymbolTable();
  // The page header before the table is skipped by searching for the title. Names are padded to 34
  // columns, so ALPHA takes 29 blanks and DEF 31; a value prints as 8 hex digits, -1 as FFFFFFFF,
  // and a #define name has none.
  std::string text = listing();
  std::string body = text.substr(text.find("SYMBOL TABLE"));
  EXPECT_EQ(body, "SYMBOL TABLE\r\n  LABEL" + std::string(27, ' ') + "  VALUE \r\n\r\n" + "ALPHA" +
                      std::string(29, ' ') + "00001234\r\nDEF" + std::string(31, ' ') + "\r\nZETA" +
                      std::string(30, ' ') + "FFFFFFFF\r\n");
  state.SymbolTableListed = false;
  ListSymbolTable();
  EXPECT_EQ(listing(), "");
}

TEST_F(AsmSymbols, CodeFileRecordsInNameOrder) {
  DefineSymbol("B", kConstant, 0x01020304);
  DefineSymbol("ALONGNAMEOVER12", kVarlabel, 0xABCD);
  DefineSymbol("M", kMacroC, 1);
  std::vector<CodeBlock> longs = CodLongSymbolBlocks();
  ASSERT_EQ(longs.size(), 1u);
  // A long record is a length byte, the whole name, two bytes for the type and four for the value,
  // high byte first: 1 + 15 + 2 + 4 = 22 bytes, then 8 for B. The #define name M gets no record,
  // and the 0 after the last one ends the list.
  const uint8_t expectLong[] = {15,  'A', 'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E', 'O', 'V', 'E', 'R', '1', '2',
                                139, 0,   0,   0,   0xAB, 0xCD, 1, 'B', 47, 0, 1, 2, 3, 4, 0};
  EXPECT_TRUE(std::equal(std::begin(expectLong), std::end(expectLong), longs[0].begin()));
  std::vector<CodeBlock> shorts = CodShortSymbolBlocks();
  ASSERT_EQ(shorts.size(), 1u);
  // A short record always takes 16 bytes: length, a name cut or padded to 12, one type byte and
  // the low 16 bits of the value, low byte first. Of 0x01020304 only 4, 3 remain.
  const uint8_t expectShort[] = {12, 'A', 'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E', 'O', 'V', 'E', 139, 0xCD, 0xAB,
                                 1,  'B', 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   47,  4,    3,  0};
  EXPECT_TRUE(std::equal(std::begin(expectShort), std::end(expectShort), shorts[0].begin()));

  // A record that does not fit in the rest of a block starts the next; 32 short records fill one.
  for (int i = 0; i < 40; ++i)
    DefineSymbol("S" + std::string(20, 'x') + std::to_string(100 + i), kConstant, i);
  // 42 records at 32 to a block need two blocks.
  EXPECT_EQ(CodShortSymbolBlocks().size(), 2u);
  longs = CodLongSymbolBlocks();
  ASSERT_EQ(longs.size(), 3u);
  // 42 records: two of 22 and 8 bytes, then 40 of 31 bytes; 15 of those fit in block 1.
  EXPECT_EQ(longs[0][30 + 14 * 31], 24);
  // Block 0 ends after 30 + 15 * 31 = 495 bytes. The next record would need 526, more than the 512
  // that 32 short records of 16 bytes make up, so the rest stays 0 and block 1 begins with the
  // length byte 24.
  EXPECT_EQ(longs[0][30 + 15 * 31], 0);
  EXPECT_EQ(longs[1][0], 24);
}

} // namespace

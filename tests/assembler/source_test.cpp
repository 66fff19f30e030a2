// Source lines: tabs, comments, the split into fields, and the word emitters
// and operand readers that the encoders share.
#include "asm_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assembler/driver.h"
#include "assembler/utilities.h"
#include "devicedb/instset.h"

using namespace tamselo;

namespace {

using AsmSource = asmtest::AsmFixture;

TEST_F(AsmSource, TabsExpandToTheirStopsWithinTheLine) {
  EXPECT_EQ(ExpandTabs("\tX"), std::string(8, ' ') + "X");
  EXPECT_EQ(ExpandTabs("abcd\tX"), "abcd    X");
  EXPECT_EQ(ExpandTabs("abcdefgh\tX"), "abcdefgh        X");
  state.TabWidth = 3;
  EXPECT_EQ(ExpandTabs("a\t\tb"), "a     b");
  // A tab expands only into the room left in 200 characters.
  state.TabWidth = 1000000;
  Text expanded = ExpandTabs(std::string(190, 'x') + "\tY");
  EXPECT_EQ(expanded.length(), 200);
  EXPECT_EQ(expanded[200], ' ');
}

TEST_F(AsmSource, CommentsStartOutsideQuotes) {
  struct Case {
    const char *line;
    int start;
  } cases[] = {
      {"X = 1 ; c", 7},       {"X = ';' ; c", 9},        {"X = \";\" ; c", 9},
      {R"(DB "a\";" ; c)", 11}, {R"(DB "a\\";" ; c)", 9}, {"X = 'unterminated ; c", 22},
      {"no comment", 11},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CommentStart(c.line), c.start) << c.line;
}

TEST_F(AsmSource, LinesSplitIntoLabelOpcodeAndOperands) {
  struct Case {
    const char *code;
    bool ok;
    int kind;
    const char *label, *opcode, *operands, *errors;
  } cases[] = {
      {"", true, kNoOpcode, "", "", "", ""},
      {"X = 5", true, kAssignment, "X", "=", "5", ""},
      {"X==5", true, kAssignment, "X", "=", "=5", ""},
      {"LBL: <<= 2", true, kAssignment, "LBL", "<<=", "2", ""},
      {"C++", true, kAssignment, "C", "++", "", ""},
      {"C-- 9", true, kAssignment, "C", "--", "", ""},
      {"LOOP", true, kNoOpcode, "LOOP", "", "", ""},
      {"X +=", false, kAssignment, "X", "+=", "", "Error[128]   /work/MAIN.ASM 0 : Missing argument(s)\n"},
      {"= 5", false, kNoOpcode, "", "", "", "Error[111]   /work/MAIN.ASM 0 : Missing symbol\n"},
      {"5 = 5", false, kNoOpcode, "", "", "", "Error[108]   /work/MAIN.ASM 0 : Illegal character (5)\n"},
      {"XYZ 5", false, kNoOpcode, "XYZ", "", "", "Error[108]   /work/MAIN.ASM 0 : Illegal character (5)\n"},
      {"L1 XYZ 5", false, kNoOpcode, "L1", "", "", "Error[122]   /work/MAIN.ASM 0 : Illegal opcode (XYZ)\n"},
      {"   LBL", true, kNoOpcode, "LBL", "", "",
       "Warning[207] /work/MAIN.ASM 0 : Found label after column 1. (LBL)\n"},
      {"A234567890123456789012345678901234 = 1", true, kAssignment, "A2345678901234567890123456789012", "=", "1",
       "Warning[208] /work/MAIN.ASM 0 : Label truncated at 32 characters. (A234567890123456789012345678901234)\n"},
  };
  for (const Case &c : cases) {
    SplitResult r;
    EXPECT_EQ(SplitLine(c.code, r), c.ok) << c.code;
    EXPECT_EQ(r.kind, c.kind) << c.code;
    EXPECT_EQ(r.label, c.label) << c.code;
    EXPECT_EQ(r.opcode, c.opcode) << c.code;
    EXPECT_EQ(r.operands, c.operands) << c.code;
    EXPECT_EQ(errors(), c.errors) << c.code;
  }
  state.FixedFormat = false; // LIST FREE: no column warnings
  SplitResult r;
  EXPECT_TRUE(SplitLine("  LBL", r));
  EXPECT_EQ(errors(), "");
}

TEST_F(AsmSource, ProgramWordsAreKeptWithinTheCore) {
  struct Case {
    int family;
    int32_t word, kept;
    const char *message; // detail of message 303, or empty
  } cases[] = {
      {1, 0x1234, 0x234, "1234"}, {1, -1, 0xFFF, ""},       {1, -2048, 0x800, "F800"},
      {2, 0x3FFF, 0x3FFF, ""},    {2, 0x4000, 0, "4000"},   {3, 65535, 0xFFFF, ""},
      {8, 0x12345, 0x2345, "00012345"}, {6, 256, 0, "0100"}, {0, 0x123456, 0x123456, ""},
  };
  for (const Case &c : cases) {
    state.ProcessorFamily = static_cast<uint8_t>(c.family);
    int32_t w = c.word;
    CheckWordRange(w);
    EXPECT_EQ(w, c.kept) << c.family << " " << c.word;
    std::string expected = *c.message ? std::string("Message[303] /work/MAIN.ASM 0 : Program word too large.  "
                                                    "Truncated to core size. (") + c.message + ")\n"
                                      : "";
    EXPECT_EQ(errors(), expected) << c.family << " " << c.word;
  }
}

TEST_F(AsmSource, RelocatableDigitsListAsQuestionMarks) {
  using namespace devicedb;
  struct Case {
    int family, type;
    bool packing, current, previous;
    int32_t word;
    const char *listed;
  } cases[] = {
      {2, RELOCT_CALL, false, false, false, 0x2000, "2???"},
      {1, RELOCT_GOTO, false, false, false, 0x0A00, "0A??"},
      {6, RELOCT_CALL, false, false, false, 0x1234, "1234"},
      {8, RELOCT_BANKSEL, false, false, false, 0x0100, "010?"},
      {2, RELOCT_BANKSEL, false, false, false, 0x1683, "????"},
      {2, RELOCT_LOW, false, true, false, 0x3000, "30??"},
      {8, RELOCT_LOW, true, true, false, 0x0012, "??12"},
      {2, RELOCT_LOW, true, false, true, 0x1200, "??00"},
      {8, RELOCT_HIGH, true, true, true, 0x0000, "????"},
      {2, RELOCT_P, false, false, false, 0x1234, "1?34"},
      {2, RELOCT_MOVLR, false, false, false, 0x1234, "12?4"},
      {2, RELOCT_TRIS, false, false, false, 0x1234, "123?"},
      {8, RELOCT_LFSR1, false, false, false, 0xEE00, "EE??"},
      {8, RELOCT_BRA, false, false, false, 0xD000, "D???"},
      {2, RELOCT_PAGESEL, false, false, false, 0x1234, "1234"},
      {2, RELOCT_SCNSZ_LOW, false, false, false, 0x1234, "1234"},
  };
  for (const Case &c : cases) {
    state.ProcessorFamily = static_cast<uint8_t>(c.family);
    state.RelocationType = c.type;
    state.PackingDataDirective = c.packing;
    state.OperandRelocatable = c.current;
    state.PackedByteRelocatable = c.previous;
    EXPECT_EQ(ListingMask(c.word), c.listed) << c.family << " " << c.type;
  }
}

TEST_F(AsmSource, OperandReadersOfTheEncoders) {
  state.ProcessorFamily = 2;
  Text d = "";
  EXPECT_EQ(DestinationOperand(d), 1);
  EXPECT_EQ(d, "1");
  EXPECT_EQ(errors(), "Message[305] /work/MAIN.ASM 0 : Using default destination of 1 (file).\n");
  state.ProcessorFamily = 8;
  d = "";
  DestinationOperand(d);
  EXPECT_EQ(errors(), "");
  struct Case {
    const char *text;
    int value;
    bool warned;
  } cases[] = {{"w", 0, false}, {"F", 1, false}, {"0", 0, false}, {"1", 1, false}, {"2", 0, true}, {"3", 1, true}};
  for (const Case &c : cases) {
    Text t = c.text;
    EXPECT_EQ(DestinationOperand(t), c.value) << c.text;
    EXPECT_EQ(t, std::to_string(c.value)) << c.text;
    EXPECT_EQ(errors().empty(), !c.warned) << c.text;
  }
  EXPECT_EQ(BitOperand(""), 0);
  EXPECT_EQ(BitOperand("1"), 1);
  EXPECT_EQ(BitOperand("2"), 0);
  EXPECT_EQ(errors(), "Warning[202] /work/MAIN.ASM 0 : Argument out of range.  Least significant bits used.\n");

  state.AccessBankLimit = 0x7F;
  state.AccessBankHighStart = 0xF80;
  EXPECT_TRUE(InAccessBank(0x7F));
  EXPECT_FALSE(InAccessBank(0x80));
  EXPECT_TRUE(InAccessBank(0xF80));
  EXPECT_EQ(AccessOperand("", 0x80, false), 1);
  EXPECT_EQ(AccessOperand("", 0x20, false), 0);
  state.ExtendedMode = 1;
  EXPECT_FALSE(InAccessBank(0x50));
  EXPECT_EQ(AccessOperand("0", 0x150, false), 0);
  EXPECT_EQ(errors(), "Error[171]   /work/MAIN.ASM 0 : Address specified is not in access ram range of [0x60, 0xFF]\n");
  AccessOperand("0", 0x150, true);
  AccessOperand("0", 0x160, false);
  EXPECT_EQ(errors(), "");
}

TEST_F(AsmSource, ByteEmittersListAndCount) {
  state.LocationCounter = 4;
  EmitObjectByte(0xAB);
  state.OperandRelocatable = true;
  EmitObjectByte(0xCD);
  EXPECT_EQ(state.ListingValueField, "AB ?? ");
  EXPECT_EQ(state.LocationCounter, 8u);
  state.ListingValueField.clear();
  EmitDataByte(0x12);
  EXPECT_EQ(state.ListingValueField, "12 ");
  EXPECT_EQ(state.LocationCounter, 9u);
  state.FirstPass = true; // pass 1 neither places the byte nor counts it
  EmitDataByte(0x34);
  EXPECT_EQ(state.LocationCounter, 9u);
}

TEST_F(AsmSource, OneRecordPerDistinctFileUpToWhatALineRecordNumbers) {
  SourceFileRecord *inc = SourceFileFor("/w/Inc.asm");
  EXPECT_EQ(inc->FileIndex, 1);
  EXPECT_EQ(inc->Name, "/W/INC.ASM");
  EXPECT_EQ(SourceFileFor("/w/Inc.asm"), inc);
  // Names that differ in case name other files.
  EXPECT_EQ(SourceFileFor("/w/inc.asm")->FileIndex, 2);
  EXPECT_EQ(SourceFileNameOf(1), "/w/Inc.asm"); // the error file names the file as found
  EXPECT_EQ(SourceFileNameOf(7), "");
  // The lines of every inclusion count, a file included twice twice.
  state.Inclusions[0].TotalLines = 30000;
  state.Inclusions[AddInclusion(inc)].TotalLines = 40000;
  state.Inclusions[AddInclusion(inc)].TotalLines = 40000;
  EXPECT_EQ(inc->FirstInclusion, 1);
  EXPECT_EQ(TotalSourceLines(), 110000);
  for (int k = 3; k < kMaxSourceFiles; ++k)
    ASSERT_EQ(SourceFileFor("/w/f" + std::to_string(k))->FileIndex, k);
  EXPECT_EQ(SourceFileFor("/w/one-more"), nullptr);
  EXPECT_EQ(SourceFileFor("/w/Inc.asm"), inc);
}

// Whole runs with the pass's limit on the lines read again (from macros,
// WHILE loops and files included again) lowered so that they stay short;
// files are written beside t.asm, and links made there to them. The error
// file is returned.
std::string AssembleWithLineLimit(const std::string &source, int64_t lines,
                                  const std::vector<std::pair<std::string, std::string>> &files = {},
                                  const std::vector<std::pair<std::string, std::string>> &links = {}) {
  char pattern[] = "/tmp/vela-asm-nest-XXXXXX";
  if (!::mkdtemp(pattern))
    return "no folder";
  std::filesystem::path dir = pattern;
  std::ofstream(dir / "t.asm") << source;
  for (const auto &[name, text] : files)
    std::ofstream(dir / name) << text;
  for (const auto &[name, target] : links)
    std::filesystem::create_symlink(target, dir / name);
  ResetAssemblerState();
  state.SourceLineLimit = lines;
  RunAssembly(Text("tamselo /q /l- " + (dir / "t.asm").string()), "");
  ResetAssemblerState();
  std::ostringstream errors;
  errors << std::ifstream(dir / "t.err").rdbuf();
  std::filesystem::remove_all(dir);
  return errors.str();
}

std::size_t Occurrences(const std::string &text, const std::string &part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

std::string LimitDetail(int64_t lines) {
  return " (more than " + std::to_string(lines) + " lines read again from macros, WHILE loops and files included again)\n";
}

TEST(AsmLineLimit, TrueConditionsStopAtTheLimitWithOneError) {
  // Four levels would replay 256^4 times; each innermost loop still stops
  // after 256 iterations with its own error.
  std::string errors = AssembleWithLineLimit(" PROCESSOR KC628\nA = 0\n WHILE 1\n WHILE 1\n WHILE 1\n WHILE 1\n"
                                             "A += 1\n ENDW\n ENDW\n ENDW\n ENDW\n END\n",
                                             3000);
  auto count = [&](const std::string &part) { return Occurrences(errors, part); };
  EXPECT_EQ(count("WHILE must terminate within 256 iterations" + LimitDetail(3000)), 1u) << errors;
  EXPECT_EQ(count("Error["), count("Error[140]")) << errors;
  EXPECT_GE(count("Error[140]"), 2u);
  EXPECT_LE(count("Error[140]"), 20u);
}

TEST(AsmLineLimit, EveryIterationOfAnEmptyBodyCounts) {
  // An empty body reads no line, yet each true condition is an iteration.
  const std::string once = " PROCESSOR KC628\n WHILE 1\n ENDW\n END\n";
  EXPECT_EQ(AssembleWithLineLimit(once, 256).find(LimitDetail(256)), std::string::npos);
  EXPECT_EQ(Occurrences(AssembleWithLineLimit(once, 255), "Error["), 1u);
  EXPECT_EQ(Occurrences(AssembleWithLineLimit(once, 255), "iterations" + LimitDetail(255)), 1u);
  // Four nested empty bodies: each innermost loop spends 256 lines of the
  // limit, so only a few run before it stops the nest.
  std::string errors = AssembleWithLineLimit(" PROCESSOR KC628\nW = 0\n WHILE W == 0\n WHILE W == 0\n WHILE W == 0\n"
                                             " WHILE W == 0\n ENDW\n ENDW\n ENDW\n ENDW\n END\n",
                                             3000);
  EXPECT_EQ(Occurrences(errors, "iterations" + LimitDetail(3000)), 1u) << errors;
  EXPECT_EQ(Occurrences(errors, "Error["), Occurrences(errors, "Error[140]")) << errors;
  EXPECT_LE(Occurrences(errors, "Error[140]"), 3000u / 256 + 2) << errors;
}

TEST(AsmLineLimit, NestsWithinTheLimitRunWhole) {
  std::string errors = AssembleWithLineLimit(" PROCESSOR KC628\nA = 0\nI = 0\n WHILE I < 0x10\nJ = 0\n WHILE J < 0x10\n"
                                             "A += 1\nJ += 1\n ENDW\nI += 1\n ENDW\n IF A != 0x100\n ERROR \"short\"\n"
                                             " ENDIF\n WHILE 1\n ENDW\n END\n",
                                             3000);
  // The empty loop at the end evaluates its condition 257 times.
  EXPECT_EQ(errors.substr(errors.find(" : ")), " : WHILE must terminate within 256 iterations\n") << errors;
}

TEST(AsmLineLimit, OpenDefinitionsCalledStopAtTheLimitWithOneMessage) {
  // Each expansion calls the macro three times, down to the 16th level: the
  // work grows as 3^16 and no expansion ends by itself soon.
  std::string errors = AssembleWithLineLimit("        PROCESSOR KC600\nDEEP    MACRO\n        DEEP\n the body\n"
                                             "DEEP    MACRO\n        DEEP\n the body\nDEEP    MACRO\n        DEEP\n"
                                             "        ENDM\n        DEEP\n        END\n",
                                             3000);
  EXPECT_EQ(Occurrences(errors, "Macros nested too deep" + LimitDetail(3000)), 1u) << errors;
  // The lines read up to the limit report what they report without it.
  EXPECT_GE(Occurrences(errors, "Macros nested too deep\n"), 2u);
  EXPECT_LE(Occurrences(errors, "Error["), 3000u);
}

TEST(AsmLineLimit, OnlyFilesReadAgainCount) {
  // Files read once are the program: they read whole, past the limit too.
  // Only a file the pass read before counts, by whatever name it is read.
  std::string ten;
  for (int i = 0; i < 10; ++i)
    ten += "A += 1\n";
  struct Case {
    const char *includes;
    int64_t limit;
    bool stops;
    const char *sum;
  } cases[] = {
      {" INCLUDE \"i.inc\"\n", 5, false, "10"},
      {" INCLUDE \"i.inc\"\n INCLUDE \"j.inc\"\n", 5, false, "20"},
      {" INCLUDE \"i.inc\"\n INCLUDE \"i.inc\"\n", 10, false, "20"},
      {" INCLUDE \"i.inc\"\n INCLUDE \"i.inc\"\n", 9, true, "19"},
      {" INCLUDE \"i.inc\"\n INCLUDE \"link.inc\"\n", 9, true, "19"},
  };
  for (const Case &c : cases) {
    std::string errors = AssembleWithLineLimit(std::string(" PROCESSOR KC628\nA = 0\n") + c.includes +
                                                   " MESSG A=#v(A)\n END\n",
                                               c.limit, {{"i.inc", ten}, {"j.inc", ten}}, {{"link.inc", "i.inc"}});
    EXPECT_EQ(Occurrences(errors, "Error["), c.stops ? 1u : 0u) << c.includes << c.limit << errors;
    EXPECT_EQ(Occurrences(errors, "Include files nested too deep" + LimitDetail(c.limit)), c.stops ? 1u : 0u)
        << c.includes << c.limit << errors;
    EXPECT_EQ(Occurrences(errors, std::string("MESSAGE: (A=") + c.sum + ")\n"), 1u) << c.includes << errors;
  }
}

TEST(AsmLineLimit, ALimitMetInAFalseBlockIsReported) {
  // The lines the limit drops hold the ENDIF and what follows it; the IF the
  // body leaves open is reported at the end of the expansion as well.
  std::string errors = AssembleWithLineLimit(" PROCESSOR KC628\nA = 0\nM MACRO\n IF 0\n NOP\n ENDIF\nA += 1\n ENDM\n"
                                             " M\n MESSG A=#v(A)\n END\n",
                                             2);
  EXPECT_EQ(Occurrences(errors, "Macros nested too deep" + LimitDetail(2)), 1u) << errors;
  EXPECT_EQ(Occurrences(errors, "Illegal nesting (ENDM)\n"), 1u) << errors;
  EXPECT_EQ(Occurrences(errors, "MESSAGE: (A=0)\n"), 1u) << errors;
}

TEST(AsmLineLimit, OneCountForEveryNestOfThePass) {
  // Each call of OUTER reads nine lines: its three calls of INNER and their
  // two lines each. A nest stopped stays stopped: the next call reads nothing.
  const std::string source = " PROCESSOR KC628\nA = 0\nINNER MACRO\nA += 1\nA += 1\n ENDM\n"
                             "OUTER MACRO\n INNER\n INNER\n INNER\n ENDM\n OUTER\n OUTER\n MESSG A=#v(A)\n END\n";
  struct Case {
    int64_t limit;
    std::size_t stops;
    const char *sum;
  } cases[] = {{18, 0, "12"}, {17, 1, "11"}, {9, 1, "6"}, {kSourceLineLimit, 0, "12"}};
  for (const Case &c : cases) {
    std::string errors = AssembleWithLineLimit(source, c.limit);
    EXPECT_EQ(Occurrences(errors, "Macros nested too deep" + LimitDetail(c.limit)), c.stops) << c.limit << errors;
    EXPECT_EQ(Occurrences(errors, "Error["), c.stops) << c.limit << errors;
    EXPECT_EQ(Occurrences(errors, std::string("MESSAGE: (A=") + c.sum + ")\n"), 1u) << c.limit << errors;
  }
}

TEST(AsmLineLimit, MacrosLoopsAndFilesIncludedAgainShareTheCount) {
  // Two lines of a macro, two of a file included again (its first reading
  // is free), then two iterations of a loop of two lines: eight counted
  // lines, each adding to A but the loop's first. The error names the kind
  // of source that met the limit. A file read for the first time reads
  // whole, also after the limit.
  const std::string source = " PROCESSOR KC628\nA = 0\nM MACRO\nA += 1\nA += 1\n ENDM\n M\n INCLUDE \"i.inc\"\n"
                             " INCLUDE \"i.inc\"\nI = 0\n WHILE I < 2\nI += 1\nA += 1\n ENDW\n MESSG A=#v(A)\n END\n";
  struct Case {
    int64_t limit;
    const char *error;
    const char *sum;
  } cases[] = {{8, nullptr, "8"},
               {7, "WHILE must terminate within 256 iterations", "7"},
               {3, "Include files nested too deep", "5"},
               {1, "Macros nested too deep", "3"}};
  for (const Case &c : cases) {
    std::string errors = AssembleWithLineLimit(source, c.limit, {{"i.inc", "A += 1\nA += 1\n"}});
    EXPECT_EQ(Occurrences(errors, "Error["), c.error ? 1u : 0u) << c.limit << errors;
    if (c.error) {
      EXPECT_EQ(Occurrences(errors, c.error + LimitDetail(c.limit)), 1u) << c.limit << errors;
    }
    EXPECT_EQ(Occurrences(errors, std::string("MESSAGE: (A=") + c.sum + ")\n"), 1u) << c.limit << errors;
  }
}

TEST(AsmLineLimit, AFileThatIncludesItselfOftenStopsAtTheLimit) {
  // Twenty inclusions a level, five levels deep: 20^5 inclusions without the
  // limit.
  std::string self;
  for (int k = 0; k < 20; ++k)
    self += " INCLUDE \"self.inc\"\nA += 1\n";
  std::string errors =
      AssembleWithLineLimit(" PROCESSOR KC628\nA = 0\n INCLUDE \"self.inc\"\n END\n", 5000, {{"self.inc", self}});
  EXPECT_EQ(Occurrences(errors, "Include files nested too deep" + LimitDetail(5000)), 1u) << errors;
  EXPECT_EQ(Occurrences(errors, "Error["), Occurrences(errors, "Error[138]"));
  EXPECT_LE(Occurrences(errors, "Error[138]"), 5000u);
}

} // namespace

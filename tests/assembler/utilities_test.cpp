// The text, number and name routines every part of the assembler shares.
#include "asm_fixture.h"

#include "assembler/utilities.h"

using namespace tamselo;

namespace {

using AsmUtilities = asmtest::AsmFixture;

TEST_F(AsmUtilities, TokenizersStopAfterTheirDelimiter) {
  Text text = "  a , b";
  int pos = 1;
  EXPECT_EQ(NextToken(text, pos, ","), "a");
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(NextToken(text, pos, ","), "b");
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(NextToken(text, pos, ","), "");

  Text quoted = "'a,b', c";
  pos = 1;
  EXPECT_EQ(NextTokenSkipQuotes(quoted, pos, ","), "'a,b'");
  EXPECT_EQ(NextTokenSkipQuotes(quoted, pos, ","), "c");
  pos = 1;
  EXPECT_EQ(NextToken(quoted, pos, ","), "'a");

  Text grouped = "(1,(2,3)),4";
  pos = 1;
  EXPECT_EQ(NextTokenSkipParens(grouped, pos, ","), "(1,(2,3))");
  EXPECT_EQ(NextTokenSkipParens(grouped, pos, ","), "4");

  Text first, rest;
  SplitFirstOperand(" x , y, z", first, rest);
  EXPECT_EQ(first, "x");
  EXPECT_EQ(rest, "y, z");
}

TEST_F(AsmUtilities, QuotesEndAtAnEqualQuoteNotEscapedByOneBackslash) {
  struct Case {
    const char *text;
    int end;
  } cases[] = {
      {R"("ab")", 4},
      {R"("a\"b")", 6},  // one backslash: the quote belongs to the text
      {R"("a\\"b")", 5}, // two backslashes: the quote ends it
      {R"('a"b')", 5},   // only an equal quote ends it
      {R"("abc)", 5},    // unterminated: length + 1
  };
  for (const Case &c : cases)
    EXPECT_EQ(SkipString(c.text, 1), c.end) << c.text;
  EXPECT_EQ(MatchParen("(a(b)\")\")c", 1), 9);
  EXPECT_EQ(MatchParen("(a(b)", 1), 6);
}

TEST_F(AsmUtilities, TrimmingCaseAndSearch) {
  EXPECT_EQ(Trim(" \t a b \t"), "a b");
  EXPECT_EQ(TrimRight(" a \t"), " a");
  EXPECT_EQ(UpcaseOutsideQuotes("mov 'ab' \"c;d\" x"), "MOV 'ab' \"c;d\" X");
  EXPECT_EQ(RepeatChar('-', 3), "---");
  EXPECT_EQ(RepeatChar('-', -1), "");
  EXPECT_EQ(PosFrom("b", "abab", 0), 2);
  EXPECT_EQ(PosFrom("b", "abab", 3), 4);
  EXPECT_EQ(PosFrom("b", "", 1), 0);
  EXPECT_EQ(LastPos("b", "abab"), 4);
  EXPECT_EQ(LastPos("c", "abab"), 0);
  EXPECT_TRUE(IsAssignmentOperator("<<="));
  EXPECT_FALSE(IsAssignmentOperator("=="));
  EXPECT_FALSE(IsAssignmentOperator(""));
}

TEST_F(AsmUtilities, OperatorPrecedence) {
  struct Case {
    const char *op;
    int precedence;
  } cases[] = {{"*", 7}, {"%", 7}, {"-", 6}, {">>", 5}, {"<=", 4}, {"!=", 4}, {"&", 3},
               {"|", 2}, {"^", 2}, {"&&", 1}, {"||", 0}, {"=", -1}, {"", -1}};
  for (const Case &c : cases)
    EXPECT_EQ(OperatorPrecedence(c.op), c.precedence) << c.op;
}

TEST_F(AsmUtilities, NumberTexts) {
  EXPECT_EQ(Hex2(0x1AB), "AB");
  EXPECT_EQ(Hex4(0x12345), "2345");
  EXPECT_EQ(Hex8(0xDEADBEEF), "DEADBEEF");
  EXPECT_EQ(DecimalText(-12), "-12");
  EXPECT_EQ(OctalText(0xFFFF), "177777");
  EXPECT_EQ(OctalText(0x10000), "00000200000");
  EXPECT_EQ(OctalText(0xFFFFFFFF), "37777777777");
  EXPECT_EQ(RightAligned(42, 5), "   42");
  state.Radix = 0;
  EXPECT_EQ(NumberInRadix(-3), "-3");
  state.Radix = 1;
  EXPECT_EQ(NumberInRadix(300), "012C");
  state.Radix = 2;
  EXPECT_EQ(NumberInRadix(8), "000010");
}

TEST_F(AsmUtilities, DigitStringsSkipWhatIsNoDigitOfTheirBase) {
  struct Case {
    int32_t (*parse)(const Text &);
    const char *digits;
    int32_t value;
    const char *error; // detail of error 107, or empty
  } cases[] = {
      {HexValue, "1G", 1, "G in hexidecimal"},
      {HexValue, "fF", 255, ""},
      {BinaryValue, "1021", 5, "2 in binary"},
      {DecimalValue, "1A2", 12, "A in decimal"},
      {OctalValue, "7781", 0x1F9, "8 in octal"},
      {HexValue, "123456789", 0x23456789, ""}, // wraps at 32 bits
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.parse(c.digits), c.value) << c.digits;
    std::string expected = *c.error ? std::string("Error[107]   /work/MAIN.ASM 0 : Illegal digit (") + c.error + ")\n" : "";
    EXPECT_EQ(errors(), expected) << c.digits;
  }
}

TEST_F(AsmUtilities, EscapeValues) {
  const char *escapes = "abfnrtv0\"'?\\ABFNRTV";
  const int32_t values[] = {7, 8, 12, 10, 13, 9, 11, 0, '"', '\'', '?', '\\', 7, 8, 12, 10, 13, 9, 11};
  for (int i = 0; escapes[i]; ++i)
    EXPECT_EQ(EscapeValue(escapes[i]), values[i]) << escapes[i];
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(EscapeValue('q'), 0);
  EXPECT_EQ(errors(), "Error[107]   /work/MAIN.ASM 0 : Illegal digit (q)\n");
}

TEST_F(AsmUtilities, RangeTestsMaskWithTheCoverOfTheUpperBound) {
  EXPECT_EQ(AllOnesCover(256), 511);
  EXPECT_EQ(AllOnesCover(255), 255);
  EXPECT_EQ(AllOnesCover(1), 1);
  EXPECT_EQ(AllOnesCover(-5), 1);
  EXPECT_EQ(AllOnesCover(INT32_MAX), INT32_MAX);
  int32_t v = -1;
  EXPECT_FALSE(InRangeOrMask(v, 0, 255));
  EXPECT_EQ(v, 255);
  v = 300;
  EXPECT_FALSE(InRangeOrMask(v, 0, 255));
  EXPECT_EQ(v, 44);
  v = 7;
  EXPECT_TRUE(InRangeOrMask(v, 0, 7));

  state.Radix = 1;
  v = 300;
  EXPECT_FALSE(CheckRangeError(v, 0, 255));
  EXPECT_EQ(errors(), "Error[126]   /work/MAIN.ASM 0 : Argument out of range (012C not between 0000 and 00FF)\n");
  v = 2;
  CheckRangeWarning(v, 0, 1);
  CheckRangeMessage(v, 1, 1);
  EXPECT_EQ(errors(), "Warning[202] /work/MAIN.ASM 0 : Argument out of range.  Least significant bits used.\n"
                      "Message[302] /work/MAIN.ASM 0 : Register in operand not in bank 0.  Ensure that bank bits "
                      "are correct.\n");
}

TEST_F(AsmUtilities, SymbolNames) {
  struct Case {
    const char *name;
    bool plain, strict;
  } cases[] = {
      {"LOW", true, false}, {"low", true, false}, {"HIGH", false, false}, {"scnend_upper", false, false},
      {"1ABC", false, false}, {"", false, false}, {"a.b?@#_1", true, true}, {"\x80z", true, true},
      {"\xFFz", false, false}, {"a-b", false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(IsSymbolName(c.name, false), c.plain) << c.name;
    EXPECT_EQ(IsSymbolName(c.name, true), c.strict) << c.name;
  }
}

TEST_F(AsmUtilities, OptionWords) {
  EXPECT_TRUE(RadixWord("decimal"));
  EXPECT_EQ(state.Radix, 0);
  EXPECT_TRUE(RadixWord("O"));
  EXPECT_EQ(state.Radix, 2);
  EXPECT_FALSE(RadixWord("=hex"));
  EXPECT_EQ(state.Radix, 2);

  EXPECT_FALSE(OnOffValue("OFF"));
  EXPECT_TRUE(OnOffValue("ON"));
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(OnOffValue("on"));
  EXPECT_EQ(errors(), "Error[129]   /work/MAIN.ASM 0 : Expected (\"ON\" or \"OFF\", got \"on\")\n");

  struct Format {
    const char *name;
    int code;
  } formats[] = {{"INTEL", 2}, {"INHX8M", 2}, {"INHX16", 5}, {"INHX32", 1}, {"INHX8S", 3}, {"ASCII", 9}, {"S1", 6}};
  for (const Format &f : formats) {
    EXPECT_TRUE(HexFormatOption(f.name));
    EXPECT_EQ(state.HexDumpFormat, f.code) << f.name;
  }
  EXPECT_FALSE(HexFormatOption("inhx32"));
  EXPECT_EQ(state.HexDumpFormat, 6);
}

TEST_F(AsmUtilities, FileNamesSplitAtBothSeparators) {
  struct Case {
    const char *path, *folder, *base, *extension;
  } cases[] = {
      {"dir\\sub/a.b.asm", "dir\\sub/", "a", ".asm"},
      {"/abs/x", "/abs/", "x", ""},
      {"c:\\work\\main.asm", "c:\\work\\", "main", ".asm"},
      {"noext.", "", "noext", "."},
      {"", "", "", ""},
  };
  for (const Case &c : cases) {
    FileNameParts p = SplitFileName(c.path);
    EXPECT_EQ(p.folder, c.folder) << c.path;
    EXPECT_EQ(p.base, c.base) << c.path;
    EXPECT_EQ(p.extension, c.extension) << c.path;
  }
  EXPECT_TRUE(HasNoExtension("a/b"));
  EXPECT_FALSE(HasNoExtension("a/b."));
  EXPECT_FALSE(HasNoExtension("b.asm"));
  EXPECT_TRUE(IsConsoleName("con:"));
  EXPECT_FALSE(IsConsoleName("cons"));
}

TEST_F(AsmUtilities, DateAndTimeOfTheRun) {
  state.RunTime = {};
  state.RunTime.tm_mday = 5;
  state.RunTime.tm_mon = 0;
  state.RunTime.tm_year = 110;
  state.RunTime.tm_hour = 14;
  state.RunTime.tm_min = 30;
  EXPECT_EQ(DateText(), "05Jan10");
  EXPECT_EQ(TimeNumber(), 1430);
}

} // namespace

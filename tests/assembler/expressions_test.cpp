// The expression evaluator through real runs: each case is one line
// "Vn = <expression>", checked in the listing's value column and the error file.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "converters/test_support.h"

using namespace vt;

namespace {

// A row's position is its identity: the row at index i defines symbol V(i+1) on source line i+1.
// Inserting or moving a row therefore renames the ones after it, which matters where expressions
// refer to other rows.
struct Case {
  const char *expression;
  uint32_t value;
  // Compared in full, not as a fragment. Several reports for one line are joined by " / " in the
  // order of the error file.
  const char *report; // the line's report in the error file without its place, or empty
};

// Googletest builds a new fixture object for each test, so every test starts in its own directory.
// Two calls of Check within one test share it, and the second overwrites t.asm.
class AsmExpressions : public ::testing::Test {
protected:
  // Assembles the cases as lines 1..n with the given options.
  void Check(const std::vector<Case> &cases, const std::vector<std::string> &options) {
    std::string source;
    for (std::size_t i = 0; i < cases.size(); ++i)
      source += "V" + std::to_string(i + 1) + " = " + cases[i].expression + "\n";
    source += "; the reports of a source without END and processor come here\n";
    writeFile(dir / "t.asm", source);
    std::vector<std::string> args = options;
    args.push_back("t.asm");
    Result r = run(dir.path(), "tamselo", args);
    // A failed ASSERT leaves only Check, not the test that called it, so a second Check in the
    // same test still runs.
    ASSERT_EQ(r.status, 1) << r.out; // END and a processor come with the directives

    std::map<int, uint32_t> values;
    std::regex listed(R"(^  ([0-9A-F]{8}) {12}(\d{5}) V)");
    std::string listing = readFile(dir / "t.lst");
    // The listing is split at CR LF, hence the step of 2; the error file below is split at a bare
    // LF.
    for (std::size_t at = 0, next; (next = listing.find("\r\n", at)) != std::string::npos; at = next + 2) {
      std::smatch m;
      std::string line = listing.substr(at, next - at);
      if (std::regex_search(line, m, listed))
        values[std::stoi(m[2])] = static_cast<uint32_t>(std::stoul(m[1], nullptr, 16));
    }
    std::map<int, std::string> reports;
    // Each report contains the full path of the source, which differs with the temporary
    // directory. It is removed first so that the pattern sees only the code, the line number and
    // the text.
    std::string prefix = (dir / "t.asm").string() + " ";
    std::regex reported(R"(^(\w+\[\d+\]) +(\d+) : (.*)$)");
    std::string errors = Replace(readFile(dir / "t.err"), prefix, "");
    std::size_t at = 0;
    for (std::size_t next; (next = errors.find('\n', at)) != std::string::npos; at = next + 1) {
      std::string line = errors.substr(at, next - at);
      std::smatch m;
      // A line of any other form fails the test at once, so an unexpected report can't be passed
      // over.
      ASSERT_TRUE(std::regex_match(line, m, reported)) << line;
      std::string &text = reports[std::stoi(m[2])];
      text += (text.empty() ? "" : " / ") + m[1].str() + " " + m[3].str();
    }
    // Indexing a map creates missing entries, so a line without a listed value reads as 0 and one
    // without a report as an empty text.
    for (std::size_t i = 0; i < cases.size(); ++i) {
      int line = static_cast<int>(i) + 1;
      EXPECT_EQ(values[line], cases[i].value) << cases[i].expression;
      EXPECT_EQ(reports[line], cases[i].report) << cases[i].expression;
    }
    EXPECT_EQ(reports[static_cast<int>(cases.size()) + 1],
              "Error[129] Expected (END) / Error[131] Processor type is undefined");
  }

  static std::string Replace(std::string text, const std::string &from, const std::string &to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text isn't replaced again. The searched text must not be empty, as it would match at every
    // position.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
      text.replace(at, from.size(), to);
    return text;
  }

  TempDir dir;
};

// No radix option is passed here. B and D are then digits, so 1010B is 0x1010B, while H, O and Q
// still work as suffixes. Nine digits keep the low 32 bits: 123456789 becomes 0x23456789.
TEST_F(AsmExpressions, NumberFormsInTheHexadecimalRadix) {
  Check({
            {"10", 0x10, ""},
            {"1010B", 0x1010B, ""},
            {"15D", 0x15D, ""},
            {"10H", 16, ""},
            {"10h", 16, ""},
            {"10O", 8, ""},
            {"17q", 15, ""},
            {".15", 15, ""},
            {"\\17", 15, ""},
            {".1A", 1, "Error[107] Illegal digit (A in decimal)"},
            {".", 0, "Error[107] Illegal digit"},
            {"B'1010'", 10, ""},
            {"d'10'", 10, ""},
            {"H'1F'", 31, ""},
            {"O'17'", 15, ""},
            {"Q'17'", 15, ""},
            {"B'102'", 2, "Error[107] Illegal digit (2 in binary)"},
            {"A'a'", 97, ""},
            {"'a'", 97, ""},
            {"\"a\"", 97, ""},
            {"'\\n'", 10, ""},
            {"'\\101'", 65, ""},
            {"'\\x41'", 65, ""},
            {"'\\''", 39, ""},
            {"'ab'", 97, "Error[124] Illegal argument (expected single character)"},
            {"''", 0, "Error[124] Illegal argument (expected single character)"},
            {"'\\zz'", 0, "Error[108] Illegal character (\\)"},
            {"'a", 97, "Warning[209] Missing quote"},
            {"0x1F", 31, ""},
            {"0X1f", 31, ""},
            {"0x1G", 0, "Error[113] Symbol not previously defined (G) / Error[112] Missing operator"},
            {"0x", 0, "Error[113] Symbol not previously defined (x) / Error[112] Missing operator"},
            {"123456789", 0x23456789, ""},
        },
        {"/q"});
}

// With /rdec, B and D at the end become suffixes: 1010B is 10. An illegal digit ends the number
// but keeps what was read before it, so 12C gives 12 along with the error.
TEST_F(AsmExpressions, NumberFormsInTheDecimalRadix) {
  Check({
            {"10", 10, ""},
            {"1010B", 10, ""},
            {"15D", 15, ""},
            {"1AH", 26, ""},
            {"12C", 12, "Error[107] Illegal digit (C in decimal)"},
            {".15", 15, ""},
            {"\\17", 15, ""},
        },
        {"/q", "/rdec"});
  Check({{"17", 15, ""}, {"18", 1, "Error[107] Illegal digit (8 in octal)"}, {"1010B", 10, ""}}, {"/q", "/rO"});
}

// The expected values differ from C in places: "1 | 6 ^ 3" is (1 | 6) ^ 3 = 7 ^ 3 = 4, where C
// gives 5. Spacing matters for the minus sign: "-5" is a number, but "- 5" lacks an argument.
TEST_F(AsmExpressions, PrecedenceIsComparedAtTheRootOnly) {
  Check({
            {"2 + 3 * 4", 14, ""},
            {"2 * 3 + 4", 10, ""},
            {"10 - 3 - 2", 5, ""},
            {"1 << 3 + 1", 16, ""},
            {"1 | 6 ^ 3", 4, ""},
            {"1 || 0 && 0 == 0", 1, ""},
            {"2 * (3 + 4)", 14, ""},
            {"(2 + 3) * 4", 20, ""},
            {"-5", 0xFFFFFFFB, ""},
            {"- 5", 0, "Error[128] Missing argument(s)"},
            {"3 -5", 0xFFFFFFFE, ""},
            {"3 - -5", 8, ""},
            {"2 * -3", 0xFFFFFFFA, ""},
            {"-2 * 3", 0xFFFFFFFA, ""},
            {"~0 + 1", 0, ""},
            {"!0 + !5", 1, ""},
            {"3 > 2 == 1", 1, ""},
            {"5 <= 4 || 2 != 2", 0, ""},
            {"HIGH 0x1234", 0x12, ""},
            {"LOW 0x1234", 0x34, ""},
            {"low 0x1234 + 1", 0x35, ""},
            {"UPPER 0x123456", 0x12, ""},
            {"PAGE 0x1234", 0x12, ""},
            {"HIGH 0x12345", 0x23, "Message[311] Operand of HIGH operator was larger than H'FFFF'."},
            {"(1 + 2", 0, "Error[109] Unmatched ("},
            {"1 + 2)", 0, "Error[110] Unmatched )"},
            {"1 2", 0, "Error[112] Missing operator"},
            {"1 +", 0, "Error[128] Missing argument(s)"},
            {"* 2", 0, "Error[128] Missing argument(s)"},
            {"1 ~2", 0, "Error[128] Missing argument(s)"},
            {"()", 0, "Error[124] Illegal argument"},
            {"1 # 2", 0, "Error[113] Symbol not previously defined (#) / Error[112] Missing operator"},
            {"1 @", 0, "Error[113] Symbol not previously defined (@) / Error[112] Missing operator"},
            {"1 , 2", 0, "Error[108] Illegal character (,)"},
        },
        {"/q", "/rdec"});
}

// Shift counts wrap at 32, so 1 << 33 shifts by 1 and gives 2. A negative count shifts the other
// way: 8 << -1 is 4. Right shifts fill with zeros, so -1 >> 28 is 15. Division truncates toward
// zero: -7 / 2 is -3, or 0xFFFFFFFD.
TEST_F(AsmExpressions, ArithmeticOf32BitTwosComplement) {
  Check({
            {"7 / 0", 0, "Error[114] Divide by zero"},
            {"7 % 0", 0, "Error[114] Divide by zero"},
            {"-7 / 2", 0xFFFFFFFD, ""},
            {"-7 % 2", 0xFFFFFFFF, ""},
            {"7 % -2", 1, ""},
            {"0x80000000 / -1", 0x80000000, ""},
            {"0x80000000 % -1", 0, ""},
            {"0x7FFFFFFF + 1", 0x80000000, ""},
            {"0x10000 * 0x10000", 0, ""},
            {"0 - 0x80000000", 0x80000000, ""},
            {"-0x80000000", 0x80000000, ""},
            {"1 << 31", 0x80000000, ""},
            {"1 << 32", 1, ""},
            {"1 << 33", 2, ""},
            {"8 << -1", 4, ""},
            {"0x80000000 >> 31", 1, ""},
            {"-1 >> 28", 15, ""},
            {"8 >> -1", 16, ""},
            {"1 >> -33", 2, ""},
            {"1 << -2147483648", 1, ""},
            {"0x7FFFFFFF * 2", 0xFFFFFFFE, ""},
        },
        {"/q", "/rdec"});
}

// The rows build on each other: V2 is 5 * 2 = 10, and V5 is 5 + 10 - 0 = 15. V3 uses V9 before its
// definition and stays 0, which makes V7 equal 1 and V8 a division by zero.
TEST_F(AsmExpressions, SymbolsAndTheLocationCounter) {
  Check({
            {"5", 5, ""},
            {"V1 * 2", 10, ""},
            {"V9", 0, "Error[113] Symbol not previously defined (V9)"}, // defined later: pass 2 reports a forward use
            {"$", 0, ""},
            {"V1 + V2 - $", 15, ""},
            {"HIGH 0x100 + 1", 2, ""},
            {"V3 + 1", 1, ""},
            {"V2 / V3", 0, "Error[114] Divide by zero"},
            {"4", 4, ""},
        },
        {"/q", "/rdec"});
}

} // namespace

// Relocatable operands in object mode: which forms record a relocation, the
// relocation type of the operators, label differences and "$".
#include "asm_fixture.h"

#include "assembler/expressions.h"
#include "assembler/symbols.h"
#include "devicedb/instset.h"

using namespace tamselo;

namespace {

// Pass 2 of an object-mode run inside the code section that pass 1 made.
class AsmRelocation : public asmtest::AsmFixture {
protected:
  void SetUp() override {
    AsmFixture::SetUp();
    state.AbsoluteMode = false;
    state.SectionList = {{1, ".code"}, {2, ".data"}};
    state.CurrentSection = 1;
    state.CurrentSectionName = ".code";
    state.CurrentSectionFlags = 0x20;
    DefineSymbol("X", kExtern, 0);
    DefineSymbol("L1", kAddress, 0x10);
    DefineSymbol("L2", kAddress, 0x18);
    // DefineSymbol takes no section argument and files a symbol under the current one, so D1 lands
    // in section 2 and the section is then switched back.
    state.CurrentSection = 2;
    DefineSymbol("D1", kAddress, 0x4);
    state.CurrentSection = 1;
    errors();
  }
};

TEST_F(AsmRelocation, FormsThatRecordOneRelocation) {
  // One relocation can hold a single symbol plus or minus a constant. A symbol that is multiplied,
  // negated or added to another does not fit, while 2 * 3 folds to a constant first and does.
  struct Case {
    const char *text;
    bool recorded;
  } cases[] = {
      {"X", true},      {"X + 4", true},  {"4 + X", true},       {"X - 4", true},
      {"+X", true},     {"L1 + 1", true}, {"(X)", true},         {"X * 2", false},
      {"4 - X", false}, {"X + L1", false}, {"-X", false},        {"X + (2 * 3)", true},
  };
  for (const Case &c : cases) {
    // Set anew for each case: an expression without an operator such as LOW must leave the
    // caller's type alone.
    state.RelocationType = devicedb::RELOCT_CALL;
    // The result is 0 even for X + 4, as the final address is not known yet.
    EXPECT_EQ(EvaluateExpression(c.text, true), 0) << c.text;
    EXPECT_EQ(state.OperandRelocatable, c.recorded) << c.text;
    EXPECT_EQ(state.RelocationType, devicedb::RELOCT_CALL) << c.text;
    std::string expected =
        c.recorded ? "" : "Error[151]   /work/MAIN.ASM 0 : Operand contains unresolvable labels or is too complex\n";
    EXPECT_EQ(errors(), expected) << c.text;
  }
  // Without relocation allowed, and in pass 1 when nothing is recorded.
  EvaluateExpression("X", false);
  EXPECT_FALSE(state.OperandRelocatable);
  EXPECT_NE(errors().find("Error[151]"), std::string::npos);
  state.FirstPass = true;
  EvaluateExpression("X + 1", true);
  EXPECT_FALSE(state.OperandRelocatable);
}

TEST_F(AsmRelocation, OperatorsChooseTheType) {
  using namespace devicedb;
  struct Case {
    const char *text;
    int type;
  } cases[] = {
      {"LOW X", RELOCT_LOW},           {"HIGH X + 1", RELOCT_ALL},    {"HIGH (X + 1)", RELOCT_HIGH},
      {"UPPER X", RELOCT_UPPER},       {"SCNSZ_LOW .code", RELOCT_SCNSZ_LOW},
      {"SCNEND_UPPER .code", RELOCT_SCNEND_UPPER}, {"SCNSTART_HIGH .code", RELOCT_HIGH},
  };
  for (const Case &c : cases) {
    // HIGH X + 1 ends with this starting type, which is why its row expects RELOCT_ALL.
    state.RelocationType = RELOCT_ALL;
    EvaluateExpression(c.text, true);
    EXPECT_EQ(state.RelocationType, c.type) << c.text;
  }
  // HIGH X + 1 is (HIGH X) + 1, which no relocation can express.
  EXPECT_EQ(errors(), "Error[151]   /work/MAIN.ASM 0 : Operand contains unresolvable labels or is too complex\n");
  EXPECT_EQ(FindSymbol("..code")->kind, kExtern); // a section operand names an external section symbol
}

TEST_F(AsmRelocation, LabelDifferencesInOneSectionAreConstants) {
  // The unknown start of the section cancels out, leaving 0x18 - 0x10, so the difference works
  // even with relocation disallowed. D1 below lies in another section, where nothing cancels.
  EXPECT_EQ(EvaluateExpression("L2 - L1", false), 8);
  EXPECT_EQ(EvaluateExpression("(L2 - L1) * 2 + 1", false), 17);
  EXPECT_EQ(errors(), "");
  EvaluateExpression("L2 - D1", false);
  EXPECT_NE(errors().find("Error[151]"), std::string::npos);
  state.AbsoluteMode = true; // labels are plain numbers in absolute mode
  EXPECT_EQ(EvaluateExpression("L2 * 2", false), 0x30);
}

TEST_F(AsmRelocation, TheLocationCounterIsAGeneratedLabel) {
  // The counter advances by two per program word, so 0x20 is word address 0x10. That is the
  // generated label's value and, as four hex digits after the section name, the end of its name.
  // With AddressUnit 2 the same place reads 0x20.
  state.LocationCounter = 0x20;
  EXPECT_EQ(EvaluateExpression("$", true), 0);
  EXPECT_TRUE(state.OperandRelocatable);
  ASSERT_NE(FindSymbol("_.code_0010"), nullptr);
  EXPECT_EQ(FindSymbol("_.code_0010")->value, 0x10);
  EXPECT_EQ(EvaluateExpression("$ - L1", false), 0); // a difference of labels of one section
  EXPECT_EQ(errors(), "");
  state.AbsoluteMode = true;
  EXPECT_EQ(EvaluateExpression("$", false), 0x10);
  state.AddressUnit = 2;
  EXPECT_EQ(EvaluateExpression("$", false), 0x20);
  state.AbsoluteMode = false;
  // Section 0 means outside any section: the error is reported, yet the plain address still comes
  // back.
  state.CurrentSection = 0;
  EXPECT_EQ(EvaluateExpression("$", false), 0x20);
  EXPECT_EQ(errors(), "Error[150]   /work/MAIN.ASM 0 : Labels must be defined in a code or data section when making an "
                      "object file\n");
}

TEST_F(AsmRelocation, HighOfALabelOnTheEnhanced14BitCore) {
  state.AbsoluteMode = true;
  state.ProcessorFamily = 3;
  // L1 is 0x10, whose high byte is 0. Family 3 sets bit 7 in that byte for the label but not for
  // the plain number 0x10; family 2 leaves it at 0.
  EXPECT_EQ(EvaluateExpression("HIGH L1", false), 0x80);
  EXPECT_EQ(EvaluateExpression("HIGH 0x10", false), 0);
  state.ProcessorFamily = 2;
  EXPECT_EQ(EvaluateExpression("HIGH L1", false), 0);
}

} // namespace

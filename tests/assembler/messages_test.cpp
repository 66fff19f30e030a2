// The three message tables, their reports in the error file and the listing,
// suppression by level and number, and the counters.
#include "asm_fixture.h"

#include "assembler/messages.h"

using namespace tamselo;

namespace {

using AsmMessages = asmtest::AsmFixture;

TEST_F(AsmMessages, ErrorOnLine12InBothFiles) {
  state.LineNumber = 12;
  ReportError(113, "FOO");
  EXPECT_EQ(errors(), "Error[113]   /work/MAIN.ASM 12 : Symbol not previously defined (FOO)\n");
  EXPECT_EQ(listing(), "Error[113]  : Symbol not previously defined (FOO)\r\n");
  EXPECT_EQ(state.ErrorCount, 1);
}

TEST_F(AsmMessages, WarningAndMessageForms) {
  state.LineNumber = 3;
  ReportWarning(202);
  ReportMessage(301, "'single quoted'");
  ReportMessage(301, "\"double\"");
  ReportMessage(301, "'mixed\"");
  EXPECT_EQ(errors(), "Warning[202] /work/MAIN.ASM 3 : Argument out of range.  Least significant bits used.\n"
                      "Message[301] /work/MAIN.ASM 3 : MESSAGE: (single quoted)\n"
                      "Message[301] /work/MAIN.ASM 3 : MESSAGE: (double)\n"
                      "Message[301] /work/MAIN.ASM 3 : MESSAGE: ('mixed\")\n");
  EXPECT_EQ(listing(), "Warning[202]: Argument out of range.  Least significant bits used.\r\n"
                       "Message[301]: MESSAGE: (single quoted)\r\n"
                       "Message[301]: MESSAGE: (double)\r\n"
                       "Message[301]: MESSAGE: ('mixed\")\r\n");
  EXPECT_EQ(state.WarningsReported, 1);
  EXPECT_EQ(state.MessagesReported, 3);
}

TEST_F(AsmMessages, NumbersBeyondATableTakeItsCatchAll) {
  struct Case {
    void (*report)(int, std::string_view);
    int number;
    const char *line;
  } cases[] = {
      {ReportError, 181, "Error[181]   /work/MAIN.ASM 0 : UNKNOWN ERROR"},
      {ReportError, 190, "Error[181]   /work/MAIN.ASM 0 : UNKNOWN ERROR"},
      {ReportError, 180, "Error[180]   /work/MAIN.ASM 0 : RES directive cannot reserve odd number of bytes in Vela18 "
                         "absolute mode"},
      {ReportWarning, 250, "Warning[233] /work/MAIN.ASM 0 : UNKNOWN WARNING"},
      {ReportWarning, 210, "Warning[210] /work/MAIN.ASM 0 : Extra \",\""},
      {ReportMessage, 399, "Message[319] /work/MAIN.ASM 0 : UNKNOWN MESSAGE"},
      {ReportMessage, 316, "Message[316] /work/MAIN.ASM 0 : W Register modified. "},
  };
  for (const Case &c : cases) {
    c.report(c.number, {});
    EXPECT_EQ(errors(), std::string(c.line) + "\n") << c.number;
  }
}

TEST_F(AsmMessages, TextsBuiltFromTheirLimits) {
  EXPECT_STREQ(MessageText(139), "Maximum of 100 lines inside WHILE-ENDW");
  EXPECT_STREQ(MessageText(140), "WHILE must terminate within 256 iterations");
  EXPECT_STREQ(MessageText(148), "Expanded source line exceeded 200 characters.");
  EXPECT_STREQ(MessageText(208), "Label truncated at 32 characters.");
  EXPECT_STREQ(MessageText(176), "CONFIG Directive Error: ");
  EXPECT_STREQ(MessageText(318), "Superseding current maximum ROM and ROM map.");
}

TEST_F(AsmMessages, ReportLevelSuppressesMessagesThenWarnings) {
  state.ReportLevel = 1;
  ReportMessage(302);
  ReportMessage(308);
  ReportWarning(202);
  EXPECT_EQ(state.MessagesSuppressed, 1);
  EXPECT_EQ(state.MessagesReported, 1); // 308 is reported at any level
  EXPECT_EQ(state.WarningsReported, 1);
  state.ReportLevel = 2;
  ReportWarning(202);
  ReportMessage(308);
  ReportError(113);
  EXPECT_EQ(state.WarningsSuppressed, 1);
  EXPECT_EQ(state.MessagesReported, 2);
  EXPECT_EQ(state.ErrorCount, 1);
  EXPECT_EQ(errors(), "Message[308] /work/MAIN.ASM 0 : Warning level superseded by command line value.\n"
                      "Warning[202] /work/MAIN.ASM 0 : Argument out of range.  Least significant bits used.\n"
                      "Message[308] /work/MAIN.ASM 0 : Warning level superseded by command line value.\n"
                      "Error[113]   /work/MAIN.ASM 0 : Symbol not previously defined\n");
}

TEST_F(AsmMessages, NumbersDisabledAndEnabledAgain) {
  DisableMessageNumber(302);
  ReportMessage(302);
  EXPECT_EQ(state.MessagesSuppressed, 1);
  DisableMessageNumber(113);
  DisableMessageNumber(233);
  DisableMessageNumber(319);
  EnableMessageNumber(181);
  EXPECT_EQ(errors(), "Warning[222] /work/MAIN.ASM 0 : Error messages cannot be disabled.\n"
                      "Warning[221] /work/MAIN.ASM 0 : Invalid message number (233)\n"
                      "Warning[221] /work/MAIN.ASM 0 : Invalid message number (319)\n"
                      "Warning[221] /work/MAIN.ASM 0 : Invalid message number (181)\n");
  DisableMessageNumber(207);
  ReportWarning(207);
  EnableMessageNumber(207);
  ReportWarning(207);
  EXPECT_EQ(state.WarningsSuppressed, 1);
  EXPECT_EQ(errors(), "Warning[207] /work/MAIN.ASM 0 : Found label after column 1.\n");
  DisableMessageNumber(305);
  EnableAllMessages();
  ReportMessage(305);
  EXPECT_EQ(state.MessagesReported, 1);
  state.RunAborted = true;
  DisableMessageNumber(305);
  EnableAllMessages(); // an aborted run enables nothing
  EXPECT_FALSE(state.MessageEnabled[5]);
}

TEST_F(AsmMessages, NothingIsReportedInPassOneNorInAFalseIfButError142) {
  state.FirstPass = true;
  ReportError(113);
  ReportWarning(202); // counted as suppressed; the counters start again with pass 2
  EXPECT_EQ(state.ErrorCount, 0);
  EXPECT_EQ(state.WarningsSuppressed, 1);
  EXPECT_EQ(errors(), "");
  state.WarningsSuppressed = 0;
  state.FirstPass = false;
  state.IfDepth = 1;
  state.IfConditions[1] = false;
  ReportError(113);
  ReportWarning(202);
  ReportMessage(302);
  ReportError(142);
  EXPECT_EQ(state.WarningsSuppressed + state.MessagesSuppressed, 0);
  EXPECT_EQ(errors(), "Error[142]   /work/MAIN.ASM 0 : IFs nested too deep\n");
  state.EndSeen = true; // after END every line is active again
  ReportError(113);
  EXPECT_EQ(state.ErrorCount, 2);
}

} // namespace

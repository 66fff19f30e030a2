// The listing writer: line wrapping, pages and headers, the line of a source
// line with its value field, and the closing summary.
#include "asm_fixture.h"

#include "assembler/listing.h"
#include "assembler/utilities.h"

using namespace tamselo;

namespace {

class AsmListing : public asmtest::AsmFixture {
protected:
  void SetUp() override {
    AsmFixture::SetUp();
    state.RunTime = {};
    state.RunTime.tm_year = 110;
    state.RunTime.tm_mday = 1;
    state.RunTime.tm_hour = 9;
    state.RunTime.tm_min = 5;
    state.RunTime.tm_sec = 7;
  }
};

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += static_cast<char>('0' + i % 10);
  return s;
}

TEST_F(AsmListing, LongLinesWrapAfterTheFirstPieceWith28Blanks) {
  state.PageWidth = 80;
  std::string text = Digits(150);
  WriteListingLine(text);
  EXPECT_EQ(listing(), text.substr(0, 80) + "\r\n" + std::string(28, ' ') + text.substr(80, 52) + "\r\n" +
                           std::string(28, ' ') + text.substr(132) + "\r\n");
  state.WrapLines = false;
  WriteListingLine(text);
  EXPECT_EQ(listing(), text.substr(0, 80) + "\r\n");
}

TEST_F(AsmListing, ANarrowPageStillMovesOnByOneCharacter) {
  state.PageWidth = 28;
  WriteListingLine(Digits(30));
  std::string blanks(28, ' ');
  EXPECT_EQ(listing(), Digits(28) + "\r\n" + blanks + "8\r\n" + blanks + "9\r\n");
}

TEST_F(AsmListing, PageHeadersAndPaging) {
  state.TitleText = "My title";
  EXPECT_TRUE(NewPage(0));
  std::string header = "Tamsel  5.37  " + std::string(24, ' ') + "MAIN.ASM   1-1-2010  9:05:07" + std::string(9, ' ') +
                       "PAGE  1\r\nMy title\r\n\r\nLOC  OBJECT CODE     LINE SOURCE TEXT\r\n  VALUE\r\n\r\n";
  EXPECT_EQ(listing(), header);
  state.LinesPerPage = 8;
  EXPECT_FALSE(NewPage(2));
  WriteListingLine("a");
  WriteListingLine("b");
  WriteListingLine("c"); // the page is full: a new one first
  std::string page2 = header;
  page2.replace(page2.find("PAGE  1"), 7, "PAGE  2");
  EXPECT_EQ(listing(), "a\r\nb\r\n\f" + page2 + "c\r\n");
  state.LinesPerPage = 0;
  for (int i = 0; i < 100; ++i)
    WriteListingLine("x");
  EXPECT_EQ(listing().find('\f'), std::string::npos);
  state.ListingOn = false;
  EXPECT_FALSE(NewPage(0));
  WriteListingLine("under NOLIST"); // reports still reach the listing
  EXPECT_EQ(listing(), "under NOLIST\r\n");
  state.FirstPass = true;
  WriteListingLine("pass 1");
  EXPECT_EQ(listing(), "");
}

TEST_F(AsmListing, SourceLinesWithTheirValueField) {
  state.LineNumber = 12;
  state.LocationCounter = 0x20;
  ListAddress();
  state.ListingValueField += "3005 ";
  ListLine("  MOVLW 5");
  EXPECT_EQ(listing(), "0010   3005" + std::string(11, ' ') + "00012   MOVLW 5\r\n");

  state.AddressUnit = 2;
  ListAddress();
  EXPECT_EQ(state.ListingValueField, "000020 ");
  state.AddressUnit = 0;
  ListAddress();
  EXPECT_EQ(state.ListingValueField, "0020 ");

  state.ListingValueField = "0000 01 02 03 04 05 06 07 08 09 0A 0B";
  state.LineFromMacro = true;
  ListLine("  DB 1,2");
  EXPECT_EQ(listing(), "0000 01 02 03 04 05 06    M   DB 1,2\r\n"
                       "        07 08 09 0A 0B\r\n");
  state.MacroLevel = 1;
  state.ExpandMacros = false;
  ListLine("hidden");
  state.LineFromMacro = false;
  state.ListMacroCallLine = true;
  state.ListingValueField.clear();
  state.LineNumber = 70000;
  ListLine("call");
  EXPECT_EQ(listing(), std::string(22, ' ') + "70000 call\r\n");
  state.EndSeen = true; // after END the value field is not shown
  state.ListingValueField = "0000   ";
  ListLine("after");
  EXPECT_EQ(listing(), std::string(22, ' ') + "70000 after\r\n");
}

TEST_F(AsmListing, SummaryEndsWithAFormFeed) {
  state.ErrorCount = 2;
  state.WarningsReported = 3;
  state.MessagesSuppressed = 12345;
  ListSummary();
  EXPECT_EQ(listing(), "\r\n"
                       "Errors   :     2\r\n"
                       "Warnings :     3 reported,     0 suppressed\r\n"
                       "Messages :     0 reported, 12345 suppressed\r\n"
                       "\r\n\f");
}

} // namespace

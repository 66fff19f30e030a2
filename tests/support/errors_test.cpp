// Posting, counting, suppression, levels, the error file and the listings.
#include "compiler/support/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "devicedb/internal_error.h"
#include "platform/abort.h"

#include <unistd.h>

// A scanner that counts lines owns yylineno (flex defines it); the library's
// stand-in must give way to it.
int yylineno = 1;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Diagnostics : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("support_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    errFile = dir / "a.err";
    error_count = warning_count = message_count = 0;
    error_level = 2;
    std::strcpy(yyfilename, "/src/a.c");
    yylineno = 12;
    show_assert_lineno = 1;
  }
  void TearDown() override {
    error_uninit();
    fs::remove_all(dir);
  }
  void openErrorFile() { ASSERT_EQ(error_init(errFile.c_str()), 0); }
  // Closes the error file and returns what it holds ("" when it is gone).
  std::string closeErrorFile() {
    if (ferrptr)
      std::fflush(ferrptr);
    std::string text = readFile(errFile);
    std::fclose(ferrptr);
    ferrptr = nullptr;
    return text;
  }

  fs::path dir;
  fs::path errFile;
};

TEST_F(Diagnostics, PostedErrorPrintsTheExactLines) {
  openErrorFile();
  testing::internal::CaptureStdout();
  post_error(1105, "x");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "/src/a.c:12:Error [1105] symbol 'x' has not been defined\n");
  EXPECT_EQ(closeErrorFile(), "Error[1105] /src/a.c 12 : symbol 'x' has not been defined\n");
  EXPECT_EQ(get_error_count(), 1u);
}

TEST_F(Diagnostics, RelativeSourceNamePrintsAsFullPath) {
  std::strcpy(yyfilename, "sub/../b.c");
  testing::internal::CaptureStdout();
  post_error(2052);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            (fs::current_path() / "b.c").string() + ":12:Warning [2052] unexpected return value\n");
}

TEST_F(Diagnostics, ClassesCountAndShowByLevel) {
  struct Case {
    int number, level;
    const char *stdoutText; // "" when not shown
    unsigned errors, warnings, messages;
  };
  const Case cases[] = {
      {1100, 1, "/src/a.c:12:Error [1100] syntax error\n", 1, 0, 0},
      {2055, 1, "", 0, 1, 0},
      {2055, 2, "/src/a.c:12:Warning [2055] expression is always false\n", 0, 1, 0},
      {3000, 2, "", 0, 0, 1},
      {3000, 3, "/src/a.c:12:Message [3000] test of floating point for equality detected\n", 0, 0, 1},
      {3003, 3, "/src/a.c:12:Message [3003] \n", 0, 0, 1},
      // Above the classes: the label of a message, counted nowhere, no text.
      {4100, 3, "/src/a.c:12:Message [4100] \n", 0, 0, 0},
      {4100, 2, "", 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.number);
    error_count = warning_count = message_count = 0;
    error_level = c.level;
    testing::internal::CaptureStdout();
    post_error(c.number, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.stdoutText);
    EXPECT_EQ(get_error_count(), c.errors);
    EXPECT_EQ(get_warning_count(), c.warnings);
    EXPECT_EQ(get_message_count(), c.messages);
  }
}

TEST_F(Diagnostics, ErrorFileLinesPerClass) {
  error_level = 3;
  openErrorFile();
  testing::internal::CaptureStdout();
  post_error(2064, "f");
  post_error(3002, "WREG");
  yylineno = 40;
  post_error(1099, "stop here");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(closeErrorFile(), "Warning[2064] /src/a.c 12 : static function 'f' not defined\n"
                              "Message[3002] /src/a.c 12 : nosave= location 'WREG' is part of the "
                              "minimal automatic, but will not be saved\n"
                              "Error[1099] /src/a.c 40 : stop here\n");
}

TEST_F(Diagnostics, LongArgumentIsPrintedWhole) {
  std::string longText(600, 'q');
  testing::internal::CaptureStdout();
  post_error(1000, longText.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "/src/a.c:12:Error [1000] " + longText + "\n");
}

TEST_F(Diagnostics, TwentyFifthErrorPrintsAndLeavesWithTheCount) {
  testing::internal::CaptureStdout();
  for (int i = 0; i < 24; ++i)
    post_error(1105, "x");
  std::string before = testing::internal::GetCapturedStdout();
  EXPECT_EQ(get_error_count(), 24u);
  testing::internal::CaptureStdout();
  int code = -1;
  try {
    post_error(1106, "y");
  } catch (const platform::DriverAbort &a) {
    code = a.code;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "/src/a.c:12:Error [1106] 'y' is not a function\n");
  EXPECT_EQ(code, 25);
  EXPECT_EQ(get_error_count(), 25u);
}

TEST_F(Diagnostics, FatalLeavesAtOnce) {
  testing::internal::CaptureStdout();
  int code = -1;
  try {
    post_error(100, "boom");
  } catch (const platform::DriverAbort &a) {
    code = a.code;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "/src/a.c:12:Fatal [100] -internal- boom\n");
  EXPECT_EQ(code, 1);
}

TEST_F(Diagnostics, FatalLeavesEvenWhenNotShown) {
  error_level = -1;
  testing::internal::CaptureStdout();
  EXPECT_THROW(post_error(101), platform::DriverAbort);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Diagnostics, ParserErrorsPassTheLimitAndTheNextPostLeaves) {
  testing::internal::CaptureStdout();
  error_count = 24;
  yyerror("syntax error");
  yyerror("yacc stack overflow");
  EXPECT_EQ(get_error_count(), 26u);
  // Even a warning leaves once the count stands at the limit.
  try {
    post_error(2056);
    ADD_FAILURE() << "no abort";
  } catch (const platform::DriverAbort &a) {
    EXPECT_EQ(a.code, 26);
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(Diagnostics, SuppressionOnlyFromTwelveHundred) {
  EXPECT_EQ(suppress_message(1199), -1);
  EXPECT_EQ(suppress_message(100), -1);
  EXPECT_EQ(is_message_suppressed(1199), 0);
  EXPECT_EQ(suppressed_messages_table, nullptr);
  EXPECT_EQ(suppress_message(1200), 0);
  EXPECT_EQ(suppress_message(1200), 0);
  EXPECT_EQ(suppress_message(2066), 0);
  EXPECT_EQ(is_message_suppressed(1200), 1);
  EXPECT_EQ(is_message_suppressed(2066), 1);
  EXPECT_EQ(is_message_suppressed(1201), 0);
  ASSERT_NE(suppressed_messages_table, nullptr);
  EXPECT_EQ(suppressed_messages_table->nbuckets, 32u);

  // Suppressed: nothing printed or counted, and no limit test even at the limit.
  testing::internal::CaptureStdout();
  error_count = 25;
  EXPECT_NO_THROW(post_error(1200));
  EXPECT_NO_THROW(post_error(2066));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(get_error_count(), 25u);
  EXPECT_EQ(get_warning_count(), 0u);

  error_uninit();
  EXPECT_EQ(suppressed_messages_table, nullptr);
  EXPECT_EQ(is_message_suppressed(1200), 0);
}

TEST_F(Diagnostics, ParserReports) {
  openErrorFile();
  testing::internal::CaptureStdout();
  yyerror("syntax error");
  yywarning("symbol '%s' unknown in varlocate", "v");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "/src/a.c:12:Error: syntax error\n"
            "/src/a.c:12:Warning: symbol 'v' unknown in varlocate\n");
  EXPECT_EQ(closeErrorFile(), "Error[yy] /src/a.c 12 : syntax error\n"
                              "Warning[yy] /src/a.c 12 : symbol 'v' unknown in varlocate\n");
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_EQ(get_warning_count(), 1u);
}

TEST_F(Diagnostics, ParserReportsByLevel) {
  testing::internal::CaptureStdout();
  error_level = 1;
  yywarning("w"); // neither counted nor printed
  yyerror("e1");
  error_level = 0;
  yyerror("e2"); // counted, not printed
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "/src/a.c:12:Error: e1\n");
  EXPECT_EQ(get_error_count(), 2u);
  EXPECT_EQ(get_warning_count(), 0u);
}

TEST_F(Diagnostics, ErrorFileStaysOnlyWhenSomethingShownWasCounted) {
  struct Case {
    int number, level;
    bool stays;
  };
  const Case cases[] = {
      {0, 2, false},    {1500, 1, true},  {2052, 1, false}, {2052, 2, true},
      {3000, 2, false}, {3000, 3, true},  {1500, 0, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " at level " << c.level);
    error_count = warning_count = message_count = 0;
    error_level = c.level;
    // The preprocessor wrote into the file before; that alone does not keep it.
    std::ofstream(errFile) << "Warning[2105] /src/a.c 3 : earlier\n";
    openErrorFile();
    testing::internal::CaptureStdout();
    if (c.number)
      post_error(c.number, "f");
    testing::internal::GetCapturedStdout();
    error_uninit();
    EXPECT_EQ(fs::exists(errFile), c.stays);
    EXPECT_EQ(ferrptr, nullptr);
    EXPECT_STREQ(efilename, "");
  }
}

TEST_F(Diagnostics, ErrorFileThatCannotBeOpened) {
  EXPECT_NE(error_init((dir / "missing" / "a.err").c_str()), 0);
  EXPECT_EQ(ferrptr, nullptr);
  std::string tooLong(5000, 'n');
  EXPECT_NE(error_init(tooLong.c_str()), 0);
}

TEST_F(Diagnostics, ErrorFileIsAppendedTo) {
  std::ofstream(errFile) << "Error[1027] /src/a.c 1 : unable to locate 'x.h'\n";
  openErrorFile();
  testing::internal::CaptureStdout();
  post_error(1504, "v");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(closeErrorFile(), "Error[1027] /src/a.c 1 : unable to locate 'x.h'\n"
                              "Error[1504] /src/a.c 12 : redefinition of 'v'\n");
}

TEST(Catalogue, RecordsClassesAndTexts) {
  std::map<int, int> perClass;
  std::set<int> numbers;
  std::set<int> withoutHelp;
  for (const errdef_t &e : message_table) {
    EXPECT_TRUE(numbers.insert(e.number).second) << e.number;
    int cls = e.number < 1000 ? 0 : e.number / 1000;
    perClass[cls]++;
    EXPECT_LE(std::strlen(e.text), size_t{MESSAGE_TEXT_MAX}) << e.number;
    if (!e.help)
      withoutHelp.insert(e.number);
  }
  EXPECT_EQ(numbers.size(), 220u);
  EXPECT_EQ(perClass, (std::map<int, int>{{0, 8}, {1, 171}, {2, 37}, {3, 4}}));
  EXPECT_EQ(withoutHelp, (std::set<int>{101, 151, 153, 154, 1521}));
  EXPECT_STREQ(find_message(1000)->help, "");
  // Catalogue order is not number order.
  EXPECT_EQ(message_table[0].number, 100);
  EXPECT_EQ(message_table[219].number, 3003);
  EXPECT_STREQ(message_table[219].help, "source code '#message' directive message");
}

TEST(Catalogue, RetrieveMessageIsBounded) {
  char buf[128];
  retrieve_message(1521, buf, sizeof buf);
  EXPECT_EQ(std::strlen(buf), 127u); // the longest text fits whole
  retrieve_message(9999, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  char small[8];
  std::memset(small, 'z', sizeof small);
  retrieve_message(1105, small, sizeof small);
  EXPECT_STREQ(small, "symbol ");
}

TEST(Catalogue, MessageListHasEveryNonFatalRecordInOrder) {
  testing::internal::CaptureStdout();
  show_message_list();
  std::string out = testing::internal::GetCapturedStdout();
  std::string expected;
  for (const errdef_t &e : message_table)
    if (e.number >= 500)
      expected += std::to_string(e.number) + ": " + e.text + "\n";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 212);
  EXPECT_EQ(out.rfind("1000: %s\n1002: syntax error, '%s' expected\n", 0), 0u);
  EXPECT_NE(out.find("1114: case label outside switch statement detected\n"
                     "1159: default label outside switch statement detected\n"
                     "1115: multiple default labels in switch statement\n"),
            std::string::npos);
  EXPECT_EQ(out.find("-internal-"), std::string::npos);
  EXPECT_NE(out.find("3004: comparison of a signed integer to an unsigned integer detected\n"
                     "3002: "),
            std::string::npos);
}

TEST(Catalogue, MessageHelp) {
  auto help = [](int n) {
    testing::internal::CaptureStdout();
    show_message_help(n);
    return testing::internal::GetCapturedStdout();
  };
  EXPECT_EQ(help(101), "101: -internal- Out of memory\n\n");
  EXPECT_EQ(help(9999), "");
  EXPECT_EQ(help(100), "100: -internal- %s\nAn internal compiler error has occurred. Contact "
                       "Veltrona Technical Support.\n");
  EXPECT_EQ(help(2105), "2105: %s\nsource code '#warning' directive message\n");
  EXPECT_EQ(help(1000), "1000: %s\n\n");
  std::string all = help(0);
  EXPECT_EQ(all.rfind("1000: %s\n\n\n1002: syntax error, '%s' expected\n", 0), 0u);
  EXPECT_NE(all.find("1521: This feature is not implemented in compiler. There may be a "
                     "definition of external symbol '%s' found instead of its declaration\n\n\n"),
            std::string::npos);
  EXPECT_TRUE(all.ends_with("\n\n3003: %s\nsource code '#message' directive message\n\n"));
  EXPECT_EQ(all.find("\n100: "), std::string::npos);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 212 * 3); // number and text, help, blank
}

TEST(InternalError, LineWithAndWithoutPosition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::strcpy(yyfilename, "dir/x.c");
  yylineno = 7;
  show_assert_lineno = 1;
  EXPECT_DEATH(_assert("e", __FILE__, __LINE__), "^Internal compiler error processing dir/x.c: 7\n$");
  show_assert_lineno = 0;
  EXPECT_DEATH(VELA_ASSERT(1 == 2), "^Internal compiler error\n$");
  show_assert_lineno = 1;
}

TEST(InternalError, DeviceDatabaseStopsThroughTheCompilersLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  route_devicedb_internal_errors();
  std::strcpy(yyfilename, "y.c");
  yylineno = 3;
  EXPECT_DEATH(DEVICEDB_CHECK(1 == 2), "^Internal compiler error processing y.c: 3\n$");
  devicedb::setInternalErrorHandler(nullptr);
}

} // namespace

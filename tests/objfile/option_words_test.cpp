// Which arguments each object-file tool reads as options and which as file
// names, through the one rule for arguments that begin with "/".
#include "objfile/option_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(OptionWords, EachToolReadsItsOwnOptionsAndTakesPathsAsFiles) {
  char tmpl[] = "/tmp/vela-words-XXXXXX";
  std::filesystem::path dir = ::mkdtemp(tmpl);
  std::string existing = (dir / "app.o").string();
  std::ofstream(existing) << "x";

  // One component after "/" is an option of every tool, known or unknown:
  // each tool then reads it as its own rules say (an unknown switch, or a
  // word that matches none of its options).
  for (const char *arg : {"/o", "/Oout.o", "/pTQ2210", "/quiet", "/strip-section", "/mod-init",
                          "/q", "/Q", "/r", "/t", "/x", "/?", "/qx", "/Yes", "/y", "/opt"}) {
    EXPECT_TRUE(optionwords::isOption(arg, optionwords::linker)) << "linker " << arg;
    EXPECT_TRUE(optionwords::isOption(arg, optionwords::dravo)) << "dravo " << arg;
    EXPECT_TRUE(optionwords::isOption(arg, optionwords::pernat)) << "pernat " << arg;
    EXPECT_TRUE(optionwords::isOption(arg, optionwords::sabrel)) << "sabrel " << arg;
  }

  // Several components: a path unless the first one is an option word of the
  // tool and the path does not exist.
  struct Case {
    std::string arg;
    bool linker, dravo, pernat, sabrel; // read as an option by each
  } cases[] = {
      // The linker names an option by its first letter, whatever follows.
      {"/home/u/missing.o", true, false, false, false},
      {"/lib/no/such", true, false, false, false},
      {"/o/no/such/app.cof", true, false, false, false},
      // The converters and the librarian compare whole words of one letter.
      {"/q/no/such", true, true, true, true},
      {"/d/no/such", true, true, false, true},
      {"/r/no/such", false, false, true, true},
      {"/t/no/such", false, false, false, true},
      {"/rom/x.o", false, false, false, false},
      {"/tmp-nothing/a.o", false, false, false, false},
      // An existing file is a file name even where its first letter is an option.
      {existing, false, false, false, false},
      {"/", false, false, false, false},
      // "-" always introduces an option; other arguments never do.
      {"-o", true, true, true, true},
      {"-Yes", true, true, true, true},
      {"app.o", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(optionwords::isOption(c.arg, optionwords::linker), c.linker) << "linker " << c.arg;
    EXPECT_EQ(optionwords::isOption(c.arg, optionwords::dravo), c.dravo) << "dravo " << c.arg;
    EXPECT_EQ(optionwords::isOption(c.arg, optionwords::pernat), c.pernat) << "pernat " << c.arg;
    EXPECT_EQ(optionwords::isOption(c.arg, optionwords::sabrel), c.sabrel) << "sabrel " << c.arg;
  }
  std::filesystem::remove_all(dir);
}

TEST(OptionWords, ComparableFormLowersTheLetterOfOptionsOnly) {
  EXPECT_EQ(optionwords::comparable("/Q", optionwords::dravo), "/q");
  EXPECT_EQ(optionwords::comparable("-N", optionwords::dravo), "-n");
  EXPECT_EQ(optionwords::comparable("-", optionwords::dravo), "-");
  EXPECT_EQ(optionwords::comparable("/Zed/app.o", optionwords::dravo), "");
  EXPECT_EQ(optionwords::comparable("app.o", optionwords::pernat), "");
}

} // namespace

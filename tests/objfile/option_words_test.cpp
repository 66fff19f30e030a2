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

  struct Case {
    std::string arg;
    bool linker, dravo, pernat, sabrel; // read as an option by each
  } cases[] = {
      // The linker names an option by its first letter, whatever follows.
      {"/o", true, false, false, false},
      {"/Oout.o", true, false, false, false},
      {"/pTQ2210", true, false, false, false},
      {"/quiet", true, false, false, false},
      {"/strip-section", true, false, false, false},
      {"/Strip-section", true, false, false, false},
      {"/mod-init", true, false, false, false},
      {"/home/u/missing.o", true, false, false, false},
      {"/b", true, false, false, false},
      {"/e", true, false, false, false},
      {"/g", true, false, false, false},
      {"/k", true, false, false, false},
      {"/l", true, false, false, false},
      {"/m", true, false, false, false},
      {"/s", true, false, false, false},
      {"/u", true, false, false, false},
      {"/w", true, false, false, false},
      {"/z", true, false, false, false},
      // Letters shared between the tools.
      {"/q", true, true, true, true},
      {"/Q", true, true, true, true},
      {"/v", true, true, true, false},
      {"/n", true, true, false, false},
      {"/i", true, true, false, false},
      {"/d", true, true, false, true},
      {"/a", true, false, true, false},
      {"/c", true, false, false, true},
      {"/x", true, false, false, true},
      {"/h", true, false, false, true},
      {"/?", true, false, false, true},
      {"/r", false, false, true, true},
      {"/R", false, false, true, true},
      {"/t", false, false, false, true},
      // Whole-argument options: a longer word is a file name there.
      {"/qx", true, false, false, false},
      {"/rom/x.o", false, false, false, false},
      {"/Yes", false, false, false, false},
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

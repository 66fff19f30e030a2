// Each case is a C source whose first line is a comment "// run: <program>
// <options>", the program being zqv18 or one of the compiler builds;
// the compile runs in a fresh folder and its output, with that folder's path
// replaced by "<dir>", and its exit code must match cases/<name>.out, whose
// last line is "exit N". VELA_UPDATE_GOLDEN=1 rewrites the .out files.
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

using namespace vela_test;

std::string replaceAll(std::string text, const std::string &from, const std::string &to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> commandOf(const std::string &source) {
  std::string first = source.substr(0, source.find('\n'));
  const std::string tag = "// run:";
  std::vector<std::string> words;
  if (first.rfind(tag, 0) != 0)
    return words;
  std::stringstream ss(first.substr(tag.size()));
  for (std::string w; ss >> w;)
    words.push_back(w);
  return words;
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(fs::path(VELA_TEST_DATA) / "cases"))
    if (entry.path().extension() == ".c")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Compile : public ::testing::TestWithParam<std::string> {};

TEST_P(Compile, OutputAndExitCode) {
  const fs::path cases = fs::path(VELA_TEST_DATA) / "cases";
  const std::string name = GetParam();
  const std::string source = readFile(cases / (name + ".c"));
  TempDir dir;
  writeFile(dir / (name + ".c"), source);

  std::vector<std::string> args = commandOf(source);
  ASSERT_FALSE(args.empty()) << name << ": no \"// run:\" line";
  args.push_back(name + ".c");
  RunResult r = run(std::string(VELA_BIN) + "/" + args[0], args, dir.path, {"SOURCE_DATE_EPOCH=0"});
  std::string got = replaceAll(r.out + r.err, dir.path.string(), "<dir>") + "exit " +
                    std::to_string(r.code) + "\n";

  const fs::path golden = cases / (name + ".out");
  if (std::getenv("VELA_UPDATE_GOLDEN"))
    writeFile(golden, got);
  EXPECT_EQ(got, readFile(golden)) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Compile, ::testing::ValuesIn(caseNames()),
                         [](const auto &info) { return info.param; });

// Each build carries its own grammar's rule texts and not the other's.
TEST(Builds, EachHoldsOnlyItsOwnGrammar) {
  const std::string extended = readFile(std::string(VELA_BIN) + "/zqv18-extended");
  const std::string traditional = readFile(std::string(VELA_BIN) + "/zqv18-traditional");
  const std::string extended_rule = "pstk_i: I_RIGHT(stmt,pstk_i)", traditional_rule = "pstk: I_RIGHT(stmt,pstk)";
  EXPECT_NE(extended.find(extended_rule), std::string::npos);
  EXPECT_EQ(extended.find(traditional_rule), std::string::npos);
  EXPECT_NE(traditional.find(traditional_rule), std::string::npos);
  EXPECT_EQ(traditional.find(extended_rule), std::string::npos);
}

} // namespace

// Each case is a C source whose first line is a comment "// run: <program>
// <options>", the program being zqv18 or one of the compiler builds;
// the compile runs in a fresh folder and its output, with that folder's path
// replaced by "<dir>", and its exit code must match cases/<name>.out, which
// records "exit N" after them. A compile that writes its object file goes
// on: the object's dump (objdump-vela --verify), then its link with the
// processor library of the -p device through lorrek /i, with dravo's
// listing and pernat's HEX file. VELA_UPDATE_GOLDEN=1 rewrites the .out
// files.
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

std::string optionValue(const std::vector<std::string> &args, const std::string &option) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option)
      return args[i + 1];
  return "";
}

std::string lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What a run leaves: its output and exit code, with the folder as "<dir>".
std::string report(const RunResult &r, const TempDir &dir, const std::string &what) {
  return replaceAll(r.out + r.err, dir.path.string(), "<dir>") + what + " " + std::to_string(r.code) + "\n";
}

std::string objectReport(const TempDir &dir, const std::string &name, const std::vector<std::string> &args,
                         const std::vector<std::string> &env) {
  const std::string object = name + ".o";
  const std::string bin = VELA_BIN;
  std::string got = "--- " + object + "\n";
  got += report(run(bin + "/objdump-vela", {"objdump-vela", "--verify", object}, dir.path, env), dir, "objdump exit");
  const std::string device = optionValue(args, "-p");
  if (device.empty())
    return got;
  got += "--- lorrek /p " + device + "\n";
  RunResult link = run(bin + "/lorrek",
                       {"lorrek", "/q", "/p", device, "/i", "/l", bin + "/lib", "/u", "_EXTENDED", "/o",
                        name + ".cof", object, "p" + lower(device) + "_e.lib"},
                       dir.path, env);
  got += report(link, dir, "link exit");
  for (const std::string &file : {name + ".lst", name + ".hex"})
    if (fs::exists(dir / file))
      got += "--- " + file + "\n" + replaceAll(readFile(dir / file), dir.path.string(), "<dir>");
  return got;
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
  const std::vector<std::string> env{"SOURCE_DATE_EPOCH=0", "TZ=UTC"};
  RunResult r = run(std::string(VELA_BIN) + "/" + args[0], args, dir.path, env);
  std::string got = report(r, dir, "exit");
  if (fs::exists(dir / (name + ".o")))
    got += objectReport(dir, name, args, env);

  const fs::path golden = cases / (name + ".out");
  if (std::getenv("VELA_UPDATE_GOLDEN"))
    writeFile(golden, got);
  EXPECT_EQ(got, readFile(golden)) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Compile, ::testing::ValuesIn(caseNames()),
                         [](const auto &info) { return info.param; });

} // namespace

// Links of compiled objects, read back: the stack report of /g names every
// function of a traditional program with calls, an interrupt function and
// overlay locals.
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "objfile/coff.h"

namespace {

using namespace vela_test;

const std::string kBin = VELA_BIN;

// Compiles each file with `build` and `options`, then links the objects with
// `link`; the link's outcome.
RunResult compileAndLink(const TempDir &dir, const std::string &build,
                         const std::vector<std::string> &options,
                         const std::map<std::string, std::string> &sources,
                         std::vector<std::string> link) {
  link.insert(link.begin(), {"_lorrek", "/q", "/p", "TQ2210", "/l", kBin + "/lib", "/o", "app.cof"});
  for (const auto &[name, text] : sources) {
    writeFile(dir / name, text);
    std::vector<std::string> args{build, "-p", "TQ2210"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(name);
    const RunResult r = run(kBin + "/" + build, args, dir.path);
    EXPECT_EQ(r.code, 0) << name << "\n" << r.out;
    link.push_back(name.substr(0, name.size() - 1) + "o");
  }
  return run(kBin + "/_lorrek", link, dir.path);
}

std::vector<std::string> fields(const std::string &line) {
  std::vector<std::string> v;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');)
    v.push_back(f);
  return v;
}

std::string baseName(std::string quoted) {
  if (quoted.size() >= 2)
    quoted = quoted.substr(1, quoted.size() - 2);
  return quoted.substr(quoted.find_last_of('/') + 1);
}

TEST(LinkedDebug, StackReportNamesEveryTraditionalFunction) {
  TempDir dir;
  const RunResult link = compileAndLink(
      dir, "zqv18-traditional", {"-O-", "-sco"},
      {{"one.c", "void g(char v);\n"
                 "static void helper(void) { char h; h = 4; g(h); }\n"
                 "void main(void) { char m; m = 1; helper(); g(m); }\n"},
       {"two.c", "char out;\n"
                 "void g(char v) { char t; t = v; out = t; }\n"
                 "static void tick(void) { out = 3; }\n"
                 "#pragma interrupt isr\n"
                 "void isr(void) { char z; z = 9; out = z; tick(); }\n"}},
      {"/c", "/g"});
  ASSERT_EQ(link.code, 0) << link.out;
  // (file, function, visibility) of every FN_START line.
  std::set<std::tuple<std::string, std::string, std::string>> begun;
  std::stringstream report(readFile(dir / "report.txt"));
  for (std::string line; std::getline(report, line);)
    if (line.rfind("FN_START\t", 0) == 0) {
      const std::vector<std::string> f = fields(line);
      ASSERT_GE(f.size(), 6u) << line;
      begun.emplace(baseName(f[3]), f[4], f[5]);
    }
  using T = std::tuple<std::string, std::string, std::string>;
  EXPECT_EQ(begun, (std::set<T>{T{"one.c", "\"helper\"", "\"static\""},
                               T{"one.c", "\"main\"", "\"external\""},
                               T{"two.c", "\"g\"", "\"external\""},
                               T{"two.c", "\"tick\"", "\"static\""},
                               T{"two.c", "\"isr\"", "\"external\""}}))
      << readFile(dir / "report.txt");
}

} // namespace

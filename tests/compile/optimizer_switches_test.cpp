// -Oidle, the compiler's report of the optimizer switches that would change
// nothing: each switch it names gives the same object, for both builds, and
// a pass that acted is not named. And the traditional build's cases of
// tests/compile/cases/trad_opt_*.c, whose golden listings show each pass's
// rewrite: each pass acts there (its switch changes the object).
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace vela_test;

// Repeated sequences that procedural abstraction takes out, a loop, a
// call, locals.
const char *const kSource = "unsigned char a, b, c, r;\n"
                            "void g(unsigned char x) { r += x; }\n"
                            "void f1(void) { a = b + 3; c = a ^ b; g(c); a = a - c; b = b + 7; }\n"
                            "void f2(void) { a = b + 3; c = a ^ b; g(c); a = a - c; b = b + 7; }\n"
                            "int sum(int n) { int s = 0; while (n > 0) { s += n; n--; } return s; }\n"
                            "void main(void) { f1(); f2(); r = sum(4); }\n";

struct Compiled {
  RunResult run;
  std::string object; // the file header's time stamp cleared
};

// In `dir`, the same for every compile: the object names its source's path.
Compiled compile(const TempDir &dir, const std::string &build, const std::vector<std::string> &options,
                 const std::string &source = kSource) {
  writeFile(dir / "t.c", source);
  std::vector<std::string> args{build, "-p", "TQ2210"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("t.c");
  Compiled c;
  c.run = run(std::string(VELA_BIN) + "/" + build, args, dir.path);
  c.object = readFile(dir / "t.o");
  for (std::size_t i = 4; i < 8 && i < c.object.size(); ++i)
    c.object[i] = 0;
  return c;
}

// The switches of the report line, in order.
std::vector<std::string> idle(const std::string &out) {
  const std::string mark = "optimizer switches idle here:";
  const std::size_t at = out.find(mark);
  std::vector<std::string> v;
  if (at == std::string::npos)
    return v;
  std::istringstream words(out.substr(at + mark.size(), out.find('\n', at) - at - mark.size()));
  for (std::string w; words >> w;)
    v.push_back(w);
  return v;
}

TEST(OptimizerSwitches, EachIdleSwitchGivesTheSameObject) {
  for (const std::string build : {"zqv18-traditional", "zqv18-extended"}) {
    SCOPED_TRACE(build);
    TempDir dir;
    const Compiled reference = compile(dir, build, {"-O+", "-Oidle"});
    ASSERT_EQ(reference.run.code, 0) << reference.run.out;
    ASSERT_NE(reference.run.out.find("optimizer switches idle here:"), std::string::npos) << reference.run.out;
    const std::vector<std::string> switches = idle(reference.run.out);
    // The sequences of f1 and f2 become a procedure.
    EXPECT_EQ(std::count(switches.begin(), switches.end(), "-Opa-"), 0) << reference.run.out;
    for (const std::string &s : switches) {
      const Compiled off = compile(dir, build, {"-O+", s});
      ASSERT_EQ(off.run.code, 0) << off.run.out;
      EXPECT_TRUE(off.object == reference.object) << s << " changed the object";
    }
    EXPECT_FALSE(compile(dir, build, {"-O+", "-Opa-"}).object == reference.object);
    // Nothing to report without the optimizer.
    EXPECT_EQ(compile(dir, build, {"-O-", "-Oidle"}).run.out.find("idle"), std::string::npos);
  }
}

TEST(OptimizerSwitches, EachPassActsOnItsTraditionalCase) {
  const struct {
    const char *name, *off;
  } cases[] = {
      {"branches", "-Ob-"},  {"straightening", "-Os-"}, {"tail_merging", "-Ot-"}, {"unreachable", "-Ou-"},
      {"banking", "-On-"},   {"wreg", "-Ow-"},          {"copies", "-Op-"},       {"stores", "-Or-"},
      {"dead_code", "-Od-"}, {"abstraction", "-Opa-"},  {"math_calls", "-Op-"},   {"math_calls", "-Od-"},
      {"peephole", "-O-"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.off);
    const std::string source =
        readFile(std::string(VELA_SOURCE_DIR) + "/tests/compile/cases/trad_opt_" + c.name + ".c");
    ASSERT_FALSE(source.empty());
    TempDir dir;
    const Compiled on = compile(dir, "zqv18-traditional", {"-O+", "-Oidle"}, source);
    ASSERT_EQ(on.run.code, 0) << on.run.out;
    const std::vector<std::string> switches = idle(on.run.out);
    EXPECT_EQ(std::count(switches.begin(), switches.end(), c.off), 0) << on.run.out;
    const Compiled off = compile(dir, "zqv18-traditional", {"-O+", c.off}, source);
    ASSERT_EQ(off.run.code, 0) << off.run.out;
    EXPECT_FALSE(off.object == on.object);
  }
}

} // namespace

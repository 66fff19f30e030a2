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
#include <regex>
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
  // The traditional build's objects link with the processor library of
  // their own mode.
  const bool extended = args[0] == "zqv18-extended" || std::find(args.begin(), args.end(), "--extended") != args.end();
  std::vector<std::string> link_args{"lorrek", "/q", "/p", device, "/i", "/l", bin + "/lib"};
  if (extended)
    link_args.insert(link_args.end(), {"/u", "_EXTENDED"});
  link_args.insert(link_args.end(), {"/o", name + ".cof", object, "p" + lower(device) + (extended ? "_e.lib" : ".lib")});
  RunResult link = run(bin + "/lorrek", link_args, dir.path, env);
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

// Each message names the line of the construct that caused it. Every source
// marks the lines that must carry a message with "// expect: N ..." in the
// order the messages come; the construct is followed by blank lines and
// another statement, so a message that waits for the next node shows.
struct LineCase {
  const char *name;
  const char *source;
};

const LineCase kLineCases[] = {
    {"undeclared symbol", "void main(void)\n{\n char a;\n a = y; // expect: 1105\n\n\n a = 2;\n}\n"},
    {"calls without prototype",
     "void main(void)\n{\n f(); // expect: 2058\n g(); // expect: 2058\n\n\n}\nvoid h(void)\n{\n}\n"},
    {"repeated configuration setting", "#pragma config DOG = OFF, DOG = ON // expect: 1223\n\n\nint x;\n"},
    {"shift inside a macro",
     "#define SHIFT(v) ((v) << 0)\nvoid main(void)\n{\n char a;\n\n a = SHIFT(a); // expect: 2060\n\n\n"
     " a = 1;\n}\n"},
    {"unknown member",
     "struct s { int a; };\nvoid main(void)\n{\n struct s v;\n v.missing = 1; // expect: 1205\n\n\n"
     " v.a = 1;\n}\n"},
    {"bad initializer of a local",
     "struct s { int a; };\nvoid main(void)\n{\n struct s v;\n char c = v; // expect: 1131\n\n\n"
     " char d = 1;\n}\n"},
    {"extraneous initializer values", "char q[2] = { 1, 2, 3 }; // expect: 1218\n\n\nint z;\n"},
    {"bad return value",
     "struct s { int a; };\nint val(void)\n{\n struct s v;\n return v; // expect: 1116\n\n\n}\n"
     "void main(void)\n{\n}\n"},
    {"assignment to a constant",
     "const int k = 1;\nvoid main(void)\n{\n k = 3; // expect: 1102\n\n\n k;\n}\n"},
    {"wrong number of arguments",
     "void two(int a, int b);\nvoid main(void)\n{\n two(1); // expect: 1203\n\n\n"
     " two(1, 2, 3); // expect: 1204\n\n\n two(1, 2);\n}\n"},
};

// (line, number) of every "// expect:" mark, in source order.
std::vector<std::pair<int, int>> expectedMessages(const std::string &source) {
  std::vector<std::pair<int, int>> marks;
  std::stringstream lines(source);
  int lineNo = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNo;
    std::size_t at = line.find("// expect:");
    if (at == std::string::npos)
      continue;
    std::stringstream numbers(line.substr(at + 10));
    for (int n; numbers >> n;)
      marks.emplace_back(lineNo, n);
  }
  return marks;
}

// (line, number) of every numbered message the compiler printed.
std::vector<std::pair<int, int>> postedMessages(const std::string &out) {
  std::vector<std::pair<int, int>> got;
  static const std::regex kMessage(R"(^[^:\n]*:(\d+):(?:Error|Warning|Message) \[(\d+)\])");
  std::stringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kMessage))
      got.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
  }
  return got;
}

TEST(Compile, MessagesNameTheLineOfTheirConstruct) {
  for (const LineCase &c : kLineCases) {
    TempDir dir;
    writeFile(dir / "t.c", c.source);
    RunResult r = run(std::string(VELA_BIN) + "/zqv18-extended",
                      {"zqv18-extended", "-p", "TQ2210", "t.c"}, dir.path);
    EXPECT_EQ(postedMessages(r.out), expectedMessages(c.source)) << c.name << "\n" << r.out;
  }
}

// return a-a-a-...: the expression nests one level per term. A chain as
// deep as the translation may go compiles; a deeper one is refused with the
// parser's message, never a crash.
std::string flatChain(int terms) {
  std::string s = "int a;\nint f(void)\n{\n  return a";
  for (int i = 1; i < terms; ++i)
    s += i % 1000 == 0 ? "\n  -a" : "-a";
  return s + ";\n}\n";
}

// The translation takes the whole chain; the code generator covers what fits
// its attribute stack and the range of its costs, and refuses a longer
// expression with a message of its statement, in both builds.
TEST(Compile, LongFlatExpressions) {
  TempDir dir;
  writeFile(dir / "long.c", flatChain(520));
  writeFile(dir / "flat.c", flatChain(100000));
  for (const char *build : {"zqv18-extended", "zqv18-traditional"})
    for (const char *source : {"long.c", "flat.c"}) {
      RunResult r = run(std::string(VELA_BIN) + "/" + build, {build, "-p", "TQ2210", source}, dir.path);
      EXPECT_EQ(r.code, 1) << build << " " << source << "\n" << r.out << r.err;
      EXPECT_NE(r.out.find(":Error [1000] expression too complex: split it into smaller expressions\n"),
                std::string::npos)
          << build << " " << source << "\n" << r.out.substr(0, 2000);
      EXPECT_LT(r.out.size(), 1000u) << build << " " << source;
      EXPECT_EQ(r.err, "") << build << " " << source;
    }

  writeFile(dir / "deeper.c", flatChain(140000));
  RunResult r = run(std::string(VELA_BIN) + "/zqv18-extended", {"zqv18-extended", "-p", "TQ2210", "deeper.c"},
          dir.path);
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("deeper.c:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(":Error: yacc stack overflow\n"), std::string::npos) << r.out;
}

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

// End-to-end tests of the front end: the harness parses each fixture of
// cases/ (a preprocessed file that starts with its own line marker, as the
// preprocessor writes one) and its standard output must equal the golden
// file beside it, with the exit code the compiler would return (the error
// count). Diagnostics print full paths; the fixture folder is cut from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Case {
  const char *name;
  const char *options;
  int exit_code;
};

const Case kCases[] = {
    // Every construct of the grammar, with the -l print of its tree.
    {"declarations", "", 0},
    {"expressions", "", 0},
    {"statements", "", 0},
    // Syntax errors: one un-numbered error at the right line, exit code 1.
    {"err_empty", "", 1},
    {"err_blank", "", 1},
    {"err_param_hides", "", 1},
    {"err_enum_comma", "", 1},
    {"err_ellipsis", "", 1},
    {"err_array", "", 1},
    {"err_function", "", 1},
    {"err_typedef_alone", "", 1},
    {"err_int_alone", "", 1},
    {"err_typedef_expr", "", 1},
    {"err_conditional", "", 1},
    {"err_pragma_decl", "", 1},
    {"err_asm_unterminated", "", 1},
    {"err_asm_colon", "", 1},
    {"err_marker", "", 1},
    {"err_dollar", "", 1},
    {"err_scope", "", 1},
    {"err_parent_typedef", "", 1},
    {"err_nesting", "", 1},
    // The grammar's numbered errors.
    {"err_old_style", "", 1},
    {"err_not_function", "", 1},
    {"err_unnamed_param", "", 1},
    {"err_typedef_init", "", 1},
    {"err_empty_init", "", 1},
    // Pragma messages in order, and the records of accepted pragmas.
    {"pragma_messages", "--device --pragmas --deps", 6},
    {"pragma_records", "--device --pragmas", 0},
};

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string replace_all(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

class Golden : public testing::TestWithParam<Case> {};

TEST_P(Golden, OutputAndExitCode) {
  const Case &c = GetParam();
  const std::string dir = std::string(VELA_TEST_DATA) + "/cases";
  ASSERT_EQ(chdir(dir.c_str()), 0);
  std::string command = std::string(HARNESS) + " " + c.options + " " + c.name + ".c";
  FILE *pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
  out = replace_all(out, dir + "/", "");
  std::string expected = read_file(std::string(c.name) + ".out");
  EXPECT_EQ(out, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace

// End-to-end tests of prevat: small sources in a fresh folder, the program run
// on them, and the output file, standard output, the error file and the exit
// status compared byte for byte (markers included).
#include <gtest/gtest.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  if (!in)
    return "<missing>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path &p, const std::string &text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

struct Result {
  int status = -1;
  std::string out, err;
};

using Files = std::vector<std::pair<std::string, std::string>>;

struct Case {
  const char *name;
  std::string source;   // t.c
  std::string expected; // t.i
  std::string messages; // standard output
  int status;
};

// A source and the preprocessing tokens C makes of it.
struct TokenCase {
  const char *what;
  std::string source, tokens;
};

class Prevat : public ::testing::Test {
protected:
  fs::path dir;

  void runTable(const Case *cases, size_t n);
  void expectCTokens(const TokenCase *cases, size_t n);

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("prevat_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    setenv("TZ", "UTC", 1);
  }
  void TearDown() override { fs::remove_all(dir); }

  void files(const Files &fs_) {
    for (const auto &[name, text] : fs_)
      writeFile(dir / name, text);
  }

  // Runs prevat in the test folder; the folder's path in its output reads "$D".
  // A run that has not ended after a minute is killed (status -1): a hang
  // fails the test instead of stopping it.
  Result run(const std::vector<std::string> &args, const std::string &input = "") {
    std::string prog = std::string(VELA_BIN) + "/prevat";
    std::vector<std::string> argv{prog};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> cargv;
    for (auto &a : argv)
      cargv.push_back(a.data());
    cargv.push_back(nullptr);
    fs::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
    writeFile(in, input);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    Result r;
    if (posix_spawn(&pid, prog.c_str(), &fa, nullptr, cargv.data(), environ) == 0) {
      int ws = 0;
      for (int waited = 0; waitpid(pid, &ws, WNOHANG) == 0; ++waited) {
        if (waited == 6000) {
          kill(pid, SIGKILL);
          waitpid(pid, &ws, 0);
          break;
        }
        usleep(10000);
      }
      r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = masked(readFile(out));
    r.err = masked(readFile(err));
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  std::string masked(std::string s) {
    std::string d = dir.string();
    for (size_t p; (p = s.find(d)) != std::string::npos;)
      s.replace(p, d.size(), "$D");
    return s;
  }

  std::string file(const std::string &name) { return masked(readFile(dir / name)); }
  bool exists(const std::string &name) { return fs::exists(dir / name); }
};

// The two markers every run on t.c starts with.
const std::string H = "#line 1 \"t.c\"\n#line 1 \"t.c\"\n";


// Each case runs in one program start; the table keeps them side by side.
void Prevat::runTable(const Case *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.name);
    files({{"t.c", c.source}});
    Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(file("t.i"), c.expected);
    EXPECT_EQ(r.out, c.messages);
    EXPECT_EQ(r.err, "");
    fs::remove(dir / "t.i");
    fs::remove(dir / "t.err");
  }
}

const Case kText[] = {
    {"plain_text_and_comments", "a /* c */ b\n/* x\ny\nz */ c\nd // gone\n",
     H + "a   b\n\n#line 4 \"t.c\"\n  c\nd \n", "", 0},
    {"line_joining", "int a \\\n  = 1;\nnext\n",
     H + "int a   = 1;\n#line 2 \"t.c\"\n\nnext\n", "", 0},
    // After a join the next character is not part of a trigraph.
    {"trigraphs", "?\?=define T ?\?( x ?\?)\nT ?\?/\n?\?! ?\?z ?\?!\n",
     H + "#line 2 \"t.c\"\n[ x ]  ?\?! ?\?z |\n#line 3 \"t.c\"\n\n", "", 0},
    {"carriage_returns", "a\r\nb\r\r\nc\n", H + "a\nb \nc\n", "", 0},
    {"pragma_copied_with_expansion", "#define N 4\n#pragma stack N\n",
     H + "#line 2 \"t.c\"\n#pragma stack 4 \n", "", 0},
    {"null_directive", "#\n  #  \nx\n", H + "\n\nx\n", "", 0},
    // Blanks and comments before a directive's "#" and between it and its
    // word: the directive is carried out, and after comments over lines the
    // marker names the line where they end; at the start of a line that
    // holds no directive they are text as anywhere, in a skipped group they
    // hide no directive.
    {"comments_before_directives",
     "/* one\n   two */ #define A 1\nA\n  /* a */ /* b */ # /* c\n  d */ define B 2\nB\n"
     "#if 0\n/* x */ #else\nno\n  /* y\n */ # /* z */ endif\n# /* e\n */\n/* c */ x A\n  /* multi\nline */ y\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n1 \n#line 5 \"t.c\"\n#line 6 \"t.c\"\n2 \n#line 8 \"t.c\"\n"
         "#line 9 \"t.c\"\nno\n#line 11 \"t.c\"\n#line 12 \"t.c\"\n#line 13 \"t.c\"\n\n  x 1 \n  \n#line 16 \"t.c\"\n  y\n",
     "", 0},
    {"line_directive", "#line 100 \"x.c\"\n__LINE__ __FILE__\n",
     H + "#line 100 \"x.c\"\n100 \"x.c\"\n", "", 0},
    // a name longer than the 260 characters of the name field is cut there
    {"line_name_too_long", "#line 5 \"" + std::string(300, 'n') + "\"\nx\n",
     H + "#line 5 \"" + std::string(260, 'n') + "\"\nx\n",
     "$D/t.c:1:Error [1042] filename for #line directive exceeds maximum filename length\n", 1},
    // a line number counts in 32 bits: a larger one stands at the largest of
    // its form there (and 4294967295 wraps to -1)
    {"line_number_too_large", "#line 4294967296\nx\n#line 0x100000000\ny\n#line 4294967296U\nz\n",
     H + "#line 2147483647 \"t.c\"\nx\n#line -1 \"t.c\"\ny\n#line -1 \"t.c\"\nz\n", "", 0},
    {"line_at_end_of_input", "#line 7", H + "#line 7 \"t.c\"\n",
     "$D/t.c:1:Error [1020] unexpected input following '#line'\n", 1},
};
TEST_F(Prevat, Text) { runTable(kText, std::size(kText)); }

const Case kMacros[] = {
    {"object_like", "#define X 1\nX;\n", H + "#line 2 \"t.c\"\n1 ;\n", "", 0},
    // the white space after a replacement list is no part of it, so an
    // empty list agrees with a list of blanks or comments
    {"empty_replacement_lists_agree", "#define X\n[X]\n#define X \n[X]\n#define X /* c */\n#define X // c\n",
     H + "#line 2 \"t.c\"\n[]\n#line 4 \"t.c\"\n[]\n#line 6 \"t.c\"\n#line 7 \"t.c\"\n", "", 0},
    // as C compares redefinitions: white space is white space, but the
    // parameters' names and uses, the tokens, and where white space stands
    // count, and so does a parameter list
    {"redefinitions_as_c_compares",
     "#define OBJ_LIKE (1-1)\n#define OBJ_LIKE /* white space */ (1-1) /* other */\n"
     "#define FUNC_LIKE(a) ( a )\n#define FUNC_LIKE( a )( /* note the white space */ \\\na /* other stuff on this line\n*/ )\n"
     "#define OBJ_LIKE (0)\n#define OBJ_LIKE (1 - 1)\n#define FUNC_LIKE(b) ( a )\n#define FUNC_LIKE(b) ( b )\n"
     "#define G() g\n#define G g\nOBJ_LIKE FUNC_LIKE(1)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n\n#line 5 \"t.c\"\n\n#line 6 \"t.c\"\n#line 7 \"t.c\"\n"
         "#line 8 \"t.c\"\n#line 9 \"t.c\"\n#line 10 \"t.c\"\n#line 11 \"t.c\"\n#line 12 \"t.c\"\n#line 13 \"t.c\"\n"
         "(1-1)  ( 1 ) \n",
     "$D/t.c:7:Error [1034] previous definition of macro 'OBJ_LIKE' does not agree\n"
     "$D/t.c:8:Error [1034] previous definition of macro 'OBJ_LIKE' does not agree\n"
     "$D/t.c:9:Error [1034] previous definition of macro 'FUNC_LIKE' does not agree\n"
     "$D/t.c:10:Error [1034] previous definition of macro 'FUNC_LIKE' does not agree\n"
     "$D/t.c:12:Error [1034] previous definition of macro 'G' does not agree\n",
     1},
    {"same_redefinition_is_silent", "#define X 1\n#define X 1\n#define X 2\nX\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n1 \n",
     "$D/t.c:3:Error [1034] previous definition of macro 'X' does not agree\n", 1},
    {"parameter_separator", "#define F(a) (a)\nF(x)\n", H + "#line 2 \"t.c\"\n(x) \n", "", 0},
    {"stringizing", "#define S(a) #a\nS(p \"q\")\n", H + "#line 2 \"t.c\"\n\"p \\\"q\\\"\" \n", "", 0},
    // blanks and comments may stand between "#" and its parameter
    {"stringizing_after_blanks", "#define T(s) # s\n#define U(s) #/* c */\ts\nT(x) U(y)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n\"x\"  \"y\" \n", "", 0},
    {"pasting", "#define C(a,b) a##b\n#define D(a,b) a ## b\nC(x,y) D(x,y)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\nxy  xy \n", "", 0},
    // the blanks and comments beside "##" are no part of its operands
    {"pasting_across_blanks",
     "#define CAT(a,b) a ## b\n#define E(a,b) a /* c */ ##\t/* d */ b\n#define O x ## y\n"
     "int CAT(foo,bar); E(1,2) O CAT(p, 3) CAT(q,)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\nint foobar ; 12  xy  p3  q \n", "", 0},
    // after a call over lines a marker: the arguments' newlines are trimmed
    // or written as often as their parameter stands in the body
    {"call_over_lines", "#define F(a,b) a+b\nint x = F(1,\n2);\nnext\n",
     H + "#line 2 \"t.c\"\nint x = 1+2 \n#line 3 \"t.c\"\n;\nnext\n", "", 0},
    {"argument_named_twice", "#define D(a) a+a\nD(1\n+1)\nnext\n",
     H + "#line 2 \"t.c\"\n1\n+1+1\n+1 \n#line 3 \"t.c\"\n\nnext\n", "", 0},
    {"surplus_arguments", "#define F(a,b) a-b\nF(1,2,3)\n", H + "#line 2 \"t.c\"\n1-2,3 \n", "", 0},
    {"too_few_arguments", "#define F(a,b) a\nF(1)\nz\n", H + "#line 2 \"t.c\"\n\nz\n",
     "$D/t.c:2:Error [1024] macro 'F' expects 2 arguments, but only 1 found\n", 1},
    {"function_like_without_parenthesis", "#define F(a) a\nF x F\n(y)\n",
     H + "#line 2 \"t.c\"\nF x \ny \n", "", 0},
    {"self_reference", "#define foo foo\nfoo\n", H + "#line 2 \"t.c\"\nfoo \n", "", 0},
    {"mutual_recursion_ends", "#define A B\n#define B A\nA|B\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\nA  |B  \n", "", 0},
    {"nested_calls_of_one_macro", "#define M(a,b) ((a)>(b)?(a):(b))\nM(1,M(2,3))\n",
     H + "#line 2 \"t.c\"\n((1)>(((2)>(3)?(2):(3)))?(1):(((2)>(3)?(2):(3)))) \n", "", 0},
    // the variadic argument loses the white space at its ends too
    {"variadic", "#define V(f, ...) f(__VA_ARGS__)\n#define E(...) [__VA_ARGS__]\nV(p, 1, (2,3)) E() E( \n x  )\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\np(1, (2,3))  []  [x] \n#line 4 \"t.c\"\n\n", "", 0},
    {"empty_parameter_list", "#define G() g\nG() G(x)\n", H + "#line 2 \"t.c\"\ng  x)\n",
     "$D/t.c:2:Error [1032] ')' expected in expansion of macro 'G'\n", 1},
    {"undef", "#define X 1\n#undef X\nX\n#undef X Y\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\nX\n#line 4 \"t.c\"\n\n",
     "$D/t.c:4:Error [1020] unexpected input following '#undef'\n", 1},
    // the marker and __FILE__ write a backslash or '"' of the name after a
    // backslash, whether the #line name wrote it so or not
    {"file_name_with_backslashes",
     "#line 3 \"a\\b.c\"\n__FILE__\n#line 10 \"C:\\\\dir\\\\f.c\"\n__FILE__\n#line 30 \"q\\\"uote.c\"\n__FILE__\n",
     H + "#line 3 \"a\\\\b.c\"\n\"a\\\\b.c\"\n#line 10 \"C:\\\\dir\\\\f.c\"\n\"C:\\\\dir\\\\f.c\"\n"
         "#line 30 \"q\\\"uote.c\"\n\"q\\\"uote.c\"\n",
     "", 0},
    // the line of the word, though the newline after it is read to end it
    {"line_of_last_word", "__LINE__\nx __LINE__ y\n#define L __LINE__\nint x = __LINE__\n;\nL\n",
     H + "1\nx 2 y\n#line 4 \"t.c\"\nint x = 4\n;\n6 \n", "", 0},
    {"define_errors", "#define 3\n#define F(a,a) a\n#define G(a b) a\n#define S(a) #3\n#define H$ 1\nok\n",
     H + "3\n#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n#line 5 \"t.c\"\n#line 6 \"t.c\"\nok\n",
     "$D/t.c:1:Error [1035] expecting macro name, received '\n' instead\n"
     "$D/t.c:2:Error [1037] duplicate parameter name 'a' in macro 'F'\n"
     "$D/t.c:3:Error [1038] syntax error in macro argument list\n"
     "$D/t.c:4:Error [1041] # operator requires a parameter name as operand\n"
     "$D/t.c:5:Error [1039] illegal character in macro name '$'\n",
     1},
    {"config_decl_deprecated", "#define _CONFIG_DECL(a) a\n_CONFIG_DECL(1)\n", H + "#line 2 \"t.c\"\n1 \n",
     "$D/t.c:2:Warning [2003] _CONFIG_DECL macro has been deprecated; please utilize #pragma config\n", 0},
};
TEST_F(Prevat, Macros) { runTable(kMacros, std::size(kMacros)); }

// Lines of simple definitions one after the other, and the lines among them
// that are not so simple (a carriage return, a '?', a joined line, a
// comment, parameters, a redefinition, the end of the input without a
// newline): each keeps its marker, its message and its body; an expansion
// that is a number or operators is written as its scan writes it, beside
// its neighbours, in an argument and in a definition's body.
const Case kRunsOfDefinitions[] = {
    {"simple_and_other_definitions",
     "#define A 1\n#define B A+A\n#define C -1\n#define D\t(B)\t\n#define E C\r\n#define F x?y\n"
     "#define G 2 \\\n + 3\n#define H 4 /* c */\n#define I(x) x\n#define A 2\n#define J J+1\n"
     "A.5 AA -C A-C B D E F G H I(A) J\n#define K 5",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n#line 5 \"t.c\"\n#line 6 \"t.c\"\n#line 7 \"t.c\"\n"
         "\n#line 8 \"t.c\"\n#line 9 \"t.c\"\n#line 10 \"t.c\"\n#line 11 \"t.c\"\n#line 12 \"t.c\"\n#line 13 \"t.c\"\n"
         "1 .5 AA - -1  1 - -1  1 +1   (1 +1  )  -1   x?y  2 + 3  4  1  J+1 \n#line 14 \"t.c\"\n",
     "$D/t.c:11:Error [1034] previous definition of macro 'A' does not agree\n", 1},
    {"definitions_after_a_call_over_lines", "#define F(a) a\nF(1\n)\n#define X 2\n#define Y 3\nX Y\n",
     H + "#line 2 \"t.c\"\n1 \n#line 3 \"t.c\"\n\n#line 5 \"t.c\"\n#line 6 \"t.c\"\n2  3 \n", "", 0},
};
TEST_F(Prevat, RunsOfDefinitions) { runTable(kRunsOfDefinitions, std::size(kRunsOfDefinitions)); }

// Lines of ordinary text after one another: names of macros of numbers and
// operators among strings, comments, operators and odd blanks, and the
// lines that hold more (a call, a macro that names another, a string with
// an escape or without its end) write what their scan writes. A last token
// of a line one short of the scanner's limit is refused as before.
const Case kOrdinaryLines[] = {
    {"ordinary_lines",
     "#define A 1\n#define B (2)\n#define O x+A\n#define F(a) [a]\nint v = A+B; // sum\n"
     "char s[] = \"A /* B */\"; x = A / B ? A : B;\n\tA\v\fB\n\"es\\\"c\" A\n\"open A\nL\"w\" L A\nF(A) O A\n"
     "rom int t[] = { A, B,\n  A,\n  B };\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n#line 5 \"t.c\"\nint v = 1 +(2) ; \n"
         "char s[] = \"A /* B */\"; x = 1  / (2)  ? 1  : (2) ;\n\t1 \v\f(2) \n\"es\\\"c\" 1 \n\"open 1 \n"
         "L\"w\" L 1 \n[1]  x+1   1 \nrom int t[] = { 1 , (2) ,\n  1 ,\n  (2)  };\n",
     "", 0},
    {"longest_last_token", "int a;\n" + std::string(8191, 'x') + "\n", "<missing>",
     "$D/t.c:2:Error [1000] token too large, exceeds YYLMAX\n", 1},
    {"last_token_within_the_limit", "#define N 1\nN;\n" + std::string(8190, 'x') + "\nN;\n",
     H + "#line 2 \"t.c\"\n1 ;\n" + std::string(8190, 'x') + "\n1 ;\n", "", 0},
};
TEST_F(Prevat, OrdinaryLines) { runTable(kOrdinaryLines, std::size(kOrdinaryLines)); }

// Definitions in a header, and a run of them longer than a read of the
// file: the markers count every line, and a redefinition deep in the run
// names its own line.
TEST_F(Prevat, LongRunsOfDefinitions) {
  files({{"r.h", "#ifndef R_H\n#define R_H 1\n#define R0 0x10\n#define R1 (R0+1)\n#endif\n"},
         {"t.c", "#define A 1\n#include \"r.h\"\n#include \"r.h\"\n#define B R1\nB A R_H\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(file("t.i"), H + "#line 2 \"t.c\"\n#line 1 \"r.h\"\n\n#line 3 \"r.h\"\n#line 4 \"r.h\"\n#line 5 \"r.h\"\n"
                             "#line 6 \"r.h\"\n#line 2 \"t.c\"\n\n#line 1 \"r.h\"\n#line 6 \"r.h\"\n#line 3 \"t.c\"\n\n"
                             "#line 5 \"t.c\"\n(0x10 +1)   1  1 \n");

  const int n = 3000, redefined = 2500, crlf = 1700;
  std::string source, expected = H, uses;
  for (int i = 1; i <= n; ++i) {
    int name = i == redefined ? 5 : i;
    source += "#define VALUE_OF_REGISTER_" + std::to_string(name) + " " + std::to_string(i) +
              (i == crlf ? "\r\n" : "\n");
    expected += "#line " + std::to_string(i + 1) + " \"t.c\"\n";
  }
  for (int i = 1; i <= n; i += 97) {
    source += "  VALUE_OF_REGISTER_" + std::to_string(i) + ",\n";
    uses += "  " + std::to_string(i) + " ,\n";
  }
  files({{"t.c", source}});
  r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/t.c:" + std::to_string(redefined) +
                       ":Error [1034] previous definition of macro 'VALUE_OF_REGISTER_5' does not agree\n");
  EXPECT_EQ(file("t.i"), expected + uses);
}

// Expansion as C does it. An expansion's text never runs into the text
// before or after it, nor does an empty argument join its neighbours: where
// the two would scan as one token a blank stands between them, and nowhere
// else. Arguments are expanded before they are substituted, except as
// operands of # and ##, and a name left unexpanded in its own expansion
// stays so when its text is scanned again. # spells its argument as C does.
const Case kExpansion[] = {
    {"edges_of_calls_and_objects",
     "#define ID(a) a\n#define NEG(a) -a\n#define MY -y\nx = -ID(-y);\nx = -NEG(y);\nx = -MY;\nx = +ID(+y);\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\nx = - -y ;\nx = - -y ;\nx = - -y ;\nx = + +y ;\n", "", 0},
    {"empty_expansions_and_arguments",
     "#define EMPTY\n#define F3(a,b,c) [a|b|c]\n#define P(a) a+\none +EMPTY+ two\nF3(,,) F3(1,2,3) P(+) P(x)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\none + + two\n[| |]  [1|2|3]  + +  x+ \n", "", 0},
    // = =, < =, a comment's start, ->, a number after a dot, ++ and a
    // number after __LINE__ are kept apart; -+ and x= are left as they were
    {"each_kind_of_join",
     "#define EQ =\n#define STAR *\n#define GT >\n#define FIVE 5\n#define PLUS +\n"
     "=EQ <EQ /STAR -GT .FIVE +PLUS -PLUS x=EQ __LINE__.5\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n#line 5 \"t.c\"\n#line 6 \"t.c\"\n"
         "= =  < =  / *  - >  . 5  + +  -+  x= =  6 .5\n",
     "", 0},
    {"arguments_expanded_first",
     "#define STR(s) #s\n#define XSTR(s) STR(s)\n#define VALUE 42\n#define GLUE(a,b) a ## b\n"
     "#define XGLUE(a,b) GLUE(a,b)\n#define PREFIX p\n#define LETTER l\n"
     "XSTR(VALUE) XSTR(VALUE+1) STR(VALUE)\nXGLUE(GLUE(a, b), c) XGLUE(PREFIX, LETTER) GLUE(PREFIX, LETTER)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n#line 5 \"t.c\"\n#line 6 \"t.c\"\n#line 7 \"t.c\"\n"
         "#line 8 \"t.c\"\n\"42\"   \"42+1\"   \"VALUE\" \nabc   pl   PREFIXLETTER \n",
     "", 0},
    // f's own name, met as its argument and then before "(", stays; so does
    // h before the "(" that follows its expansion
    {"unexpanded_names_stay_so", "#define f(a) a(1)\n#define g(a) [a]\n#define h h g\nf(f) f(g) h(2)\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\nf(1)  [1]   h [2] \n", "", 0},
    // white space, comments (// ones too) and newlines become one blank,
    // none at the ends; '"' and '\' inside literals get a backslash
    {"stringizing_as_c",
     "#define S(a) #a\nS(multi\n  line) S(  a  /* x */  b  ) S(\"a\\\"b\") S('\\'' \"\\n\") S(x // c\n)\n",
     H + "#line 2 \"t.c\"\n\"multi line\" \n#line 3 \"t.c\"\n \"a b\"  \"\\\"a\\\\\\\"b\\\"\"  \"'\\\\'' \\\"\\\\n\\\"\"  \"x\" \n"
         "#line 4 \"t.c\"\n\n",
     "", 0},
    // a parenthesis or comma in a literal is no part of the call's syntax
    {"literals_in_arguments", "#define P(a,b) [a|b]\n#define V(...) {__VA_ARGS__}\nP(',', \")\") V(\")\", ')')\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n[','|\")\"]  {\")\", ')'} \n", "", 0},
};
TEST_F(Prevat, ExpansionAsC) { runTable(kExpansion, std::size(kExpansion)); }

// The preprocessing tokens of a text as a C compiler reads them: markers and
// white space left out.
std::vector<std::string> cTokens(const std::string &text) {
  static const char *const punctuators[] = {
      "%:%:", "...", "<<=", ">>=", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "*=",
      "/=",   "%=",  "+=",  "-=",  "&=", "^=", "|=", "##", "<:", ":>", "<%", "%>", "%:"};
  auto ident = [](char c) { return std::isalnum((unsigned char)c) || c == '_'; };
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("#line ", 0) == 0)
      continue;
    for (size_t i = 0; i < line.size();) {
      size_t start = i;
      char c = line[i];
      if (std::isspace((unsigned char)c)) {
        ++i;
        continue;
      }
      if (c == 'L' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\''))
        c = line[++i];
      if (c == '"' || c == '\'') {
        for (++i; i < line.size() && line[i] != c; ++i)
          if (line[i] == '\\')
            ++i;
        i = std::min(i + 1, line.size());
      } else if (std::isdigit((unsigned char)c) || (c == '.' && i + 1 < line.size() && std::isdigit((unsigned char)line[i + 1]))) {
        for (++i; i < line.size(); ++i) {
          if (std::strchr("+-", line[i]) && std::strchr("eEpP", line[i - 1]))
            continue;
          if (!ident(line[i]) && line[i] != '.')
            break;
        }
      } else if (ident(c)) {
        while (i < line.size() && ident(line[i]))
          ++i;
      } else {
        i += 1;
        for (const char *p : punctuators)
          if (line.compare(start, std::strlen(p), p) == 0) {
            i = start + std::strlen(p);
            break;
          }
      }
      out.push_back(line.substr(start, i - start));
    }
  }
  return out;
}

// Each source runs without a message and gives the tokens of its case.
void Prevat::expectCTokens(const TokenCase *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const TokenCase &c = cases[i];
    SCOPED_TRACE(c.what);
    files({{"t.c", c.source}});
    Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(cTokens(file("t.i")), cTokens(c.tokens)) << file("t.i");
  }
}

// The C standard's examples of macro replacement, and the idioms firmware
// builds names and strings with, give the tokens of its results (which gcc -E
// gives too).
TEST_F(Prevat, MacroExamplesGiveCsTokens) {
  const TokenCase cases[] = {
      {"rescanning and further replacement",
       "#define x 3\n#define f(a) f(x * (a))\n#undef x\n#define x 2\n#define g f\n#define z z[0]\n"
       "#define h g(~\n#define m(a) a(w)\n#define w 0,1\n#define t(a) a\n#define p() int\n#define q(x) x\n"
       "#define r(x,y) x ## y\n#define str(x) # x\n"
       "f(y+1) + f(f(z)) % t(t(g)(0) + t)(1);\ng(x+(3,4)-w) | h 5) & m\n(f)^m(m);\n"
       "p() i[q()] = { q(1), r(2,3), r(4,), r(,5), r(,) };\nchar c[2][6] = { str(hello), str() };\n",
       "f(2 * (y+1)) + f(2 * (f(2 * (z[0])))) % f(2 * (0)) + t(1);\n"
       "f(2 * (2+(3,4)-0,1)) | f(2 * (~ 5)) & f(2 * (0,1))^m(0,1);\n"
       "int i[] = { 1, 23, 4, 5, };\nchar c[2][6] = { \"hello\", \"\" };\n"},
      {"# and ##",
       "#define str(s) # s\n#define xstr(s) str(s)\n"
       "#define debug(s, t) printf(\"x\" # s \"= %d, x\" # t \"= %s\", \\\n x ## s, x ## t)\n"
       "#define INCFILE(n) vers ## n\n#define glue(a, b) a ## b\n#define xglue(a, b) glue(a, b)\n"
       "#define HIGHLOW \"hello\"\n#define LOW LOW \", world\"\n"
       "debug(1, 2);\nfputs(str(strncmp(\"abc\\0d\", \"abc\", '\\4') // this goes away\n == 0) str(: @\\n), s);\n"
       "#include xstr(INCFILE(2).h)\nglue(HIGH, LOW);\nxglue(HIGH, LOW)\n",
       "printf(\"x\" \"1\" \"= %d, x\" \"2\" \"= %s\", x1, x2);\n"
       "fputs(\"strncmp(\\\"abc\\\\0d\\\", \\\"abc\\\", '\\\\4') == 0\" \": @\\n\", s);\n"
       "int in_vers2;\n\"hello\";\n\"hello\" \", world\"\n"},
      {"# ## # in an object-like macro",
       "#define hash_hash # ## #\n#define mkstr(a) # a\n#define in_between(a) mkstr(a)\n"
       "#define join(c, d) in_between(c hash_hash d)\nchar p[] = join(x, y);\n",
       "char p[] = \"x ## y\";\n"},
      {"placemarkers", "#define t(x,y,z) x ## y ## z\nint j[] = { t(1,2,3), t(,4,5), t(6,,7), t(8,9,),\n"
                       " t(10,,), t(,11,), t(,,12), t(,,) };\n",
       "int j[] = { 123, 45, 67, 89,\n 10, 11, 12, };\n"},
      {"variable arguments",
       "#define debug(...) fprintf(stderr, __VA_ARGS__)\n#define showlist(...) puts(#__VA_ARGS__)\n"
       "#define report(test, ...) ((test)?puts(#test):\\\n printf(__VA_ARGS__))\n"
       "debug(\"Flag\");\ndebug(\"X = %d\\n\", x);\nshowlist(The first, second, and third items.);\n"
       "report(x>y, \"x is %d but y is %d\", x, y);\n",
       "fprintf(stderr, \"Flag\" );\nfprintf(stderr, \"X = %d\\n\", x );\n"
       "puts( \"The first, second, and third items.\" );\n"
       "((x>y)?puts(\"x>y\"): printf(\"x is %d but y is %d\", x, y));\n"},
      {"edges and empty arguments",
       "#define ID(a) a\n#define NEG(a) -a\n#define MY -y\n#define EMPTY\n#define F3(a,b,c) [a|b|c]\n"
       "x = -ID(-y); x = -NEG(y); x = -MY; x = +ID(+y); one +EMPTY+ two F3(,,)\n",
       "x = - -y; x = - -y; x = - -y; x = + +y; one + + two [| |]\n"},
      {"two-level names and strings",
       "#define STR(s) #s\n#define XSTR(s) STR(s)\n#define VALUE 42\n#define GLUE(a,b) a ## b\n"
       "#define XGLUE(a,b) GLUE(a,b)\n#define PREFIX p\n#define LETTER l\n"
       "XSTR(VALUE) XGLUE(GLUE(a, b), c) XGLUE(PREFIX, LETTER)\n",
       "\"42\" abc pl\n"},
      {"stringizing",
       "#define S(a) #a\n#define T(s) # s\nS(multi\nline) S(a  /* x */  b) S(\"a\\\"b\") T(x)\n",
       "\"multi line\" \"a b\" \"\\\"a\\\\\\\"b\\\"\" \"x\"\n"},
  };
  files({{"vers2.h", "int in_vers2;\n"}});
  expectCTokens(cases, std::size(cases));
}

// C's tokens, as gcc -E gives them, where numbers, comments and white space
// meet macros: a preprocessing number is one token wherever it stands, so no
// parameter or macro is found inside one and a paste completes it; the
// variadic argument loses the white space at its ends before a "#", and an
// argument read past the end of an expansion no blank there; comments are
// white space before a directive is read, between its "#" and
// its word, after a macro's name and inside a call without arguments.
TEST_F(Prevat, NumbersCommentsAndBlanksGiveCsTokens) {
  const TokenCase cases[] = {
      {"numbers",
       "#define HEX(x) 0x ## x\n#define BIN(b) 0b ## b\n#define FL(a) a ## f\n#define ONE(x) 1 ## x\n"
       "#define ID 5\n#define TWO(x) 2 ## x\n#define SCALE(e) 1e ## e\n#define F(a) a\n#define E 9\n"
       "HEX(7F) BIN(101) FL(1.5) ONE(x) TWO(ID) SCALE(2) 1.5 ## f\n"
       "1E 0x1E+E 1.e+E F(1E) F(0x1E+E) F(.5E+E) E\n",
       "0x7F 0b101 1.5f 1x 2ID 1e2 1.5 ## f\n1E 0x1E+E 1.e+E 1E 0x1E+E .5E+E 9\n"},
      {"edges of the variadic argument",
       "#define S(x) #x\n#define XS(x) S(x)\n#define V(...) (__VA_ARGS__)\n#define W(a, ...) [a|__VA_ARGS__]\n"
       "XS(V(  a , b  )) XS(W(  a ,   b  )) XS(V(\n  a, b\n  )) XS(W(x, /* c */ y /* d */)) S(\n  a)\n",
       "\"(a , b)\" \"[a|b]\" \"(a, b)\" \"[x|y]\" \"a\"\n"},
      {"comments around directives",
       "/* c */ #define X 1\n# /* c */ define Y 2\n# /* c */\n#define Z/**/3\n#define E//c\n#define G() g\n"
       "  /* a */ /* b */ #\t/* c */ undef Y\n#if 0\n/* c */ #else\nX Y Z E G(/**/) G(\n) G( // c\n)\n"
       "/* d */ #endif\n",
       "1 Y 3 g g g\n"},
      // the blank that ends every body is no white space of the source
      {"an argument read past the end of an expansion",
       "#define S(x) #x\n#define XS(x) S(x)\n#define LP (\n#define G F(+\n#define F(a) [a]\nXS(LP)y) G+)\n",
       "\"()y\" [+ +]\n"},
  };
  expectCTokens(cases, std::size(cases));
}

// One #if per row, true rows print T, false rows F; "#else" shows the other.
std::string ifLine(const std::string &expr) { return "#if " + expr + "\nT\n#else\nF\n#endif\n"; }
std::string taken(int line) {
  // the markers of a taken group: after #if, then #else and #endif lines
  return "#line " + std::to_string(line + 1) + " \"t.c\"\nT\n#line " + std::to_string(line + 3) +
         " \"t.c\"\n#line " + std::to_string(line + 5) + " \"t.c\"\n";
}
std::string dropped(int line) {
  return "#line " + std::to_string(line + 1) + " \"t.c\"\n#line " + std::to_string(line + 3) +
         " \"t.c\"\nF\n#line " + std::to_string(line + 5) + " \"t.c\"\n";
}

const Case kConditions[] = {
    {"conditional_true", ifLine("1 ? 2 : 3"), H + taken(1), "", 0},
    {"conditional_false", ifLine("0 ? 1 : 0"), H + dropped(1), "", 0},
    {"unevaluated_division", ifLine("1 ? 5 : 1/0") + ifLine("0 && 1/0") + ifLine("1 || 1/0"),
     H + taken(1) + dropped(6) + taken(11), "", 0},
    {"signed_against_unsigned", ifLine("-1 < 0U"), H + dropped(1), "", 0},
    // in 64 bits, where they wrap
    {"sixty_four_bits",
     ifLine("0x7FFFFFFF + 1 > 0 && 0x7FFFFFFFFFFFFFFF + 1 < 0 && 4294967296 == 0x100000000 && "
            "0xFFFFFFFF * 0xFFFFFFFF == 0xFFFFFFFE00000001 && 18446744073709551615U == -1 && -1 < 0"),
     H + taken(1), "", 0},
    {"floating", ifLine("1.5 > 1"), H + taken(1), "", 0},
    {"floating_modulus", ifLine("2.0 % 1"), H + dropped(1),
     "$D/t.c:1:Error [1135] integer operands required for modulus operator\n", 1},
    {"floating_not", ifLine("~1.0"), H + dropped(1),
     "$D/t.c:1:Error [1140] integer type required for bitwise NOT operator\n", 1},
    {"floating_and", ifLine("1.0 & 1"), H + taken(1),
     "$D/t.c:1:Error [1137] integer types required for bitwise AND operator\n", 1},
    {"undefined_name", ifLine("UNDEFINED_NAME"), H + dropped(1), "", 0},
    {"defined_guard", ifLine("defined(X) && X > 2") + "#define X 3\n" + ifLine("defined X && X > 2"),
     H + dropped(1) + "#line 7 \"t.c\"\n" + taken(7), "", 0},
    {"shift_count_modulo_64",
     ifLine("1 << 65 == 2 && 1 << 64 == 1 && 1 << 33 == 8589934592 && -8 >> 1 == -4 && 0x8000000000000000 >> 63 == 1"),
     H + taken(1), "", 0},
    {"constant_types",
     ifLine("0x80000000 > 0 && 0x7FFFFFFF - 0x7FFFFFFF - 1 < 0 && 0x8000000000000000 > 0 && "
            "9223372036854775808 == 9223372036854775807 && '\\377' == 255 && '\\xff' == 255 && 'a' == 97 && "
            "'\\n' == 10 && 0789 == 7 && 0b101 == 5"),
     H + taken(1), "", 0},
    {"most_negative_by_minus_one",
     ifLine("(-9223372036854775807 - 1) / -1 == -9223372036854775807 - 1 && (-9223372036854775807 - 1) % -1 == 0"),
     H + taken(1), "", 0},
    // the left value stays the result
    {"division_by_zero", ifLine("1/0") + ifLine("1 % 0"), H + taken(1) + taken(6),
     "$D/t.c:1:Error [1104] division by zero in constant expression\n"
     "$D/t.c:6:Error [1104] division by zero in constant expression\n",
     1},
    // the next line's tokens are taken: "#" is copied, "endif" is an operand
    {"unclosed_parenthesis", "#if (1\n#endif\nx\n", H + "#\n#line 2 \"t.c\"\n\nx\n",
     "$D/t.c:1:Error [1002] syntax error, '')'' expected\n"
     "$D/t.c:2:Error [1029] malformed expression in '#if'\n",
     1},
    {"empty_if", "#if\nx y\n#endif\n", H + "#line 2 \"t.c\"\n#line 4 \"t.c\"\n",
     "$D/t.c:1:Error [1002] syntax error, 'constant' expected\n"
     "$D/t.c:2:Error [1029] malformed expression in '#if'\n",
     1},
    {"unknown_escape", ifLine("'\\q'"), H + dropped(1), "$D/t.c:1:Error [1103] unknown escape sequence '\\q'\n", 1},
    // comments before a directive's "#" hide no directive of a skipped
    // group; a comment over lines there keeps the lines after it right
    {"comments_before_conditional_directives",
     "#if 0\nskipped\n /* p\n q */ #endif\nafter\n#if 0\n/* a\n b */ text\n#endif\nend\n",
     H + "#line 2 \"t.c\"\n#line 4 \"t.c\"\n#line 5 \"t.c\"\nafter\n#line 7 \"t.c\"\n\n#line 8 \"t.c\"\n"
         "#line 10 \"t.c\"\nend\n",
     "", 0},
    {"groups_and_markers", "#if 0\na\n#else\nb\n#endif\nc\n",
     H + "#line 2 \"t.c\"\n#line 4 \"t.c\"\nb\n#line 6 \"t.c\"\nc\n", "", 0},
    {"nested_group_in_false_group_is_evaluated", "#if 0\n#if 1/0\nx\n#else\ny\n#endif\n#endif\nz\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 5 \"t.c\"\n#line 7 \"t.c\"\n#line 8 \"t.c\"\nz\n",
     "$D/t.c:2:Error [1104] division by zero in constant expression\n", 1},
    {"elif_chain", "#if 0\na\n#elif 1\nb\n#elif 1\nc\n#else\nd\n#endif\n",
     H + "#line 2 \"t.c\"\n#line 4 \"t.c\"\nb\n#line 6 \"t.c\"\n#line 8 \"t.c\"\n#line 10 \"t.c\"\n", "", 0},
    {"elif_without_if", "#elif 1\na\n#endif\nb\n", H + "#line 4 \"t.c\"\nb\n",
     "$D/t.c:1:Error [1028] #elif without matching #if\n"
     "$D/t.c:3:Error [1028] #endif without matching #if\n",
     1},
    {"endif_with_comment_or_word", "#if 1\n#endif /* ok */\n#if 1\n#endif word\n",
     H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n#line 4 \"t.c\"\n\n",
     "$D/t.c:4:Error [1020] unexpected input following '#endif'\n", 1},
    // "#ifdefX" tests X; a name on the next line is taken, the newline copied
    {"ifdef_forms", "#define X\n#ifdefX\na\n#endif\n#ifdef Y\nb\n#endif\n#ifndef X\nc\n#endif\n#ifdef\nX\nd\n#endif\n",
     H + "#line 2 \"t.c\"\n\na\n#line 5 \"t.c\"\n#line 8 \"t.c\"\n#line 11 \"t.c\"\n\n\nd\n#line 15 \"t.c\"\n", "", 0},
    {"endif_at_end_of_input", "#if 1\nx\n#endif", H + "#line 2 \"t.c\"\nx\n#line 3 \"t.c\"\n",
     "$D/t.c:3:Error [1020] unexpected input following '#endif'\n", 1},
};
TEST_F(Prevat, Conditions) { runTable(kConditions, std::size(kConditions)); }

TEST_F(Prevat, IncludeSearchOrder) {
  files({{"main/t.c", "#include \"q.h\"\n#include \"sub/s.h\"\n#include <h.h>\n#define HN \"q.h\"\n#include HN\n"},
         {"main/q.h", "main_q\n"},
         {"main/sub/s.h", "#include \"q.h\"\n#include \"w.h\"\n"},
         {"main/sub/q.h", "sub_q\n"},
         {"w.h", "cwd_w\n"},
         {"a/b/h.h", "ab_h\n"},
         {"c/h.h", "c_h\n"},
         {"c/q.h", "c_q\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "-i", "a\\b;c", "main/t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(file("t.i"), "#line 1 \"main/t.c\"\n#line 1 \"main/t.c\"\n"
                         "#line 1 \"main/q.h\"\nmain_q\n#line 1 \"main/t.c\"\n\n"
                         "#line 1 \"main/sub/s.h\"\n"
                         "#line 1 \"main/q.h\"\nmain_q\n#line 1 \"main/sub/s.h\"\n\n"
                         "#line 1 \"w.h\"\ncwd_w\n#line 2 \"main/sub/s.h\"\n\n"
                         "#line 2 \"main/t.c\"\n\n"
                         "#line 1 \"a/b/h.h\"\nab_h\n#line 3 \"main/t.c\"\n\n"
                         "#line 5 \"main/t.c\"\n"
                         "#line 1 \"main/q.h\"\nmain_q\n#line 5 \"main/t.c\"\n \n");
  EXPECT_FALSE(exists("t.err"));
}

// A header found beside a main source named without a folder keeps the name
// its #include gives it, in markers and __FILE__; one named with a folder
// gets that folder before it.
TEST_F(Prevat, HeadersBesideTheSourceKeepTheirNames) {
  files({{"t.c", "#include \"include1.h\"\n"}, {"include1.h", "__FILE__\n"}});
  for (const std::string source : {"t.c", "./t.c"}) {
    SCOPED_TRACE(source);
    const std::string dir = source == "t.c" ? "" : "./";
    Result r = run({"-e", "t.err", "-o", "t.i", source});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file("t.i"), "#line 1 \"" + source + "\"\n#line 1 \"" + source + "\"\n#line 1 \"" + dir +
                               "include1.h\"\n\"" + dir + "include1.h\"\n#line 1 \"" + source + "\"\n\n");
  }
}

TEST_F(Prevat, MissingIncludeAndMalformedInclude) {
  files({{"t.c", "#include \"nothere.h\"\n#include nothing\nend\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/t.c:1:Error [1027] unable to locate 'nothere.h'\n"
                   "$D/t.c:2:Error [1026] malformed #include directive\n");
  EXPECT_EQ(file("t.err"), "Error[1027] $D/t.c 1 : unable to locate 'nothere.h'\n"
                           "Error[1026] $D/t.c 2 : malformed #include directive\n");
  EXPECT_EQ(file("t.i"), H + "\n\nend\n");
}

// Where a message names its line. The scanner reads one character past a
// name to end it, and a directive takes the newline that ends it: neither
// moves a message to the next line. An invocation's messages name the line
// of the macro's name.
struct Place {
  const char *what;
  std::string source; // t.c
  int message;
  int line;
  Files headers = {};
  const char *file = "t.c";
};

const Place kPlaces[] = {
    {"#define alone", "x\n#define\ny\n", 1035, 2},
    {"parameter twice", "\n#define F(a,a) a\n", 1037, 2},
    {"line ends after ...", "\n#define F(...\n", 1036, 2},
    {"line ends after a parameter", "\n#define G(a\nb) a\n", 1038, 2},
    {"bad character after the name", "\n#define H$ 1\n", 1039, 2},
    {"# ends a macro without parameters", "\n#define X() a#\n", 1040, 2},
    {"a number that is no constant", "\n#if 0x1E-1\n#endif\n", 1002, 2},
    {"# before a number", "\n#define S(a) #3\n", 1041, 2},
    {"# ends the line", "\n#define S(a) #\n", 1041, 2},
    {"redefinition", "#define X 1\n#define X 2\nX\n", 1034, 2},
    {"redefinition without body", "#define X 1\n#define X\nX\n", 1034, 2},
    {"#define at the end of input", "\n#define Y ", 1020, 2},
    {"#undef alone", "\n#undef\n", 1030, 2},
    {"more after #undef", "\n\n\n#undef X Y\nz\n", 1020, 4},
    {"() macro with argument", "#define G() g\nG(x)\n", 1032, 2},
    {"() macro, name ends its line", "#define G() g\nG\n(x)\n", 1032, 2},
    {"end of input in an argument", "#define F(a) a\nF\n(1,\n", 1022, 2},
    {"too few arguments", "#define F(a,b) a\nF\n(1)\n", 1024, 2},
    {"end of input in the variadic part", "#define V(...) x\nV\n(1,", 1023, 2},
    {"_CONFIG_DECL", "#define _CONFIG_DECL(a) a\n_CONFIG_DECL\n(1)\n", 2003, 2},
    {"#include of a word", "\n#include nothing\nend\n", 1026, 2},
    {"#include alone", "\n#include\nend\n", 1026, 2},
    {"header name without end", "\n#include \"open\n", 1025, 2},
    {"header from a macro not found", "#define NH \"none.h\"\n#include NH\n", 1027, 2},
    {"in a header", "#include \"x.h\"\n", 1020, 2, {{"x.h", "a\n#undef A B\n"}}, "x.h"},
    {"after a header", "#include \"x.h\"\n#undef A B\n", 1020, 2, {{"x.h", "a\n"}}},
    {"after a header from a macro", "#define HN \"x.h\"\n#include HN\n#if 1 2\n#endif\n", 1029, 3,
     {{"x.h", "x\n"}}},
    {"#line alone", "\n#line\n", 1016, 2},
    // the directive's own file, not the one it names
    {"more after #line", "\n#line 5 \"a.c\" b\n", 1020, 2},
    {"#error alone", "\n#error\n", 1099, 2},
    {"#warning alone", "\n#warning\n", 2105, 2},
    {"#message alone", "\n#message\n", 3003, 2},
    {"more after #if", "\n#if 1 2\n#endif\n", 1029, 2},
    {"more after #elif", "#if 0\n#elif 1 2\n#endif\n", 1029, 2},
    {"#else without #if", "\n#else\n#endif\n", 1028, 2},
    {"#endif without #if", "\n#endif\n", 1028, 2},
    {"more after #else", "#if 1\n#else x\n#endif\n", 1020, 2},
    {"#ifdef without name", "\n#ifdef (\n#endif\n", 1030, 2},
    {"empty #if", "\n#if\n#endif\n", 1002, 2},
    {"unclosed parenthesis", "\n#if (1\n#endif\n", 1002, 2},
    {"missing colon", "\n#if 1 ? 2\n#endif\n", 1002, 2},
    {"division by zero", "\n#if 1/0\n#endif\n", 1104, 2},
    {"division by zero from a macro", "#define E 1/0\n#if E\n#endif\n", 1104, 2},
    {"floating modulus", "\n#if 2.0 % 1\n#endif\n", 1135, 2},
    {"floating shift", "\n#if 1.0 << 1\n#endif\n", 1136, 2},
    {"floating and", "\n#if 1.0 & 1\n#endif\n", 1137, 2},
    {"floating or", "\n#if 1.0 | 1\n#endif\n", 1138, 2},
    {"floating xor", "\n#if 1.0 ^ 1\n#endif\n", 1139, 2},
    {"floating not", "\n#if ~1.0\n#endif\n", 1140, 2},
    {"defined without )", "\n#if defined(X Y\n#endif\n", 1031, 2},
    {"defined without name", "\n#if defined()\n#endif\n", 1030, 2},
    {"unknown escape", "\n#if '\\q'\n#endif\n", 1103, 2},
    // the last line's newline is read when the input ends
    {"#if at the end of input", "\n#if (1\n", 1029, 2},
    {"unterminated comment", "\nx /* open\n\nmore", 1021, 2},
    {"token too large", "\n" + std::string(9000, '1') + "\n", 1000, 2},
    {"after a joined line", "int a \\\n b\n#undef X Y\n", 1020, 3},
};

TEST_F(Prevat, MessagesNameTheLineOfTheirConstruct) {
  for (const Place &p : kPlaces) {
    SCOPED_TRACE(p.what);
    files({{"t.c", p.source}});
    files(p.headers);
    Result r = run({"-e", "t.err", "-o", "t.i", "-w", "3", "t.c"});
    // the first report of the message, on standard output and in the error file
    const std::string tag = "[" + std::to_string(p.message) + "] ";
    size_t at = r.out.find(tag);
    ASSERT_NE(at, std::string::npos) << r.out;
    size_t start = r.out.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    std::string place = "$D/" + std::string(p.file) + ":" + std::to_string(p.line) + ":";
    EXPECT_EQ(r.out.substr(start, place.size()), place) << r.out;
    std::string err = file("t.err");
    EXPECT_NE(err.find(tag.substr(0, tag.size() - 1) + " $D/" + p.file + " " + std::to_string(p.line) + " : "),
              std::string::npos)
        << err;
    for (const char *name : {"t.i", "t.err"})
      fs::remove(dir / name);
    for (const auto &h : p.headers)
      fs::remove(dir / h.first);
  }
}

TEST_F(Prevat, StopsEndTheRunWithStatusOne) {
  struct Stop {
    std::string source, messages;
    const char *unused;
  } stops[] = {
      {"a /* open\n\nmore", "$D/t.c:1:Error [1021] unterminated comment\n", nullptr},
      {"#define M deep\n#error stop M  here\nafter\n", "$D/t.c:2:Error [1099] stop deep   here\n", nullptr},
      {"#include \"unterminated\n", "$D/t.c:1:Error [1025] missing '\"' in header name\n", nullptr},
      {"#include \"\"\n", "", nullptr},
      {"#define F(a) a\nF(1,\n", "$D/t.c:2:Error [1022] end of file in argument 'a' for macro 'F'\n", nullptr},
      {"#define X \n#define Y ", "$D/t.c:2:Error [1020] unexpected input following '#define'\n", nullptr},
      {"\"" + std::string(9000, 'x') + "\"\n", "$D/t.c:1:Error [1000] token too large, exceeds YYLMAX\n", nullptr},
  };
  for (const Stop &s : stops) {
    SCOPED_TRACE(s.source);
    files({{"t.c", s.source}});
    Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, s.messages);
    // an output that stopped half way is not left behind
    EXPECT_FALSE(exists("t.i"));
    fs::remove(dir / "t.err");
  }
}

TEST_F(Prevat, WarningAndMessageDirectivesFollowTheLevel) {
  files({{"t.c", "#warning look /* c */ out\n#message note\nx\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c", "-w", "3", "-v"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "$D/t.c:1:Warning [2105] look   out\n$D/t.c:2:Message [3003] note\n"
                   "Errors:    0\nWarnings:  1\nMessages:  1\n");
  EXPECT_EQ(file("t.i"), H + "#line 2 \"t.c\"\n#line 3 \"t.c\"\nx\n");
  EXPECT_EQ(file("t.err"), "Warning[2105] $D/t.c 1 : look   out\nMessage[3003] $D/t.c 2 : note\n");
  // At level 1 the warning is counted but not shown, and the error file goes.
  r = run({"-e", "t.err", "-o", "t.i", "t.c", "-w1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(exists("t.err"));
}

TEST_F(Prevat, StandardInputAndStandardOutput) {
  Result r = run({"-e", "t.err"}, "#include \"x.h\"\n__FILE__\n");
  files({{"x.h", "in_x\n"}});
  r = run({"-e", "t.err"}, "#include \"x.h\"\n__FILE__\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "#line 1 \"\"\n#line 1 \"x.h\"\nin_x\n#line 1 \"\"\n\n\"\"\n");
}

// A character device would be read for ever: it is no file to include, and
// the search goes on past it. Standard input and a FIFO are read.
TEST_F(Prevat, DevicesAreNotIncluded) {
  files({{"t.c", "#include \"/dev/zero\"\n#include </dev/urandom>\na\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "-i", "/dev", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/t.c:1:Error [1027] unable to locate '/dev/zero'\n"
                   "$D/t.c:2:Error [1027] unable to locate '/dev/urandom'\n");
  EXPECT_EQ(file("t.i"), H + "\n\na\n");
  r = run({"-e", "t.err", "-o", "t.i", "-i", "/dev", "-z", "zero", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/t.c:1:Error [1027] unable to locate 'zero'\n");

  files({{"t.c", "#include \"/dev/stdin\"\n#include \"f.h\"\nb\n"}});
  ASSERT_EQ(mkfifo((dir / "f.h").c_str(), 0644), 0);
  std::thread writer([&] {
    std::ofstream(dir / "f.h") << "from_fifo\n";
  });
  r = run({"-e", "t.err", "-o", "t.i", "t.c"}, "from_stdin\n");
  // A writer that no run met is let go.
  int fd = open((dir / "f.h").c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  close(fd);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(file("t.i"), H + "#line 1 \"/dev/stdin\"\nfrom_stdin\n#line 1 \"t.c\"\n\n"
                             "#line 1 \"f.h\"\nfrom_fifo\n#line 2 \"t.c\"\n\nb\n");
}

// The null device is an empty file that exists: it is included, under its
// own name or a link's, as a forced include too.
TEST_F(Prevat, TheNullDeviceIsAnEmptyInclude) {
  fs::create_symlink("/dev/null", dir / "none.h");
  files({{"t.c", "#include \"/dev/null\"\n#include \"none.h\"\na\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "-z", "/dev/null", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(file("t.i"), H + "#line 1 \"/dev/null\"\n#line 1 \"t.c\"\n"
                             "#line 1 \"/dev/null\"\n#line 1 \"t.c\"\n\n"
                             "#line 1 \"none.h\"\n#line 2 \"t.c\"\n\na\n");
}

// A '"' or '\\' of a name is written after a backslash and a newline as
// "\\n" (the marker stays on one line, and the lines after it keep their
// numbers), and a marker that is read again (a preprocessed file run
// through once more) keeps its name.
TEST_F(Prevat, MarkerNamesAreEscaped) {
  const struct {
    std::string name, source, once, messages;
  } cases[] = {
      {"dq\"uote.c", "__FILE__\n#line 7 \"b\\\\s\\\"q.h\"\ny\n",
       "#line 1 \"dq\\\"uote.c\"\n#line 1 \"dq\\\"uote.c\"\n\"dq\\\"uote.c\"\n#line 7 \"b\\\\s\\\"q.h\"\ny\n", ""},
      {"n\nl.c", "x\n#warning w\ny\n", "#line 1 \"n\\nl.c\"\n#line 1 \"n\\nl.c\"\nx\n#line 3 \"n\\nl.c\"\ny\n",
       "$D/n\nl.c:2:Warning [2105] w\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    files({{c.name, c.source}});
    Result r = run({"-e", "t.err", "-o", "t.i", c.name});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.messages);
    EXPECT_EQ(file("t.i"), c.once);
    fs::rename(dir / "t.i", dir / "again.c");
    r = run({"-e", "t.err", "-o", "t.i", "again.c"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file("t.i"), "#line 1 \"again.c\"\n#line 1 \"again.c\"\n" + c.once);
  }
}

// Without an error file there is no run: one line says what is missing, and
// nothing is written.
TEST_F(Prevat, TheErrorFileIsRequired) {
  files({{"t.c", "x\n"}});
  for (const std::vector<std::string> &args : {std::vector<std::string>{"-o", "t.i", "t.c"},
                                               std::vector<std::string>{"t.c"}}) {
    Result r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "prevat: no error file: name it with --error (-e)\n");
    EXPECT_FALSE(exists("t.i"));
  }
}

TEST_F(Prevat, ForcedInclude) {
  files({{"inc/f.h", "#define FORCED 42\nforced_text\n#define LAST 1"}, {"t.c", "FORCED LAST\n"},
         {"inc/g.h", "last line without newline"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "-i", "inc", "-z", "f.h", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(file("t.i"), H + "#line 1 \"inc/f.h\"\n#line 2 \"inc/f.h\"\nforced_text\n"
                             "#line 3 \"inc/f.h\"\n#line 1 \"t.c\"\n42  1 \n");
  // A marker always starts a line of its own.
  r = run({"-e", "t.err", "-o", "t.i", "-i", "inc", "-z", "g.h", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("t.i"), H + "#line 1 \"inc/g.h\"\nlast line without newline\n#line 1 \"t.c\"\nFORCED LAST\n");
  r = run({"-e", "t.err", "-o", "t.i", "-z", "none.h", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/t.c:1:Error [1027] unable to locate 'none.h'\n");
}

TEST_F(Prevat, DateAndTimeComeFromTheClock) {
  files({{"t.c", "__DATE__ __TIME__ __STDC__\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("t.i"), H + "\"Nov 14 2023\" \"22:13:20\" 1\n");
}

TEST_F(Prevat, Options) {
  files({{"t.c", "A B C\n"}, {"u.c", ""}});
  Result r = run({"-e", "t.err", "-o", "t.i", "-dA", "--define", "B=", "-d", "C=x=y", "-dA=2", "t.c"});
  EXPECT_EQ(r.status, 0);
  // B= defines B as empty, as a C compiler's -D does; A alone is 1
  EXPECT_EQ(file("t.i"), H + "2  x=y\n");
  // A predefined name given on the command line keeps that definition.
  r = run({"-e", "t.err", "-o", "t.i", "-d__STDC__=7", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/:1:Error [1034] previous definition of macro '__STDC__' does not agree\n");
  r = run({"-e", "t.err", "-o", "t.i", "--suppress-message=1100", "--suppress-message=12ab", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "--suppress-message=1100:  error messages cannot be suppressed\n\n"
                   "--suppress-message=12ab:  invalid numeric value\n");
  r = run({"-e", "t.err", "-o", "t.i", "--bogus", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "--bogus: unknown option\n");
  r = run({"-e", "t.err", "-o", "t.i", "t.c", "u.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/t.c:2:Error [1033] preprocessor can only input one file at a time\n");
  r = run({"-e", "t.err", "-o", "t.i", "gone.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "$D/gone.c:1:Error [1500] unable to open file 'gone.c'\n");
}

TEST_F(Prevat, SuppressedWarningIsNeitherShownNorCounted) {
  files({{"t.c", "#define _CONFIG_DECL 1\n_CONFIG_DECL\n"}});
  Result r = run({"-e", "t.err", "-o", "t.i", "--suppress-message=2003", "-v", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Errors:    0\nWarnings:  0\n");
  EXPECT_FALSE(exists("t.err"));
}

TEST_F(Prevat, InputsAreNeverOverwritten) {
  files({{"t.c", "x\n"}});
  Result r = run({"-e", "t.c", "-o", "t.i", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(file("t.c"), "x\n");
  r = run({"-e", "t.err", "-o", "t.c", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(file("t.c"), "x\n");
  files({{"u.c", "#include \"t.i\"\n"}, {"t.i", "old\n"}});
  r = run({"-e", "t.err", "-o", "t.i", "u.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(file("t.i"), "old\n");
}

// The argument vector of the compiler driver; it reads the .i file back and
// appends to the .err file.
TEST_F(Prevat, StartedAsTheCompilerStartsIt) {
  files({{"src/blink.c", "#include <dev.h>\n#include \"local.h\"\n#if defined(__Ostra) && __SMALL__\n"
                         "int m = MODEL;\n#endif\n#warning w\n"},
         {"inc one/dev.h", "#define MODEL 1\n"},
         {"env/local.h", "int local;\n"}});
  std::vector<std::string> args{"--include", "inc one", "--define", "EXTRA=2", "-o", "blink.i",
                                "-e", "blink.err", "src/blink.c", "--diagnostic-level=2", "-d__Ostra",
                                "-d__Q18F452", "-d__SMALL__", "-d__EXTENDED18__", "-i", "env",
                                "--verbose", "--suppress-message=2105"};
  Result r = run(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Errors:    0\nWarnings:  0\n");
  EXPECT_EQ(file("blink.i"), "#line 1 \"src/blink.c\"\n#line 1 \"src/blink.c\"\n"
                             "#line 1 \"inc one/dev.h\"\n#line 2 \"inc one/dev.h\"\n#line 1 \"src/blink.c\"\n\n"
                             "#line 1 \"env/local.h\"\nint local;\n#line 2 \"src/blink.c\"\n\n"
                             "#line 4 \"src/blink.c\"\nint m = 1 ;\n#line 6 \"src/blink.c\"\n"
                             "#line 7 \"src/blink.c\"\n");
  EXPECT_FALSE(exists("blink.err"));
  args.pop_back();
  r = run(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("blink.err"), "Warning[2105] $D/src/blink.c 6 : w\n");
}

// A comment of many lines is read in time that grows with its lines, not
// with their square (160,000 lines took seconds once); the bound is far
// above what the sanitized build takes.
TEST_F(Prevat, ALongCommentIsReadInLinearTime) {
  constexpr int kLines = 150000;
  std::string text = "a /*\n";
  for (int i = 0; i < kLines; ++i)
    text += " * line of one long comment\n";
  text += "*/ b\n";
  files({{"t.c", text}});
  auto start = std::chrono::steady_clock::now();
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("t.i"), H + "a \n#line " + std::to_string(kLines + 2) + " \"t.c\"\n  b\n");
  EXPECT_LT(seconds, 4.0);
}

// A line that begins with a comment is looked past for a directive, and what
// was read ahead is given back: in time that grows with the lines, not with
// their square; the bound is far above what the sanitized build takes.
TEST_F(Prevat, LinesThatBeginWithACommentAreReadInLinearTime) {
  constexpr int kLines = 100000;
  std::string text, expected = H;
  for (int i = 0; i < kLines; ++i) {
    text += "/* line */ int v" + std::to_string(i) + ";\n/* and */\n";
    expected += "  int v" + std::to_string(i) + ";\n \n";
  }
  files({{"t.c", text}});
  auto start = std::chrono::steady_clock::now();
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(file("t.i") == expected);
  EXPECT_LT(seconds, 4.0);
}

// A chain of macros, each expanding to the one before, costs the same for
// every link however deep it is (1,000 links used 100 times took seconds
// once); the bound is far above what the sanitized build takes.
TEST_F(Prevat, AChainOfMacrosIsExpandedInLinearTime) {
  constexpr int kDepth = 1000, kUses = 100;
  std::string text = "#define M0(x) ((x) + 1)\n";
  for (int i = 1; i <= kDepth; ++i)
    text += "#define M" + std::to_string(i) + "(x) M" + std::to_string(i - 1) + "(x)\n";
  std::vector<std::string> expected;
  for (int u = 0; u < kUses; ++u) {
    text += "v = M" + std::to_string(kDepth) + "(" + std::to_string(u) + ");\n";
    for (const std::string &t : cTokens("v = ((" + std::to_string(u) + ") + 1);"))
      expected.push_back(t);
  }
  files({{"t.c", text}});
  auto start = std::chrono::steady_clock::now();
  Result r = run({"-e", "t.err", "-o", "t.i", "t.c"});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(cTokens(file("t.i")) == expected);
  EXPECT_LT(seconds, 4.0);
}

TEST_F(Prevat, DemoExample) {
  std::string src = readFile(fs::path(VELA_SOURCE_DIR) / "examples" / "blink.c");
  files({{"blink.c", src}});
  Result r = run({"-e", "blink.err", "-o", "blink.i", "blink.c"});
  EXPECT_EQ(r.status, 0);
  std::string out = file("blink.i");
  EXPECT_EQ(out.rfind("#line 1 \"blink.c\"\n#line 1 \"blink.c\"\n ", 0), 0u);
  EXPECT_NE(out.find("PORTB_SHADOW ^= 0x01 ;"), std::string::npos);
}

} // namespace

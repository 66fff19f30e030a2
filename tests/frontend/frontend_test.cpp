// Front end tests on source text: the scanner's tokens and constants, the
// trees and type lists the grammar builds, in-line assembly items, and the
// pragma records and messages.
#include "compiler/frontend/config_lookup.h"
#include "compiler/frontend/frontend_deps.h"
#include "compiler/frontend/grammar.hpp"
#include "compiler/frontend/inline_asm.h"
#include "compiler/frontend/parser.h"
#include "compiler/frontend/parser_value.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/tree_builders.h"

#include "platform/abort.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

const char *standin_setting_name(const config_locate_t *found);
const char *standin_value_name(const config_locate_t *found);

namespace {

// Puts the text into an unnamed temporary file, since the scanner reads from a FILE. The length is
// passed explicitly, so a zero byte in the text would not cut it short. The rewind is needed
// because writing leaves the position at the end. The caller closes the file, which also deletes
// it.
FILE *source_file(const std::string &text) {
  FILE *f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// What one parse left behind. The result is what yyparse returned, 0 for success and 1 for failure
// in these tests, or -2 when a DriverAbort ended it. Result and errors are separate: a reported
// fault from which the parser recovers gives result 0 with errors above 0.
struct Parsed {
  pcodehl_t *tree = nullptr;
  int result = -1;
  unsigned errors = 0;
  unsigned warnings = 0;
  std::string out; // what was printed (diagnostics)
};

// Runs the whole front end over a text and gathers the outcome. The tree is handed out without
// being freed, so tests may walk it after the call; a test that wants it released calls
// hl_free_ast itself.
Parsed parse(const std::string &text) {
  Parsed p;
  // The counters are globals shared by the tests in this program, so without this reset a test
  // would see the errors of the one before it.
  error_count = warning_count = message_count = 0;
  std::snprintf(yyfilename, 272, "t.c");
  FILE *f = source_file(text);
  // The parser state is set up first and only then is the scanner pointed at the file; scan and
  // the failed-read test keep the same order.
  yyinitparse();
  scanner_restart(f);
  testing::internal::CaptureStdout();
  try {
    p.result = yyparse();
  } catch (const platform::DriverAbort &) {
    // An abort leaves by exception, so it is turned into a result of its own. The steps below then
    // still run: the capture is ended, the parser is shut down and the file is closed.
    p.result = -2;
  }
  p.out = testing::internal::GetCapturedStdout();
  // Taken before yyuninitparse, while the parser still holds its state. It may be null or partial
  // after a failed parse, so tests check the result before they follow its links.
  p.tree = hl_get_ast();
  yyuninitparse();
  std::fclose(f);
  p.errors = get_error_count();
  p.warnings = get_warning_count();
  return p;
}

// One token as the scanner returned it. Which member of value is meaningful depends on code: cnst
// for constants, str for string literals, mnem for assembly mnemonics, text for labels.
struct Token {
  int code;
  yystype_t value;
  std::string text;
};

// Collects tokens without involving the grammar. Only error_count is reset, which is enough for
// tests that read get_error_count after a scan.
std::vector<Token> scan(const std::string &text) {
  error_count = 0;
  std::snprintf(yyfilename, 272, "t.c");
  FILE *f = source_file(text);
  yyinitparse();
  scanner_restart(f);
  std::vector<Token> tokens;
  // Code 0 marks the end of input, so it stops the loop and is not stored. The value and the text
  // are copied at once because the next yylex call overwrites both globals.
  for (int code; (code = yylex()) != 0;)
    tokens.push_back({code, yylval, yytext});
  yyuninitparse();
  std::fclose(f);
  return tokens;
}

// Scans a text that must be exactly one constant and returns its value. The checks are EXPECT and
// not ASSERT because a GoogleTest ASSERT can only be used in a function returning void. On an
// empty scan a zeroed value comes back, so t[0] is not read.
const_value_t constant(const std::string &text) {
  std::vector<Token> t = scan(text);
  EXPECT_EQ(t.size(), 1u) << text;
  EXPECT_TRUE(!t.empty() && (t[0].code == CONSTANT || t[0].code == FLOAT_CONSTANT)) << text;
  return t.empty() ? const_value_t{} : t[0].value.cnst;
}

// Turns a type word code into text by using it as an index. The table must therefore stay in the
// numeric order of the D_ codes, from "char" at 0 to "member" at D_MEMBER; a new code needs its
// name at the same position. Codes outside that range give "?".
const char *word_name(int code) {
  static const char *const names[] = {
      "char",   "int",      "float",    "double", "void",   "unsigned", "signed",  "short",
      "long",   "const",    "volatile", "rom",    "ram",    "near",     "far",     "extern",
      "static", "register", "typedef",  "auto",   "overlay", "pointer", "array",   "function",
      "struct", "union",    "enum",     "member"};
  return code >= 0 && code <= D_MEMBER ? names[code] : "?";
}

// A type list as words, with array sizes, function parameter counts and tags.
std::string words(const typehl_t *list) {
  // The words come out in list order, outermost first, so int *a[3] reads "array(3) pointer int":
  // an array of three pointers to int.
  std::string s;
  if (!list)
    return "(none)";
  for (const typenodehl_t *w = list->head; w; w = w->next) {
    if (!s.empty())
      s += ' ';
    s += word_name(w->code);
    // A constant size is printed, as in "array(3)", and a missing one gives "array()". A size that
    // is some other expression adds nothing, so it shows as plain "array".
    if (w->code == D_ARRAY) {
      if (w->op1.size && w->op1.size->opcode == H_CNST)
        s += "(" + std::to_string(w->op1.size->data.cnst.value.int32) + ")";
      else if (!w->op1.size)
        s += "()";
    } else if (w->code == D_FUNCTION) {
      // An ellipsis is a node in the parameter list as well, so f(int a, char *b, ...) counts 3.
      // The proto mark separates f(void), "function(0,proto)", from f(), "function(0)".
      int n = 0;
      for (const paramhl_t *p = w->op1.params; p; p = p->next)
        ++n;
      s += "(" + std::to_string(n) + (w->op2.flags & FUNCTION_PROTOTYPED ? ",proto)" : ")");
    } else if (w->code == D_STRUCT || w->code == D_UNION || w->code == D_ENUM) {
      s += std::string(":") + (w->op1.tag ? w->op1.tag : "?");
    }
  }
  return s;
}

// Pre-order node kinds, for compact structure checks.
std::string shape(const pcodehl_t *n) {
  // A null node shows as "-", which appears only when a node has a right child but no left one, or
  // when the whole tree is null. The walk is recursive, so it suits small trees; find_all is the
  // one for deep trees.
  if (!n)
    return "-";
  // The opcode must have a name, because s_get_opcode_name returns null for an unknown one and two
  // characters are skipped here. H_ADD over an identifier and a constant becomes
  // "ADD(IDENT,CNST)".
  std::string s = s_get_opcode_name(n->opcode) + 2; // without "H_"
  if (n->left || n->right)
    s += "(" + shape(n->left) + (n->right ? "," + shape(n->right) : "") + ")";
  return s;
}

// The nodes of a kind, in pre-order.
std::vector<const pcodehl_t *> find_all(const pcodehl_t *tree, int opcode) {
  // An explicit stack replaces recursion, since the deep-input test passes trees with 100000
  // nested nodes.
  std::vector<const pcodehl_t *> found, stack;
  if (tree)
    stack.push_back(tree);
  while (!stack.empty()) {
    const pcodehl_t *n = stack.back();
    stack.pop_back();
    if (n->opcode == opcode)
      found.push_back(n);
    // The right child is pushed first so that the left one is popped first. That gives pre-order,
    // and tests rely on it when they take matches by index as source order.
    if (n->right)
      stack.push_back(n->right);
    if (n->left)
      stack.push_back(n->left);
  }
  return found;
}

} // namespace

// --------------------------------------------------------------- scanner

TEST(Scanner, IntegerConstantKinds) {
  // The kind depends on the spelling as well as the value: 200 in decimal has kind 2 but 0xC8 has
  // kind 1, and 40000 has kind 4 but 0x9C40 has kind 3. A leading 0 means octal, so 0310 is 3*64 +
  // 8 = 200, and digits from the first invalid one on are ignored, so 0129 is 012 = 10. A value
  // too large for 32 bits is held at 0xFFFFFFFF instead of wrapping.
  struct Case {
    const char *text;
    int kind;
    unsigned value;
  } cases[] = {
      {"0x10", 0, 16},           {"0xC8", 1, 200},         {"200", 2, 200},
      {"0310", 1, 200},          {"40000", 4, 40000},      {"0x9C40", 3, 40000},
      {"40000U", 3, 40000},      {"100000", 4, 100000},    {"3000000000", 6, 0xB2D05E00},
      {"0xB2D05E00", 7, 0xB2D05E00}, {"1L", 6, 1},         {"0b101", 0, 5},
      {"09", 0, 0},              {"0129", 0, 10},          {"0", 0, 0},
      {"255u", 1, 255},          {"1lu", 7, 1},            {"1LL", 6, 1},
      {"99999999999", 6, 0xFFFFFFFF}, {"0x7FFFFFFF", 6, 0x7FFFFFFF}, {"32768", 4, 32768},
      {"0B11111111", 1, 255},
  };
  for (const Case &c : cases) {
    const_value_t v = constant(c.text);
    EXPECT_EQ(v.type, c.kind) << c.text;
    EXPECT_EQ(v.value.word, c.value) << c.text;
  }
}

// A numeric escape takes its digits and keeps the low byte: octal 1234 is 668, and 668 - 512 =
// 156. Of several characters the first counts, so 'ab' is 97. An unknown escape gives value 0 and
// one error, and the kind is 1 in each case.
TEST(Scanner, CharacterConstants) {
  struct Case {
    const char *text;
    unsigned value;
    unsigned errors;
  } cases[] = {
      {"'\\101'", 65, 0}, {"'\\x41'", 65, 0}, {"'\\1234'", 156, 0}, {"'ab'", 97, 0},
      {"'\\q'", 0, 1},    {"'N'", 78, 0},     {"'\\N'", 0, 1},      {"L'a'", 97, 0},
      {"'\\n'", 10, 0},   {"'\\''", 39, 0},   {"'\\e'", 0, 1},      {"'\\x1FF'", 255, 0},
  };
  for (const Case &c : cases) {
    testing::internal::CaptureStdout();
    const_value_t v = constant(c.text);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(v.type, 1) << c.text;
    EXPECT_EQ(v.value.word, c.value) << c.text;
    // The scan inside constant sets error_count to 0 first, so this count belongs to the current
    // case alone.
    EXPECT_EQ(get_error_count(), c.errors) << c.text;
    if (c.errors) {
      EXPECT_NE(out.find("[1103] unknown escape sequence '"), std::string::npos) << out;
    }
  }
  // Repeats one case to check that the message quotes the escape together with its backslash.
  testing::internal::CaptureStdout();
  constant("'\\q'");
  EXPECT_NE(testing::internal::GetCapturedStdout().find("unknown escape sequence '\\q'"),
            std::string::npos);
}

// Both the f and the L suffix leave the value in single precision. The sample values are exact in
// binary, so they can be compared for equality without a tolerance.
TEST(Scanner, FloatingConstantsAreSingle) {
  EXPECT_EQ(constant("1.5").value.flt, 1.5f);
  EXPECT_EQ(constant(".25").value.flt, 0.25f);
  EXPECT_EQ(constant("3.").value.flt, 3.0f);
  EXPECT_EQ(constant("1e3f").value.flt, 1000.0f);
  EXPECT_EQ(constant("2.5E-1L").value.flt, 0.25f);
  EXPECT_EQ(constant("1.5").type, 8);
}

// Strings accept more escapes than character constants do. Here \e gives 0x1b, \N gives 0x0a and
// \^A gives 0x01, and an unknown escape such as \q just loses its backslash. In a character
// constant \e, \N and \q are errors.
TEST(Scanner, StringEscapes) {
  std::vector<Token> t = scan("\"A\\x41\\101\\e\\^A\\N\" \"a\\0b\" \"\\^a\\X7\\q\\\\\"");
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[0].code, STRING_LITERAL);
  EXPECT_EQ(std::string(t[0].value.str.text, t[0].value.str.length),
            std::string("\x41\x41\x41\x1b\x01\x0a"));
  // The length is kept apart from the text because a string may hold a zero byte: a\0b has length
  // 3, while a plain C comparison would stop after the a.
  EXPECT_EQ(t[1].value.str.length, 3);
  EXPECT_EQ(std::string(t[1].value.str.text, 3), std::string("a\0b", 3));
  EXPECT_EQ(std::string(t[2].value.str.text, t[2].value.str.length), std::string("\x01\x07q\\"));
}

// The number in a #line directive belongs to the line after it, so __LINE__ there is 12. The
// directive itself yields no token. The last word is scanned as one identifier, since the longest
// match wins over __LINE__ followed by X.
TEST(Scanner, LineAndFile) {
  std::vector<Token> t = scan("#line 12 \"x.c\"\n__LINE__ __FILE__ __LINE__X");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].code, CONSTANT);
  EXPECT_EQ(t[0].value.cnst.type, 0);
  EXPECT_EQ(t[0].value.cnst.value.word, 12u);
  EXPECT_EQ(t[1].code, STRING_LITERAL);
  EXPECT_STREQ(t[1].value.str.text, "x.c");
  EXPECT_EQ(t[2].code, IDENTIFIER);
}

// The dollar sign comes through as a token with its own character code. The at sign, backquote,
// backslash, carriage return and a # in mid-line yield no token, which is why 16 written items
// give 11 codes.
TEST(Scanner, OperatorsSinglesAndSkippedCharacters) {
  std::vector<Token> t = scan("a->b ... >>= :: $ @ ` \\ \r # x <<= || &&");
  std::vector<int> codes;
  for (const Token &k : t)
    codes.push_back(k.code);
  EXPECT_EQ(codes, (std::vector<int>{IDENTIFIER, PTR_OP, IDENTIFIER, ELLIPSIS, RIGHT_ASSIGN, 701,
                                     '$', IDENTIFIER, LEFT_ASSIGN, OR_OP, AND_OP}));
}

// L before a double quote is an ordinary identifier followed by a string, whereas L before a
// single quote belongs to the character constant, as L'a' shows above.
TEST(Scanner, KeywordsBuiltinsAndNoWideStrings) {
  std::vector<Token> t = scan("overlay near far ram rom sizeof __builtin_ittype __builtin_enum_label L\"x\"");
  std::vector<int> codes;
  for (const Token &k : t)
    codes.push_back(k.code);
  EXPECT_EQ(codes, (std::vector<int>{K_OVERLAY, K_NEAR, K_FAR, K_RAM, K_ROM, K_SIZEOF, BUILTIN_ITTYPE,
                                     BUILTIN_ENUM_LABEL, IDENTIFIER, STRING_LITERAL}));
}

TEST(Scanner, NewlinesInLiteralsAreCounted) {
  std::vector<Token> t = scan("\"a\nb\" x\n'\n' y");
  // The string, x, the character constant and y make four tokens, so a line break inside quotes
  // does not split a literal.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1].code, IDENTIFIER);
  // A backslash before a newline is no continuation: the quote is skipped.
  std::vector<Token> u = scan("\"ab\\\ncd\"");
  ASSERT_FALSE(u.empty());
  EXPECT_EQ(u[0].code, IDENTIFIER);
}

// The same word scans differently inside and outside _asm. A name becomes a label only inside the
// block and only with the colon attached: "loop:" is one ASM_LABEL, while "x :" stays an
// identifier and a colon. Lower-case nop counts as a mnemonic too.
TEST(Scanner, AssemblyLabelsAndMnemonics) {
  std::vector<Token> t = scan("loop: _asm loop: MOVLW nop x : _endasm loop:");
  std::vector<int> codes;
  for (const Token &k : t)
    codes.push_back(k.code);
  EXPECT_EQ(codes, (std::vector<int>{IDENTIFIER, ':', ASM_BEGIN, ASM_LABEL, ASM_MNEMONIC,
                                     ASM_MNEMONIC, IDENTIFIER, ':', ASM_END, IDENTIFIER, ':'}));
  // The label's value leaves out the colon that made it a label.
  EXPECT_STREQ(t[3].value.text, "loop");
  EXPECT_STREQ(t[4].value.mnem.text, "MOVLW");
}

TEST(Scanner, AFailedReadIsAnErrorWithTheNameAndTheReason) {
  // A folder opens for reading but cannot be read.
  FILE *f = std::fopen("/", "r");
  ASSERT_NE(f, nullptr);
  error_count = 0;
  std::snprintf(yyfilename, 272, "t.c");
  yyinitparse();
  scanner_restart(f);
  // The name in a read error is set separately from yyfilename, so the message must say t.i
  // although the current source name is t.c.
  scanner_name_input("t.i");
  testing::internal::CaptureStdout();
  // A failed read does not look like the end of input: it prints the error and leaves yylex by an
  // exception. The parser state and the file must still be released afterwards.
  EXPECT_THROW(yylex(), platform::DriverAbort);
  std::string out = testing::internal::GetCapturedStdout();
  yyuninitparse();
  std::fclose(f);
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(out.find("Error [1000] unable to read file 't.i': Is a directory"), std::string::npos)
      << out;
  // The input name outlives yyuninitparse, so it is set to a neutral one for the tests that
  // follow.
  scanner_name_input("input");
}

// Spaces and tabs go from both ends. Text that is all blanks gives an empty string and not null.
TEST(Scanner, Strstrip) {
  char a[] = "  abc \t ";
  EXPECT_STREQ(strstrip(a), "abc");
  char b[] = "   ";
  EXPECT_STREQ(strstrip(b), "");
  char c[] = "x";
  EXPECT_STREQ(strstrip(c), "x");
}

// Entries are found by number and file name together. Of two entries with the same key the newest
// wins, and removal takes the newest as well, so the older one shows again. The pointers are
// made-up values that serve only to tell the entries apart and are not dereferenced here.
TEST(Scanner, EnumLabelList) {
  sym_t *a = reinterpret_cast<sym_t *>(0x10), *b = reinterpret_cast<sym_t *>(0x20);
  addBuiltinEnumLabelInfo(a, 5, "f.c");
  addBuiltinEnumLabelInfo(b, 5, "f.c");
  EXPECT_EQ(getBuiltinEnumLabelSymbol(5, "f.c"), b);
  removeEnumLabelInfo(5, "f.c");
  EXPECT_EQ(getBuiltinEnumLabelSymbol(5, "f.c"), a);
  EXPECT_EQ(getBuiltinEnumLabelSymbol(5, "g.c"), nullptr);
  removeEnumLabelInfo(5, "f.c");
  EXPECT_EQ(getBuiltinEnumLabelSymbol(5, "f.c"), nullptr);
}

// ------------------------------------------------------------ syntax tree

TEST(Tree, TypeListOperations) {
  // The three words are linked by hand first because typehl_append takes a whole chain: appending
  // a must move the tail to c, not to a.
  typehl_t *list = new_typehl();
  typenodehl_t *a = new_typenodehl(D_INT), *b = new_typenodehl(D_CONST), *c = new_typenodehl(D_CHAR);
  a->next = b;
  b->prev = a;
  b->next = c;
  c->prev = b;
  typehl_append(list, a);
  EXPECT_EQ(list->head, a);
  EXPECT_EQ(list->tail, c);
  typenodehl_t *p = new_typenodehl(D_POINTER);
  // Insertion works at the head, so the tail stays where it was.
  typehl_insert(list, p);
  EXPECT_EQ(words(list), "pointer int const char");
  EXPECT_EQ(list->tail, c);
  EXPECT_EQ(typehl_append(list, nullptr), nullptr);
  typenodehl_t *arr = new_typenodehl(D_ARRAY);
  pcodehl_t *size = new_pcodehl(H_CNST, nullptr, nullptr, 1, "t.c");
  arr->op1.size = size;
  typehl_append(list, arr);
  typehl_t *copy = typehl_copy(list);
  EXPECT_EQ(words(copy), words(list));
  EXPECT_NE(copy->tail, arr);
  // The copy has its own words but shares the size expression with the original. Neither
  // typehl_free releases that tree, so it is freed once, after both lists.
  EXPECT_EQ(copy->tail->op1.size, size);
  typehl_free(copy);
  typehl_free(list);
  hl_free_ast(size);
}

TEST(Tree, PrintFormat) {
  // The file name is padded to 10 columns and the line number to 4, and each level adds four
  // spaces. A longer file name is printed whole and shifts the rest of the line.
  pcodehl_t *add = new_pcodehl(H_ADD, new_pcodehl(H_IDENT, nullptr, nullptr, 5, "t.c"),
                               new_pcodehl(H_IDENT, nullptr, nullptr, 5, "t.c"), 5, "t.c");
  testing::internal::CaptureStdout();
  hl_print_ast(add);
  pcodehl_t odd{};
  // An opcode with no name must print the fixed error text instead of failing. Its spelling, three
  // Rs in the middle included, is part of the expected output.
  odd.opcode = 999;
  odd.line = 7;
  odd.file = const_cast<char *>("a_long_file_name.c");
  hl_print_ast(&odd);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "       t.c:   5: H_ADD\n"
                 "       t.c:   5:     H_IDENT\n"
                 "       t.c:   5:     H_IDENT\n"
                 "a_long_file_name.c:   7: --ERRROR--\n");
  // Checks the upper end of the name table: 1074 still has a name, 1081 gives null.
  EXPECT_EQ(s_get_opcode_name(1074), std::string("H_DEF"));
  EXPECT_EQ(s_get_opcode_name(1081), nullptr);
  add->left->data.ident.name = hl_strdup("a");
  add->right->data.ident.name = hl_strdup("b");
  hl_free_ast(add);
}

TEST(Tree, TypePrint) {
  typehl_t *list = new_typehl();
  // Each word is followed by a space, the last one included. A struct word has no text in this
  // print and shows as question marks, unlike in the words helper.
  for (int code : {D_ROM, D_POINTER, D_CONST, D_CHAR, D_ARRAY, D_FUNCTION, D_STRUCT, D_OVERLAY})
    typehl_append(list, new_typenodehl(code));
  testing::internal::CaptureStdout();
  hl_print_type(list);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "rom * const char [] () ??? overlay \n");
  typehl_free(list);
}

// ---------------------------------------------------------------- grammar

TEST(Grammar, DeclaringListAndDeclaratorWords) {
  // Both declarators share the word int, but the star belongs to b alone. Each DECL has the name
  // on the left and the initializer on the right, with NOP where there is none.
  Parsed p = parse("int a, *b = 0;");
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(shape(p.tree), "DECLLST(DECL(IDENT,NOP),DECL(IDENT,CNST))");
  EXPECT_EQ(words(p.tree->left->data.type), "int");
  EXPECT_EQ(words(p.tree->right->data.type), "pointer int");

  // Parentheses change which word comes first: int *a[3] is an array of pointers, int (*p)[3] a
  // pointer to an array. A qualifier after a star applies to that pointer, so it stands before the
  // word pointer. Missing type words are not filled in, so static x has the single word static.
  struct Case {
    const char *source;
    const char *words;
  } cases[] = {
      {"int *a[3];", "array(3) pointer int"},
      {"int (*p)[3];", "pointer array(3) int"},
      {"const char * rom p;", "rom pointer const char"},
      {"static unsigned long far const x;", "static unsigned long far const"},
      {"int a[][3];", "array() array(3) int"},
      {"int (*f())();", "function(0) pointer function(0) int"},
      {"int f(void);", "function(0,proto) int"},
      {"int f(int a, char *b, ...);", "function(3,proto) int"},
      {"static x;", "static"},
      {"const x;", "const"},
      {"int * const volatile * p;", "pointer const volatile pointer int"},
      {"void (*handlers[4])(void);", "array(4) pointer function(0,proto) void"},
  };
  for (const Case &c : cases) {
    Parsed q = parse(c.source);
    ASSERT_EQ(q.result, 0) << c.source;
    ASSERT_EQ(q.tree->opcode, H_DECL) << c.source;
    EXPECT_EQ(words(q.tree->data.type), c.words) << c.source;
  }
}

TEST(Grammar, ParameterLists) {
  Parsed p = parse("int f(int a, char *, ...);");
  ASSERT_EQ(p.result, 0);
  // With a single declarator the tree is the DECL itself, with no list node above it.
  typenodehl_t *fw = p.tree->data.type->head;
  ASSERT_EQ(fw->code, D_FUNCTION);
  paramhl_t *a = fw->op1.params;
  ASSERT_TRUE(a && a->next && a->next->next);
  EXPECT_STREQ(a->ident->data.ident.name, "a");
  EXPECT_EQ(words(a->type), "int");
  EXPECT_EQ(a->next->ident, nullptr);
  EXPECT_EQ(words(a->next->type), "pointer char");
  // The ellipsis is a last parameter node with neither name nor type, marked only by is_ellipsis.
  // Code that reads a parameter's type has to check for it first.
  EXPECT_EQ(a->next->next->is_ellipsis, 1);
  EXPECT_EQ(a->next->next->type, nullptr);
  // "()" is no prototype, "(void)" a prototype without parameters.
  Parsed q = parse("int g(), h(void);");
  EXPECT_EQ(q.tree->left->data.type->head->op2.flags, 0);
  EXPECT_EQ(q.tree->right->data.type->head->op2.flags, FUNCTION_PROTOTYPED);
  EXPECT_EQ(q.tree->right->data.type->head->op1.params, nullptr);
}

TEST(Grammar, TypedefNamesAndHiding) {
  // A declared name hides a typedef of the same name, and result 1 means a later use as a type
  // failed. A prototype's parameter and a struct member hide T even after their own list ends, but
  // a local variable hides it only until its block closes. Tags and labels may carry the name
  // without a clash.
  struct Case {
    const char *source;
    int result;
  } cases[] = {
      {"typedef int T; void f(int T); T x;", 1},
      {"typedef int T; void g(void) { int T; } T x;", 0},
      {"typedef int T; unsigned T;", 0},
      {"typedef int T; T;", 1},
      {"int;", 1},
      {"typedef int T; int y = T + 1;", 1},
      {"typedef int T; void f(void) { T i; { typedef char T; T c; } i = (T)1; }", 0},
      {"void f(void) { int x; { typedef char U; } x = (U)1; }", 1},
      {"void f(void) { int x; { typedef char U; x = (U)1; } }", 0},
      {"typedef int T; struct S { char T; }; T x;", 1},
      {"typedef int T; struct T { int a; } s; enum T2 { T3 } e;", 0},
      {"typedef int T; void f(void) { T: goto T; }", 0},
      {"typedef struct { int a; } S; S s; S *p;", 0},
  };
  for (const Case &c : cases) {
    Parsed p = parse(c.source);
    EXPECT_EQ(p.result, c.result) << c.source << "\n" << p.out;
  }
  // Redeclaring T as unsigned in the same scope makes it a variable, so it can then stand in the
  // initializer of x.
  Parsed p = parse("typedef int T; unsigned T; int x = T;");
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(words(p.tree->left->right->data.type), "unsigned");
}

TEST(Grammar, TypedefWordsAndQualifierPlaces) {
  // A typedef name is replaced by its words, and the words written around it go in front of them.
  // So volatile P x means a volatile pointer to const struct, not a pointer to something volatile,
  // and far goes to the front even though it is written after P.
  Parsed p = parse("typedef const struct S { int a; } *P; volatile P x; P far y; static P z;");
  ASSERT_EQ(p.result, 0) << p.out;
  std::vector<const pcodehl_t *> decls = find_all(p.tree, H_DECL);
  ASSERT_EQ(decls.size(), 4u);
  // The typedef's own declaration keeps the member list; its scope copy does not.
  EXPECT_EQ(decls[0]->left->opcode, H_NOP);
  EXPECT_EQ(decls[0]->right, nullptr);
  EXPECT_EQ(words(decls[0]->data.type), "pointer const struct:S");
  EXPECT_NE(decls[0]->data.type->tail->op3.members, nullptr);
  EXPECT_EQ(words(decls[1]->data.type), "volatile pointer const struct:S");
  // A use of the typedef refers to the struct by its tag alone; the member list stays with the
  // declaration that defined it.
  EXPECT_EQ(decls[1]->data.type->tail->op3.members, nullptr);
  EXPECT_EQ(words(decls[2]->data.type), "far pointer const struct:S");
  EXPECT_EQ(words(decls[3]->data.type), "static pointer const struct:S");
  // A typedef with no type word gets int, which a plain declaration such as static x does not.
  Parsed q = parse("typedef x; x y;");
  ASSERT_EQ(q.result, 0);
  EXPECT_EQ(words(q.tree->left->data.type), "int");
  EXPECT_EQ(words(q.tree->right->data.type), "int");
}

TEST(Grammar, StructUnionEnumWords) {
  // An untagged struct, union or enum gets a generated tag with the prefix __tag_. Tests check
  // only that prefix, as the rest is not fixed. The last declaration names a parent type in
  // parentheses, which is kept as a type list.
  Parsed p = parse("struct { int a : 3, : 2; unsigned char *b; union { int c; }; } s;"
                   " enum E { A, B = 2, } e; enum { C } f; static const struct S;"
                   " struct S : (int) { int d; } g;");
  ASSERT_EQ(p.result, 0) << p.out;
  std::vector<const pcodehl_t *> decls = find_all(p.tree, H_DECL);
  ASSERT_EQ(decls.size(), 5u);
  const typenodehl_t *sw = decls[0]->data.type->head;
  ASSERT_EQ(sw->code, D_STRUCT);
  EXPECT_EQ(std::string(sw->op1.tag).rfind("__tag_", 0), 0u);
  std::vector<std::string> members;
  // Each member becomes name, type and a width mark, as in "a|int|w". An unnamed member shows as
  // "-", be it the padding field of width 2 or the inner union.
  for (const typenodehl_t *m = sw->op3.members->head; m; m = m->next)
    members.push_back(std::string(m->op1.name ? m->op1.name : "-") + "|" + words(m->op2.type) +
                      (m->op3.width ? "|w" : ""));
  // The inner union's tag is generated, so the expected text takes it from the tree itself.
  EXPECT_EQ(members, (std::vector<std::string>{"a|int|w", "-|int|w", "b|pointer unsigned char",
                                               "-|union:" + std::string(sw->op3.members->tail->op2.type->head->op1.tag)}));
  const typenodehl_t *ew = decls[1]->data.type->head;
  ASSERT_EQ(ew->code, D_ENUM);
  EXPECT_STREQ(ew->op1.tag, "E");
  ASSERT_TRUE(ew->op2.enums && ew->op2.enums->next);
  // Only an enumerator with an explicit value has a value tree: B = 2 has one, A has null.
  EXPECT_STREQ(ew->op2.enums->next->name, "B");
  EXPECT_NE(ew->op2.enums->next->value, nullptr);
  EXPECT_EQ(ew->op2.enums->value, nullptr);
  EXPECT_EQ(std::string(decls[2]->data.type->head->op1.tag).rfind("__tag_", 0), 0u);
  // A tag declaration drops the words before the tag.
  EXPECT_EQ(words(decls[3]->data.type), "struct:S");
  EXPECT_EQ(decls[3]->right, nullptr);
  EXPECT_EQ(decls[3]->data.type->head->op3.members, nullptr);
  EXPECT_EQ(words(decls[4]->data.type->head->op2.parent), "int");
  // A trailing comma is accepted in an enum that has a tag and refused in one without. A parent
  // type without parentheses fails even when its name is a typedef.
  struct Case {
    const char *source;
    int result;
  } cases[] = {
      {"enum { A, B, };", 1},
      {"enum E { A, B, };", 0},
      {"struct S {};", 1},
      {"struct S : T { int b; };", 1},
      {"typedef int T; struct S : T { int b; };", 1},
      {"struct { struct S : 3; } x;", 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(parse(c.source).result, c.result) << c.source;
}

TEST(Grammar, DeclaratorLimits) {
  // An ellipsis needs a parameter before it, and only the first dimension may be empty. Functions
  // returning functions or arrays and arrays of functions are refused, but a pointer in between
  // makes them valid.
  struct Case {
    const char *source;
    int result;
  } cases[] = {
      {"int f(...);", 1}, {"int f(int, ...);", 0}, {"int a[3][];", 1}, {"int f()();", 1},
      {"int f()[3];", 1}, {"int a[3]();", 1},      {"int (*a[3])();", 0}, {"int (*f())[3];", 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(parse(c.source).result, c.result) << c.source;
}

TEST(Grammar, ExpressionsAndStatements) {
  Parsed p = parse("void f(void) { x = c ? a, b : d; f(); s.m = p->n; y = \"ab\" \"c\"; }");
  ASSERT_EQ(p.result, 0) << p.out;
  std::vector<const pcodehl_t *> conds = find_all(p.tree, H_COND);
  ASSERT_EQ(conds.size(), 1u);
  // The middle operand takes a full expression, comma included, while the two branches sit under
  // one CONDSEP node.
  EXPECT_EQ(shape(conds[0]), "COND(IDENT,CONDSEP(COMMA(IDENT,IDENT),IDENT))");
  std::vector<const pcodehl_t *> calls = find_all(p.tree, H_CALL);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(shape(calls[0]), "CALL(IDENT,NOP)");
  // The name being called is flagged in its identifier node, so later steps can tell a call from a
  // plain use.
  EXPECT_EQ(calls[0]->left->data.ident.called, 1);
  std::vector<const pcodehl_t *> members = find_all(p.tree, H_MEMBER);
  ASSERT_EQ(members.size(), 2u);
  // Access is 1 for the dot and 0 for the arrow. The dot comes first because it is on the left of
  // the assignment.
  EXPECT_EQ(members[0]->data.member.access, 1);
  EXPECT_STREQ(members[0]->data.member.name, "m");
  EXPECT_EQ(members[1]->data.member.access, 0);
  std::vector<const pcodehl_t *> strings = find_all(p.tree, H_STRING);
  ASSERT_EQ(strings.size(), 1u);
  // Adjacent strings are joined into one node, and its length leaves out the terminating zero.
  EXPECT_EQ(strings[0]->data.string.length, 3);
  EXPECT_STREQ(strings[0]->data.string.text, "abc");

  // An assignment cannot have a conditional expression on its left, so this is a syntax error and
  // not a reading as a ? b : (c = d).
  EXPECT_EQ(parse("void f(void) { a ? b : c = d; }").result, 1);
  Parsed q = parse("void f(void) { g(1, x + 2, *p); a[i] = -~!b++ * sizeof c / sizeof(int) % (char)e;"
                   " a <<= b >> c << d; i = j == k != l < m > n <= o >= q & r ^ s | t && u || v; }");
  ASSERT_EQ(q.result, 0) << q.out;
  // Arguments form a chain down the right side that ends in NOP, so a walk along right meets them
  // in source order.
  EXPECT_EQ(shape(find_all(q.tree, H_CALL)[0]), "CALL(IDENT,ARG(CNST,ARG(ADD(IDENT,CNST),ARG(INDIR(IDENT),NOP))))");
}

TEST(Grammar, FunctionDefinitionChecks) {
  // A prototype may leave a parameter unnamed, but a definition may not; the message gives the
  // position, counted from 1.
  Parsed p = parse("int f(int) { return 0; }");
  EXPECT_EQ(p.errors, 1u);
  EXPECT_NE(p.out.find("[1154] parameter 1 in 'f' must have a name"), std::string::npos) << p.out;
  Parsed q = parse("int f(void) { }");
  ASSERT_EQ(q.result, 0);
  EXPECT_EQ(shape(q.tree), "DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,NOP)))");
  EXPECT_STREQ(q.tree->right->data.name, "f");
  Parsed r = parse("int x { }");
  // The parser recovers here: the error is printed, yet the result is 0. The function's body is
  // then NOP, where an empty body gives a CSTMT node, so the two can be told apart.
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(r.out.find("Error [1100] syntax error"), std::string::npos) << r.out;
  EXPECT_EQ(shape(r.tree), "DEFLST(DECL(IDENT,NOP),FUNCT(NOP,NOP))");
  Parsed s = parse("int f(a) int a; { } int g = ;");
  // Only one error is counted although int g = ; is wrong too, so the parse ends at the old-style
  // definition instead of reading on.
  EXPECT_EQ(s.result, 1);
  EXPECT_EQ(s.errors, 1u);
  EXPECT_NE(s.out.find("[1302] old style function declarations not supported"), std::string::npos);
  Parsed t = parse("long g(int a, char *b) { }");
  ASSERT_EQ(t.result, 0);
  // The parameters of a definition turn into ordinary declarations under the FUNCT node's left
  // child, while the type on the DECL still counts them.
  EXPECT_EQ(shape(t.tree->right->left), "DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP))");
  EXPECT_EQ(words(t.tree->left->data.type), "function(2,proto) long");
}

TEST(Grammar, InitializersAndTypedefInitializer) {
  Parsed p = parse("int a[2][2] = { {1, 2}, 3, };");
  ASSERT_EQ(p.result, 0);
  const pcodehl_t *init = p.tree->right;
  // A list grows down its left side. Its first link holds the first item on the left and NOP on
  // the right; each later link holds the list so far on the left and the next item on the right.
  // The trailing comma adds no link.
  EXPECT_EQ(shape(init), "ILIST(ILIST(ILIST(ILIST(CNST,NOP),CNST),NOP),CNST)");
  // The mark in bit 0 sits on the top link of a braced list. It is what separates a nested list
  // such as {1, 2} from a mere earlier link of the same list, and the three checks cover outer
  // top, inner link and nested top.
  EXPECT_EQ(init->data.braced & 1, 1);
  EXPECT_EQ(init->left->data.braced & 1, 0);
  EXPECT_EQ(init->left->left->data.braced & 1, 1);
  Parsed q = parse("int x = { };");
  EXPECT_EQ(q.errors, 1u);
  EXPECT_NE(q.out.find("[1221] empty initializer list detected"), std::string::npos);
  Parsed r = parse("typedef int T = 3; T y;");
  // The initializer is reported, but T is still entered as a type, so T y parses.
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(r.out.find("[1220] initializer detected in typedef declaration of 'T'"), std::string::npos);
}

TEST(Grammar, EmptyInputIsOneSyntaxError) {
  for (const char *source : {"", "\n\n   \n"}) {
    Parsed p = parse(source);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.errors, 1u);
    // This syntax error comes without a message number, unlike the numbered ones, so the search
    // looks for the colon form.
    EXPECT_NE(p.out.find(":Error: syntax error\n"), std::string::npos) << p.out;
  }
}

TEST(Grammar, PositionsOfStatementsAndBlocks) {
  Parsed p = parse("void f(void)\n{\n  while\n  (1)\n    ;\n  if (a\n)\n x; else\n y;\n}\n");
  ASSERT_EQ(p.result, 0) << p.out;
  const pcodehl_t *block = p.tree->right->right;
  ASSERT_EQ(block->opcode, H_CSTMT);
  EXPECT_EQ(block->line, 1);
  EXPECT_EQ(block->data.block.end_line, 9);
  std::vector<const pcodehl_t *> loops = find_all(p.tree, H_WHILE);
  ASSERT_EQ(loops.size(), 1u);
  // The loop takes the line of its keyword, though its condition and body stand on later lines.
  // The if node instead takes the line of its condition.
  EXPECT_EQ(loops[0]->line, 2);
  std::vector<const pcodehl_t *> ifs = find_all(p.tree, H_IFE);
  ASSERT_EQ(ifs.size(), 1u);
  EXPECT_EQ(ifs[0]->line, ifs[0]->left->line);
  EXPECT_EQ(ifs[0]->right->line, 7);
}

TEST(Grammar, PragmaEndsTheDeclarationPart) {
  EXPECT_EQ(parse("void f(void) { int a;\n#pragma tmpdata\n int b; }").result, 1);
  EXPECT_EQ(parse("void f(void) { int a;\n#pragma tmpdata\n a = 1; }").result, 0);
  Parsed p = parse("#pragma udata\nint a;\n#pragma code\n");
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(shape(p.tree), "DEFLST(DEFLST(PRAGMA,DECL(IDENT,NOP)),PRAGMA)");
}

TEST(Grammar, EnumLabelAndItType) {
  Parsed p = parse("void f(void) { __builtin_enum_label(\"case_\", 3); x = __builtin_ittype y;"
                   " __builtin_enum_label(\"c\", '\\xff'); ; __builtin_enum_label(\"n\", -1); ; }");
  EXPECT_EQ(p.result, 1); // "-1" is not a constant token
  // The label is the string with the constant appended in decimal: "case_" and 3 give case_3, and
  // the character 0xff counts as 255, not -1.
  Parsed q = parse("void f(void) { __builtin_enum_label(\"case_\", 3); x = __builtin_ittype y;"
                   " __builtin_enum_label(\"c\", '\\xff'); ; __builtin_enum_label(\"l\", 70000); ; }");
  ASSERT_EQ(q.result, 0) << q.out;
  std::vector<const pcodehl_t *> labels = find_all(q.tree, H_ENUM_LABEL);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_STREQ(labels[0]->data.label, "case_3");
  EXPECT_STREQ(labels[1]->data.label, "c255");
  EXPECT_STREQ(labels[2]->data.label, "l70000");
  // The label node holds the statement that follows it as its left child. That is why the other
  // two labels in the source are each followed by an empty statement.
  EXPECT_EQ(labels[0]->left->opcode, H_ASSIGN);
  EXPECT_EQ(find_all(q.tree, H_ITTYPE).size(), 1u);
}

TEST(Grammar, DeepInputStaysOffTheHostStack) {
  // A long initializer list, a long expression chain and many statements
  // build trees far deeper than the host stack would allow a recursive walk.
  std::string big = "int a[] = {";
  for (int i = 0; i < 100000; ++i)
    big += "1,";
  big += "}; int x = 1";
  for (int i = 0; i < 100000; ++i)
    big += "+x";
  big += "; void f(void) {";
  for (int i = 0; i < 100000; ++i)
    big += "x;";
  big += "}";
  Parsed p = parse(big);
  ASSERT_EQ(p.result, 0);
  // One link per item and none for the trailing comma. This first tree also goes through
  // hl_free_ast, so freeing must cope with the depth as well.
  EXPECT_EQ(find_all(p.tree, H_ILIST).size(), 100000u);
  hl_free_ast(p.tree);
  // The print indents by depth, so its output grows with the square of the
  // depth: print a smaller one.
  std::string deep = "int x = 1";
  for (int i = 0; i < 10000; ++i)
    deep += "+x";
  Parsed d = parse(deep + ";");
  ASSERT_EQ(d.result, 0);
  // At four spaces a level and two nodes on each of 10000 levels, about 400 million spaces are
  // printed, so the output goes to the null device. stdout must be put back before the test
  // framework prints again.
  std::FILE *saved = stdout;
  stdout = std::fopen("/dev/null", "w");
  hl_print_ast(d.tree);
  std::fclose(stdout);
  stdout = saved;
  hl_free_ast(d.tree);
  // Nesting deeper than the parser's stack is a clean syntax error.
  std::string nested = "int x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";";
  Parsed q = parse(nested);
  EXPECT_EQ(q.result, 1);
  EXPECT_EQ(q.errors, 1u);
  EXPECT_NE(q.out.find(":Error: yacc stack overflow\n"), std::string::npos) << q.out;
}

// ---------------------------------------------------------- in-line assembly

TEST(InlineAssembly, ItemsAndOperands) {
  // Instructions need no line break between them, since a mnemonic starts a new item. An operand
  // is a name, a number or both: 5 has no name, and count has value 0. Items keep source order,
  // labels included.
  Parsed p = parse("void f(void) { _asm MOVLW 5 MOVWF count, 0\n loop: GOTO loop _endasm }");
  ASSERT_EQ(p.result, 0) << p.out;
  std::vector<const pcodehl_t *> blocks = find_all(p.tree, H_ASM);
  ASSERT_EQ(blocks.size(), 1u);
  std::vector<std::string> items;
  for (const hinst_t *i = blocks[0]->data.asm_items; i; i = i->next) {
    std::string s = i->type == LABEL_HINST ? "label " : "inst ";
    s += i->name;
    for (const hoperand_t *o = i->operands; o; o = o->next)
      s += std::string(" (") + (o->name ? o->name : "-") + "," + std::to_string(o->value) + ")";
    items.push_back(s);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"inst MOVLW (-,5)", "inst MOVWF (count,0) (-,0)",
                                             "label loop", "inst GOTO (loop,0)"}));
  EXPECT_EQ(blocks[0]->data.asm_items->line, 0);
  // The fourth item is the GOTO, past the line break, so lines are recorded per item and not per
  // block.
  EXPECT_EQ(blocks[0]->data.asm_items->next->next->next->line, 1);
  EXPECT_STREQ(blocks[0]->data.asm_items->file, "t.c");
}

TEST(InlineAssembly, OperandResolution) {
  // An operand folds to at most one symbol plus a constant, and the symbol must come first:
  // counter - 1 gives counter with -1, but 2 + table is an error that keeps the 2. A shift count
  // is taken modulo 32, so 1 << 33 is 1 << 1 = 2. Division by zero gives 0 without a message. &&
  // and || stop early, so 0 && x never looks at x, while 1 && x does and fails.
  struct Case {
    const char *operand;
    const char *name;
    int value;
    unsigned errors;
  } cases[] = {
      {"counter - 1", "counter", -1, 0}, {"(char)counter", "counter", 0, 0},
      {"0x10 | 3", nullptr, 19, 0},      {"(char)5 + 1", nullptr, 6, 0},
      {"2 + table", nullptr, 2, 1},      {"table + 2 * 3", "table", 6, 0},
      {"1 << 33", nullptr, 2, 0},        {"-8 >> 1", nullptr, -4, 0},
      {"7 / 0", nullptr, 0, 0},          {"(-2147483647 - 1) / -1", nullptr, INT32_MIN, 0},
      {"0 && x", nullptr, 0, 0},         {"1 || x", nullptr, 1, 0},
      {"1 && x", nullptr, 0, 1},         {"a + b", "a", 0, 1},
      {"3 > 2 == 1", nullptr, 1, 0},     {"~0 ^ 5", nullptr, -6, 0},
      {"sizeof x", nullptr, 0, 1},
  };
  for (const Case &c : cases) {
    Parsed p = parse(std::string("void f(void) { _asm NOP ") + c.operand + " _endasm }");
    // A bad operand is counted as an error but does not break the parse, so the item and its
    // operand can still be inspected.
    ASSERT_EQ(p.result, 0) << c.operand << p.out;
    const hoperand_t *o = find_all(p.tree, H_ASM)[0]->data.asm_items->operands;
    ASSERT_NE(o, nullptr) << c.operand;
    if (c.name)
      EXPECT_STREQ(o->name, c.name) << c.operand;
    else
      EXPECT_EQ(o->name, nullptr) << c.operand;
    EXPECT_EQ(o->value, c.value) << c.operand;
    EXPECT_EQ(p.errors, c.errors) << c.operand;
    if (c.errors) {
      EXPECT_NE(p.out.find("[1253] constant operand expected"), std::string::npos);
    }
  }
}

TEST(InlineAssembly, EmptyUnterminatedAndMisplaced) {
  // An empty block leaves no node behind, so the function body looks as if nothing had been
  // written.
  Parsed p = parse("void f(void) { _asm _endasm }");
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(shape(p.tree->right->right), "CSTMT(NOP,NOP)");
  EXPECT_EQ(parse("void f(void) { _asm NOP }").result, 1);
  // These fail for different reasons: a label with a space before its colon, a word that is no
  // mnemonic at the start of an item, and a block outside a function.
  EXPECT_EQ(parse("void f(void) { _asm loop : NOP _endasm }").result, 1);
  EXPECT_EQ(parse("void f(void) { _asm x NOP _endasm }").result, 1);
  EXPECT_EQ(parse("_asm NOP _endasm").result, 1);
  // A long constant chain in an operand is folded without recursion.
  std::string chain = "void f(void) { _asm MOVLW 0";
  for (int i = 0; i < 100000; ++i)
    chain += "+1";
  Parsed q = parse(chain + " _endasm }");
  ASSERT_EQ(q.result, 0);
  // The chain starts at 0 and adds 1 for each of the 100000 rounds.
  EXPECT_EQ(find_all(q.tree, H_ASM)[0]->data.asm_items->operands->value, 100000);
}

// ----------------------------------------------------------------- pragmas

namespace {

// The pragma records of a source, and the messages printed while parsing it.
struct PragmaRun {
  std::vector<pragma_t> records;
  std::vector<std::string> messages; // "Warning [2074] ..." without file and line
  int result;
};

PragmaRun pragmas(const std::string &source, bool device = true, int model = 0) {
  generic_processor_flag = device ? 0 : 1;
  memory_model = model;
  Parsed p = parse(source + "\nint end_of_test;\n");
  PragmaRun run;
  run.result = p.result;
  for (const pcodehl_t *n : find_all(p.tree, H_PRAGMA))
    run.records.push_back(*n->data.pragma);
  size_t at = 0;
  while (at < p.out.size()) {
    size_t end = p.out.find('\n', at);
    std::string line = p.out.substr(at, end - at);
    at = end == std::string::npos ? p.out.size() : end + 1;
    // The file and line before the message are cut off, so "t.c:2:Error [1013] ..." becomes "Error
    // [1013] ...". The search includes the colon, and the cut is one past it. A line with no such
    // mark is kept whole.
    size_t tag = line.find(":Error [");
    if (tag == std::string::npos)
      tag = line.find(":Warning [");
    if (tag == std::string::npos)
      tag = line.find(":Error:");
    if (tag != std::string::npos)
      line = line.substr(tag + 1);
    run.messages.push_back(line);
  }
  generic_processor_flag = 1;
  memory_model = 0;
  return run;
}

} // namespace

TEST(Pragmas, SectionPragmas) {
  PragmaRun a = pragmas("#pragma udata\n#pragma romdata overlay access mysec=0x300\n"
                        "#pragma code mycode = 010\n#pragma idata x\n");
  ASSERT_EQ(a.records.size(), 4u);
  EXPECT_TRUE(a.messages.empty());
  EXPECT_EQ(a.records[0].kind, PRAGMA_SECTION);
  EXPECT_EQ(a.records[0].scnkind, PRAGMA_SCN_UDATA);
  EXPECT_EQ(a.records[0].section_name, nullptr);
  const pragma_t &r = a.records[1];
  EXPECT_EQ(r.scnkind, PRAGMA_SCN_ROMDATA);
  EXPECT_STREQ(r.section_name, "mysec");
  EXPECT_EQ(r.overlay, 1);
  EXPECT_EQ(r.access, 1);
  EXPECT_EQ(r.share, 0);
  EXPECT_EQ(r.absolute, 1);
  EXPECT_EQ(r.address, 0x300u);
  EXPECT_EQ(r.line, 1);
  EXPECT_EQ(a.records[2].scnkind, PRAGMA_SCN_CODE);
  // The address follows C number rules, so 010 is octal and gives 8. The absolute flag tells a
  // given address from none at all.
  EXPECT_EQ(a.records[2].address, 8u);
  EXPECT_EQ(a.records[3].scnkind, PRAGMA_SCN_IDATA);
  EXPECT_EQ(a.records[3].absolute, 0);

  PragmaRun b = pragmas("#pragma udata overlay overlay x\n");
  ASSERT_EQ(b.records.size(), 1u);
  EXPECT_EQ(b.messages, (std::vector<std::string>{
                            "Error [1014] redundant attribute specifier declaring section 'overlay'"}));
  EXPECT_EQ(pragmas("#pragma udata access\n").messages,
            (std::vector<std::string>{"Error [1013] error in pragma directive"}));
  PragmaRun c = pragmas("\n\n#pragma code x=\nint y;");
  EXPECT_TRUE(c.records.empty());
  Parsed line = parse("\n\n#pragma code x=\nint y; int z = __LINE__;");
  EXPECT_NE(line.out.find("t.c:2:Error [1013]"), std::string::npos) << line.out;
  EXPECT_EQ(find_all(line.tree, H_CNST)[0]->data.cnst.value.word, 3u);
  PragmaRun d = pragmas("#pragma Code\n#pragma list x y\n#pragma nolist\n#pragma 5\n");
  EXPECT_TRUE(d.records.empty());
  EXPECT_EQ(d.messages, (std::vector<std::string>{"Warning [2002] unknown pragma 'Code'"}));
  EXPECT_EQ(pragmas("#pragma udata x y\n").messages,
            (std::vector<std::string>{"Error [1013] error in pragma directive"}));
  EXPECT_EQ(pragmas("#pragma udata x = 5 6\n").messages,
            (std::vector<std::string>{"Error [1013] error in pragma directive"}));
}

TEST(Pragmas, Tmpdata) {
  PragmaRun a = pragmas("#pragma tmpdata\n#pragma tmpdata mytmp\n");
  ASSERT_EQ(a.records.size(), 2u);
  EXPECT_EQ(a.records[0].kind, PRAGMA_TMPDATA);
  EXPECT_EQ(a.records[0].section_name, nullptr);
  EXPECT_STREQ(a.records[1].section_name, "mytmp");
}

TEST(Pragmas, InterruptSaveAndNosave) {
  PragmaRun a = pragmas("#pragma interrupt isr save=PROD\n");
  ASSERT_EQ(a.records.size(), 1u);
  EXPECT_EQ(a.messages, (std::vector<std::string>{
                            "Warning [2074] location PROD specified in the interrupt save list is redundant"}));
  EXPECT_STREQ(a.records[0].function_name, "isr");
  EXPECT_EQ(a.records[0].high_priority, 1);
  // The warning does not drop the request: the flag is set even though the save is redundant.
  EXPECT_EQ(a.records[0].save.prod, 1);

  // Whether saving TBLPTRU is redundant depends on the memory model: model 0 accepts it silently,
  // model 3 gives a warning.
  PragmaRun small = pragmas("#pragma interrupt isr save=TBLPTRU\n", true, 0);
  EXPECT_TRUE(small.messages.empty());
  EXPECT_EQ(small.records[0].save.tblptru, 1);
  PragmaRun large = pragmas("#pragma interrupt isr save=TBLPTRU\n", true, 3);
  EXPECT_EQ(large.messages.size(), 1u);

  EXPECT_EQ(pragmas("#pragma interruptlow isr save=WREG nosave=WREG\n").messages,
            (std::vector<std::string>{
                "Warning [2074] location WREG specified in the interrupt save list is redundant",
                "Error [1228] WREG cannot be specified in both interrupt save= and nosave= clauses"}));
  // The high-priority form adds warning 2076, because there WREG is kept in a shadow register;
  // interruptlow above does not give it. The order of the messages is checked too.
  EXPECT_EQ(pragmas("#pragma interrupt isr save=WREG nosave=WREG\n").messages,
            (std::vector<std::string>{
                "Warning [2074] location WREG specified in the interrupt save list is redundant",
                "Warning [2076] WREG ignored in the interrupt nosave list, as it is preserved via shadow register",
                "Error [1228] WREG cannot be specified in both interrupt save= and nosave= clauses"}));
  EXPECT_EQ(pragmas("#pragma interrupt isr nosave=FSR2\n").messages,
            (std::vector<std::string>{
                "Warning [2077] FSR2 is not a valid compiler managed resource for use in the interrupt nosave list"}));

  PragmaRun b = pragmas("#pragma interruptlow low tmp save=section(\"mydata\"), counter nosave=PRODL, section(\".tmpdata\")\n");
  ASSERT_EQ(b.records.size(), 1u) << b.messages.size();
  const pragma_t &r = b.records[0];
  EXPECT_EQ(r.high_priority, 0);
  EXPECT_STREQ(r.section_name, "tmp");
  EXPECT_EQ(r.save_section, 1);
  ASSERT_TRUE(r.save_list && r.save_list->next);
  // New items go to the front of the save list, so counter, written last, comes first.
  EXPECT_EQ(r.save_list->kind, SAVE_ITEM_SYMBOL);
  EXPECT_STREQ(r.save_list->name, "counter");
  EXPECT_EQ(r.save_list->next->kind, SAVE_ITEM_SECTION);
  EXPECT_STREQ(r.save_list->next->name, "mydata");
  // PRODL sets the flag of the whole PROD resource, and the section name .tmpdata sets the tmpdata
  // flag instead of making a list item.
  EXPECT_EQ(r.nosave.prod, 1);
  EXPECT_EQ(r.nosave.tmpdata, 1);
  EXPECT_TRUE(b.messages.empty());

  // Faults: which ones still produce the record.
  struct Case {
    const char *line;
    size_t records;
    const char *message;
  } cases[] = {
      {"#pragma interrupt 5\n", 0, "Error [1018] function name expected in 'interrupt' pragma"},
      {"#pragma interrupt isr save\n", 1, nullptr},
      {"#pragma interrupt isr save x\n", 1, "Error [1002] syntax error, '=' expected"},
      {"#pragma interrupt isr save=5\n", 1, "Error [1017] symbol name expected in 'interrupt' pragma"},
      {"#pragma interrupt isr save=a, 5\n", 1, "Error [1017] symbol name expected in 'interrupt' pragma"},
      {"#pragma interrupt isr save=section(x)\n", 0, "Error [1002] syntax error, 'string constant' expected"},
      {"#pragma interrupt isr save=a b\n", 0, "Error [1020] unexpected input following 'interrupt'"},
      {"#pragma interrupt isr nosave\n", 1, nullptr},
      {"#pragma interrupt isr nosave x\n", 0, "Error [1002] syntax error, '=' expected"},
      {"#pragma interrupt isr nosave=PROD x\n", 0, "Error [1020] unexpected input following 'interrupt'"},
      {"#pragma interrupt isr nosave=section(\"foo\")\n", 1,
       "Warning [2077] foo is not a valid compiler managed resource for use in the interrupt nosave list"},
  };
  for (const Case &c : cases) {
    PragmaRun run = pragmas(c.line);
    EXPECT_EQ(run.records.size(), c.records) << c.line;
    if (c.message) {
      ASSERT_FALSE(run.messages.empty()) << c.line;
      EXPECT_EQ(run.messages[0], c.message) << c.line;
    } else {
      EXPECT_TRUE(run.messages.empty()) << c.line;
    }
  }
}

TEST(Pragmas, Varlocate) {
  // A number places variables in a bank, a string places them in a section. Both take effect at
  // once through printed lines and leave no node in the tree.
  Parsed p = parse("#pragma varlocate 1 a, b\n#pragma varlocate \"sec\" c\n#pragma varlocate x\n"
                   "#pragma varlocate 2 d e\nint z;");
  const std::string &out = p.out;
  EXPECT_EQ(p.result, 0);
  EXPECT_NE(out.find("varlocate bank a 1\nvarlocate bank b 1\nvarlocate section c sec\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("varlocate bank d 2\n"), std::string::npos);
  EXPECT_EQ(p.errors, 2u);
  EXPECT_TRUE(find_all(p.tree, H_PRAGMA).empty());
}

TEST(Pragmas, Config) {
  PragmaRun generic = pragmas("#pragma config OSC = HS\n", false);
  EXPECT_TRUE(generic.records.empty());
  EXPECT_EQ(generic.messages, (std::vector<std::string>{
                                  "Error [1227] cannot specify #pragma config directive when compiling for generic device"}));
  PragmaRun ok = pragmas("#pragma config OSC = HS, BORV = 42\n");
  ASSERT_EQ(ok.records.size(), 1u);
  EXPECT_EQ(ok.records[0].kind, PRAGMA_CONFIG);
  const config_locate_t *c = ok.records[0].config_list;
  ASSERT_TRUE(c && c->next);
  // Settings are added at the front, so BORV, written second, is the first in the list.
  EXPECT_STREQ(standin_setting_name(c), "BORV");
  EXPECT_STREQ(standin_value_name(c), "42");
  EXPECT_STREQ(standin_setting_name(c->next), "OSC");
  // Setting names are matched with their case, so osc is not OSC.
  EXPECT_EQ(pragmas("#pragma config osc = HS\n").messages,
            (std::vector<std::string>{"Error [1224] configuration setting 'osc' not recognized"}));
  EXPECT_EQ(pragmas("#pragma config OSC = LP\n").messages,
            (std::vector<std::string>{
                "Error [1225] configuration value 'LP' not recognized for configuration setting 'OSC'"}));
  EXPECT_EQ(pragmas("#pragma config OSC HS\n").messages,
            (std::vector<std::string>{"Error [1002] syntax error, '=' expected"}));
  EXPECT_EQ(pragmas("#pragma config OSC = HS BORV = 20\n").messages,
            (std::vector<std::string>{"Error [1002] syntax error, ',' expected"}));
}

TEST(LineMarkers, NumberFileAndDependentFiles) {
  // The list is a global, so this test puts its own in place to count only the files named here,
  // and restores the old one at the end.
  list_t *saved = dependent_file_list;
  dependent_file_list = list_create(sizeof(char *));
  Parsed p = parse("#line 17 \"foo.c\"\nint a;\n#line 30 \"foo.c\"\nint b;\n#line 3\nint c;\n");
  ASSERT_EQ(p.result, 0);
  std::vector<const pcodehl_t *> idents = find_all(p.tree, H_IDENT);
  ASSERT_EQ(idents.size(), 3u);
  EXPECT_EQ(idents[0]->line, 17);
  EXPECT_STREQ(idents[0]->file, "foo.c");
  EXPECT_EQ(idents[1]->line, 30);
  EXPECT_EQ(idents[2]->line, 3);
  // foo.c is named twice but listed once, and a directive without a file name adds nothing and
  // keeps the current file.
  EXPECT_EQ(dependent_file_list->count, 1);
  // list_first returns the address of the stored element, and the elements are char pointers,
  // hence the extra indirection. The stored name is a full path, not the text of the directive.
  std::string dep = *static_cast<char **>(list_first(dependent_file_list));
  EXPECT_EQ(dep.substr(dep.size() - 6), "/foo.c");
  EXPECT_EQ(dep[0], '/');

  EXPECT_NE(parse("#line x\nint a;").out.find("[1016] integer constant expected for #line directive"),
            std::string::npos);
  EXPECT_NE(parse("#line 5 \"a.c\" 6\nint a;").out.find("[1020] unexpected input following '#line'"),
            std::string::npos);
  // "# 5" without the word line is no directive.
  EXPECT_EQ(parse("# 5 \"x.c\"\nint a;").result, 1);
  // A file name longer than the name buffer is cut to it, with a message.
  std::string name(400, 'n');
  Parsed q = parse("#line 1 \"" + name + "\"\nint a;");
  EXPECT_NE(q.out.find("[1042] filename for #line directive exceeds maximum filename length"),
            std::string::npos);
  // The buffer has 272 bytes, so 271 characters of the 400 remain beside the terminating zero.
  EXPECT_EQ(std::strlen(yyfilename), 271u);
  list_free(dependent_file_list, nullptr);
  dependent_file_list = saved;
}

// The scanner reads a plain marker whole and leaves any other form to the
// directive lexer: every form gives the line and file that the marker says.
TEST(LineMarkers, EveryFormSetsTheSamePosition) {
  struct Case {
    const char *text;
    int line;
    const char *file;
  };
  const Case cases[] = {
      {"#line 17 \"foo.c\"\nint a;", 17, "foo.c"},
      {"  #  line\t8\t\"t2.c\" \t\nint a;", 8, "t2.c"},
      {"#line 010 \"z.c\"\nint a;", 10, "z.c"},
      {"#line 12 \"two.c\"\n\nint a;", 13, "two.c"},
      {"#line 99999999999 \"big.c\"\nint a;", 0x7FFFFFFF, "big.c"},
      {"#line 4294967297 \"wrap.c\"\nint a;", 0x7FFFFFFF, "wrap.c"},
      {"#line 6 \"a\\\\b.c\"\nint a;", 6, "a\\b.c"},
      {"#line 9 \"cr.c\"\r\nint a;", 9, "cr.c"},
      {"#line 3 \"v.c\"\v\nint a;", 3, "v.c"},
  };
  for (const Case &c : cases) {
    Parsed p = parse(c.text);
    ASSERT_EQ(p.result, 0) << c.text;
    std::vector<const pcodehl_t *> idents = find_all(p.tree, H_IDENT);
    // Exactly one identifier must be found, so its line and file can only come from the directive
    // above it.
    ASSERT_EQ(idents.size(), 1u) << c.text;
    EXPECT_EQ(idents[0]->line, c.line) << c.text;
    EXPECT_STREQ(idents[0]->file, c.file) << c.text;
  }
}

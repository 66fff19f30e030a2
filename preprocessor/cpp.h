// Shared declarations of the preprocessor: token codes, the token value of
// constants, the scanner's services, the macro table, the directives and the
// conditional-expression evaluator.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/support/containers.h"
#include "compiler/support/errors.h"
#include "preprocessor/hide_set.h"

constexpr int MAX_FILENAME_PATH_LEN = 260;
// Nested expansions beyond this many are taken for a runaway and stopped.
constexpr int MAX_MACRO_NESTING = 1024;

// Token codes of cpp_lex beyond the single characters (returned as their own
// signed 8-bit code; newline 10, end of input 0).
enum Token {
  IDENTIFIER = 256,
  ELLIPSIS,
  CONSTANT,
  LSHIFT,
  RSHIFT,
  LE,
  GE,
  EQ,
  NE,
  ANDAND,
  OROR,
  STRING,
  PASTE,
  OTHER
};

// Value of a constant token and of every #if operand.
enum ValType { SINT = 0, UINT = 1, FLOAT = 2 };
struct val_t {
  int type = SINT;
  uint64_t i = 0;    // the 64 bits of a SINT or UINT
  long double f = 0; // a FLOAT
};
extern val_t val;

// Scanner states a caller outside the scanner may ask for.
enum ScanState { ST_MACROBODY, ST_MACROCALL, ST_MACROARGS };

// Ends the run at once with the status (the scan cannot go on).
struct CppStop {
  int status;
};
[[noreturn]] void cpp_stop(int status);

// --- driver and input sources (main.cpp, scan.l) ---
extern FILE *yyout;
extern int s_need_lineno;
// The folder of the file being run as the start of the paths of quoted
// includes: up to and with its last "/" (or backslash, written "/"), empty
// when its name has no folder, so that a header there keeps the name the
// #include gives it.
extern std::string source_file_dir;
extern bool source_file_dir_set;
extern char yytext[];
extern int yyleng;

// The line the scanner is on: yylineno less the newlines read ahead of it.
long cpp_scan_lineno();
// The line of what the scanner read last, which a message names: the scan
// line, or the line before it when a newline was read last.
long cpp_read_lineno();
// Writes a line marker for the line the scanner is on.
void cpp_lineno();
void cpp_write(const char *text, size_t n);
int cpp_lex();
int cpp_input();
void cpp_unput_text(const std::string &text);
void cpp_new_include_file(FILE *file, const char *name);
void cpp_startmacrobody();
void cpp_scan_push(ScanState state);
void cpp_scan_pop();
void cpp_set_yytext(const std::string &text);
int cpp_include_depth();
int cpp_macro_depth();
void cpp_scan_file(FILE *file);
void cpp_discard_scanner();
void set_yyfilename(const std::string &name);
// Input files must never be the output file nor the error file; the
// scanner checks each one against the files that stood at their names.
void cpp_set_output_identity(const char *path);
void cpp_set_error_file_identity(const char *path);
bool cpp_is_output_file(FILE *file);
bool cpp_is_error_file(FILE *file);
// True once an input was found to be the output (error) file: a failed run
// then keeps it.
bool cpp_output_was_read();
bool cpp_error_file_was_read();

// Macros whose names must not expand at the current scan position: those whose
// replacement list is being rescanned there.
const HideSet &cpp_current_hide();
void cpp_push_macro_source(const std::string &text, HideSet hide);
// The text that `text` expands to on its own, as an argument does before it
// is substituted: scanned to its end and no further, with the names of `hide`
// not expanded. The result keeps its separators (0xFD) and the marks (0xFE)
// of the names that must stay as they are.
std::string cpp_expand_isolated(const std::string &text, HideSet hide);
// True while such an expansion is being scanned.
bool cpp_capturing();
// Whether the blank just read is the one that ends every macro's body: only
// separators follow it in the expansion being read. It stands for no white
// space of the source.
bool cpp_blank_ends_expansion();
// The expansion pushed last is followed by a marker for the line after it,
// written before the next ordinary text.
void cpp_marker_after_expansion();
// Whether scanning `body` as an expansion in ordinary text would only write
// its tokens; and whether it is ordinary text that is being scanned, so
// that such an expansion may be written at once, as the scan would.
bool cpp_plain_text(std::string_view body);
// The rest of the line the scan is on, up to the newline that ends it, when
// all of it stands in the buffer of a file: not in an expansion, and not
// going on in text that the reader has not handed over yet.
std::optional<std::string_view> cpp_line_in_buffer();
// Passes over the first `n` characters of that text, as reading them would.
void cpp_skip_in_line(size_t n);
// Where the scan has read all that the reader handed over, and the reader is
// to hand over the newline that ends the line next: the line after it, when
// it stands whole in the reader's buffer in characters that the reader hands
// over as they are. Such a line may be read straight from the reader: the
// newline handed over and read (counted, the scan at the start of a line),
// then the line passed over.
std::optional<std::string_view> cpp_next_line_in_reader();
void cpp_pass_newline_in_reader();
void cpp_pass_line_in_reader(size_t n);
bool cpp_plain_expansion_here();
void cpp_write_plain_expansion(std::string_view body);

// Scanner rule actions
void c_style_comment();
void c_style_comment_capture(std::string &into);
void s_character_constant();
void s_integer(const char *text, int decimal);
void s_float(const char *text);

// --- macros (macros.cpp) ---
enum MacroKind { MK_ORDINARY = 0, MK_LINE = 1, MK_FILE = 2 };
struct Replacement {
  size_t offset;
  int param;
  bool stringize = false;    // the operand of "#"
  bool paste_before = false; // the right operand of "##"
  bool paste_after = false;  // the left operand of "##"
};
struct Macro {
  std::string name;
  bool funclike = false;
  bool variadic = false;
  std::vector<std::string> params;
  bool has_body = false;
  std::string body;
  std::vector<Replacement> replacements;
  MacroKind kind = MK_ORDINARY;
  uint32_t id = 0; // names this definition in hide sets
  int8_t plain = -1; // whether the body is plain text (cpp_plain_text), once asked
  size_t num_params() const { return params.size(); }
};

Macro *macro_find(const char *name);
Macro *macro_find(std::string_view name);
std::string_view macro_body(const Macro &m);
// An object-like macro whose body is plain text (cpp_plain_text).
bool macro_is_plain(Macro &m);
Macro *macro_new(const char *name);
// Enters a macro built outside the table under its name.
Macro *macro_add(std::unique_ptr<Macro> m);
void macro_new_simple(const char *name, const char *body, MacroKind kind);
void macro_delete(const char *name);
void cpp_define();
void cpp_undef();
int s_identifier();
void cpp_expand_macro(Macro *m, const std::vector<std::string> &args, const HideSet &base);

// --- directives (directives.cpp) ---
extern int level;
int cpp_include();
std::optional<std::string> makeCommandLineIncFileName(const char *name);
void cpp_add_sysinclude_dir_list(const char *text);
void cpp_line();
void cpp_error();
void cpp_warning();
void cpp_message();
void cpp_nul();
int cpp_if();
int cpp_elif();
int cpp_ifdef();
int cpp_else();
int cpp_endif();

// --- evaluator (expr.cpp) ---
val_t s_expr(int eval);
void s_advance();
int s_match(int token);
int s_curtok();
void s_defined();
void s_arithmetic_conversions(val_t &l, val_t &r);
int s_is_constant_zero(const val_t &v);

// Posts a catalogue message as if at `line`, then restores yylineno.
void post_at(long line, int number, ...);
// Posts a catalogue message at the line of what the scanner read last.
void post_here(int number, ...);

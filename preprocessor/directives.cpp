// #include with the include search, #line, #error, #warning, #message, the
// null directive and the operations of the conditional directives.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "compiler/support/line_marker.h"
#include "preprocessor/cpp.h"

int level = 0;

namespace {

std::vector<std::string> sysinclude_dir;

// Includes nested deeper than this are taken for a file that includes itself.
constexpr int MAX_INCLUDE_NESTING = 200;

// A folder is no file to include, nor is a character device (/dev/zero,
// /dev/urandom would be read for ever), unless it is standard input or the
// null device, an empty file under any of its names.
bool s_includable(const struct stat &st) {
  if (S_ISDIR(st.st_mode))
    return false;
  if (!S_ISCHR(st.st_mode))
    return true;
  struct stat other;
  if (stat("/dev/null", &other) == 0 && S_ISCHR(other.st_mode) && other.st_rdev == st.st_rdev)
    return true;
  return fstat(0, &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino;
}

// Opens an include candidate for reading; what may not be included does not
// count as found. A device is not opened at all: opening one may act.
FILE *s_open_source(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !s_includable(st))
    return nullptr;
  FILE *f = fopen(path.c_str(), "r");
  if (!f)
    return nullptr;
  if (fstat(fileno(f), &st) != 0 || !s_includable(st)) {
    fclose(f);
    return nullptr;
  }
  return f;
}

bool s_enter(const std::string &path) {
  FILE *f = s_open_source(path);
  if (!f)
    return false;
  const char *replaced = cpp_is_output_file(f)  ? "output file"
                         : cpp_is_error_file(f) ? "error file"
                                                : nullptr;
  if (replaced) {
    fclose(f);
    post_here(1000, ("'" + path + "' is the " + replaced + " and cannot be included").c_str());
    cpp_stop(1);
  }
  cpp_new_include_file(f, path.c_str());
  return true;
}

bool s_include_system_header(const std::string &name) {
  for (const std::string &dir : sysinclude_dir)
    if (s_enter(dir + name))
      return true;
  return false;
}

bool include_user_file(const std::string &name) {
  if (source_file_dir_set && s_enter(source_file_dir + name))
    return true;
  if (s_enter(name))
    return true;
  return s_include_system_header(name);
}

void cpp_add_sysinclude_dir(std::string dir) {
  for (char &c : dir)
    if (c == '\\')
      c = '/';
  if (dir.empty() || dir.back() != '/')
    dir += '/';
  sysinclude_dir.push_back(std::move(dir));
}

// A dynamic string that is freed however the scan ends.
struct DynString {
  char *p = nullptr;
  ~DynString() { free(p); }
  void append(const char *text) { p = strcatdyn(p, text); }
};

void s_post_message(int number) {
  long line = cpp_read_lineno();
  DynString text;
  text.append("");
  for (int t = cpp_lex(); t != '\n' && t != 0; t = cpp_lex())
    text.append(yytext);
  post_at(line, number, text.p);
}

} // namespace

void cpp_add_sysinclude_dir_list(const char *text) {
  // Empty elements (";;", a leading ";") add nothing: an empty directory would
  // otherwise become the root folder.
  std::string s = text;
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find(';', start);
    if (end == std::string::npos)
      end = s.size();
    if (end > start)
      cpp_add_sysinclude_dir(s.substr(start, end - start));
    start = end + 1;
  }
}

int cpp_include() {
  int t = cpp_lex();
  int term;
  if (t == '"') {
    term = '"';
  } else if (t == '<') {
    term = '>';
  } else {
    post_here(1026);
    return 0;
  }
  long line = cpp_read_lineno();
  DynString name;
  for (;;) {
    t = cpp_lex();
    if (t == term)
      break;
    if (t == 0) {
      post_at(line, 1025, term);
      return 1;
    }
    name.append(yytext);
  }
  if (!name.p || !*name.p)
    return 1;
  std::string header = name.p;
  if (cpp_include_depth() >= MAX_INCLUDE_NESTING) {
    post_here(1000, ("#include nested too deeply: '" + header + "'").c_str());
    return 0;
  }
  bool found = term == '"' ? include_user_file(header) : s_include_system_header(header);
  if (!found)
    post_here(1027, header.c_str());
  return 0;
}

std::optional<std::string> makeCommandLineIncFileName(const char *name) {
  if (FILE *f = s_open_source(name)) {
    fclose(f);
    return std::string(name);
  }
  for (const std::string &dir : sysinclude_dir) {
    std::string path = dir + name;
    if (FILE *f = s_open_source(path)) {
      fclose(f);
      return path;
    }
  }
  post_error(1027, name);
  return std::nullopt;
}

void cpp_line() {
  int t = cpp_lex();
  if (t != CONSTANT) {
    post_here(1016);
    cpp_lineno();
    return;
  }
  // The line counter holds 32 bits: a larger constant stands at the largest
  // value its form has there, 2147483647 for a decimal one without U,
  // 4294967295 for the others.
  bool decimal = !(yytext[0] == '0' && yytext[1] && strchr("0123456789xXbB", yytext[1]));
  uint64_t largest = decimal && val.type == SINT ? INT32_MAX : UINT32_MAX;
  uint32_t number = (uint32_t)std::min<uint64_t>(val.i, largest);
  std::string directive_file = yyfilename;
  t = cpp_lex();
  if (t == STRING) {
    // The name is read as the markers write it, so a preprocessed file
    // run through again keeps its names.
    std::string name = line_marker_name_read(std::string_view(yytext + 1, (size_t)yyleng - 2));
    // The name field holds 260 characters; a longer name is cut there.
    if (name.size() > (size_t)MAX_FILENAME_PATH_LEN)
      post_here(1042, "#line");
    set_yyfilename(name);
    t = cpp_lex();
  }
  if (t != '\n') {
    // The message names the directive's own file, not the one it gives.
    std::string given = yyfilename;
    set_yyfilename(directive_file);
    post_here(1020, "#line");
    set_yyfilename(given);
  }
  yylineno = (int)number;
  cpp_lineno();
}

void cpp_error() { s_post_message(1099); }

void cpp_warning() {
  s_post_message(2105);
  cpp_lineno();
}

void cpp_message() {
  s_post_message(3003);
  cpp_lineno();
}

void cpp_nul() {}

static int s_truth(const val_t &v) { return !s_is_constant_zero(v); }

int cpp_if() {
  ++level;
  val_t v = s_expr(1);
  if (s_curtok() != '\n')
    post_here(1029, "#if");
  cpp_lineno();
  return s_truth(v);
}

int cpp_elif() {
  if (level == 0) {
    post_here(1028, "#elif");
    return -1;
  }
  val_t v = s_expr(1);
  if (s_curtok() != '\n')
    post_here(1029, "#elif");
  cpp_lineno();
  return s_truth(v);
}

int cpp_ifdef() {
  ++level;
  int t = cpp_lex();
  if (t == IDENTIFIER)
    return macro_find(yytext) ? 1 : 0;
  post_here(1030, "#ifdef");
  return 0;
}

static int s_else_endif(const char *word, bool lower) {
  if (cpp_lex() != '\n')
    post_here(1020, word);
  cpp_lineno();
  if (level == 0) {
    post_here(1028, word);
    return -1;
  }
  if (lower)
    --level;
  return 0;
}

int cpp_else() { return s_else_endif("#else", false); }
int cpp_endif() { return s_else_endif("#endif", true); }

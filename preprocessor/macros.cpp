// The macro table, #define and #undef, macro invocation with its arguments,
// and the expansion text that the scanner reads in place of an invocation.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "compiler/support/line_marker.h"
#include "preprocessor/cpp.h"
#include "preprocessor/pp_chars.h"

void cpp_lookahead_begin();
std::string cpp_lookahead_end();

namespace {

// The table of macros, one per name: open addressing over a power of two
// of slots, each with the name's hash, so that a lookup (one for every name
// the scan meets) mostly costs the hash and one comparison. It lives until
// the end of the run.
class MacroTable {
public:
  Macro *find(std::string_view name) const {
    if (slots_.empty())
      return nullptr;
    uint32_t h = hash(name);
    for (size_t i = h & mask();; i = (i + 1) & mask()) {
      const Slot &s = slots_[i];
      if (!s.macro)
        return nullptr;
      if (s.hash == h && s.macro->name == name)
        return s.macro;
    }
  }
  // `m`'s name is not in the table yet.
  void add(Macro *m) {
    if (2 * (count_ + 1) > slots_.size())
      grow();
    place(Slot{hash(m->name), m});
    ++count_;
  }
  // The macro of `m`'s name, or none when `m` was entered under it.
  Macro *find_or_add(Macro *m) {
    if (2 * (count_ + 1) > slots_.size())
      grow();
    uint32_t h = hash(m->name);
    size_t i = h & mask();
    for (; slots_[i].macro; i = (i + 1) & mask())
      if (slots_[i].hash == h && slots_[i].macro->name == m->name)
        return slots_[i].macro;
    slots_[i] = Slot{h, m};
    ++count_;
    return nullptr;
  }
  // Takes the name's macro out of the table and gives it to the caller.
  Macro *remove(std::string_view name) {
    if (slots_.empty())
      return nullptr;
    uint32_t h = hash(name);
    size_t i = h & mask();
    for (;; i = (i + 1) & mask()) {
      if (!slots_[i].macro)
        return nullptr;
      if (slots_[i].hash == h && slots_[i].macro->name == name)
        break;
    }
    Macro *m = slots_[i].macro;
    // The slots after it that would no longer be reached move up.
    for (size_t j = (i + 1) & mask(); slots_[j].macro; j = (j + 1) & mask()) {
      size_t home = slots_[j].hash & mask();
      if (((j - home) & mask()) >= ((j - i) & mask())) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot{};
    --count_;
    return m;
  }

private:
  struct Slot {
    uint32_t hash = 0;
    Macro *macro = nullptr;
  };
  static uint32_t hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
      h = (h ^ c) * 16777619u;
    return h ^ (h >> 15);
  }
  size_t mask() const { return slots_.size() - 1; }
  void place(Slot s) {
    size_t i = s.hash & mask();
    while (slots_[i].macro)
      i = (i + 1) & mask();
    slots_[i] = s;
  }
  void grow() {
    std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 1024));
    old.swap(slots_);
    for (const Slot &s : old)
      if (s.macro)
        place(s);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

MacroTable *s_macro_table = nullptr;
uint32_t s_next_id = 1;

MacroTable &s_table() {
  if (!s_macro_table)
    s_macro_table = new MacroTable;
  return *s_macro_table;
}

bool s_is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void s_trim_right(std::string &s) {
  while (!s.empty() && s_is_space((unsigned char)s.back()))
    s.pop_back();
}

int s_param_index(const Macro &m, const char *name) {
  for (size_t i = 0; i < m.params.size(); ++i)
    if (m.params[i] == name)
      return (int)i;
  return -1;
}

void s_skip_line() {
  int c;
  do
    c = cpp_input();
  while (c >= 0 && c != '\n');
}

// After a macro's name: whether a comment begins there, which is white
// space. The comment is given back, to be read with the replacement list.
bool s_comment_follows() {
  int d = cpp_input();
  if (d >= 0)
    cpp_unput_text(std::string(1, (char)d));
  if (d != '*' && d != '/')
    return false;
  cpp_unput_text("/");
  return true;
}

// A body as C compares replacement lists: the white space at its end is no
// part of it, and a body of white space is none.
std::string_view s_compared_body(const Macro &m) {
  std::string_view b = m.has_body ? std::string_view(m.body) : std::string_view();
  while (!b.empty() && s_is_space((unsigned char)b.back()))
    b.remove_suffix(1);
  return b;
}

// Whether a redefinition agrees with the definition in force: C wants the
// same parameters, spelt the same, and the same replacement list.
bool s_same_definition(const Macro &a, const Macro &b) {
  if (a.funclike != b.funclike || a.variadic != b.variadic || a.params != b.params ||
      a.replacements.size() != b.replacements.size() || s_compared_body(a) != s_compared_body(b))
    return false;
  for (size_t i = 0; i < a.replacements.size(); ++i) {
    const Replacement &x = a.replacements[i], &y = b.replacements[i];
    if (x.offset != y.offset || x.param != y.param || x.stringize != y.stringize ||
        x.paste_before != y.paste_before || x.paste_after != y.paste_after)
      return false;
  }
  return true;
}

void s_write_newlines(const std::string &text) {
  for (char c : text)
    if (c == '\n')
      cpp_write("\n", 1);
}

} // namespace

static void s_vpost_at(long line, int number, va_list ap) {
  long saved = yylineno;
  yylineno = (int)line;
  struct Restore {
    long v;
    ~Restore() { yylineno = (int)v; }
  } restore{saved};
  vpost_error(number, ap);
}

void post_at(long line, int number, ...) {
  va_list ap;
  va_start(ap, number);
  s_vpost_at(line, number, ap);
  va_end(ap);
}

void post_here(int number, ...) {
  va_list ap;
  va_start(ap, number);
  s_vpost_at(cpp_read_lineno(), number, ap);
  va_end(ap);
}

Macro *macro_find(const char *name) { return s_table().find(name); }
Macro *macro_find(std::string_view name) { return s_table().find(name); }

std::string_view macro_body(const Macro &m) { return m.has_body ? std::string_view(m.body) : std::string_view(); }

bool macro_is_plain(Macro &m) {
  if (m.funclike || m.kind != MK_ORDINARY)
    return false;
  if (m.plain < 0)
    m.plain = cpp_plain_text(macro_body(m));
  return m.plain;
}

Macro *macro_add(std::unique_ptr<Macro> m) {
  try {
    s_table().add(m.get());
  } catch (const std::bad_alloc &) {
    post_error(101);
  }
  m->id = s_next_id++;
  return m.release();
}

Macro *macro_new(const char *name) {
  auto m = std::make_unique<Macro>();
  m->name = name;
  return macro_add(std::move(m));
}

void macro_new_simple(const char *name, const char *body, MacroKind kind) {
  if (Macro *m = macro_find(name)) {
    bool same = m->kind == kind && !m->funclike && !m->variadic &&
                (body ? (m->has_body && m->body == body) : !m->has_body);
    if (!same)
      post_error(1034, name);
    return;
  }
  Macro *m = macro_new(name);
  m->kind = kind;
  if (body) {
    m->has_body = true;
    m->body = body;
  }
}

void macro_delete(const char *name) { delete s_table().remove(name); }

namespace {

bool s_blank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// A body read to the end of its line: the white space at its end goes, and
// one blank ends it. Should trimming have cut below an insertion point, that
// point stands at the end of the body.
void s_end_body(Macro &nm) {
  s_trim_right(nm.body);
  nm.body += ' ';
  for (Replacement &r : nm.replacements)
    r.offset = std::min(r.offset, nm.body.size());
  nm.has_body = true;
}

// Most definitions are an object-like macro and a number or a few names and
// operators on a line of their own. Such a line, read whole, holds no
// comment, literal or "#": the name and the blank after it, and the body
// built as its tokens would build it (a run of blanks one blank, the macro's
// own name marked).
bool s_simple_definition(std::string_view v, Macro &nm) {
  if (v.empty() || !pp_chars::name_start(v[0]))
    return false;
  size_t i = pp_chars::name_end(v, 0);
  // What follows the name makes it object-like.
  if (i == v.size() || (v[i] != ' ' && v[i] != '\t'))
    return false;
  std::string_view name = v.substr(0, i);
  std::string body;
  bool names = false;
  for (size_t j = i + 1; j < v.size();) {
    char c = v[j];
    size_t end = j + 1;
    if (s_blank(c)) {
      while (end < v.size() && s_blank(v[end]))
        ++end;
      if (!body.empty())
        body += ' ';
    } else if (size_t num = pp_chars::number_end(v, j); num > j) {
      end = num;
      body.append(v, j, end - j);
    } else if (pp_chars::name_start(c)) {
      end = pp_chars::name_end(v, j);
      if (v.substr(j, end - j) == name)
        body += '\xFE';
      body.append(v, j, end - j);
      names = true;
    } else if (c > ' ' && c <= '~' && c != '#' && c != '"' && c != '\'' && c != '/') {
      body += c;
    } else {
      return false;
    }
    j = end;
  }
  nm.name = name;
  nm.body = std::move(body);
  s_end_body(nm);
  // Without names the body is of numbers, blanks and operators only.
  nm.plain = !names;
  return true;
}

// The same for a whole line straight from the reader: the directive as the
// scanner's rule matches it, then such a definition.
bool s_simple_definition_line(std::string_view v, Macro &nm) {
  size_t i = 0;
  while (i < v.size() && s_blank(v[i]))
    ++i;
  if (i == v.size() || v[i] != '#')
    return false;
  ++i;
  while (i < v.size() && s_blank(v[i]))
    ++i;
  if (v.substr(i, 6) != "define")
    return false;
  i += 6;
  while (i < v.size() && s_blank(v[i]))
    ++i;
  return s_simple_definition(v.substr(i), nm);
}

// The directive read token by token: false when it was refused (the
// message is posted and the line passed over).
bool s_read_definition(Macro &nm) {
  int t = cpp_lex();
  if (t != IDENTIFIER) {
    post_here(1035, t == 0 ? "" : yytext);
    cpp_lineno();
    return false;
  }
  nm.name = yytext;
  const std::string &name = nm.name;

  int c = cpp_input();
  bool with_body = true;
  if (c == ' ' || c == '\t' || (c == '/' && s_comment_follows())) {
    // object-like
  } else if (c == '\n' || c < 0) {
    with_body = false;
  } else if (c == '(') {
    nm.funclike = true;
    for (;;) {
      t = cpp_lex();
      if (t == IDENTIFIER) {
        for (const std::string &p : nm.params)
          if (p == yytext)
            post_here(1037, yytext, name.c_str());
        nm.params.push_back(yytext);
      } else if (t == ELLIPSIS) {
        nm.params.push_back("__VA_ARGS__");
        nm.variadic = true;
        t = cpp_lex();
        if (t == ')')
          break;
        post_here(1036);
      } else {
        break; // ")" of an empty list, or "," or a newline: the body follows
      }
      t = cpp_lex();
      if (t == ')')
        break;
      if (t == ',' && !nm.variadic)
        continue;
      post_here(1038);
      s_skip_line();
      cpp_lineno();
      return false;
    }
  } else {
    post_here(1039, c);
    s_skip_line();
    cpp_lineno();
    return false;
  }

  if (with_body) {
    cpp_startmacrobody();
    t = cpp_lex();
    while (t == ' ')
      t = cpp_lex();
    if (t == 0) {
      post_here(1020, "#define");
      cpp_stop(1);
    }
    std::string &body = nm.body;
    auto &repl = nm.replacements;
    bool paste = false;
    bool has_params = nm.num_params() > 0;
    for (; t != '\n' && t != 0; t = cpp_lex()) {
      bool after_paste = paste;
      paste = false;
      if (t == '#') {
        // In an object-like macro "#" is a token like any other.
        if (!nm.funclike) {
          body += '#';
          continue;
        }
        if (!has_params) {
          post_here(1040, name.c_str());
          body += '#';
          continue;
        }
        // As in C, blanks may stand between "#" and its parameter.
        int u = cpp_lex();
        while (u == ' ')
          u = cpp_lex();
        if (u == IDENTIFIER) {
          int idx = s_param_index(nm, yytext);
          if (idx >= 0) {
            body += "\"\"";
            repl.push_back({body.size() - 1, idx, true});
          }
          continue;
        }
        post_here(1041);
        if (u == '\n' || u == 0)
          break;
        continue;
      }
      // As in C, the blanks (and comments) on either side of "##" are not
      // part of its operands: a blank before it is taken back (never below
      // an insertion point), those after it are passed over.
      if (t == PASTE) {
        size_t keep = repl.empty() ? 0 : repl.back().offset;
        while (body.size() > keep && body.back() == ' ')
          body.pop_back();
        if (!repl.empty() && repl.back().offset == body.size() && !repl.back().stringize)
          repl.back().paste_after = true;
        // The name a paste makes is a new token, whatever its first part.
        const std::string own = "\xFE" + name;
        if (body.size() >= keep + own.size() && body.ends_with(own))
          body.erase(body.size() - own.size(), 1);
        paste = true;
        continue;
      }
      if (t == ' ' && after_paste) {
        paste = true;
        continue;
      }
      if (t == IDENTIFIER && has_params) {
        int idx = s_param_index(nm, yytext);
        if (idx >= 0) {
          if (!body.empty() && !after_paste)
            body += '\xFD';
          repl.push_back({body.size(), idx, false, after_paste});
          continue;
        }
      }
      if (t == IDENTIFIER && name == yytext && !after_paste) {
        body += '\xFE';
        body += yytext;
        continue;
      }
      if (t == ' ') {
        bool ends_blank = !body.empty() && body.back() == ' ';
        if (!ends_blank || (!repl.empty() && repl.back().offset == body.size()))
          body += ' ';
        continue;
      }
      body += yytext;
    }
    s_end_body(nm);
  }
  return true;
}

// A definition read to the end of its line, newline included, enters the
// table, or is compared with the one in force.
void s_enter_definition(std::unique_ptr<Macro> nm) {
  Macro *old = nullptr;
  try {
    old = s_table().find_or_add(nm.get());
  } catch (const std::bad_alloc &) {
    post_error(101);
  }
  if (!old) {
    nm->id = s_next_id++;
    nm.release();
  } else if (!s_same_definition(*old, *nm)) {
    post_here(1034, nm->name.c_str());
  }
  cpp_lineno();
}

} // namespace

// #define, with the scanner in state `define` after the directive word.
void cpp_define() {
  auto nm = std::make_unique<Macro>();
  std::optional<std::string_view> line = cpp_line_in_buffer();
  if (!line || !s_simple_definition(*line, *nm)) {
    if (s_read_definition(*nm))
      s_enter_definition(std::move(nm));
    return;
  }
  cpp_skip_in_line(line->size());
  // The definitions on the lines that follow, as long as they are as
  // simple, are read straight from the reader, without the scanner.
  for (;;) {
    std::optional<std::string_view> next = cpp_next_line_in_reader();
    if (!next)
      break;
    auto following = std::make_unique<Macro>();
    if (!s_simple_definition_line(*next, *following))
      break;
    cpp_pass_newline_in_reader();
    s_enter_definition(std::move(nm));
    cpp_pass_line_in_reader(next->size());
    nm = std::move(following);
  }
  cpp_startmacrobody();
  cpp_lex(); // the newline
  s_enter_definition(std::move(nm));
}

// #undef, with the scanner in state `define` after the directive word.
void cpp_undef() {
  int t = cpp_lex();
  if (t != IDENTIFIER) {
    post_here(1030, "#undef");
  } else {
    if (macro_find(yytext))
      macro_delete(yytext);
    t = cpp_lex();
    if (t != '\n') {
      post_here(1020, "#undef");
      if (t == 0)
        cpp_stop(1);
    }
  }
  cpp_lineno();
}

namespace {

bool s_is_separator(int tok) { return tok == (signed char)'\xFD'; }

// A separator or white space: what an argument does not begin or end with.
bool s_is_padding(int tok) { return s_is_separator(tok) || (tok > 0 && tok < 256 && s_is_space(tok)); }

bool s_is_padding_char(char c) { return s_is_space((unsigned char)c) || c == '\xFD'; }

void s_trim_padding(std::string &s) {
  while (!s.empty() && s_is_padding_char(s.back()))
    s.pop_back();
  size_t lead = 0;
  while (lead < s.size() && s_is_padding_char(s[lead]))
    ++lead;
  s.erase(0, lead);
}

// Adds the token just read to an argument's text. A macro's name that may
// not expand where it stands gets the mark that keeps it so wherever the
// argument is scanned again, as C wants of a name left unexpanded.
void s_add_argument_token(std::string &a, int tok) {
  if (tok == IDENTIFIER) {
    const HideSet &hide = cpp_current_hide();
    if (!hide.empty() && yytext[0] != '\xFE')
      if (Macro *m = macro_find(yytext))
        if (hide.contains(m->id))
          a += '\xFE';
    a += yytext;
  } else if (tok == STRING || tok == CONSTANT || tok == OTHER) {
    a += yytext;
  } else if (tok == ' ' && cpp_blank_ends_expansion()) {
    // An argument that goes on past the end of an expansion: the separator
    // after this blank keeps the tokens on either side apart.
  } else {
    a += (char)tok;
  }
}

} // namespace

// An identifier in a state that expands macros. 1: it stands unchanged (in
// yytext); 0: it was consumed.
int s_identifier() {
  Macro *m = macro_find(yytext);
  if (!m)
    return 1;
  HideSet hide = cpp_current_hide();
  // A name met again while its own replacement is being rescanned stays as
  // it is; this ends mutual recursion (A defined as B, B as A). As C wants,
  // it stays so when the text it stands in is scanned again.
  if (hide.contains(m->id)) {
    if (cpp_capturing())
      cpp_set_yytext("\xFE" + m->name);
    return 1;
  }
  if (cpp_macro_depth() >= MAX_MACRO_NESTING) {
    post_here(1000, "macro expansion nested too deeply");
    return 1;
  }
  if (macro_is_plain(*m) && cpp_plain_expansion_here()) {
    if (m->name == "_CONFIG_DECL")
      post_here(2003);
    cpp_write_plain_expansion(macro_body(*m));
    return 0;
  }
  long line = cpp_read_lineno();
  long call_line = 0; // where the "(" of a call stands
  std::string name = m->name;
  std::vector<std::string> args;
  HideSet base = hide;

  if (m->funclike) {
    cpp_lookahead_begin();
    cpp_scan_push(ST_MACROCALL);
    int t = cpp_lex();
    cpp_scan_pop();
    std::string passed = cpp_lookahead_end();
    if (t != '(') {
      if (t != 0)
        passed += yytext[0];
      cpp_unput_text(passed);
      cpp_set_yytext(name);
      return 1;
    }
    s_write_newlines(passed);
    call_line = cpp_scan_lineno();

    if (m->num_params() == 0) {
      // White space, comments and newlines may stand between the parentheses.
      cpp_scan_push(ST_MACROARGS);
      int tok;
      do
        tok = cpp_lex();
      while (s_is_padding(tok));
      cpp_scan_pop();
      if (tok != ')') {
        post_at(line, 1032, name.c_str());
        if (tok != 0)
          cpp_unput_text(std::string(yytext, (size_t)yyleng));
        return 0;
      }
    } else {
      size_t n = m->num_params();
      size_t named = m->variadic ? n - 1 : n;
      args.resize(n);
      cpp_scan_push(ST_MACROARGS);
      for (size_t i = 0; i < named; ++i) {
        bool last = i == n - 1;
        int tok;
        do
          tok = cpp_lex();
        while (s_is_padding(tok));
        int depth = 0;
        std::string a;
        for (;; tok = cpp_lex()) {
          if (tok == 0) {
            post_at(line, 1022, m->params[i].c_str(), name.c_str());
            cpp_stop(1);
          }
          if (depth == 0 && ((last && tok == ')') || (!last && tok == ',')))
            break;
          if (tok == '(') {
            ++depth;
          } else if (tok == ')' && --depth < 0) {
            post_at(line, 1024, name.c_str(), (int)n, (int)(i + 1));
            cpp_scan_pop();
            return 0;
          }
          s_add_argument_token(a, tok);
        }
        s_trim_padding(a);
        args[i] = std::move(a);
      }
      // The variadic part, commas included, up to the parenthesis that
      // closes the call; read as tokens, so that a parenthesis in a string
      // or character constant does not count, and a comment is a blank.
      if (m->variadic) {
        int depth = 0;
        std::string a;
        for (;;) {
          int tok = cpp_lex();
          if (tok == 0) {
            post_at(line, 1023, name.c_str());
            cpp_scan_pop();
            return 0;
          }
          if (tok == '(') {
            ++depth;
          } else if (tok == ')') {
            if (depth == 0)
              break;
            --depth;
          }
          s_add_argument_token(a, tok);
        }
        // Its white space at either end goes, as every argument's does.
        s_trim_padding(a);
        args[n - 1] = std::move(a);
      }
      cpp_scan_pop();
    }
    // As in the C standard: what the closing parenthesis came from limits
    // the names hidden in the result.
    base = HideSet::intersect(hide, cpp_current_hide());
    m = macro_find(name.c_str()); // the arguments cannot change the table, but be safe
    if (!m)
      return 0;
  }
  if (name == "_CONFIG_DECL")
    post_at(line, 2003);
  cpp_expand_macro(m, args, base);
  // The arguments' newlines are trimmed, or written as often as the
  // expansion names their parameter: after a call over several lines the
  // lines that follow get a marker.
  if (m->funclike && cpp_scan_lineno() != call_line)
    cpp_marker_after_expansion();
  return 0;
}

namespace {

bool s_ident_start(char c) { return isalpha((unsigned char)c) || c == '_'; }
bool s_ident_char(char c) { return isalnum((unsigned char)c) || c == '_'; }

// An argument as the operand of "#": each run of white space between its
// tokens one blank, none at its ends, and a '"' or backslash inside a string
// or character literal written after a backslash.
std::string s_stringized(const std::string &arg) {
  std::string out;
  bool blank = false;
  for (size_t i = 0; i < arg.size();) {
    char c = arg[i];
    if (c == '\xFD' || c == '\xFE') {
      ++i;
      continue;
    }
    if (s_is_space((unsigned char)c)) {
      blank = !out.empty();
      ++i;
      continue;
    }
    if (blank)
      out += ' ';
    blank = false;
    if (c == '"' || c == '\'') {
      // a literal ends at its closing quote on the same line
      size_t end = i + 1;
      while (end < arg.size() && arg[end] != c && arg[end] != '\n')
        end += arg[end] == '\\' && end + 1 < arg.size() && arg[end + 1] != '\n' ? 2 : 1;
      if (end < arg.size() && arg[end] == c) {
        for (; i <= end; ++i) {
          if (arg[i] == '"' || arg[i] == '\\')
            out += '\\';
          out += arg[i];
        }
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

// An argument as an operand of "##", as written but for the white space at
// its ends (which the variadic part keeps): a name at the side that is
// pasted loses its mark, since what the paste makes is a new name.
std::string s_paste_operand(std::string arg, bool right_operand, bool left_operand) {
  s_trim_padding(arg);
  if (right_operand && !arg.empty() && arg[0] == '\xFE')
    arg.erase(0, 1);
  if (left_operand) {
    size_t k = arg.size();
    while (k > 0 && s_ident_char(arg[k - 1]))
      --k;
    if (k > 0 && k < arg.size() && arg[k - 1] == '\xFE')
      arg.erase(k - 1, 1);
  }
  return arg;
}

// Whether a text holds a name that may expand. Names in literals and
// suffixes of numbers are looked up too: a needless expansion changes
// nothing.
bool s_names_a_macro(const std::string &text) {
  std::string name;
  for (size_t i = 0; i < text.size();) {
    if (!s_ident_start(text[i])) {
      // a marked name stays as it is
      if (text[i] == '\xFE')
        while (++i < text.size() && s_ident_char(text[i])) {
        }
      else
        ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && s_ident_char(text[i]))
      ++i;
    name.assign(text, start, i - start);
    if (macro_find(name.c_str()))
      return true;
  }
  return false;
}

// An argument macro-expanded on its own, as C substitutes it where it is
// no operand of "#" or "##"; one that names no macro stays as it is.
std::string s_expanded(const std::string &arg, const HideSet &hide) {
  return s_names_a_macro(arg) ? cpp_expand_isolated(arg, hide) : arg;
}

} // namespace

// The expansion text: the body with the arguments inserted, between two
// separators, so that it never runs into the text before or after it. Each
// argument that no "##" pastes is followed by a separator too (the body
// holds one before it), an empty one as well.
void cpp_expand_macro(Macro *m, const std::vector<std::string> &args, const HideSet &base) {
  std::string text(1, '\xFD');
  switch (m->kind) {
  case MK_LINE:
    text += std::to_string(cpp_scan_lineno());
    break;
  case MK_FILE:
    // A C string literal of the name, spelt as the markers spell it.
    text += '"';
    text += line_marker_name_escaped(yyfilename);
    text += '"';
    break;
  case MK_ORDINARY:
    if (m->has_body) {
      std::vector<std::optional<std::string>> expanded(args.size());
      size_t prev = 0;
      for (const Replacement &r : m->replacements) {
        text.append(m->body, prev, r.offset - prev);
        prev = r.offset;
        if ((size_t)r.param >= args.size())
          continue;
        const std::string &arg = args[(size_t)r.param];
        if (r.stringize) {
          text += s_stringized(arg);
          continue;
        }
        if (r.paste_before || r.paste_after) {
          text += s_paste_operand(arg, r.paste_before, r.paste_after);
        } else {
          std::optional<std::string> &e = expanded[(size_t)r.param];
          if (!e)
            e = s_expanded(arg, base);
          text += *e;
        }
        if (!r.paste_after)
          text += '\xFD';
      }
      std::string_view rest(m->body);
      rest.remove_prefix(prev);
      // Inside an argument's expansion the blank that ends every body
      // stands for no blank of the source: the separator after it keeps the
      // tokens apart, and a "#" of the argument would see a blank.
      if (cpp_capturing() && !rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
      text += rest;
    }
    break;
  }
  text += '\xFD';
  cpp_push_macro_source(text, base.with(m->id));
}

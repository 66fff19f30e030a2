// The semantic actions on syntax trees: for each case the numbered messages
// (line, number, text), the exit code (the number of errors) and, for the
// cases that show trees, the -x dump. Each case is translated in a child
// process of its own, since a compile translates once per process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"
#include "tests/semantic/tree_reader.h"

extern int debug_code_gen_flag;
extern int debug_trans_flag;
extern int suppress_integer_promotion_flag;
extern int merge_duplicate_strings_flag;
extern int plain_char_signed_flag;

namespace {

struct Options {
  bool dump = false;
  bool promote = false;
  bool merge = true;
  bool listing = false;
  bool unsigned_char = false; // -k
};

struct Result {
  std::string out;
  int code = -1;
};

// Messages become "line:[number] text"; dump lines stay as printed.
std::string normalise(const std::string &raw) {
  static const std::regex message(R"(^.*:(\d+):(Error|Warning|Message) \[(\d+)\] (.*)$)");
  std::istringstream in(raw);
  std::string line, out;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, message)) out += m[1].str() + ":[" + m[3].str() + "] " + m[4].str() + "\n";
    else out += line + "\n";
  }
  return out;
}

struct Child {
  pid_t pid = -1;
  std::string file;
};

// Starts the translation of a tree in a child process that writes to a file.
Child start(const std::string &text, Options o) {
  char name[] = "/tmp/vela_semantic_XXXXXX";
  Child c;
  int fd = mkstemp(name);
  if (fd < 0) return c;
  c.file = name;
  fflush(stdout);
  c.pid = fork();
  if (c.pid == 0) {
    dup2(fd, 1);
    error_level = 3;
    debug_code_gen_flag = o.dump;
    debug_trans_flag = o.listing;
    suppress_integer_promotion_flag = !o.promote;
    merge_duplicate_strings_flag = o.merge;
    plain_char_signed_flag = !o.unsigned_char;
    pcodehl_t *tree = treetext::read(text);
    trnTranslateAST(tree);
    fflush(stdout);
    _exit(static_cast<int>(get_error_count()));
  }
  close(fd);
  return c;
}

Result finish(const Child &c) {
  Result r;
  if (c.pid < 0) return r;
  int status = 0;
  waitpid(c.pid, &status, 0);
  std::ifstream f(c.file);
  std::stringstream ss;
  ss << f.rdbuf();
  unlink(c.file.c_str());
  r.out = normalise(ss.str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return r;
}

Result translate(const std::string &text, Options o = {}) { return finish(start(text, o)); }

// Resolves a type list in a child with fresh symbol tables and prints the
// members of its struct or union: "name@offset" or "name@offset.bit/width".
Result layout(const std::string &words) {
  char name[] = "/tmp/vela_semantic_XXXXXX";
  Child c;
  int fd = mkstemp(name);
  if (fd < 0) return Result();
  c.file = name;
  fflush(stdout);
  c.pid = fork();
  if (c.pid == 0) {
    dup2(fd, 1);
    error_level = 3;
    yylineno = 1;
    sym_begin_module();
    trnInitialize();
    type_t *t = trnResolveType(treetext::read_types(words), 1, "t.c");
    if (t->type == SUE_TYPE && t->data.sue.tag->def != nullptr) {
      printf("size %d:", t->data.sue.tag->def->size);
      for (const member_t *m = t->data.sue.tag->def->data.su.members; m != nullptr; m = m->next) {
        if (m->is_bitfield) printf(" %s@%d.%d/%d", m->name ? m->name : "-", m->offset, m->bit_offset, m->bit_size);
        else printf(" %s@%d", m->name ? m->name : "-", m->offset);
      }
      printf("\n");
    }
    fflush(stdout);
    _exit(static_cast<int>(get_error_count()));
  }
  close(fd);
  return finish(c);
}

struct Case {
  const char *title;
  std::string tree;
  const char *messages;
  int code;
};

void run_cases(const Case *cases, size_t n, Options o = {}) {
  // The children of a table run side by side.
  std::vector<Child> children;
  for (size_t i = 0; i < n; ++i) children.push_back(start(cases[i].tree, o));
  for (size_t i = 0; i < n; ++i) {
    Result r = finish(children[i]);
    EXPECT_EQ(r.out, cases[i].messages) << cases[i].title;
    EXPECT_EQ(r.code, cases[i].code) << cases[i].title;
  }
}

// A function body around statements: void f(void) { DECLS STMTS }
std::string in_function(const std::string &decls, const std::string &stmts, const std::string &globals = "") {
  std::string g = globals.empty() ? "" : globals + " ";
  return "(defs " + g + "(decl f [fn() void]) (fn f nil (block " + decls + " " + stmts + ")))";
}

} // namespace

#include "tests/semantic/cases.inc"


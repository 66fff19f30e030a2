// The translation pass on syntax trees built by hand: the -x dump of small
// modules, and the empty module. Each translation runs in a child process,
// since a compile translates once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "compiler/frontend/ast.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"
#include "tests/translate/capture.h"

// The first switches on the dump that the tests compare; the second is read after an empty module,
// where it has to be 1.
extern int debug_code_gen_flag;
extern int gen_init_calls;

namespace {

const char *F = "t.c";

// Trees are made in the syntax tree's own storage, as the parser makes
// them, so that the translation may free them as it goes.
pcodehl_t *hl(int op, pcodehl_t *l = nullptr, pcodehl_t *r = nullptr, long line = 1) {
  return new_pcodehl(op, l, r, line, F);
}
// The name is copied into the tree's storage, so the node does not depend on the caller's string.
// The called flag is 1 where the identifier is the function of a call, as g is in calls_module.
pcodehl_t *ident(const char *name, long line = 1, int called = 0) {
  pcodehl_t *n = hl(H_IDENT, nullptr, nullptr, line);
  n->data.ident.name = hl_strdup(name);
  n->data.ident.called = called;
  return n;
}
// The kind is the number of the constant's type. The trees here use 0, an 8-bit constant, which
// the dump shows as I_CNST8.
pcodehl_t *cnst(int kind, unsigned v, long line = 1) {
  pcodehl_t *n = hl(H_CNST, nullptr, nullptr, line);
  n->data.cnst.type = kind;
  n->data.cnst.value.word = v;
  return n;
}
// The codes run from the outermost level inwards: {D_FUNCTION, D_INT} is a function returning int,
// and its function node becomes the head of the list.
typehl_t *types(std::initializer_list<int> codes) {
  typehl_t *t = new_typehl();
  for (int c : codes) {
    typenodehl_t *w = new_typenodehl(c);
    if (c == D_FUNCTION) w->op2.flags = FUNCTION_PROTOTYPED;
    typehl_append(t, w);
  }
  return t;
}
// The name goes left and the initializer right. A missing initializer is an H_NOP leaf rather than
// a null child.
pcodehl_t *decl(const char *name, typehl_t *t, pcodehl_t *init = nullptr, long line = 1) {
  pcodehl_t *n = hl(H_DECL, ident(name, line), init ? init : hl(H_NOP, nullptr, nullptr, line), line);
  n->data.type = t;
  return n;
}
pcodehl_t *block(pcodehl_t *decls, pcodehl_t *stmts, long line, long end) {
  pcodehl_t *b = hl(H_CSTMT, decls ? decls : hl(H_NOP, nullptr, nullptr, line), stmts, line);
  b->data.block.end_line = end;
  // The cast just fits the field's type. F points at a string literal, so nothing may write
  // through end_file or free it.
  b->data.block.end_file = const_cast<char *>(F);
  return b;
}
// The definition carries a name and a body but no type. The type comes from a declaration of the
// same name, which the trees below put ahead of this node.
pcodehl_t *function(const char *name, pcodehl_t *body, long line) {
  pcodehl_t *f = hl(H_FUNCT, hl(H_NOP, nullptr, nullptr, line), body, line);
  f->data.name = hl_strdup(name);
  return f;
}

// A child that starts afresh: earlier tests of the same run may have set up
// the process's symbol tables already.
struct FreshChild {
  // In the threadsafe style googletest runs the test binary anew for the child instead of carrying
  // on from a fork of the current process. It restores its flags after each test, so each test has
  // to make its own FreshChild.
  FreshChild() { testing::GTEST_FLAG(death_test_style) = "threadsafe"; }
};

// Translates in this (child) process and exits 0 when the dump matches.
// Freeing each definition once it is lowered changes nothing of the output
// and leaves only the root.
void translate_and_compare(pcodehl_t *tree, const std::string &expect, bool free_lowered) {
  debug_code_gen_flag = 1;
  std::string out = capture_stdout([&] { trnTranslateAST(tree, free_lowered); });
  if (out != expect) {
    // The parent judges by the exit code, and the dump on stderr appears in its failure message.
    // stderr is unbuffered, so _exit, which flushes nothing, does not lose the text.
    fprintf(stderr, "got:\n%s", out.c_str());
    _exit(1);
  }
  if (free_lowered && (tree->left != nullptr || tree->right != nullptr)) {
    fprintf(stderr, "the lowered definitions are still in the tree\n");
    _exit(1);
  }
  // Leaves without the exit handlers: the compile's records live to the end.
  _exit(0);
}

} // namespace

static pcodehl_t *calls_module() {
  // char x; int y; int g(int); void f() { char a = 2; x = 1; y = x + 3; g(y); }
  pcodehl_t *gdecl = decl("g", types({D_FUNCTION, D_INT}));
  // The parameter list hangs on the D_FUNCTION node, the head of g's type, and is allocated from
  // the tree's storage like the nodes themselves.
  gdecl->data.type->head->op1.params = static_cast<paramhl_t *>(hl_alloc(sizeof(paramhl_t)));
  gdecl->data.type->head->op1.params->type = types({D_INT});
  pcodehl_t *decls = hl(H_DEFLST, hl(H_DEFLST, hl(H_DEFLST, decl("x", types({D_CHAR})), decl("y", types({D_INT}))), gdecl),
                        decl("f", types({D_FUNCTION, D_VOID})));
  pcodehl_t *s1 = hl(H_ASSIGN, ident("x", 3), cnst(0, 1, 3), 3);
  // Both operands are 8 bits wide, so the addition is done in 8 bits and widened with its sign
  // only afterwards, for the store into y. With x at 127 the sum 130 would wrap to -126 before it
  // is widened.
  pcodehl_t *s2 = hl(H_ASSIGN, ident("y", 4), hl(H_ADD, ident("x", 4), cnst(0, 3, 4), 4), 4);
  // An argument node holds the value on its left and the rest of the list on its right, ended by
  // H_NOP. The dump prints that end first, above the value.
  pcodehl_t *s3 = hl(H_CALL, ident("g", 5, 1), hl(H_ARG, ident("y", 5), hl(H_NOP, nullptr, nullptr, 5), 5), 5);
  pcodehl_t *stmts = hl(H_STMTLST, hl(H_STMTLST, s1, s2, 3), s3, 3);
  pcodehl_t *body = block(decl("a", types({D_CHAR}), cnst(0, 2, 2), 2), stmts, 2, 6);
  return hl(H_DEFLST, decls, function("f", body, 2));
}

TEST(Translate, AssignmentsArithmeticAndCalls) {
  FreshChild fresh;
  // The tree is built inside the EXPECT_EXIT statement, so each child makes its own and the run
  // that frees definitions leaves nothing half used for the other.
  for (bool free_lowered : {false, true})
    EXPECT_EXIT(translate_and_compare(calls_module(),
                                      "   1: I_NOP\n"
                                      "   1: I_NOP\n"
                                      "   1: I_NOP\n"
                                      "   1: I_NOP\n"
                                      "   2: I_BFUNCT\n"
                                      "   2: I_NOP\n"
                                      "   2: I_NOP\n" // the initializer list of a starts with its own I_NOP
                                      "   2: I_MOV8\n"
                                      "   2:     I_IND8RAM16\n"
                                      "   2:         I_IDSTK(a)\n"
                                      "   2:     I_CNST8(2)\n"
                                      "   3: I_MOV8\n"
                                      "   3:     I_IND8RAM16\n"
                                      "   3:         I_IDRAM16(x)\n"
                                      "   3:     I_CNST8(1)\n"
                                      "   4: I_MOV16\n"
                                      "   4:     I_IND16RAM16\n"
                                      "   4:         I_IDRAM16(y)\n"
                                      "   4:     I_C8TO16S\n"
                                      "   4:         I_cop8(B_ADD)\n"
                                      "   4:             I_IND8RAM16\n"
                                      "   4:                 I_IDRAM16(x)\n"
                                      "   4:             I_CNST8(3)\n"
                                      "   5: I_CALL16\n"
                                      "   5:     I_IDROM16(g)\n"
                                      "   5:     I_ARG16\n"
                                      "   5:         I_NOP\n"
                                      "   5:         I_IND16RAM16\n"
                                      "   5:             I_IDRAM16(y)\n"
                                      "   6: I_LABEL(___return_lbl00000)\n"
                                      "   6: I_EFUNCT\n",
                                      free_lowered),
                ::testing::ExitedWithCode(0), "");
}

static pcodehl_t *loop_module() {
  // char x; void f() { while (x) x = 0; }
  pcodehl_t *decls = hl(H_DEFLST, decl("x", types({D_CHAR})), decl("f", types({D_FUNCTION, D_VOID})));
  // The loop becomes a label, an inverted test that jumps to the exit label, the body and a jump
  // back. The return label is numbered first and takes 00000, so the loop's two labels are 00001
  // and 00002.
  pcodehl_t *loop = hl(H_WHILE, ident("x", 3), hl(H_ASSIGN, ident("x", 3), cnst(0, 0, 3), 3), 3);
  return hl(H_DEFLST, decls, function("f", block(nullptr, loop, 2, 4), 2));
}

TEST(Translate, ControlFlow) {
  FreshChild fresh;
  for (bool free_lowered : {false, true})
    EXPECT_EXIT(translate_and_compare(loop_module(),
                                      "   1: I_NOP\n"
                                      "   1: I_NOP\n"
                                      "   2: I_BFUNCT\n"
                                      "   2: I_NOP\n"
                                      "   3: I_LABEL(___while_lbl00001)\n"
                                      "   3: I_IF(___while_lbl00002)\n"
                                      "   3:     I_LNOT\n"
                                      "   3:         I_TST8\n"
                                      "   3:             I_IND8RAM16\n"
                                      "   3:                 I_IDRAM16(x)\n"
                                      "   3: I_MOV8\n"
                                      "   3:     I_IND8RAM16\n"
                                      "   3:         I_IDRAM16(x)\n"
                                      "   3:     I_CNST8(0)\n"
                                      "   3: I_JMP(___while_lbl00001)\n"
                                      "   3: I_LABEL(___while_lbl00002)\n"
                                      "   3: I_NOP\n"
                                      "   4: I_LABEL(___return_lbl00000)\n"
                                      "   4: I_EFUNCT\n", free_lowered),
                ::testing::ExitedWithCode(0), "");
}

TEST(Translate, EmptyModuleTranslatesToNothing) {
  FreshChild fresh;
  auto child = [] {
    // A null tree still gets the module's setup. The result is no statements, but the master list
    // holds the five default sections and no source file entry.
    stmt_t *s = trnTranslateAST(nullptr);
    int entries = 0, files = 0;
    for (void *e = list_first(master_symbol_list); e != nullptr; e = list_next(e), ++entries)
      if ((*static_cast<sym_t **>(e))->type == SOURCE_FILE) ++files;
    // The exit code is all that the parent learns, so the conditions are folded into it.
    _exit(s == nullptr && files == 0 && entries == 5 && gen_init_calls == 1 ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(Translate, LongStatementListsFlattenWithoutDeepRecursion) {
  FreshChild fresh;
  auto child = [](bool free_lowered) {
    pcodehl_t *list = hl(H_NOP);
    // This makes a chain 100000 levels deep on the left, with 100001 H_NOP leaves. Recursion down
    // the left side would need a stack frame for each level.
    for (int i = 0; i < 100000; ++i) list = hl(H_STMTLST, list, hl(H_NOP));
    pcodehl_t *tree = hl(H_DEFLST, decl("f", types({D_FUNCTION, D_VOID})), function("f", block(nullptr, list, 1, 2), 1));
    stmt_t *s = trnTranslateAST(tree, free_lowered);
    int n = 0;
    for (; s != nullptr; s = s->next) ++n;
    // One node for the declaration of f, one I_BFUNCT, one for the block's empty declarations,
    // 100001 statements, then the return label and I_EFUNCT: 100006 in all.
    _exit(n == 1 + 1 + 1 + 100001 + 2 ? 0 : 1);
  };
  // Freeing the lowered definition meets the same depth as translating it, so both ways are run.
  for (bool free_lowered : {false, true})
    EXPECT_EXIT(child(free_lowered), ::testing::ExitedWithCode(0), "");
}


// The traditional build's 8-bit operator rules over hand-built trees through
// its own matcher, for what C source cannot reach: constants whose upper
// bytes are set (only the low byte decides a special form), and the
// constant checks of the actions, which stop the compiler when a row's
// action meets a constant its cost condition would have refused.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-traditional/gen18-arithmetic8.h"
#include "compiler/grammar-traditional/gen18-conditional8.h"
#include "tests/codegen/codegen_test.h"

#include <functional>

namespace {

using Lines = std::vector<std::string>;

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "t.c");
}

pcodell_t *cnst8(unsigned value) {
  pcodell_t *p = node(I_CNST8);
  p->data.expr.cnst.value.type = CONST_UCHAR;
  p->data.expr.cnst.value.value.word = value;
  return p;
}

pcodell_t *byte_of(sym_t *v) {
  const bool near = v->data.var.type->range == NEAR_RANGE;
  pcodell_t *id = node(near ? I_IDRAM8 : I_IDRAM16);
  id->data.expr.var.sym = v;
  return node(near ? I_IND8RAM8 : I_IND8RAM16, id);
}

pcodell_t *cop(int kind, pcodell_t *l, pcodell_t *r) {
  pcodell_t *p = node(I_cop8, l, r);
  p->data.expr.cop = static_cast<cop_t>(kind);
  return p;
}

// The code of the tree reduced as a statement (a value stays where its rule
// left it), and the rule of its last instruction.
struct Reduced {
  Lines text;
  int last_rule = 0;
};
Reduced reduce(pcodell_t *tree) {
  _label(tree);
  at(s_attrib_stack[0], nullptr, 0);
  sReduce(tree, stmt_NT);
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  ocode_t *code = s_attrib_stack[0].ilist;
  Reduced r{texts(code), 0};
  for (const ocode_t *n = code; n != nullptr; n = n->next)
    r.last_rule = n->rule;
  free_list(code);
  pcodellFreeTree(tree);
  return r;
}

class Trad18Arith8 : public ::testing::Test {
protected:
  Trad18Arith8() { ensure_codegen_module(); }
  void SetUp() override {
    tmp_enter_main();
    a = variable("a", NEAR_RANGE);
    g = variable("g", FAR_RANGE);
  }
  void TearDown() override { tmp_exit_main(); }
  sym_t *a = nullptr, *g = nullptr;
};

TEST_F(Trad18Arith8, OnlyTheLowByteOfAConstantDecides) {
  struct {
    const char *what;
    pcodell_t *tree;
    Lines code;
    int rule;
  } cases[] = {
      {"a + 0x1FF", cop(B_ADD, byte_of(a), cnst8(0x1FF)), {"decf a, 0, 0"}, 672},
      {"0x301 + a", cop(B_ADD, cnst8(0x301), byte_of(a)), {"incf a, 0, 0"}, 659},
      {"g ^ 0x7FF", cop(B_XOR, byte_of(g), cnst8(0x7FF)), {"movlb high( g )", "comf g, 0, 1"}, 632},
      {"a - 0x101", node(I_SUB8, byte_of(a), cnst8(0x101)), {"decf a, 0, 0"}, 708},
      {"0x2FF - a", node(I_SUB8, cnst8(0x2FF), byte_of(a)), {"incf a, 0, 0", "negf WREG, 0"}, 717},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.what);
    Reduced r = reduce(k.tree);
    EXPECT_EQ(r.text, k.code);
    EXPECT_EQ(r.last_rule, k.rule);
  }
  // a & 0x100 is a & 0: no identity and no fold, the AND goes through W.
  Reduced r = reduce(cop(B_AND, byte_of(a), cnst8(0x100)));
  EXPECT_EQ(r.text, (Lines{"movlw 0", "andwf a, 0, 0"}));
}

// A row's action checks its constant once more; a mismatch is an internal
// error that stops the compiler.
TEST_F(Trad18Arith8, ConstantChecksOfTheActionsStop) {
  struct {
    const char *what;
    std::function<void()> run;
  } cases[] = {
      {"W * 2 meeting 3",
       [] {
         pcodell_t *p = node(I_MUL8U, node(I_NOP), cnst8(3));
         s_attrib_stack_tos = s_attrib_stack + 1;
         mul8_w_known(p, 2, CNST_RIGHT);
       }},
      {"0 * W meeting 1",
       [] {
         pcodell_t *p = node(I_MUL8S, cnst8(1), node(I_NOP));
         s_attrib_stack_tos = s_attrib_stack + 1;
         mul8_w_known(p, 0, CNST_LEFT);
       }},
      {"x < 0 meeting 0x100 + 5",
       [this] {
         pcodell_t *p = node(I_LT8S, byte_of(a), cnst8(0x105));
         s_attrib_stack_tos = s_attrib_stack + 1;
         cmp8_sign_carry(p, P_ACCESS);
       }},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_DEATH(k.run(), "Internal compiler error");
  }
}

} // namespace

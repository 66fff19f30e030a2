// The traditional build's 16-bit shift rules for what C source cannot
// reach: a zero-extended byte shifted by a 16-bit constant count (the
// lowering always leaves an 8-bit count), 1 << W left in RAM (the product
// registers always cost less), and the checks of the actions, which stop
// the compiler when a count reaches a row its cost would have refused.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-traditional/gen18-shift16.h"
#include "tests/codegen/codegen_test.h"

#include <functional>

namespace {

using Lines = std::vector<std::string>;

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "t.c");
}

pcodell_t *constant(int op, unsigned value) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = op == I_CNST8 ? CONST_UCHAR : CONST_UINT;
  p->data.expr.cnst.value.value.word = value;
  return p;
}

pcodell_t *place(sym_t *v, int width) {
  const bool near = v->data.var.type->range == NEAR_RANGE;
  pcodell_t *id = node(near ? I_IDRAM8 : I_IDRAM16);
  id->data.expr.var.sym = v;
  if (width == 1)
    return node(near ? I_IND8RAM8 : I_IND8RAM16, id);
  return node(near ? I_IND16RAM8 : I_IND16RAM16, id);
}

// The code of the tree reduced as a statement, and the rules of its
// instructions.
struct Reduced {
  Lines text;
  std::vector<int> rules;
};
Reduced reduce(pcodell_t *tree) {
  _label(tree);
  at(s_attrib_stack[0], nullptr, 0);
  sReduce(tree, stmt_NT);
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  ocode_t *code = s_attrib_stack[0].ilist;
  Reduced r{texts(code), {}};
  for (const ocode_t *n = code; n != nullptr; n = n->next)
    r.rules.push_back(n->rule);
  free_list(code);
  pcodellFreeTree(tree);
  return r;
}

class Trad18Shift16 : public ::testing::Test {
protected:
  Trad18Shift16() { ensure_codegen_module(); }
  void SetUp() override {
    tmp_enter_main();
    a = variable("a", NEAR_RANGE);
    t = variable("t", NEAR_RANGE, 2);
    g = variable("g", FAR_RANGE, 2);
  }
  void TearDown() override { tmp_exit_main(); }
  sym_t *a = nullptr, *t = nullptr, *g = nullptr;
};

TEST_F(Trad18Shift16, AZeroExtendedByteBySixteenBitCountsOfEightAndTwelve) {
  struct {
    bool banked;
    unsigned count;
    Lines code;
    int rule;
  } cases[] = {
      {false, 8, {"movf a, 0, 0", "clrf t, 0", "movwf t + 1, 0"}, 3264},
      {true, 8, {"movf a, 0, 0", "movlb high( g )", "clrf g, 1", "movwf g + 1, 1"}, 3265},
      {false, 0x10C, {"movf a, 0, 0", "clrf t, 0", "swapf WREG, 0, 0", "andlw 240", "movwf t + 1, 0"}, 3266},
      {true,
       12,
       {"movf a, 0, 0", "movlb high( g )", "clrf g, 1", "swapf WREG, 0, 0", "andlw 240", "movwf g + 1, 1"},
       3267},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.rule);
    pcodell_t *shift = node(I_SHL16, node(I_C8TO16U, place(a, 1)), constant(I_CNST16, k.count));
    Reduced r = reduce(node(I_MOV16, place(k.banked ? g : t, 2), shift));
    EXPECT_EQ(r.text, k.code);
    EXPECT_NE(std::find(r.rules.begin(), r.rules.end(), k.rule), r.rules.end());
  }
}

TEST_F(Trad18Shift16, OneByWIntoRamCallsPow2x16AndMovesTheProduct) {
  pcodell_t *p = node(I_SHL16, constant(I_CNST16, 1), node(I_NOP));
  for (int i = 0; i < 3; ++i)
    s_attrib_stack[i] = attrib_t{};
  at(s_attrib_stack[0], t, 0);
  s_attrib_stack_tos = s_attrib_stack + 1;
  shl16_one_by_pow2x16(p, 1);
  s_attrib_stack_tos = s_attrib_stack;
  EXPECT_EQ(texts(s_attrib_stack[0].ilist),
            (Lines{"call pow2x16, 0", "word2 pow2x16", "movff PRODL", "word2 t", "movff PRODL + 1", "word2 t + 1"}));
  free_list(s_attrib_stack[0].ilist);
  pcodellFreeTree(p);
}

// A family checks its count once more; a mismatch is an internal error that
// stops the compiler.
TEST_F(Trad18Shift16, CountChecksOfTheActionsStop) {
  auto with_kids = [](pcodell_t *p, long count, const std::function<void(pcodell_t *)> &run) {
    for (int i = 0; i < 3; ++i)
      s_attrib_stack[i] = attrib_t{};
    s_attrib_stack[2].icnst = count;
    s_attrib_stack_tos = s_attrib_stack + 1;
    run(p);
  };
  struct {
    const char *what;
    std::function<void()> run;
  } cases[] = {
      {"the loop by a count of 0x100",
       [&] {
         with_kids(node(I_SHL16, place(t, 2), constant(I_CNST8, 0x100)), 0x100,
                   [](pcodell_t *p) { shift16_by_cnst_loop(p, 1); });
       }},
      {"the right loop by a count of 0",
       [&] {
         with_kids(node(I_SHR16, place(t, 2), constant(I_CNST8, 0)), 0,
                   [](pcodell_t *p) { shift16_by_cnst_loop(p, 0); });
       }},
      {"<< 3 meeting 4",
       [&] {
         with_kids(node(I_SHL16, place(t, 2), constant(I_CNST8, 4)), 4,
                   [](pcodell_t *p) { shift16_by_const(p, 1, 3, SH_IN_PLACE, DEST_ACCESS); });
       }},
      {"1 << W meeting 2",
       [&] {
         with_kids(node(I_SHL16, constant(I_CNST16, 2), node(I_NOP)), 0,
                   [](pcodell_t *p) { shl16_one_by_pow2x16(p, 0); });
       }},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_DEATH(k.run(), "Internal compiler error");
  }
}

} // namespace

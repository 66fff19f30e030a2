// The bit-field rules where the simulated C programs cannot look: what the
// matcher chooses for members wider than one bit where only one-bit rules
// fit the tree's shape, that every one-bit action refuses such a member,
// and the condition that keeps ~ of an unsigned field off the complement
// rules.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-extended/gen18-arith-assign8.h"
#include "compiler/grammar-extended/gen18-bitfields.h"
#include "compiler/grammar-extended/gen18-shift8.h"
#include "tests/codegen/arith8_trees.h"
#include "tests/codegen/codegen_test.h"

#include <functional>

namespace {

using namespace arith8;

pcodell_t *member(int op, pcodell_t *structure, int offset, int pos, int width, bool is_signed) {
  pcodell_t *m = node(op, structure);
  m->data.expr.member.offset = offset;
  m->data.expr.member.bit_offset = pos;
  m->data.expr.member.bit_size = width;
  m->data.expr.member.is_signed = is_signed;
  return m;
}

pcodell_t *w_value() { return op(I_cop8, B_ADD, near_x(), near_y()); }

class Bitfields : public ::testing::Test {
protected:
  void SetUp() override {
    ensure_codegen_module();
    tmp_enter_main();
  }
  void TearDown() override { tmp_exit_main(); }
};

struct Choice {
  const char *what;
  std::function<pcodell_t *(int width)> tree;
  int goal;
  int one_bit_rule, wide_rule;
};

// A wider member never takes the one-bit rule: the penalty of 1000 leaves
// the general cover (through FSR0 or TBLPTR) cheaper.
TEST_F(Bitfields, WiderMembersTakeTheGeneralCover) {
  const Choice cases[] = {
      {"stack field = W",
       [](int w) { return node(I_MOV8, node(I_IND8RAM16, member(I_BITFRAM16, stack_s(), 0, 2, w, false)), w_value()); },
       stmt_NT, 3908, 4004},
      {"stack field = constant",
       [](int w) { return node(I_MOV8, node(I_IND8RAM16, member(I_BITFRAM16, stack_s(), 0, 2, w, false)), k8(5)); },
       icnst_NT, 3994, 3993},
      {"rom field read",
       [](int w) { return node(I_IND8ROM16, member(I_BITFROM16, rom_r(), 1, 3, w, true)); }, wreg_NT, 4033, 4041},
      {"field through a pointer, offset 4, read",
       [](int w) { return node(I_IND8RAM16, member(I_BITFRAM16, through_p(), 4, 0, w, false)); }, wreg_NT, 4032,
       4040},
      {"banked field tested",
       [](int w) { return node(I_TST8, node(I_IND8RAM16, member(I_BITFRAM16, banked_b(), 0, 5, w, false))); },
       bnzero_NT, 4024, 1643},
  };
  for (const Choice &c : cases) {
    for (int width : {1, 3}) {
      pcodell_t *t = c.tree(width);
      _label(t);
      EXPECT_EQ(_rule(t->state, c.goal), width == 1 ? c.one_bit_rule : c.wide_rule) << c.what << ", width " << width;
      pcodellFreeTree(t);
    }
  }
}

// Every one-bit action stops on a record of another width, and a field
// action on a width the masks do not cover.
TEST_F(Bitfields, OneBitActionsRefuseWiderFields) {
  const std::pair<const char *, std::function<void(pcodell_t *)>> actions[] = {
      {"test", [](pcodell_t *p) { bitf_test(p, FORM_ACCESS); }},
      {"read", [](pcodell_t *p) { bitf_read(p, FORM_FSR0, READ_NOT_ONE); }},
      {"negation", [](pcodell_t *p) { bitf_negate(p); }},
      {"store from W", [](pcodell_t *p) { bitf_store_w1(p, FORM_BANKED); }},
      {"store from W on the stack", [](pcodell_t *p) { bitf_store_w2(p); }},
      {"store of a constant", [](pcodell_t *p) { bitf_store_k1(p, FORM_TBLPTR); }},
      {"copy", [](pcodell_t *p) { bitf_copy(p, FORM_ACCESS, FORM_ACCESS, COPY_NEGATED); }},
      {"toggle", [](pcodell_t *p) { bitf_toggle(p, FORM_FSR0, TOGGLE_TEST_OLD); }},
      {"compound constant", [](pcodell_t *p) { one_bit_field(p, FORM_SLOT, 0); }},
      {"subtract toggle", [](pcodell_t *p) { sub8a_toggle(p, FORM_BANKED); }},
      {"shift", [](pcodell_t *p) { shift8a_one_bit(p, 1); }},
  };
  for (const auto &[what, action] : actions) {
    Records r;
    at(r.kid0, var("x", NEAR_RANGE), 0);
    at(r.kid1, var("y", NEAR_RANGE), 0);
    r.kid0.bit_size = 2;
    r.kid1.bit_size = 1;
    pcodell_t *p = node(I_MOV8, nullptr, k8(1));
    EXPECT_DEATH(action(p), "Internal compiler error") << what;
    pcodellFreeTree(p);
  }
  for (int width : {0, 9}) {
    Records r;
    at(r.kid0, var("x", NEAR_RANGE), 0);
    r.kid0.bit_size = width;
    pcodell_t *p = node(I_IND8RAM8, nullptr);
    EXPECT_DEATH(bitf_read(p, FORM_ACCESS, READ_FIELD), "Internal compiler error") << "width " << width;
    pcodellFreeTree(p);
  }
}

// ~ swaps 0 and -1 only for a signed field; through conversions and
// complements the member decides, and a negation (0 or 1) never qualifies.
TEST_F(Bitfields, ComplementRulesOnlyForSignedFields) {
  auto field = [](bool is_signed) { return node(I_IND8RAM8, member(I_BITFRAM8, near_x(), 0, 3, 1, is_signed)); };
  const struct {
    const char *what;
    std::function<pcodell_t *()> tree;
    bool applies;
  } cases[] = {
      {"~ signed", [&] { return node(I_COM8, field(true)); }, true},
      {"~ unsigned", [&] { return node(I_COM8, field(false)); }, false},
      {"~~ signed", [&] { return node(I_COM8, node(I_COM8, field(true))); }, true},
      {"~ of a widened and narrowed signed field",
       [&] { return node(I_COM8, node(I_C16TO8, node(I_C8TO16S, field(true)))); }, true},
      {"~ of a negated signed field", [&] { return node(I_COM8, node(I_LNOT, node(I_TST8, field(true)))); }, false},
      {"~ of W", [] { return node(I_COM8, w_value()); }, false},
  };
  for (const auto &c : cases) {
    pcodell_t *t = c.tree();
    EXPECT_EQ(bitf_com_signed(t), c.applies) << c.what;
    pcodellFreeTree(t);
  }
}

} // namespace

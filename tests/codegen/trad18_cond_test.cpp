// The condition rules of the traditional build over hand-built trees through
// its own matcher: branches and nots of flags, && / || / ! label chains, the
// 0/1 values, the OR of bytes in W and the 32-bit ?: written in place. The
// families are shared with the extended build and tested with it; here the
// rows and costs of the traditional grammar choose them.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "tests/codegen/codegen_test.h"

#include <algorithm>
#include <map>
#include <regex>

namespace {

using Lines = std::vector<std::string>;

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "t.c");
}

pcodell_t *cnst32(unsigned value) {
  pcodell_t *p = node(I_CNST32);
  p->data.expr.cnst.value.type = CONST_ULONG;
  p->data.expr.cnst.value.value.word = value;
  return p;
}

// A byte variable as its own test: access-bank bytes by I_IND8RAM8, banked
// ones by I_IND8RAM16.
pcodell_t *byte_of(sym_t *v) {
  bool near = v->data.var.type->range == NEAR_RANGE;
  pcodell_t *id = node(near ? I_IDRAM8 : I_IDRAM16);
  id->data.expr.var.sym = v;
  return node(near ? I_IND8RAM8 : I_IND8RAM16, id);
}
pcodell_t *test(sym_t *v) { return node(I_TST8, byte_of(v)); }
pcodell_t *is_zero(sym_t *v) { return node(I_LNOT, test(v)); }

pcodell_t *if_node(pcodell_t *cond, sym_t *target) {
  pcodell_t *p = node(I_IF, cond);
  p->data.jmp.label = target;
  return p;
}

// The texts with each fresh label named L1, L2 ... by first appearance.
Lines normalized(const ocode_t *list) {
  Lines v = texts(list);
  std::map<std::string, std::string> names;
  const std::regex tmp("__tmplbl_[0-9]+");
  for (std::string &s : v) {
    std::smatch m;
    if (std::regex_search(s, m, tmp)) {
      auto [it, fresh] = names.emplace(m.str(), "L" + std::to_string(names.size() + 1));
      s = m.prefix().str() + it->second + m.suffix().str();
    }
  }
  return v;
}

struct Reduced {
  Lines text;
  std::vector<int> rules;
};
// Reduces the tree to the goal with the destination d, then frees it.
Reduced reduce(pcodell_t *tree, int goal, sym_t *dsym = nullptr, int doff = 0) {
  _label(tree);
  at(s_attrib_stack[0], dsym, doff);
  sReduce(tree, goal);
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  ocode_t *code = s_attrib_stack[0].ilist;
  Reduced r{normalized(code), {}};
  for (const ocode_t *n = code; n != nullptr; n = n->next)
    r.rules.push_back(n->rule);
  free_list(code);
  pcodellFreeTree(tree);
  return r;
}

class Trad18Cond : public ::testing::Test {
protected:
  Trad18Cond() { ensure_codegen_module(); }
  void SetUp() override {
    tmp_enter_main();
    E = named_label("E");
    a = variable("a", NEAR_RANGE);
    b = variable("b", NEAR_RANGE);
    c = variable("c", NEAR_RANGE);
    p = variable("p", FAR_RANGE);
    q = variable("q", FAR_RANGE);
    D = variable("bd", FAR_RANGE, 4);
  }
  void TearDown() override { tmp_exit_main(); }
  sym_t *E = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *p = nullptr, *q = nullptr, *D = nullptr;
};

TEST_F(Trad18Cond, BranchesOnFlagsAndNotsCostNothing) {
  struct {
    const char *what;
    pcodell_t *tree;
    Lines code;
    int rule;
  } cases[] = {
      {"if (a)", if_node(test(a), E), {"movf a, 0, 0", "bnz E"}, 1612},
      {"if (!a)", if_node(is_zero(a), E), {"movf a, 0, 0", "bz E"}, 1611},
      {"if (!!a): the same flag again", if_node(node(I_LNOT, is_zero(a)), E), {"movf a, 0, 0", "bnz E"}, 1612},
      {"if (!(a)) tested again", if_node(node(I_TST8, is_zero(a)), E), {"movf a, 0, 0", "bz E"}, 1611},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.what);
    Reduced r = reduce(k.tree, stmt_NT);
    EXPECT_EQ(r.text, k.code);
    EXPECT_EQ(r.rules.back(), k.rule);
  }
  pcodell_t *jump = node(I_JMP);
  jump->data.jmp.label = E;
  Reduced r = reduce(jump, stmt_NT);
  EXPECT_EQ(r.text, (Lines{"bra E"}));
  EXPECT_EQ(r.rules, (std::vector<int>{1608}));
}

TEST_F(Trad18Cond, AndOrChainsBranchStraightToTheirTargets) {
  // (a && !b) || c: a fails to the fresh false label of the || left side,
  // placed before c; !b and c branch to E on success; the I_IF's false
  // label ends the code.
  Reduced o = reduce(if_node(node(I_LOR, node(I_LAND, test(a), is_zero(b)), test(c)), E), stmt_NT);
  EXPECT_EQ(o.text, (Lines{"movf a, 0, 0", "bz L1", "label L2", "movf b, 0, 0", "bz E", "label L1", "movf c, 0, 0",
                           "bnz E", "label L3"}));
  EXPECT_EQ(o.rules.back(), 1661);

  // !(a && b): the not swaps the labels and the sense; a fails to E.
  Reduced n = reduce(if_node(node(I_LNOT, node(I_LAND, test(a), test(b))), E), stmt_NT);
  EXPECT_EQ(n.text, (Lines{"movf a, 0, 0", "bz E", "label L1", "movf b, 0, 0", "bz E", "label L2"}));
}

TEST_F(Trad18Cond, LogicValuesSelectTheBankWhereBothPathsMeet) {
  // (a && b) into a 24-bit banked destination.
  Reduced v = reduce(node(I_LAND, test(a), test(b)), rv24ram16_NT, D, 1);
  EXPECT_EQ(v.text, (Lines{"movf a, 0, 0", "bz L1", "label L2", "movf b, 0, 0", "bnz L3", "label L1", "movlw 0",
                           "bra 2", "label L3", "movlw 1", "movlb high( bd + 1 )", "movwf bd + 1, 1",
                           "clrf bd + 2, 1", "clrf bd + 3, 1"}));
  EXPECT_EQ(v.rules.back(), 1646);

  // The same condition as a byte in W.
  Reduced w = reduce(node(I_LOR, test(a), test(b)), wreg_NT);
  EXPECT_EQ(w.text, (Lines{"movf a, 0, 0", "bnz L1", "label L2", "movf b, 0, 0", "bnz L1", "label L3", "movlw 0",
                           "bra 2", "label L1", "movlw 1"}));
  EXPECT_EQ(w.rules.back(), 1626);
}

TEST_F(Trad18Cond, OrOfBankedBytesFoldsInWUnlessVolatile) {
  Reduced r = reduce(if_node(node(I_LOR, test(p), test(q)), E), stmt_NT);
  EXPECT_EQ(r.text, (Lines{"movlb high( p )", "movf p, 0, 1", "movlb high( q )", "iorwf q, 0, 1", "bnz E"}));
  EXPECT_EQ(r.rules[3], 1672);

  q->data.var.type->qualifiers |= QUAL_VOLATILE;
  Reduced s = reduce(if_node(node(I_LOR, test(p), test(q)), E), stmt_NT);
  EXPECT_EQ(s.text.back(), "label L2") << "the volatile byte is read only when p is zero";
  EXPECT_EQ(std::count(s.text.begin(), s.text.end(), "bnz E"), 2);
  EXPECT_EQ(std::count(s.text.begin(), s.text.end(), "iorwf q, 0, 1"), 0);
  q->data.var.type->qualifiers &= ~QUAL_VOLATILE;
}

TEST_F(Trad18Cond, ConditionalLongWritesBothArmsIntoTheDestination) {
  sym_t *else_l = named_label("ELSE"), *end_l = named_label("END");
  pcodell_t *else_node = node(I_LABEL), *end_node = node(I_LABEL);
  else_node->data.label.sym = else_l;
  end_node->data.label.sym = end_l;
  pcodell_t *sep = node(I_CONDSEP, cnst32(1), node(I_RIGHT, else_node, cnst32(0xFFFFFFFF)));
  pcodell_t *t = node(I_COND32, is_zero(a), node(I_LEFT, sep, end_node));
  t->data.expr.cond = {else_l, end_l};
  sep->data.expr.cond = {else_l, end_l};
  Reduced r = reduce(t, rv32ram16_NT, D, 0);
  EXPECT_EQ(r.text, (Lines{"movf a, 0, 0", "bnz ELSE", "movlb high( bd )", "movlw 1", "movwf bd, 1",
                           "clrf bd + 1, 1", "clrf bd + 2, 1", "clrf bd + 3, 1", "bra END", "label ELSE",
                           "movlb high( bd )", "setf bd, 1", "setf bd + 1, 1", "setf bd + 2, 1", "setf bd + 3, 1",
                           "label END"}));
  EXPECT_EQ(r.rules[1], 1539) << "the branch to the else label";
}

TEST_F(Trad18Cond, SixteenAndTwentyFourBitSeparatorsWriteBothArmsInPlace) {
  // The arms of a 16- or 24-bit ?: go to the destination the ?: node hands
  // down: a constant and a variable, into banked and into access RAM.
  sym_t *else_l = named_label("ELSE"), *end_l = named_label("END");
  sym_t *w = variable("w", FAR_RANGE, 4), *acc = variable("acc", NEAR_RANGE, 4);
  auto sep = [&](int width) {
    pcodell_t *else_node = node(I_LABEL);
    else_node->data.label.sym = else_l;
    pcodell_t *k = node(width == 2 ? I_CNST16 : I_CNST24);
    k->data.expr.cnst.value.type = width == 2 ? CONST_UINT : CONST_ULONG;
    k->data.expr.cnst.value.value.word = 0x123456;
    pcodell_t *id = node(I_IDRAM16);
    id->data.expr.var.sym = w;
    pcodell_t *s = node(I_CONDSEP, k, node(I_RIGHT, else_node, node(width == 2 ? I_IND16RAM16 : I_IND24RAM16, id)));
    s->data.expr.cond = {else_l, end_l};
    return s;
  };
  struct {
    int width, goal, rule;
    sym_t *dest;
    Lines code;
  } cases[] = {
      {2, cond16ram16_NT, 1805, D,
       {"movlb high( bd )", "movlw 86", "movwf bd, 1", "movlw 52", "movwf bd + 1, 1", "bra END", "label ELSE",
        "movff w", "word2 bd", "movff w + 1", "word2 bd + 1"}},
      {2, cond16ram8_NT, 1810, acc,
       {"movlw 86", "movwf acc, 0", "movlw 52", "movwf acc + 1, 0", "bra END", "label ELSE", "movff w", "word2 acc",
        "movff w + 1", "word2 acc + 1"}},
      {3, cond24ram16_NT, 1932, D,
       {"movlb high( bd )", "movlw 86", "movwf bd, 1", "movlw 52", "movwf bd + 1, 1", "movlw 18", "movwf bd + 2, 1",
        "bra END", "label ELSE", "movff w", "word2 bd", "movff w + 1", "word2 bd + 1", "movff w + 2",
        "word2 bd + 2"}},
      {3, cond24ram8_NT, 1937, acc,
       {"movlw 86", "movwf acc, 0", "movlw 52", "movwf acc + 1, 0", "movlw 18", "movwf acc + 2, 0", "bra END",
        "label ELSE", "movff w", "word2 acc", "movff w + 1", "word2 acc + 1", "movff w + 2", "word2 acc + 2"}},
  };
  for (auto &k : cases) {
    Reduced r = reduce(sep(k.width), k.goal, k.dest, 0);
    EXPECT_EQ(r.text, k.code) << k.rule;
    const auto bra = std::find(r.text.begin(), r.text.end(), "bra END") - r.text.begin();
    EXPECT_EQ(r.rules[static_cast<std::size_t>(bra)], k.rule);
  }
}

} // namespace

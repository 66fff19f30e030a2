// Low-level nodes: the operator table, predicates, copying, freeing, the
// lvalue rule, statement lists and the -x dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/frontend/builders.h"
#include "tests/translate/capture.h"

namespace {
const char *F = "t.c";
}

TEST(LowLevel, OperatorTableIsDenseAndNamed) {
  int n = 0;
  for (const opcodename_t *e = opcodenames; e->name != nullptr; ++e, ++n) EXPECT_EQ(e->number, 100 + n);
  EXPECT_EQ(n, 279);
  EXPECT_STREQ(pcodell_get_opcode_name(100), "I_NOP");
  EXPECT_STREQ(pcodell_get_opcode_name(141), "I_cop8");
  EXPECT_STREQ(pcodell_get_opcode_name(229), "I_IDSTK");
  EXPECT_STREQ(pcodell_get_opcode_name(320), "I_ARGNOP");
  EXPECT_STREQ(pcodell_get_opcode_name(378), "I_SECTION");
  EXPECT_EQ(pcodell_get_opcode_name(99), nullptr);
  EXPECT_EQ(pcodell_get_opcode_name(379), nullptr);
  EXPECT_EQ(I_MOD32AU, 209);
  EXPECT_EQ(I_C32STOF, 345);
  EXPECT_EQ(I_ENUM_LABEL, 375);
}

TEST(LowLevel, Predicates) {
  EXPECT_TRUE(is_opcode_cast(I_C8TO16S));
  EXPECT_TRUE(is_opcode_cast(I_C32TO24));
  EXPECT_FALSE(is_opcode_cast(I_CNST8));
  pcodell_t n{};
  n.opcode = I_ADDF;
  EXPECT_FALSE(is_pcodell_commutativeOperator(&n));
  n.opcode = I_cop32A;
  EXPECT_TRUE(is_pcodell_commutativeOperator(&n));
  n.opcode = I_MOVX;
  EXPECT_TRUE(isPcodellSimpleAssignment(&n));

  pcodell_t *z = ll_constant(2, 0x10000, 1, F);
  z->type = ll_get_constant_type(2);
  EXPECT_EQ(isPcodellZero(z), 1); // read by its kind
  type_free(z->type);
  z->type = ll_get_constant_type(8);
  z->opcode = I_CNSTF;
  z->data.expr.cnst.value.type = 8;
  z->data.expr.cnst.value.value.word = 0x80000000u; // -0.0
  EXPECT_EQ(isPcodellZero(z), 1);
  type_free(z->type);
  type_t pointee{};
  pointee.location = RAM_LOC;
  type_t ptr{};
  ptr.type = POINTER_TYPE;
  ptr.next = &pointee;
  z->type = &ptr;
  z->opcode = I_CNST16;
  z->data.expr.cnst.value.type = 3;
  z->data.expr.cnst.value.value.word = 0;
  EXPECT_EQ(isPcodellZero(z), 0);
  z->type = nullptr;
  pcodellFreeTree(z);
}

TEST(LowLevel, CopyAndFree) {
  type_t *t = ll_get_constant_type(1);
  pcodell_t *a = ll_constant(1, 1, 1, F), *b = ll_constant(1, 2, 1, F);
  a->type = b->type = t;
  pcodell_t *tree = pcodell_create(I_cop8, a, b, 1, F);
  tree->type = t;
  pcodell_t *copy = pcodell_copy(tree);
  ASSERT_NE(copy, tree);
  ASSERT_NE(copy->left, a);
  ASSERT_NE(copy->right, b);
  EXPECT_EQ(copy->type, t);
  EXPECT_EQ(copy->left->type, t);
  pcodellFreeTree(copy);
  EXPECT_EQ(tree->left->data.expr.cnst.value.value.word, 1u); // the original stays intact
  pcodellFreeTree(tree);
  type_free(t);
  EXPECT_EQ(pcodell_copy(nullptr), nullptr);
  pcodellFreeTree(nullptr);
}

TEST(LowLevel, LongLeftChainsFreeWithoutDeepRecursion) {
  pcodell_t *chain = ll_nop_statement(1, F);
  for (int i = 0; i < 200000; ++i) chain = pcodell_create(I_ARGNOP, chain, nullptr, 1, F);
  pcodell_t *copy = pcodell_copy(chain);
  pcodellFreeTree(copy);
  pcodellFreeTree(chain);
}

TEST(LowLevel, LvalueOfMembers) {
  sym_t s{};
  // A member of *p is modifiable, a member of f() is not.
  pcodell_t *obj = ll_indir(ll_ident(&s, 1, F), 4, RAM_LOC, FAR_RANGE);
  pcodell_t *m = pcodell_create(I_MEMBERRAM16, obj, nullptr, 1, F);
  pcodell_t *ind = ll_indir(m, 1, RAM_LOC, FAR_RANGE);
  EXPECT_EQ(ind->data.expr.lvalue, 1);
  pcodellFreeTree(ind);
  pcodell_t *call = pcodell_create(I_CALLX, nullptr, nullptr, 1, F);
  pcodell_t *m2 = pcodell_create(I_MEMBERRAM16, call, nullptr, 1, F);
  pcodell_t *ind2 = ll_indir(m2, 1, RAM_LOC, FAR_RANGE);
  EXPECT_EQ(ind2->data.expr.lvalue, 0);
  pcodellFreeTree(ind2);
}

TEST(LowLevel, StatementLists) {
  stmt_t *a = stmtCreate(ll_nop_statement(1, F));
  stmt_t *b = stmtCreate(ll_nop_statement(2, F));
  stmtAppend(b, stmtCreate(ll_nop_statement(3, F)));
  stmtAppend(b, stmtCreate(ll_nop_statement(4, F)));
  stmt_t *last_of_a = a;
  EXPECT_EQ(stmtAppend(a, b), a);
  EXPECT_EQ(b->prev, last_of_a);
  int n = 0;
  for (stmt_t *s = a; s != nullptr; s = s->next) ++n;
  EXPECT_EQ(n, 4);
  stmt_t *mid = stmtCreate(ll_nop_statement(9, F));
  stmtInsertAfter(a, mid);
  EXPECT_EQ(a->next, mid);
  EXPECT_EQ(mid->next, b);
  EXPECT_EQ(b->prev, mid);
  EXPECT_EQ(mid->prev, a);
  // An element inserted after the end, then lists appended: each lands at
  // the true end, whatever the list remembered of its end before.
  stmt_t *end = b;
  while (end->next != nullptr) end = end->next;
  stmtInsertAfter(end, stmtCreate(ll_nop_statement(5, F)));
  stmt_t *c = stmtCreate(ll_nop_statement(6, F));
  stmtAppend(c, stmtCreate(ll_nop_statement(7, F)));
  stmtAppend(a, c);
  stmtAppend(a, stmtCreate(ll_nop_statement(8, F)));
  std::vector<long> lines;
  for (stmt_t *s = a; s != nullptr; s = s->next) {
    lines.push_back(s->tree->line);
    if (s->next != nullptr) {
      EXPECT_EQ(s->next->prev, s);
    }
  }
  EXPECT_EQ(lines, (std::vector<long>{1, 9, 2, 3, 4, 5, 6, 7, 8}));
  stmtFreeList(a);
}

TEST(LowLevel, DumpOfAnAssignment) {
  // x = 1 at line 7, x a char in banked RAM.
  type_t *ct = ll_get_constant_type(0);
  ct->location = RAM_LOC;
  ct->range = FAR_RANGE;
  sym_t x{};
  x.name = (char *)"x";
  x.data.var.type = ct;
  x.data.var.sclass = STATIC;
  pcodell_t *obj = ll_indir(ll_ident(&x, 7, F), 1, RAM_LOC, FAR_RANGE);
  pcodell_t *one = ll_new_signed_const(1, 7, F);
  pcodell_t *mov = ll_assign(obj, one, 1, 7, F);
  std::string out = capture_stdout([&] { pcodell_dbg_dump_tree(mov); });
  EXPECT_EQ(out,
            "   7: I_MOV8\n"
            "   7:     I_IND8RAM16\n"
            "   7:         I_IDRAM16(x)\n"
            "   7:     I_CNST8(1)\n");
  type_free(one->type);
  pcodellFreeTree(mov);
  type_free(ct);
}

TEST(LowLevel, DumpDetails) {
  sym_t lbl{};
  lbl.name = (char *)"__tmplbl_3";
  pcodell_t *neg = ll_new_signed_const(-5, 12, F);
  pcodell_t *f = ll_new_float_const(0x3fc00000u, 12, F);
  pcodell_t *add = pcodell_create(I_cop16, neg, f, 12, F);
  add->data.expr.cop = B_XOR;
  pcodell_t *jump = ll_if_statement(add, &lbl, 12, F);
  pcodell_t *bad = pcodell_create(999, nullptr, nullptr, 1234, F);
  std::string out = capture_stdout([&] {
    pcodell_dbg_dump_tree(jump);
    pcodell_dbg_dump_tree(bad);
  });
  EXPECT_EQ(out,
            "  12: I_IF(__tmplbl_3)\n"
            "  12:     I_cop16(B_XOR)\n"
            "  12:         I_CNST8(-5)\n"
            "  12:         I_CNSTF(1.500000)\n"
            "1234: --ERROR--\n");
  type_free(neg->type);
  type_free(f->type);
  pcodellFreeTree(jump);
  pcodellFreeTree(bad);
}

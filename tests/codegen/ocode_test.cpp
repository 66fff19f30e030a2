// Instruction lists: joining, label insertion, numbering, the node
// predicates and the listing line of every node kind.
#include <cstring>

#include "tests/codegen/codegen_test.h"

namespace {

class OcodeTest : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

ocode_t *inst_node(inst_t *i, long line = 7) { return objInst(i, line, "a.c"); }

// A stand-in for the optimizer's block, whose first field is its number.
struct FakeBlock {
  int id;
};

// Returns what printOcode writes to standard output. Its return value can be had as well through
// `code`, since the capture itself yields only the text.
std::string printed(const ocode_t *n, int *code = nullptr) {
  return capture_stdout([&] {
    int c = printOcode(n, 1);
    if (code)
      *code = c;
  });
}

} // namespace

TEST_F(OcodeTest, AppendJoinsListsAndRefusesItsOwnNodes) {
  EXPECT_EQ(objAppend(nullptr, nullptr), nullptr);
  ocode_t *a = inst_node(i18_MOVLW(1));
  EXPECT_EQ(objAppend(a, nullptr), a);
  EXPECT_EQ(objAppend(nullptr, a), a);
  ocode_t *b = inst_node(i18_MOVLW(2));
  ocode_t *c = inst_node(i18_MOVLW(3));
  // The result is the head of the first list. Appending `bc` by its head therefore brings `c`
  // along, and the back link of `b` now leads to `a`.
  ocode_t *bc = objAppend(b, c);
  EXPECT_EQ(objAppend(a, bc), a);
  EXPECT_EQ(texts(a), (std::vector<std::string>{"movlw 1", "movlw 2", "movlw 3"}));
  EXPECT_EQ(c->prev, b);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(ocode_enumerate(a), 3);
  // Numbering starts at 0, so the last of three nodes gets 2 while the call returns the count 3.
  EXPECT_EQ(c->seq, 2);
  // Either join would close the list into a ring, and a walk to its end would not stop. The death
  // checks run in a child process, so the list of three is still whole here and can be freed.
  EXPECT_DEATH(objAppend(a, a), "Internal compiler error");
  EXPECT_DEATH(objAppend(a, c), "Internal compiler error");
  free_list(a);
}

TEST_F(OcodeTest, InsertedLabelTakesTheNodesPlace) {
  ocode_t *a = inst_node(i18_MOVLW(1), 11);
  ocode_t *b = inst_node(i18_MOVLW(2), 12);
  objAppend(a, b);
  // The returned label is the new head when the node was first in its list, so a caller that holds
  // the list must take it over. For a node further along, as with `b` below, the result is only
  // the label in the middle.
  ocode_t *head = objInsertLabel(a);
  EXPECT_EQ(head->type, OC_LABEL);
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(head->next, a);
  EXPECT_EQ(head->line, 11);
  EXPECT_STREQ(head->file, "a.c");
  ocode_t *mid = objInsertLabel(b);
  EXPECT_EQ(a->next, mid);
  EXPECT_EQ(mid->next, b);
  EXPECT_EQ(mid->line, 12);
  EXPECT_EQ(ocode_enumerate(head), 4);
  // The label `mid` still leads to `b`, but `b` now claims `head` as its predecessor. Both
  // functions stop on such a mismatch. The link is put right before the list is freed.
  b->prev = head; // a broken back link
  EXPECT_DEATH(ocode_enumerate(head), "Internal compiler error");
  EXPECT_DEATH(objInsertLabel(b), "Internal compiler error");
  b->prev = mid;
  free_list(head);
}

TEST_F(OcodeTest, ConstructorsLinkSymbolsToTheirNodes) {
  sym_t *f = sym_create_symbol("_main", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  sym_t *l = sym_temp_label(NO_LINENO);
  ocode_t *b = objBeginFunct(f, 1, "a.c");
  ocode_t *e = objEndFunct(f, 9, "a.c");
  ocode_t *lab = objLabel(l, 2, "a.c");
  // The links go both ways: the symbol can be used to find its node without walking the list. Both
  // function markers also come with `keep` set.
  EXPECT_EQ(f->bfunct_node, b);
  EXPECT_EQ(l->label_node, lab);
  EXPECT_TRUE(b->keep);
  EXPECT_TRUE(e->keep);
  for (ocode_t *n : {b, e, lab})
    ocodeFree(n);
}

TEST_F(OcodeTest, Predicates) {
  sym_t *x = variable("_x", FAR_RANGE);
  // In each row `branch` is set exactly when one of `skip`, `uncond` or `cond` is. A skip counts
  // as a branch but not as a conditional one, while calls and returns are no branches. DECFSZ and
  // DECF differ only in the opcode, and only the first one skips.
  struct Row {
    ocode_t *node;
    int skip, ret, call, rcall, callw, uncond, cond, branch;
  } rows[] = {
      {inst_node(i18_BTFSC(x, 0, 1)), 1, 0, 0, 0, 0, 0, 0, 1},
      {inst_node(i18_opWF(DECFSZ, x, 0, 1, 0)), 1, 0, 0, 0, 0, 0, 0, 1},
      {inst_node(i18_opWF(DECF, x, 0, 1, 0)), 0, 0, 0, 0, 0, 0, 0, 0},
      {inst_node(i18_RETURN(0)), 0, 1, 0, 0, 0, 0, 0, 0},
      {inst_node(i18_RETFIE(1)), 0, 1, 0, 0, 0, 0, 0, 0},
      {inst_node(i18_CALL(x, 0, 0)), 0, 0, 1, 0, 0, 0, 0, 0},
      {inst_node(i18_CALLW()), 0, 0, 0, 0, 1, 0, 0, 0},
      {inst_node(i18_BRA(2)), 0, 0, 0, 0, 0, 1, 0, 1},
      {inst_node(i18_GOTO(x, 0)), 0, 0, 0, 0, 0, 1, 0, 1},
      {inst_node(i18_BNOV(2)), 0, 0, 0, 0, 0, 0, 1, 1},
      {objBranchSymbol(x, 1, "a.c"), 0, 0, 0, 0, 0, 1, 0, 1},
      {objBZLiteral(3, 1, "a.c"), 0, 0, 0, 0, 0, 0, 1, 1},
      {objBTFBCLiteral_idx(2, 3, 2, 1, "a.c"), 0, 0, 0, 0, 0, 0, 1, 1},
      {objLabel(nullptr, 1, "a.c"), 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(node_text(r.node));
    EXPECT_EQ(is_skip_conditional(r.node), r.skip);
    EXPECT_EQ(is_return(r.node), r.ret);
    EXPECT_EQ(is_call(r.node), r.call);
    EXPECT_EQ(is_rcall(r.node), r.rcall);
    EXPECT_EQ(is_callw(r.node), r.callw);
    EXPECT_EQ(is_unconditional_branch(r.node), r.uncond);
    EXPECT_EQ(is_conditional_branch(r.node), r.cond);
    EXPECT_EQ(is_branch(r.node), r.branch);
    ocodeFree(r.node);
  }
  EXPECT_EQ(is_unconditional_branch(nullptr), 0);
}

TEST_F(OcodeTest, ListingLineOfEveryKind) {
  sym_t *f = sym_create_symbol("_main", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  sym_t *lbl = sym_create_symbol("_L1", nullptr, NO_LINKAGE, NO_SCLASS);
  sym_t *flags = variable("_flags", NEAR_RANGE);
  FakeBlock block{5};
  ocode_t *named = objLabel(lbl, 3, "a.c");
  ocode_t *unnamed = objLabel(nullptr, 3, "a.c");
  // Turns a finished branch into one that names a label node. The kind and the target must be
  // changed together, because the kind decides which target is read.
  auto with_label = [](ocode_t *b, ocode_t *target) {
    b->data.branch.type = LABEL_BRANCH;
    b->data.branch.label = target;
    return b;
  };
  auto with_block = [&](ocode_t *b) {
    b->data.branch.type = BLOCK_BRANCH;
    b->data.branch.block = reinterpret_cast<block_t *>(&block);
    return b;
  };
  // `code` is the value printOcode returns: 1 for instructions and branches, 0 for labels,
  // function markers and the empty node. The line number is padded to four places, so 3 gives "(
  // 3)" and 12 gives "(  12)". A target label without a symbol is printed as NULL.
  struct Row {
    ocode_t *node;
    const char *line;
    int code;
  } rows[] = {
      {ocodeCreate(), "(   0): OC_NOP\n", 0},
      {named, "(   3): OC_LABEL: _L1\n", 0},
      {unnamed, "(   3): OC_LABEL\n", 0},
      {objBeginFunct(f, 1, "a.c"), "(   1): OC_BFUNCT: _main\n", 0},
      {objEndFunct(f, 12, "a.c"), "(  12): OC_EFUNCT: _main\n", 0},
      {inst_node(i18_MOVLW(5), 42), "(  42): movlw 5                  \n", 1},
      {objBranchSymbol(lbl, 4, "a.c"), "(   4): OC_BRANCH _L1\n", 1},
      {objBranchLiteral(-4, 4, "a.c"), "(   4): OC_BRANCH -4\n", 1},
      {with_label(objBranchLiteral(0, 4, "a.c"), named), "(   4): OC_BRANCH _L1\n", 1},
      {with_label(objBranchLiteral(0, 4, "a.c"), unnamed), "(   4): OC_BRANCH NULL\n", 1},
      {ocodeBranchBlock(reinterpret_cast<block_t *>(&block), 4, "a.c"), "(   4): OC_BRANCH block #5\n", 1},
      {objBZSymbol(lbl, 5, "a.c"), "(   5): OC_BZ _L1\n", 1},
      {objBNZLiteral(2, 5, "a.c"), "(   5): OC_BNZ 2\n", 1},
      {objBCLiteral(2, 5, "a.c"), "(   5): OC_BC 2\n", 1},
      {objBNCSymbol(lbl, 5, "a.c"), "(   5): OC_BNC _L1\n", 1},
      {with_block(ocodeBranchLiteral(OC_BNOV, 0, 5, "a.c")), "(   5): OC_BNOV block #5\n", 1},
      {ocodeBranchLiteral(OC_BOV, 1, 5, "a.c"), "(   5): OC_BOV 1\n", 1},
      {objBNSymbol(lbl, 5, "a.c"), "(   5): OC_BN _L1\n", 1},
      {objBNNLiteral(-1, 5, "a.c"), "(   5): OC_BNN -1\n", 1},
      {objBTFBSLiteral(flags, 1, 0, 3, 2, 6, "a.c"), "(   6): OC_BTFBS _flags+1, 3, 0 --> 2\n", 1},
      {objBTFBCSymbol(flags, 0, 0, 7, lbl, 6, "a.c"), "(   6): OC_BTFBC _flags+0, 7, 0 --> _L1\n", 1},
      {objBTFBSSymbol_idx(4, 1, lbl, 6, "a.c"), "(   6): OC_BTFBS [4], 1 --> _L1\n", 1},
      {with_label(objBTFBCLiteral_idx(4, 1, 0, 6, "a.c"), unnamed), "(   6): OC_BTFBC [4], 1 --> NULL\n", 1},
      {with_block(objBTFBCLiteral_idx(0, 0, 0, 6, "a.c")), "(   6): OC_BTFBC [0], 0 --> block #5\n", 1},
  };
  for (const Row &r : rows) {
    // Starts at a value that no row expects, so a result that was not passed back shows up as a
    // failure.
    int code = -1;
    EXPECT_EQ(printed(r.node, &code), r.line);
    EXPECT_EQ(code, r.code) << r.line;
  }
  // The nodes are freed in a loop of their own, because some branches point to the label nodes of
  // earlier rows. Freeing each row after its check would leave those branches with a dead target
  // when they are printed.
  for (const Row &r : rows)
    ocodeFree(r.node);
}

TEST_F(OcodeTest, MarkersAreNotPrinted) {
  ocode_t *push = objPushTemps(1, "a.c");
  ocode_t *pop = objPopTemps(1, "a.c");
  EXPECT_DEATH(printOcode(push, 1), "Internal compiler error");
  EXPECT_DEATH(printOcode(pop, 1), "Internal compiler error");
  // A type that matches no kind of node prints nothing and does not stop the program, unlike the
  // two markers above.
  ocode_t *strange = ocodeCreate();
  strange->type = 19;
  EXPECT_EQ(printed(strange), "");
  for (ocode_t *n : {push, pop, strange})
    ocodeFree(n);
}

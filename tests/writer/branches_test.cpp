// Branch resolution and the optimizer's driver over generated instruction
// lists: the reach of every form at its edges, forward and backward, bit
// tests over one- and two-word instructions, RCALL, literal branches and
// the labels that stay; then the register names and #pragma varlocate.
#include <gtest/gtest.h>

#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

// n one-word instructions.
ocode_t *words(const Program &p, int n) {
  // The list is nothing but MOVLW, one word each, so n is also the distance in words; the mask
  // keeps the literal within a byte, so instruction 256 loads 0 again.
  std::vector<inst_t *> v;
  for (int i = 0; i < n; ++i)
    v.push_back(i18_MOVLW(i & 0xFF));
  return p.at(3, v);
}

ocode_t *place(sym_t *label) { return objLabel(label, 3, ""); }

// The function's nodes after its OC_BFUNCT, up to `count` of them.
std::vector<std::string> head(const ocode_t *list, std::size_t count) {
  // The walk starts one node past its argument. A caller that wants the text of node b itself
  // therefore passes b->prev, as BackwardReach does.
  std::vector<std::string> t = texts_with_labels(list->next);
  // Cutting to the smaller of the two lengths never pads with empty strings, so a function shorter
  // than expected shows up as a difference in size.
  t.resize(std::min(count, t.size()));
  return t;
}

// The order matters: branches by a word count get labels first, so that the resolver, which
// changes the lengths of branches, has labels to measure to and not counts that would go stale.
void resolve(Program &p) {
  s_convert_literal_branches(&p.code()->ilist);
  s_resolve_branches(&p.code()->ilist);
}

using Maker = ocode_t *(*)(sym_t *, long, const char *);

// One row of the forward table. The word count in `what` is the distance from the branch to its
// label, one more than `between`: with 118 words between, the label is 119 words on and the
// operand, counted from the word after the branch, is 118.
struct Reach {
  const char *what;
  Maker branch;
  int between; // one-word instructions between the branch and its label
  // A lone "L" stands for the label's name and is replaced before the comparison.
  std::vector<std::string> forward;
};

// The rows come in pairs on both sides of a limit. A flag branch reaches operand 118; at 119 the
// opposite condition skips a one-word BRA ("bnz 1"), and at 1019, past the reach of BRA, it skips
// a two-word GOTO ("bc 2"). An unconditional branch goes from BRA straight to GOTO at the same
// operand, 1019.
TEST(Branches, ForwardReachOfEveryForm) {
  const Reach rows[] = {
      {"flag 119 words", objBZSymbol, 118, {"bz 118"}},
      {"flag 120 words", objBZSymbol, 119, {"bnz 1", "bra 119"}},
      {"flag 1019 words", objBCSymbol, 1018, {"bnc 1", "bra 1018"}},
      {"flag 1020 words", objBNCSymbol, 1019, {"bc 2", "goto L", "word2 L"}},
      {"bra 1019 words", objBranchSymbol, 1018, {"bra 1018"}},
      {"bra 1020 words", objBranchSymbol, 1019, {"goto L", "word2 L"}},
  };
  for (const Reach &r : rows) {
    Program p;
    p.default_sections();
    sym_t *l = sym_create_label("target");
    ocode_t *body = objAppend(r.branch(l, 3, ""), words(p, r.between));
    body = objAppend(body, place(l));
    p.function("main", objAppend(body, p.at(4, {i18_RETURN(0)})));
    resolve(p);
    std::vector<std::string> want = r.forward;
    // The search includes the blank before the L, hence the + 1: the blank stays and one character
    // is replaced. Entries without a label, such as "bra 119", are left alone.
    for (std::string &w : want)
      if (w.find(" L") != std::string::npos)
        w.replace(w.find(" L") + 1, 1, "target");
    // The comparison covers the branch's own instructions and leaves out the padding behind them.
    EXPECT_EQ(head(p.code()->ilist, want.size()), want) << r.what;
  }
}

// Backward, the operand also counts the branch itself: with 1019 words between, the label is 1019
// words before the branch and 1020 before the word after it. In the last row the BRA is word 121
// after the label, so its operand is 121 + 1 = 122 back.
TEST(Branches, BackwardReach) {
  struct Row {
    Maker branch;
    int between;
    std::vector<std::string> want;
  } rows[] = {
      {objBranchSymbol, 1019, {"bra -1020"}},
      {objBranchSymbol, 1020, {"goto target", "word2 target"}},
      {objBZSymbol, 119, {"bz -120"}},
      {objBZSymbol, 120, {"bnz 1", "bra -122"}}, // the BRA is one word further on
  };
  for (const Row &r : rows) {
    Program p;
    p.default_sections();
    sym_t *l = sym_create_label("target");
    ocode_t *body = objAppend(place(l), words(p, r.between));
    body = objAppend(body, r.branch(l, 3, ""));
    p.function("main", objAppend(body, p.at(4, {i18_RETURN(0)})));
    resolve(p);
    const ocode_t *b = p.code()->ilist;
    // The padding is all MOVLW, so the first instruction with another opcode is the first word the
    // branch turned into.
    while (b->type != OC_INST || b->data.inst.ins->opcode == MOVLW)
      b = b->next;
    EXPECT_EQ(head(b->prev, r.want.size()), r.want) << r.between;
    // A GOTO keeps a relocation against its label, which therefore has to remain as the first node
    // of the body; the rows that end in BRA need no such label.
    if (r.want[0].rfind("goto", 0) == 0) {
      EXPECT_EQ(p.code()->ilist->next->type, OC_LABEL) << "the label a GOTO names stays";
    }
  }
}

// Every branch takes its one-word form as soon as another one's shrinking
// brings it in reach.
TEST(Branches, ShrinkingBringsABranchInReach) {
  Program p;
  p.default_sections();
  sym_t *far = sym_create_label("far"), *near = sym_create_label("near");
  // With `near` directly behind its branch, that branch becomes a one-word BRA, and the distance
  // for the BZ is 117 + 1 = 118, just in reach. Counted as a two-word GOTO it would make 119, and
  // the BZ would need the two-instruction form.
  ocode_t *body = objAppend(objBZSymbol(far, 3, ""), words(p, 117));
  body = objAppend(body, objBranchSymbol(near, 3, ""));
  body = objAppend(body, place(near));
  body = objAppend(body, place(far));
  p.function("main", objAppend(body, p.at(4, {i18_RETURN(0)})));
  resolve(p);
  EXPECT_EQ(head(p.code()->ilist, 1), std::vector<std::string>{"bz 118"});
}

TEST(Branches, TargetsThatAreNoLabels) {
  Program p;
  p.default_sections();
  // This function has no body in the program, so no distance to it can be computed and both
  // branches to it must take the GOTO form, whatever the size of the list.
  sym_t *f = Program::function_symbol("elsewhere");
  sym_t *self = sym_create_label("self");
  ocode_t *body = objAppend(objBranchSymbol(f, 3, ""), objBZSymbol(f, 3, ""));
  body = objAppend(body, place(self));
  body = objAppend(body, objBranchSymbol(self, 3, ""));
  // A word count in a branch node is measured from the branch itself, so 0 means a jump to itself.
  // The instruction's operand counts from the next word, which gives the same "bra -1" as the
  // branch to `self`.
  body = objAppend(body, objBranchLiteral(0, 3, ""));
  p.function("main", objAppend(body, p.at(4, {i18_RETURN(0)})));
  resolve(p);
  EXPECT_EQ(head(p.code()->ilist, 7), (std::vector<std::string>{"goto elsewhere", "word2 elsewhere", "bnz 2",
                                                                "goto elsewhere", "word2 elsewhere", "bra -1",
                                                                "bra -1"}));
}

TEST(Branches, BitTests) {
  ensure_codegen_module();
  sym_t *reg = STATUSsym;
  // With one word to jump over, the skip instruction does the whole jump and tests the branch's
  // own sense: branch if set becomes BTFSS. It cannot skip two words, so there the opposite test
  // skips a "bra 2": for branch if set, BTFSC passes over the BRA when the bit is clear and falls
  // into the MOVFF.
  struct Row {
    bool set, stack, two_words;
    std::vector<std::string> want;
  } rows[] = {
      {true, false, false, {"btfss STATUS, 3, 0", "movlw 0"}},
      {false, false, false, {"btfsc STATUS, 3, 0", "movlw 0"}},
      {true, true, false, {"btfss 5, 3, 0", "movlw 0"}},
      {true, false, true, {"btfsc STATUS, 3, 0", "bra 2", "movff STATUS"}},
      {false, true, true, {"btfss 5, 3, 0", "bra 2", "movff STATUS"}},
  };
  for (const Row &r : rows) {
    Program p;
    p.default_sections();
    sym_t *l = sym_create_label("after");
    ocode_t *b;
    // The _idx forms take an offset in place of a register symbol, so the listing shows the 5
    // where the other rows show STATUS.
    if (r.stack)
      b = r.set ? objBTFBSSymbol_idx(5, 3, l, 3, "") : objBTFBCSymbol_idx(5, 3, l, 3, "");
    else
      b = r.set ? objBTFBSSymbol(reg, 0, 0, 3, l, 3, "") : objBTFBCSymbol(reg, 0, 0, 3, l, 3, "");
    // MOVFF takes two words, so its second word must be in the list for the distance to come out
    // as 2.
    ocode_t *over = r.two_words ? p.at(3, {i18_MOVFF(reg, 0), i18_MOVFF2(reg, 0, reg, 1)}) : words(p, 1);
    ocode_t *body = objAppend(objAppend(b, over), place(l));
    p.function("main", objAppend(body, p.at(4, {i18_RETURN(0)})));
    resolve(p);
    EXPECT_EQ(head(p.code()->ilist, r.want.size()), r.want) << r.want[0];
  }
}

// CALL becomes RCALL between functions of one named section within reach;
// a call written in in-line assembly, one to another section and one too
// far stay CALL.
TEST(Branches, NearCalls) {
  Program p;
  p.default_sections();
  sym_t *f = p.function("f", p.at(2, {i18_RETURN(0)}));
  sym_t *other = Program::function_symbol("other");
  // The body of `main` calls this function in a section of its own name, whose distance is not
  // known here; `f`, `main` and `far` share a section.
  other->section_name = strdup("another");
  inst_t *written = i18_CALL(f, 0, 0);
  written->is_asm = 1;
  // Each CALL comes with its second word. The first call loses that word when it becomes RCALL;
  // the other two keep theirs.
  ocode_t *body = p.at(5, {i18_CALL(f, 0, 0), i18_CALL2(f, 0), written, i18_CALL2(f, 0), i18_CALL(other, 0, 0),
                           i18_CALL2(other, 0)});
  p.function("main", objAppend(body, p.at(6, {i18_RETURN(0)})));
  // After the resolution `f` is one word and `main` six (1 + 2 + 2 + 1), so `far` starts at word 7
  // and its first call is at word 7 + 1012 = 1019. The RCALL there has displacement -1020, the
  // last in reach; the next call, at 1020, would need -1021.
  p.function("far", objAppend(words(p, 1012), p.at(7, {i18_CALL(f, 0, 0), i18_CALL2(f, 0), i18_CALL(f, 0, 0),
                                                          i18_CALL2(f, 0), i18_RETURN(0)})));
  resolve(p);
  std::vector<std::string> all = texts(p.code()->ilist);
  // The first three entries are the start, the RETURN and the end of `f`.
  EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.begin() + 10),
            (std::vector<std::string>{"bfunct main", "rcall f", "call f, 0", "word2 f", "call other, 0",
                                      "word2 other", "return 0"}));
  // f lies 1019 words before the first call of "far" and 1020 before the second.
  const std::size_t calls = all.size() - 5;
  EXPECT_EQ(std::vector<std::string>(all.begin() + calls, all.end()),
            (std::vector<std::string>{"rcall f", "call f, 0", "word2 f", "return 0", "efunct far"}));
  ocode_t *rcall = p.code()->ilist;
  while (rcall->type != OC_INST || rcall->data.inst.ins->opcode != RCALL)
    rcall = rcall->next;
  // The shorter instruction needs the relocation of a relative branch, and the second operand of
  // the CALL, printed as the 0 in "call f, 0", must be gone.
  EXPECT_EQ(rcall->data.inst.ins->operand[0].reloc_type, RELOCT_BRA);
  EXPECT_EQ(rcall->data.inst.ins->operand[1].type, NO_OP);
}

// Branch instructions of the code generator and branches by a word count
// get labels; backward, the target is the instruction at that distance
// whatever labels lie between.
TEST(Branches, LiteralBranches) {
  Program p;
  p.default_sections();
  sym_t *l = sym_create_label("over");
  // The operand of a BRA instruction counts from the next word: 2 passes over MOVLW 1 and MOVLW 2
  // and lands on MOVLW 3.
  ocode_t *body = p.at(3, {i18_BRA(2), i18_MOVLW(1), i18_MOVLW(2), i18_MOVLW(3)});
  body = objAppend(body, p.at(3, {i18_MOVLW(4)}));
  body = objAppend(body, objInsertLabel(p.at(3, {i18_MOVLW(5)})));
  // The count of a branch node starts at the branch: two instructions back from word 6 is MOVLW 4
  // at word 4, which is 3 back from word 7. The label inserted before MOVLW 5 lies between and
  // must not be taken for the target.
  body = objAppend(body, objBZLiteral(-2, 3, ""));
  // The GOTO shrinks to one word at word 7 and passes over the BNZ, hence "bra 1". BNZ(-1) is an
  // instruction's operand and means the BNZ itself.
  body = objAppend(body, p.at(3, {i18_GOTO(l, 0), i18_GOTO2(l, 0), i18_BNZ(-1)}));
  body = objAppend(body, place(l));
  p.function("main", objAppend(body, p.at(4, {i18_RETURN(0)})));
  resolve(p);
  EXPECT_EQ(head(p.code()->ilist, 10),
            (std::vector<std::string>{"bra 2", "movlw 1", "movlw 2", "movlw 3", "movlw 4", "movlw 5", "bz -3",
                                      "bra 1", "bnz -1", "return 0"}));
}

// Only the labels a relocation names stay, and every named one of a
// function with in-line assembly.
TEST(Branches, LabelsThatStay) {
  Program p;
  p.default_sections();
  sym_t *a = sym_create_label("a"), *b = sym_create_label("b"), *c = sym_create_label("c");
  // No branch names `a` or the inserted label, so both go from this function.
  ocode_t *plain = objAppend(objAppend(place(a), p.at(3, {i18_RETURN(0)})), objInsertLabel(p.at(3, {i18_RETURN(0)})));
  p.function("plain", plain);
  sym_t *inline_asm = Program::function_symbol("with_asm");
  inline_asm->decl_flags |= DECL_HAS_ASM;
  ocode_t *body = objAppend(place(b), p.at(3, {i18_RETURN(0)}));
  // The flag for in-line assembly keeps `b` though no branch names it, but not this label, which
  // has no name of its own in the source.
  body = objAppend(body, objInsertLabel(p.at(3, {i18_RETURN(0)})));
  body = objAppend(body, objBranchSymbol(c, 3, ""));
  body = objAppend(body, place(c));
  p.function(inline_asm, body);
  resolve(p);
  EXPECT_EQ(texts(p.code()->ilist),
            (std::vector<std::string>{"bfunct plain", "return 0", "return 0", "efunct plain", "bfunct with_asm",
                                      "label b", "return 0", "return 0", "bra 0", "label c", "efunct with_asm"}));
  // The node is freed with the label, so a symbol still pointing at it would be left dangling.
  EXPECT_EQ(a->label_node, nullptr) << "a removed label is no symbol's node";
}

// One name per register address, in every reference the later passes
// compare.
TEST(Optimizer, RegisterNames) {
  ensure_codegen_module();
  // Names for one address are brought to one symbol plus an offset: FSR0H is the byte after FSR0L,
  // and POSTDEC0, POSTINC0 and INDF0 follow each other in the register file. The last two rows
  // must come back unchanged: the first is already in that form, and PRODH + 1 is outside PROD.
  struct Row {
    sym_t *from;
    long offset;
    sym_t *to;
    long to_offset;
  } rows[] = {
      {FSR0Hsym, 0, FSR0Lsym, 1},    {POSTINC0sym, 1, INDF0sym, 0}, {POSTDEC0sym, 1, POSTINC0sym, 0},
      {POSTDEC0sym, 2, INDF0sym, 0}, {FSR0sym, 1, FSR0Lsym, 1},     {FSR1Hsym, 0, FSR1Lsym, 1},
      {FSR2sym, 0, FSR2Lsym, 0},     {PRODHsym, 0, PRODLsym, 1},    {PRODsym, 1, PRODLsym, 1},
      {TBLPTRUsym, 0, TBLPTRLsym, 2}, {FSR0Lsym, 1, FSR0Lsym, 1},   {PRODHsym, 1, PRODHsym, 1},
  };
  for (const Row &r : rows) {
    // The function rewrites both values through its pointers, so it works on copies and the row
    // keeps the original name for the messages.
    sym_t *s = r.from;
    long off = r.offset;
    s_normalize_symref(&s, &off);
    EXPECT_EQ(s, r.to) << r.from->name << "+" << r.offset;
    EXPECT_EQ(off, r.to_offset) << r.from->name << "+" << r.offset;
  }
  Program p;
  // The pass over a list has to reach both words of a MOVFF and the register a bit-test branch
  // reads. The second word of LFSR keeps the name it was given.
  ocode_t *list = p.at(3, {i18_MOVFF(FSR0Hsym, 0), i18_MOVFF2(FSR0Hsym, 0, PRODHsym, 0), i18_LFSR(TBLPTRHsym, 0, 0),
                           i18_LFSR2(TBLPTRHsym, 0)});
  list = objAppend(list, objBTFBSSymbol(FSR2Hsym, 0, 0, 1, sym_create_label("x"), 3, ""));
  s_normalize_all_symrefs(list);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"movff FSR0L + 1", "word2 PRODL + 1", "lfsr 0, TBLPTRL + 1",
                                                   "word2 TBLPTRH", "btfbs x"}));
  // The listing of a branch node shows just its target, so the tested register is checked in the
  // node itself, the fifth after the four instruction words.
  EXPECT_EQ(list->next->next->next->next->data.branch.data.src.sym, FSR2Lsym);
  // This list was never handed to a function of the program, so it is freed here.
  free_list(list);
}

TEST(Optimizer, Varlocate) {
  ensure_codegen_module();
  sym_t *v = sym_create_symbol("placed_var", copy(char_type), EXTERNAL_LINKAGE, NO_SCLASS);
  sym_declare_symbol(v, 1, 1, "");
  // For the section and for the bank the first request counts: the later "second" and 5 must not
  // replace "first" and 3.
  opt_varlocate_section("placed_var", "first");
  opt_varlocate_bank("placed_var", 3);
  opt_varlocate_section("placed_var", "second");
  opt_varlocate_bank("placed_var", 5);
  opt_varlocate_bank("nowhere_var", 1);
  Program p; // no code sections
  std::string out = capture_stdout([] { optimize_assembly(); });
  EXPECT_STREQ(v->section_name, "first");
  EXPECT_EQ(v->bank, 3);
  EXPECT_EQ(v->placement, PLACE_SECTION | PLACE_BANK);
  EXPECT_NE(out.find("symbol 'nowhere_var' unknown in varlocate"), std::string::npos) << out;
}

} // namespace

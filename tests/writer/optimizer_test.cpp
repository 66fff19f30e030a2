// The optimizer's loop on single functions: the blocks and their dump, the
// iteration count, the peephole rules, bank selections and tail calls, each
// checked on the listing of the optimized function.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/emitter/emitter.h"
#include "compiler/optimizer/opt_passes.h"
#include "compiler/driver/options.h"
#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

// The passes before the data-flow ones: those that rewrite and remove
// by data flow are off, so that each listing shows one pass's work.
struct Defaults : ::testing::Test {
  void SetUp() override { do_copy_propagation = do_redundant_store_elimination = do_dead_code_removal = 0; }
  void TearDown() override {
    do_copy_propagation = do_redundant_store_elimination = do_dead_code_removal = 1;
    do_banking_optimizations = do_wreg_tracking = 1;
    stk_analysis_flag = 0;
    dump_assembly_level_basic_blocks = 0;
  }
};

// The function's instructions, optimized, without its marks.
std::vector<std::string> optimized(Program &p, int *iterations = nullptr) {
  s_convert_literal_branches(&p.code()->ilist);
  const int n = s_optimize_function(p.code()->ilist);
  if (iterations != nullptr)
    *iterations = n;
  std::vector<std::string> t;
  for (const ocode_t *node = p.code()->ilist; node != nullptr; node = node->next)
    if (node->type == OC_INST)
      t.push_back(inst_print(node->data.inst.ins));
  for (std::string &s : t)
    while (!s.empty() && s.back() == ' ')
      s.pop_back();
  return t;
}

// The blocks' dump of -tob; the blocks become one list again.
std::string dumped_and_joined(block_t *blocks) {
  testing::internal::CaptureStdout();
  dumpBasicBlocks(blocks);
  const std::string dump = testing::internal::GetCapturedStdout();
  s_convert_block_branches(blocks);
  return dump;
}

sym_t *near_var(Program &p, const char *name) {
  return p.variable(name, located(copy(char_type), RAM_LOC, NEAR_RANGE));
}

TEST_F(Defaults, BlocksAndTheirDump) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *x = near_var(p, "x");
  sym_t *l = sym_create_label("l");
  p.function("f", objAppend(objAppend(objAppend(p.at(3, {i18_MOVLW(1)}), objBZSymbol(l, 4, p.source())),
                                      objAppend(p.at(5, {i18_MOVWF(x, 0)}), objLabel(l, 6, p.source()))),
                            p.at(6, {i18_RETURN(0)})));
  int counter = 1;
  const std::string dump = dumped_and_joined(s_calculate_basic_blocks(p.code()->ilist, &counter));
  // Ids in the order leaders are found: the entry, the first instruction,
  // the branch's target, the node after the branch, the node after the
  // return (the exit, found twice: id 6 is spent).
  EXPECT_EQ(dump, "\nBLOCK #1:\n    predecessors: none\n    successors: #2 \n(   2): OC_BFUNCT: f\n"
                  "\nBLOCK #2:\n    predecessors: #1 \n    successors: #4 #3 \n(   3): movlw 1                  \n"
                  "(   4): OC_BZ block #3\n"
                  "\nBLOCK #4:\n    predecessors: #2 \n    successors: #3 \n(   5): movwf x, 0               \n"
                  "\nBLOCK #3:\n    predecessors: #4 #2 \n    successors: #5 \n(   6): return 0                 \n"
                  "\nBLOCK #5:\n    predecessors: #3 \n    successors: none\n(   3): OC_EFUNCT: f\n");
  EXPECT_EQ(counter, 7);
  // Back in one list, the branch owns a new label in front of its target.
  const std::vector<std::string> t = texts(p.code()->ilist);
  EXPECT_EQ(t, (std::vector<std::string>{"bfunct f", "movlw 1", "bz", "movwf x, 0", "label ", "return 0", "efunct f"}));
}

// A set of blocks keeps the order its additions and removals give, and its
// size, as it grows past the size at which its members are indexed and
// shrinks again: the same walk as a plain list's, whichever element goes.
TEST(BlockSets, KeepTheOrderOfAPlainListAtEverySize) {
  int counter = 1;
  std::vector<block_t *> blocks;
  for (int i = 0; i < 80; ++i)
    blocks.push_back(s_new_block(&counter));
  blockset_t *set = nullptr;
  std::vector<block_t *> model; // newest first
  auto check = [&](const std::string &step) {
    std::vector<block_t *> walked;
    const blockset_t *before = nullptr;
    for (const blockset_t *e = set; e != nullptr; before = e, e = e->next) {
      ASSERT_EQ(e->prev, before) << step;
      walked.push_back(e->node);
    }
    ASSERT_EQ(walked, model) << step;
    ASSERT_EQ(blockset_size(set), static_cast<int>(model.size())) << step;
    for (block_t *b : blocks)
      ASSERT_EQ(s_is_adjacency(set, b), std::find(model.begin(), model.end(), b) != model.end()) << step;
  };
  auto add = [&](block_t *b) {
    set = add_to_blockset(set, b);
    if (std::find(model.begin(), model.end(), b) == model.end())
      model.insert(model.begin(), b);
  };
  auto remove = [&](block_t *b) {
    set = s_remove_from_blockset(set, b);
    model.erase(std::remove(model.begin(), model.end(), b), model.end());
  };
  // Grown past the index one by one, a member added twice changing nothing.
  for (int i = 0; i < 60; ++i) {
    add(blocks[static_cast<std::size_t>(i)]);
    add(blocks[static_cast<std::size_t>(i / 2)]);
    check("add " + std::to_string(i));
  }
  // Members go from the front, the middle and the end; one that is no
  // member changes nothing.
  for (int i = 0; i < 20; ++i) {
    remove(model.front());
    remove(model[model.size() / 2]);
    remove(model.back());
    remove(blocks[70]);
    check("remove " + std::to_string(i));
  }
  // Replaced, and grown again after the set was emptied.
  for (std::size_t i = 0; i < 10; ++i) {
    block_t *from = model[i], *to = blocks[60 + i];
    set = s_replace_in_blockset(set, from, to);
    model.erase(std::remove(model.begin(), model.end(), from), model.end());
    if (std::find(model.begin(), model.end(), to) == model.end())
      model.insert(model.begin(), to);
    check("replace " + std::to_string(i));
  }
  while (!model.empty())
    remove(model[model.size() / 3]);
  check("emptied");
  EXPECT_EQ(set, nullptr);
  for (block_t *b : blocks)
    add(b);
  check("grown again");
  free_blockset(set);
  for (block_t *b : blocks)
    s_free_block(b);
}

// The code a node leads to, past labels and past code nodes that went,
// however many go one after another; a node the table was not given is
// walked from.
TEST(RealInstructions, PassOverLabelsAndTheCodeThatWent) {
  Program p;
  p.file();
  sym_t *l = sym_create_label("l");
  const char *f = p.source();
  std::vector<ocode_t *> n = {objLabel(nullptr, 1, f), objLabel(nullptr, 1, f), objBranchSymbol(l, 1, f),
                              objLabel(nullptr, 1, f), objBranchSymbol(l, 1, f), objInst(i18_RETURN(0), 1, f)};
  for (std::size_t i = 0; i + 1 < n.size(); ++i) {
    n[i]->next = n[i + 1];
    n[i + 1]->prev = n[i];
  }
  ocode_enumerate(n[0]);
  real_instruction_table real;
  for (ocode_t *node : n)
    real.add(node);
  real.finish();
  EXPECT_EQ(real.of(n[0]), n[2]);
  EXPECT_EQ(real.of(n[3]), n[4]);
  real.gone(n[2]);
  EXPECT_EQ(real.of(n[1]), n[4]);
  real.gone(n[4]);
  for (std::size_t i : {0u, 1u, 3u, 5u})
    EXPECT_EQ(real.of(n[i]), n[5]) << i;
  ocode_t *outside = objLabel(nullptr, 1, f);
  outside->next = n[5];
  outside->seq = 1;
  EXPECT_EQ(real.of(outside), n[5]);
  for (ocode_t *node : n)
    ocodeFree(node);
  ocodeFree(outside);
}

TEST_F(Defaults, IterationsStopAfterOneWithoutChange) {
  Program p;
  p.default_sections();
  p.function("f", p.at(3, {i18_MOVLW(1), i18_RETURN(0)}));
  int iterations = 0;
  optimized(p, &iterations);
  EXPECT_EQ(iterations, 1);
}

TEST_F(Defaults, DumpIsPrintedOncePerIteration) {
  dump_assembly_level_basic_blocks = 1;
  Program p;
  p.default_sections();
  p.function("f", p.at(3, {i18_RETURN(0)}));
  testing::internal::CaptureStdout();
  optimized(p);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("\n\n++++++++++ Dump of assembly level basic blocks\n"), 0u) << out;
  EXPECT_NE(out.find("\n++++++++++ end of assembly level basic block dump\n"), std::string::npos);
}

struct Case {
  const char *what;
  std::vector<std::string> expected;
};

// Peephole rules, each on a block of its own; banking and W tracking off.
TEST_F(Defaults, PeepholeRules) {
  do_banking_optimizations = do_wreg_tracking = 0;
  auto run = [](const char *what, auto build, std::vector<std::string> expected) {
    Program p;
    p.file();
    p.default_sections();
    sym_t *n = near_var(p, "n"), *m = near_var(p, "m");
    sym_t *far = p.variable("far", copy(char_type));
    p.function("f", build(p, n, m, far));
    EXPECT_EQ(optimized(p), expected) << what;
  };
  run("near into W, flags set again: MOVF",
      [](Program &p, sym_t *n, sym_t *, sym_t *) {
        return p.at(3, {i18_MOVFF(n, 0), i18_MOVFF2(n, 0, WREGsym, 0), i18_ADDLW(1), i18_RETURN(0)});
      },
      {"movf n, 0, 0", "addlw 1", "return 0"});
  run("near into W, Z read by the return's caller: kept",
      [](Program &p, sym_t *n, sym_t *, sym_t *) {
        return p.at(3, {i18_MOVFF(n, 0), i18_MOVFF2(n, 0, WREGsym, 0), i18_RETURN(0)});
      },
      {"movff n", "word2 WREG", "return 0"});
  run("far into W: kept",
      [](Program &p, sym_t *, sym_t *, sym_t *far) {
        return p.at(3, {i18_MOVFF(far, 0), i18_MOVFF2(far, 0, WREGsym, 0), i18_ADDLW(1), i18_RETURN(0)});
      },
      {"movff far", "word2 WREG", "addlw 1", "return 0"});
  run("W into near: MOVWF",
      [](Program &p, sym_t *n, sym_t *, sym_t *) {
        return p.at(3, {i18_MOVFF(WREGsym, 0), i18_MOVFF2(WREGsym, 0, n, 0), i18_RETURN(0)});
      },
      {"movwf n, 0", "return 0"});
  run("self move among others: gone",
      [](Program &p, sym_t *n, sym_t *m, sym_t *) {
        return p.at(3, {i18_CLRF(m, 0), i18_MOVFF(n, 0), i18_MOVFF2(n, 0, n, 0), i18_RETURN(0)});
      },
      {"clrf m, 0", "return 0"});
  run("self move of a stepping pointer register: kept",
      [](Program &p, sym_t *, sym_t *m, sym_t *) {
        return p.at(3, {i18_CLRF(m, 0), i18_MOVFF(POSTINC0sym, 0), i18_MOVFF2(POSTINC0sym, 0, POSTINC0sym, 0),
                        i18_RETURN(0)});
      },
      {"clrf m, 0", "movff POSTINC0", "word2 POSTINC0", "return 0"});
  run("self move of a volatile object: kept",
      [](Program &p, sym_t *, sym_t *m, sym_t *) {
        type_t *t = copy(char_type);
        t->qualifiers |= QUAL_VOLATILE;
        sym_t *port = p.variable("port", located(t, RAM_LOC, NEAR_RANGE));
        return p.at(3, {i18_CLRF(m, 0), i18_MOVFF(port, 0), i18_MOVFF2(port, 0, port, 0), i18_RETURN(0)});
      },
      {"clrf m, 0", "movff port", "word2 port", "return 0"});
  run("literal before RETURN 0: RETLW",
      [](Program &p, sym_t *, sym_t *, sym_t *) { return p.at(3, {i18_MOVLW(5), i18_RETURN(0)}); }, {"retlw 5"});
  run("literal before RETURN FAST: kept",
      [](Program &p, sym_t *, sym_t *, sym_t *) { return p.at(3, {i18_MOVLW(5), i18_RETURN(1)}); },
      {"movlw 5", "return 1"});
}

TEST_F(Defaults, SelfMoveAloneInItsBlockStays) {
  do_banking_optimizations = do_wreg_tracking = 0;
  Program p;
  p.file();
  p.default_sections();
  sym_t *n = near_var(p, "n");
  sym_t *l = sym_create_label("l");
  // The skip makes the move a block of its own.
  p.function("f", objAppend(objAppend(p.at(3, {i18_BTFSC(n, 0, 0), i18_MOVFF(n, 0), i18_MOVFF2(n, 0, n, 0)}),
                                      objLabel(l, 3, p.source())),
                            p.at(3, {i18_RETURN(0)})));
  EXPECT_EQ(optimized(p), (std::vector<std::string>{"btfsc n, 0, 0", "movff n", "word2 n", "return 0"}));
}

TEST_F(Defaults, StraighteningPassesOverASelfLoop) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *n = near_var(p, "n");
  sym_t *l = sym_create_label("l");
  p.function("f", objAppend(objAppend(objLabel(l, 3, p.source()), p.at(3, {i18_opWF(INCF, n, 0, 1, 0)})),
                            objBranchSymbol(l, 3, p.source())));
  const std::vector<std::string> t = optimized(p);
  EXPECT_EQ(t, (std::vector<std::string>{"incf n, 1, 0"}));
  const ocode_t *last = p.code()->ilist;
  while (last->next->type != OC_EFUNCT)
    last = last->next;
  EXPECT_EQ(last->type, OC_BRANCH);
}

// Blocks written from the last to the first, each reached only by the
// branch that ends the one before it in execution, one of them ending in a
// conditional branch: one call brings them all to the entry's successor,
// in the order of a walk from the first block that makes one change at a
// time (the new block after the conditional branch takes the next id), and
// the next call finds nothing.
TEST_F(Defaults, StraighteningMakesEveryChangeInOneCall) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *n = near_var(p, "n");
  sym_t *l0 = sym_create_label("l0"), *l1 = sym_create_label("l1"), *l2 = sym_create_label("l2");
  sym_t *l3 = sym_create_label("l3"), *out = sym_create_label("out");
  auto inc = [&](int line, long offset) { return p.at(line, {i18_opWF(INCF, n, offset, 1, 0)}); };
  ocode_t *code = objBranchSymbol(l0, 3, p.source());
  code = objAppend(code, objAppend(objLabel(out, 4, p.source()), p.at(4, {i18_RETURN(0)})));
  code = objAppend(code, objAppend(objAppend(objLabel(l3, 5, p.source()), inc(5, 3)), objBranchSymbol(out, 5, p.source())));
  code = objAppend(code, objAppend(objAppend(objLabel(l2, 6, p.source()), inc(6, 2)), objBZSymbol(out, 6, p.source())));
  code = objAppend(code, objBranchSymbol(l3, 7, p.source()));
  code = objAppend(code, objAppend(objAppend(objLabel(l1, 8, p.source()), inc(8, 1)), objBranchSymbol(l2, 8, p.source())));
  code = objAppend(code, objAppend(objAppend(objLabel(l0, 9, p.source()), inc(9, 0)), objBranchSymbol(l1, 9, p.source())));
  p.function("f", objAppend(code, p.at(10, {i18_RETURN(0)})));
  s_convert_literal_branches(&p.code()->ilist);
  ocode_enumerate(p.code()->ilist);
  int counter = 1;
  block_t *blocks = s_calculate_basic_blocks(p.code()->ilist, &counter);
  EXPECT_EQ(s_straighten(blocks, &counter), 1);
  EXPECT_EQ(s_straighten(blocks, &counter), 0);
  const std::string dump = dumped_and_joined(blocks);
  EXPECT_EQ(dump, "\nBLOCK #1:\n    predecessors: none\n    successors: #2 \n(   2): OC_BFUNCT: f\n"
                  "\nBLOCK #2:\n    predecessors: #1 \n    successors: #18 #4 \n"
                  "(   9): incf n, 1, 0             \n(   8): incf n + 1, 1, 0         \n"
                  "(   6): incf n + 2, 1, 0         \n(   6): OC_BZ block #4\n"
                  "\nBLOCK #18:\n    predecessors: #2 \n    successors: #4 \n"
                  "(   5): incf n + 3, 1, 0         \n(   5): OC_BRANCH block #4\n"
                  "\nBLOCK #4:\n    predecessors: #18 #2 \n    successors: #16 \n(   4): return 0                 \n"
                  "\nBLOCK #15:\n    predecessors: none\n    successors: #16 \n(  10): return 0                 \n"
                  "\nBLOCK #16:\n    predecessors: #15 #4 \n    successors: none\n(   3): OC_EFUNCT: f\n");
}

// Bank selections of far objects in one block, by option.
TEST_F(Defaults, BankSelections) {
  struct Row {
    const char *what;
    int banking;
    bool call_between;
    int movlb;
  };
  for (const Row &r : {Row{"repeated", 1, false, 1}, Row{"repeated, -On-", 0, false, 2},
                       Row{"after a call", 1, true, 2}}) {
    do_banking_optimizations = r.banking;
    Program p;
    p.file();
    p.default_sections();
    sym_t *a = p.variable("a", copy(char_type));
    sym_t *g = p.function("g", p.at(3, {i18_RETURN(0)}));
    ocode_t *body = p.at(3, {i18_BANKSEL(a, 0), i18_CLRF(a, 0)});
    if (r.call_between)
      body = objAppend(body, p.at(3, {i18_CALL(g, 0, 0), i18_CALL2(g, 0)}));
    body = objAppend(body, p.at(3, {i18_BANKSEL(a, 0), i18_SETF(a, 0), i18_RETURN(0)}));
    p.function("f", body);
    s_convert_literal_branches(&p.code()->ilist);
    ocode_t *f = p.code()->ilist;
    while (f->type != OC_BFUNCT || std::string(f->data.function.sym->name) != "f")
      f = f->next;
    s_optimize_function(f);
    int movlb = 0;
    for (const ocode_t *n = f; n->type != OC_EFUNCT; n = n->next)
      movlb += n->type == OC_INST && n->data.inst.ins->opcode == MOVLB;
    EXPECT_EQ(movlb, r.movlb) << r.what;
  }
}

TEST_F(Defaults, WTrackingAcrossLiterals) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *n = near_var(p, "n");
  p.function("f", p.at(3, {i18_MOVLW(0), i18_MOVWF(n, 0), i18_MOVLW(0), i18_MOVWF(PLUSW2sym, 0), i18_ADDLW(1),
                           i18_MOVWF(n, 0), i18_MOVLW(1), i18_opWF(MOVF, PLUSW2sym, 0, 0, 0), i18_RETURN(0)}));
  EXPECT_EQ(optimized(p), (std::vector<std::string>{"movlw 0", "movwf n, 0", "movwf INDF2, 0", "addlw 1",
                                                    "movwf n, 0", "movf PLUSW2, 0, 0", "return 0"}));
}

// States cross the edge into a block whose two nodes are both redundant:
// the last one stays, so that no block is emptied.
TEST_F(Defaults, ABlockKeepsItsLastNode) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *l = sym_create_label("l");
  auto movlb = [](long k) {
    inst_t *i = inst_create();
    i->opcode = MOVLB;
    i->operand[0].type = LITERAL_OP;
    i->operand[0].data.literal = k;
    return i;
  };
  ocode_t *body = objAppend(p.at(3, {i18_MOVLW(0), movlb(1)}), objBZSymbol(l, 3, p.source()));
  body = objAppend(body, p.at(3, {i18_MOVLW(0), movlb(1)}));
  body = objAppend(objAppend(body, objLabel(l, 3, p.source())), p.at(3, {i18_RETURN(0)}));
  p.function("f", body);
  EXPECT_EQ(optimized(p), (std::vector<std::string>{"movlw 0", "movlb 1", "movlb 1", "return 0"}));
}

TEST_F(Defaults, TailCalls) {
  stk_analysis_flag = 1;
  Program p;
  p.default_sections();
  sym_t *g = p.function("g", p.at(3, {i18_RETURN(0)}));
  ocode_t *call = p.at(3, {i18_CALL(g, 0, 0), i18_CALL2(g, 0)});
  insert_in_stk_analysis_lst(call, 0, STK_CALL, g);
  StkAdjNode *record = StkAdjListPtr;
  p.function("f", objAppend(call, p.at(3, {i18_RETURN(0)})));
  inst_t *asm_call = i18_CALL(g, 0, 0);
  asm_call->is_asm = 1;
  inst_t *asm_call2 = i18_CALL2(g, 0);
  asm_call2->is_asm = 1;
  p.function("h", p.at(3, {asm_call, asm_call2, i18_RETURN(0)}));
  p.function("k", p.at(3, {i18_CALL(g, 0, 0), i18_CALL2(g, 0), i18_RETURN(1)}));
  // CALL FAST fills the shadow registers the callee may restore: no GOTO.
  p.function("m", p.at(3, {i18_CALL(g, 0, 1), i18_CALL2(g, 0), i18_RETURN(0)}));
  s_post_process_peephole_optimizations(p.code()->ilist);
  const std::vector<std::string> t = texts(p.code()->ilist);
  EXPECT_EQ(t, (std::vector<std::string>{"bfunct g", "return 0", "efunct g", "bfunct f", "goto g", "word2 g",
                                         "efunct f", "bfunct h", "call g, 0", "word2 g", "return 0", "efunct h",
                                         "bfunct k", "call g, 0", "word2 g", "return 1", "efunct k", "bfunct m",
                                         "call g, 1", "word2 g", "return 0", "efunct m"}));
  EXPECT_EQ(record->kind, STK_BRANCH);
  EXPECT_EQ(record->node->data.inst.ins->operand[0].reloc_type, RELOCT_GOTO);
}

} // namespace

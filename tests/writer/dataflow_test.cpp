// The optimizer's data-flow passes on hand-built functions: dead-code
// removal over the reaching definitions, copy propagation and
// redundant-store elimination, each alone (the other passes that rewrite
// instructions off), checked on the listing of the optimized function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <functional>

#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/opt_passes.h"
#include "compiler/driver/options.h"
#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

// The passes are switched by global flags, so a test that sets them would change the tests after
// it in the same process; TearDown turns them on again. Banking and WREG tracking are off in each
// test here, because they rewrite instructions as well and would blur what the tested pass did.
struct Passes : ::testing::Test {
  // The arguments are in the order copy propagation, store elimination, dead code. A test that
  // doesn't call this runs with all three on.
  void only(int copy, int stores, int dead) {
    do_copy_propagation = copy;
    do_redundant_store_elimination = stores;
    do_dead_code_removal = dead;
  }
  void SetUp() override { do_banking_optimizations = do_wreg_tracking = 0; }
  void TearDown() override {
    do_banking_optimizations = do_wreg_tracking = 1;
    do_copy_propagation = do_redundant_store_elimination = do_dead_code_removal = 1;
  }
};

// The branches are never resolved in these tests, so a branch node has no instruction to print and
// appears as "branch". Labels and other nodes are left out, and the walk ends at the function's
// OC_EFUNCT, so functions behind it do not show.
std::vector<std::string> listing(const ocode_t *f) {
  std::vector<std::string> t;
  for (const ocode_t *node = f; node != nullptr && node->type != OC_EFUNCT; node = node->next) {
    if (node->type == OC_INST) {
      std::string s = inst_print(node->data.inst.ins);
      // Trailing blanks from the printer are dropped, so that the expected texts need not carry
      // them.
      while (!s.empty() && s.back() == ' ')
        s.pop_back();
      t.push_back(s);
    } else if (is_branch_node(node)) {
      t.push_back("branch");
    }
  }
  return t;
}

// The variables the bodies use.
struct Vars {
  sym_t *s;     // a static in access RAM
  sym_t *far;   // a static in banked RAM
  sym_t *ext;   // an external in access RAM
  sym_t *ovl;   // an activation-record local
  sym_t *tmp;   // the compiler's temporaries
  sym_t *port;  // a volatile register
  sym_t *g;     // a function to call
};

// Makes a fresh set for one Program. The variables differ in what the passes may assume: whether a
// store is visible after the return, whether the byte can be addressed without a bank, whether a
// pointer can reach it, and whether an access may be dropped at all.
Vars vars(Program &p) {
  Vars v{};
  v.s = p.variable("s", located(copy(char_type), RAM_LOC, NEAR_RANGE));
  v.s->data.var.sclass = STATIC;
  v.s->linkage = INTERNAL_LINKAGE;
  v.far = p.variable("far", copy(char_type));
  v.far->data.var.sclass = STATIC;
  v.far->linkage = INTERNAL_LINKAGE;
  v.ext = p.variable("ext", located(copy(char_type), RAM_LOC, NEAR_RANGE));
  v.ext->linkage = EXTERNAL_LINKAGE;
  v.ovl = p.variable("ovl", located(copy(char_type), RAM_LOC, NEAR_RANGE));
  v.ovl->data.var.sclass = OVERLAY;
  // Four bytes, so the cases can use offsets 0 to 3 as separate bytes of one symbol.
  v.tmp = sym_temp_symbol(4);
  // The name is replaced by a fixed one, so that the listings do not depend on how many
  // temporaries were made before. The symbol owns its name, so the old one is freed and the new
  // one allocated.
  std::free(v.tmp->name);
  v.tmp->name = strdup("__tmp_t");
  v.tmp->data.var.type->range = NEAR_RANGE;
  type_t *t = located(copy(char_type), RAM_LOC, NEAR_RANGE);
  // The qualifier goes on this variable's own copy of the type, not on the shared char_type.
  t->qualifiers |= QUAL_VOLATILE;
  v.port = p.variable("port", t);
  v.port->linkage = EXTERNAL_LINKAGE;
  // A function with a body, in the list before the one under test; calls to it are still expected
  // to count as reading and changing anything.
  v.g = p.function("g", p.at(3, {i18_RETURN(0)}));
  return v;
}

// `body` builds the instructions only after the Program and its variables exist, because they
// refer to the symbols.
struct Case {
  const char *what;
  std::function<ocode_t *(Program &, const Vars &)> body;
  std::vector<std::string> expected;
  // Decides whether W is live at the RETURN: a char comes back in W, a void function leaves
  // nothing there.
  bool returns_char = false;
};

// Each case gets its own Program, so no case sees the symbols or the code of another. The function
// runs through the optimizer without branch resolution.
void run(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    Program p;
    p.file();
    p.default_sections();
    const Vars v = vars(p);
    sym_t *f = Program::function_symbol("f");
    if (c.returns_char) {
      type_free(f->data.var.type);
      // The function gets its own copy of the type before the return type, the type's `next`, is
      // exchanged; writing through a shared default would turn the other functions into char
      // functions too.
      f->data.var.type = type_copy(default_function_type);
      type_free(f->data.var.type->next);
      f->data.var.type->next = copy(char_type);
    }
    p.function(f, c.body(p, v));
    s_convert_literal_branches(&p.code()->ilist);
    // The node is set when p.function takes the body, so it can be read only after that call.
    ocode_t *bfunct = f->bfunct_node;
    s_optimize_function(bfunct);
    EXPECT_EQ(listing(bfunct), c.expected) << c.what;
  }
}

// Builds the bank select directly, with a literal operand in place of a symbol, so that two of
// them are equal exactly when their bank numbers are.
inst_t *movlb(long k) {
  inst_t *i = inst_create();
  i->opcode = MOVLB;
  i->operand[0].type = LITERAL_OP;
  i->operand[0].data.literal = k;
  return i;
}

TEST_F(Passes, DeadCode) {
  // With the other passes off, an instruction missing from a listing was removed for having no
  // live result, and none was rewritten.
  only(0, 0, 1);
  run({
      {"a static's store reaches the end: stays",
       [](Program &p, const Vars &v) { return p.at(3, {i18_MOVLW(5), i18_MOVWF(v.s, 0), i18_RETURN(0)}); },
       {"movlw 5", "movwf s, 0", "return 0"}},
      {"an activation-record local's store: gone with its load",
       [](Program &p, const Vars &v) { return p.at(3, {i18_MOVLW(5), i18_MOVWF(v.ovl, 0), i18_RETURN(0)}); },
       {"return 0"}},
      {"a temporary's store nothing reads: gone",
       [](Program &p, const Vars &v) { return p.at(3, {i18_MOVLW(5), i18_MOVWF(v.tmp, 1), i18_RETURN(0)}); },
       {"return 0"}},
      {"a load of W overwritten before any use: gone",
       [](Program &p, const Vars &v) {
         // The store to the external byte keeps MOVLW 2 alive; MOVLW 1 has its whole result
         // replaced before anything reads W.
         return p.at(3, {i18_MOVLW(1), i18_MOVLW(2), i18_MOVWF(v.ext, 0), i18_RETURN(0)});
       },
       {"movlw 2", "movwf ext, 0", "return 0"}},
      {"W before the return of a char: stays",
       [](Program &p, const Vars &v) { return p.at(3, {i18_opWF(MOVF, v.ext, 0, 0, 0), i18_RETURN(0)}); },
       {"movf ext, 0, 0", "return 0"},
       true},
      {"W before the return of a void function: gone",
       [](Program &p, const Vars &v) { return p.at(3, {i18_opWF(MOVF, v.ext, 0, 0, 0), i18_RETURN(0)}); },
       {"return 0"}},
      {"a read of a volatile register whose value nobody uses: stays",
       [](Program &p, const Vars &v) { return p.at(3, {i18_opWF(MOVF, v.port, 0, 0, 0), i18_RETURN(0)}); },
       {"movf port, 0, 0", "return 0"}},
      {"a write through INDF0 kills no named byte: the temporary's store still reaches its read",
       [](Program &p, const Vars &v) {
         // The pointer's target is unknown, so the write may miss the temporary. Were it taken as
         // a sure overwrite, the first two instructions would lose their reader, and the later
         // MOVF would read a byte never set.
         return p.at(3, {i18_MOVLW(1), i18_MOVWF(v.tmp, 0), i18_MOVLW(2), i18_MOVWF(INDF0sym, 0),
                         i18_opWF(MOVF, v.tmp, 0, 0, 0), i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"movlw 1", "movwf __tmp_t, 0", "movlw 2", "movwf INDF0, 0", "movf __tmp_t, 0, 0", "movwf s, 0",
        "return 0"}},
      {"a read through POSTINC0 whose value nobody uses stays: it moves FSR0",
       [](Program &p, const Vars &) { return p.at(3, {i18_opWF(MOVF, POSTINC0sym, 0, 0, 0), i18_RETURN(0)}); },
       {"movf POSTINC0, 0, 0", "return 0"}},
      {"a call reads every definition that reaches it",
       [](Program &p, const Vars &v) {
         // No instruction here reads the temporary by name; the CALL alone keeps its store, and
         // through that store the MOVLW.
         return p.at(3, {i18_MOVLW(1), i18_MOVWF(v.tmp, 0), i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0), i18_RETURN(0)});
       },
       {"movlw 1", "movwf __tmp_t, 0", "call g, 0", "word2 g", "return 0"}},
      {"a read through a pointer does not read the temporaries",
       [](Program &p, const Vars &v) {
         // The read through INDF0 itself stays, since its value goes into a static. The
         // temporary's store has no other reader and goes together with its MOVLW.
         return p.at(3, {i18_MOVLW(1), i18_MOVWF(v.tmp, 0), i18_opWF(MOVF, INDF0sym, 0, 0, 0), i18_MOVWF(v.s, 0),
                         i18_RETURN(0)});
       },
       {"movf INDF0, 0, 0", "movwf s, 0", "return 0"}},
      {"unless the function points FSR0 at them: the copy of a returned structure read through it stays",
       [](Program &p, const Vars &v) {
         // Both halves of the temporary's address are loaded into FSR0, so the read through INDF0
         // may now be a read of it, and the store to its byte 2 has to stay.
         return p.at(3, {i18_MOVLW(1), i18_MOVWF(v.tmp, 2), i18_LADDRL(v.tmp, 2), i18_MOVWF(FSR0Lsym, 0),
                         i18_LADDRH(v.tmp, 2), i18_MOVWF(FSR0Hsym, 0), i18_opWF(MOVF, INDF0sym, 0, 0, 0),
                         i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"movlw 1", "movwf __tmp_t + 2, 0", "movlw __tmp_t + 2", "movwf FSR0L, 0", "movlw high( __tmp_t + 2 )",
        "movwf FSR0H, 0", "movf INDF0, 0, 0", "movwf s, 0", "return 0"}},
      {"or loads FSR0 with LFSR",
       [](Program &p, const Vars &v) {
         // LFSR names byte 0 while the store is to byte 3, and PLUSW0 adds W to the pointer. One
         // address taken must therefore protect the other bytes of the symbol as well.
         return p.at(3, {i18_MOVLW(1), i18_MOVWF(v.tmp, 3), i18_LFSR(v.tmp, 0, 0), i18_LFSR2(v.tmp, 0),
                         i18_opWF(MOVF, PLUSW0sym, 0, 0, 0), i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"movlw 1", "movwf __tmp_t + 3, 0", "lfsr 0, __tmp_t", "word2 __tmp_t", "movf PLUSW0, 0, 0", "movwf s, 0",
        "return 0"}},
      {"but it may read a local",
       [](Program &p, const Vars &v) {
         // Unlike a temporary, a local can have its address in a pointer that came from elsewhere,
         // so no sign of it in this function is needed to keep the store.
         return p.at(3, {i18_MOVLW(1), i18_MOVWF(v.ovl, 0), i18_opWF(MOVF, INDF0sym, 0, 0, 0), i18_MOVWF(v.s, 0),
                         i18_RETURN(0)});
       },
       {"movlw 1", "movwf ovl, 0", "movf INDF0, 0, 0", "movwf s, 0", "return 0"}},
      {"a store to the stack is memory: stays",
       [](Program &p, const Vars &) { return p.at(3, {i18_MOVLW(1), i18_MOVWF_idx(2), i18_RETURN(0)}); },
       {"movlw 1", "movwf 2, 0", "return 0"}},
  });
}

// A definition at the end of a loop reaches the read at its head through
// the back edge.
TEST_F(Passes, DeadCodeFollowsTheBackEdge) {
  only(0, 0, 1);
  Program p;
  p.file();
  p.default_sections();
  const Vars v = vars(p);
  // The read of the temporary comes first in the list and its store later, so a pass that looked
  // only forward would find no reader and drop both MOVLW 1 and the store. On the second turn the
  // read takes the value stored in the first.
  sym_t *head = sym_create_label("head");
  ocode_t *body = objAppend(objLabel(head, 3, p.source()),
                            p.at(3, {i18_opWF(MOVF, v.tmp, 0, 0, 0), i18_MOVWF(v.s, 0), i18_MOVLW(1), i18_MOVWF(v.tmp, 0),
                                     i18_opWF(DECF, v.ext, 0, 1, 0)}));
  // The BNZ tests the flag set by the DECF before it; its taken path is the back edge to `head`,
  // its other path leads to the RETURN.
  body = objAppend(objAppend(body, objBNZSymbol(head, 3, p.source())), p.at(3, {i18_RETURN(0)}));
  sym_t *f = p.function("f", body);
  s_convert_literal_branches(&p.code()->ilist);
  s_optimize_function(f->bfunct_node);
  EXPECT_EQ(listing(f->bfunct_node), (std::vector<std::string>{"movf __tmp_t, 0, 0", "movwf s, 0", "movlw 1",
                                                               "movwf __tmp_t, 0", "decf ext, 1, 0", "branch",
                                                               "return 0"}));
}

// The reads of a block that read through a pointer or call find the
// definitions before them in the block, and walk from its entry the bytes
// that none of those defines: a later read first, then an earlier one
// before which fewer bytes are defined, which must still find the
// definitions from before the block.
TEST_F(Passes, DeadCodeReadsOfOneBlockInAnyOrder) {
  only(0, 0, 1);
  // `before` is placed ahead of the loop's label and `body` behind it, so the definitions in
  // `before` belong to an earlier block.
  struct Loop {
    const char *what;
    std::function<std::vector<inst_t *>(const Vars &)> before, body;
    std::vector<std::string> expected;
  };
  const std::vector<Loop> loops = {
      {"calls",
       [](const Vars &v) { return std::vector<inst_t *>{i18_MOVLW(1), i18_MOVWF(v.tmp, 0)}; },
       [](const Vars &v) {
         // For the second call the temporary is already defined in the block by MOVLW 2 and its
         // store, so the walk from the entry leaves that byte out. The first call has no such
         // definition before it and must still find the store of 1 from before the loop, and the
         // store of 2 over the back edge.
         return std::vector<inst_t *>{i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0), i18_MOVLW(2), i18_MOVWF(v.tmp, 0),
                                      i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0), i18_opWF(DECF, v.ext, 0, 1, 0)};
       },
       {"movlw 1", "movwf __tmp_t, 0", "call g, 0", "word2 g", "movlw 2", "movwf __tmp_t, 0", "call g, 0",
        "word2 g", "decf ext, 1, 0", "branch", "return 0"}},
      {"reads through a pointer, which read a local but no temporary",
       [](const Vars &v) {
         // The local's store of 1 must stay for the first pointer read in the loop. The store of 3
         // into the temporary is missing from the expected listing, since pointer reads do not
         // count for it.
         return std::vector<inst_t *>{i18_MOVLW(1), i18_MOVWF(v.ovl, 0), i18_MOVLW(3), i18_MOVWF(v.tmp, 0)};
       },
       [](const Vars &v) {
         // The same shape as the calls, with the local in the place of the temporary: the store of
         // 2 covers the second read through INDF0 but not the first.
         return std::vector<inst_t *>{i18_opWF(MOVF, INDF0sym, 0, 0, 0), i18_MOVWF(v.s, 0), i18_MOVLW(2),
                                      i18_MOVWF(v.ovl, 0), i18_opWF(MOVF, INDF0sym, 0, 0, 0), i18_MOVWF(v.s, 0),
                                      i18_opWF(DECF, v.ext, 0, 1, 0)};
       },
       {"movlw 1", "movwf ovl, 0", "movf INDF0, 0, 0", "movwf s, 0", "movlw 2", "movwf ovl, 0", "movf INDF0, 0, 0",
        "movwf s, 0", "decf ext, 1, 0", "branch", "return 0"}},
  };
  for (const Loop &l : loops) {
    Program p;
    p.file();
    p.default_sections();
    const Vars v = vars(p);
    sym_t *head = sym_create_label("head");
    // The parts are joined as: `before`, the label, `body`, the BNZ back to the label, RETURN.
    ocode_t *body = objAppend(p.at(3, l.before(v)), objLabel(head, 3, p.source()));
    body = objAppend(objAppend(objAppend(body, p.at(3, l.body(v))), objBNZSymbol(head, 3, p.source())),
                     p.at(3, {i18_RETURN(0)}));
    sym_t *f = p.function("f", body);
    s_convert_literal_branches(&p.code()->ilist);
    s_optimize_function(f->bfunct_node);
    EXPECT_EQ(listing(f->bfunct_node), l.expected) << l.what;
  }
}

// The definition and use maps made in one walk are those the two walks
// make: the same references in the same order, the same keys, and each
// instruction's uses chained alike.
TEST_F(Passes, DefinitionsAndUsesInOneWalk) {
  Program p;
  p.file();
  p.default_sections();
  const Vars v = vars(p);
  sym_t *head = sym_create_label("head");
  // The code mixes plain stores, a call, a pointer read, a read-modify-write in banked RAM and a
  // volatile read, split into several blocks by the loop, so that different ways of recording a
  // reference and the order across blocks are all compared.
  ocode_t *body = objAppend(p.at(3, {i18_MOVLW(1), i18_MOVWF(v.tmp, 0), i18_MOVWF(v.ovl, 0)}),
                            objLabel(head, 3, p.source()));
  body = objAppend(body, p.at(3, {i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0), i18_opWF(MOVF, INDF0sym, 0, 0, 0),
                                  i18_MOVWF(v.s, 0), i18_opWF(ADDWF, v.far, 0, 1, 0), i18_opWF(DECF, v.ext, 0, 1, 0)}));
  body = objAppend(objAppend(body, objBNZSymbol(head, 3, p.source())),
                   p.at(3, {i18_opWF(MOVF, v.port, 0, 0, 0), i18_RETURN(0)}));
  sym_t *f = p.function("f", body);
  s_convert_literal_branches(&p.code()->ilist);
  int counter = 1;
  block_t *blocks = s_calculate_basic_blocks(f->bfunct_node, &counter);
  // Two maps are equal here when their references agree place by place in block, instruction,
  // symbol, offset, bit and key. The references are separate objects, so their contents are
  // compared, not their addresses.
  auto same_refs = [](const bitset_map_t *a, const bitset_map_t *b) {
    EXPECT_EQ(a->ref.size(), b->ref.size());
    EXPECT_EQ(a->keys.count, b->keys.count);
    EXPECT_EQ(a->keys.bytes, b->keys.bytes);
    EXPECT_EQ(a->keys.addressed_temporaries, b->keys.addressed_temporaries);
    // EXPECT does not stop the test, so after a difference in size the loop still has to stay
    // inside the shorter list.
    for (std::size_t i = 0; i < std::min(a->ref.size(), b->ref.size()); ++i) {
      const ref_t *x = a->ref[i], *y = b->ref[i];
      EXPECT_TRUE(x->kind == y->kind && x->block == y->block && x->inst == y->inst && x->sym == y->sym &&
                  x->bit == y->bit && x->offset == y->offset && x->key == y->key)
          << "reference " << i;
    }
  };
  // Each instruction's chain of uses, as places in the use map's list.
  auto chains = [&](const bitset_map_t *uses) {
    // The chains hang on the instruction nodes, which both ways of building the maps share, while
    // the references belong to one map. Turning each pointer into its index in the given map makes
    // chains from different maps comparable.
    std::vector<std::vector<long>> all;
    for (block_t *b = blocks; b != nullptr; b = b->next)
      for (ocode_t *n = b->bblock;; n = n->next) {
        std::vector<long> chain;
        // An instruction can use several bytes at once, as a call does; the order along next_use
        // is kept in the result.
        for (const ref_t *u = n->df_uses; u != nullptr; u = u->next_use)
          chain.push_back(std::find(uses->ref.begin(), uses->ref.end(), u) - uses->ref.begin());
        all.push_back(chain);
        // eblock is the last node of the block and belongs to it, so the test comes after the node
        // has been recorded.
        if (n == b->eblock)
          break;
      }
    return all;
  };
  bitset_map_t *defs = opt_bitmap_defs(blocks);
  bitset_map_t *uses = opt_bitmap_uses(blocks);
  // Taken before the combined walk, which sets df_uses anew on the same nodes; afterwards the
  // chains of the first use map could no longer be read from them.
  const auto apart = chains(uses);
  bitset_map_t *defs1 = nullptr, *uses1 = nullptr;
  opt_bitmap_defs_and_uses(blocks, &defs1, &uses1);
  // Guards against a comparison of maps that are equal because they are nearly empty.
  EXPECT_GT(defs->ref.size(), 5u);
  EXPECT_GT(uses->ref.size(), 5u);
  same_refs(defs, defs1);
  same_refs(uses, uses1);
  EXPECT_EQ(chains(uses1), apart);
  // The sets hanging on the blocks go first, then the four maps; the blocks are turned back into a
  // plain list last, while nothing refers to them any more.
  s_free_dataflow_sets(blocks);
  for (bitset_map_t *m : {defs, uses, defs1, uses1})
    free_bitset_map(m);
  s_convert_block_branches(blocks);
}

// The seconds of processor time that the data flow and dead-code removal
// take over a function of `statements` statements in one block, each made
// by `statement`; the nodes are linked here, since appending each to the
// list would walk it.
double one_block_seconds(long statements, const std::function<std::vector<inst_t *>(long)> &statement) {
  // Needs at least one statement, because the RETURN is linked behind the last instruction made. A
  // new Program for each run means no run sees a list that another has already shortened.
  Program p;
  p.file();
  p.default_sections();
  ocode_t *first = nullptr, *last = nullptr;
  for (long i = 0; i < statements; ++i)
    for (inst_t *ins : statement(i)) {
      // Both links are set by hand. The first node keeps its null `prev`, and p.function takes the
      // finished list from that node.
      ocode_t *n = objInst(ins, 3, p.source());
      if (last == nullptr)
        first = n;
      else
        last->next = n, n->prev = last;
      last = n;
    }
  ocode_t *ret = objInst(i18_RETURN(0), 3, p.source());
  last->next = ret, ret->prev = last;
  sym_t *f = p.function("f", first);
  int counter = 1;
  block_t *blocks = s_calculate_basic_blocks(f->bfunct_node, &counter);
  // The clock starts after the list and the blocks are built and is read before anything is freed,
  // so the time covers the analysis and the removal alone. std::clock counts processor time, not
  // time spent waiting.
  const std::clock_t start = std::clock();
  bitset_map_t *defs = opt_bitmap_defs(blocks);
  // Each step needs the one before: the reaching definitions need the definition map, the chains
  // need both maps and the reaching sets, and the removal follows the chains. void_type says that
  // W is not returned.
  opt_reaching_defs(blocks, defs);
  bitset_map_t *uses = opt_bitmap_uses(blocks);
  opt_build_chains(defs, uses);
  opt_dead_code_removal(void_type, blocks, defs, uses);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  s_free_dataflow_sets(blocks);
  free_bitset_map(defs);
  free_bitset_map(uses);
  s_convert_block_branches(blocks); // frees the blocks
  return seconds;
}

// One function whose code is a single long block, as periodic code of
// thousands of statements makes: its data flow grows with the block. Each
// read finds the last definition before it by search, and the reads
// through a pointer and the calls find each definition of the block once,
// not a walk over the block each.
TEST_F(Passes, DeadCodeGrowsWithTheBlock) {
  // This Program only supplies the symbols for the statements; the timed functions are built in
  // others. It has to live until the last run, because the statements refer to its variables.
  Program p;
  p.file();
  p.default_sections();
  const Vars v = vars(p);
  struct Shape {
    const char *what;
    std::function<std::vector<inst_t *>(long)> statement;
  };
  const std::vector<Shape> shapes = {
      {"a volatile store of a volatile read and a constant",
       [&v](long i) {
         // Neither volatile access may be removed, so the block keeps its full length. The mask
         // varies the constant between 0 and 127.
         return std::vector<inst_t *>{i18_opWF(MOVF, v.port, 0, 0, 0), i18_ADDLW(i & 0x7f), i18_MOVWF(v.port, 0)};
       }},
      {"a store and a call",
       [&v](long i) {
         // Each call may read the static, so it looks for definitions across the block; thousands
         // of calls would show a walk per call at once.
         return std::vector<inst_t *>{i18_MOVLW(i & 0x7f), i18_MOVWF(v.s, 0), i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0)};
       }},
      {"a read and a write through a pointer",
       [&v](long i) {
         // The pointer write is a definition that may reach each later pointer read, so the number
         // of candidates grows with the block.
         return std::vector<inst_t *>{i18_opWF(MOVF, INDF0sym, 0, 0, 0), i18_MOVWF(v.s, 0), i18_MOVLW(i & 0x7f),
                                      i18_MOVWF(INDF0sym, 0)};
       }},
  };
  // 1000 statements against 16000. The bound used below is 4 * 16 = 64 times the small run,
  // halfway in ratio between linear (16) and quadratic (256). The small time counts as at least
  // 0.0001 s, so the bound is never under 6.4 ms and a coarse clock reading of zero does no harm.
  constexpr long kSmall = 1000, kTimes = 16;
  for (const Shape &s : shapes) {
    // The best of three, against a busy machine.
    double small = 1e9, large = 1e9;
    for (int run = 0; run < 3; ++run) {
      small = std::min(small, one_block_seconds(kSmall, s.statement));
      large = std::min(large, one_block_seconds(kSmall * kTimes, s.statement));
    }
    // Linear is 16 times; a walk over the block for each read, 16 times that.
    EXPECT_LT(large, 4 * kTimes * std::max(small, 1e-4)) << s.what << ": " << small << " s, then " << large << " s";
  }
}

TEST_F(Passes, CopyPropagation) {
  // Dead code stays in these listings: the first move into a temporary is still there even when
  // its last reader now reads the original.
  only(1, 0, 0);
  run({
      {"a read of the byte W was stored into reads W",
       [](Program &p, const Vars &v) { return p.at(3, {i18_MOVWF(v.tmp, 0), i18_opWF(MOVF, v.tmp, 0, 0, 0), i18_RETURN(0)}); },
       {"movwf __tmp_t, 0", "movf WREG, 0, 0", "return 0"}},
      {"a move of a copy moves the original",
       [](Program &p, const Vars &v) {
         // After the first move both bytes hold the same value, so the second can take its source
         // from `ext`; its destination is untouched.
         return p.at(3, {i18_MOVFF(v.ext, 0), i18_MOVFF2(v.ext, 0, v.tmp, 0), i18_MOVFF(v.tmp, 0),
                         i18_MOVFF2(v.tmp, 0, v.s, 0), i18_RETURN(0)});
       },
       {"movff ext", "word2 __tmp_t", "movff ext", "word2 s", "return 0"}},
      {"copies are transitive",
       [](Program &p, const Vars &v) {
         // The second move is rewritten to read `ext`, which makes byte 1 a copy of `ext` too, and
         // so the third can go back to it in one step rather than to byte 0.
         return p.at(3, {i18_MOVFF(v.ext, 0), i18_MOVFF2(v.ext, 0, v.tmp, 0), i18_MOVFF(v.tmp, 0),
                         i18_MOVFF2(v.tmp, 0, v.tmp, 1), i18_MOVFF(v.tmp, 1), i18_MOVFF2(v.tmp, 1, v.s, 0),
                         i18_RETURN(0)});
       },
       {"movff ext", "word2 __tmp_t", "movff ext", "word2 __tmp_t + 1", "movff ext", "word2 s", "return 0"}},
      {"a banked original is not addressed by ADDWF",
       [](Program &p, const Vars &v) {
         // MOVFF carries a full address, but ADDWF addresses a byte through the access bank or the
         // selected bank. Putting the banked byte here would need a bank select that the code does
         // not have.
         return p.at(3, {i18_MOVFF(v.far, 0), i18_MOVFF2(v.far, 0, v.tmp, 0), i18_opWF(ADDWF, v.tmp, 0, 0, 0),
                         i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"movff far", "word2 __tmp_t", "addwf __tmp_t, 0, 0", "movwf s, 0", "return 0"}},
      {"a near one is, with the access bit 0",
       [](Program &p, const Vars &v) {
         // The read moves from a banked byte to one in access RAM, so the access bit has to fit
         // the new operand, not the old one.
         return p.at(3, {i18_MOVFF(v.ext, 0), i18_MOVFF2(v.ext, 0, v.far, 0), i18_opWF(ADDWF, v.far, 0, 0, 0),
                         i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"movff ext", "word2 far", "addwf ext, 0, 0", "movwf s, 0", "return 0"}},
      {"a call between: not rewritten",
       [](Program &p, const Vars &v) {
         // The callee may change W and the temporary, so the two are no longer known to be equal
         // after it.
         return p.at(3, {i18_MOVWF(v.tmp, 0), i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0), i18_opWF(MOVF, v.tmp, 0, 0, 0),
                         i18_RETURN(0)});
       },
       {"movwf __tmp_t, 0", "call g, 0", "word2 g", "movf __tmp_t, 0, 0", "return 0"}},
      {"a write through INDF0 between: not rewritten",
       [](Program &p, const Vars &v) {
         // The write may hit `ext` or the temporary, so the copy is forgotten. Dead-code removal
         // treats the same write the other way, as no sure overwrite; in both passes the unknown
         // target is taken as the case that forbids a change.
         return p.at(3, {i18_MOVFF(v.ext, 0), i18_MOVFF2(v.ext, 0, v.tmp, 0), i18_CLRF(INDF0sym, 0),
                         i18_MOVFF(v.tmp, 0), i18_MOVFF2(v.tmp, 0, v.s, 0), i18_RETURN(0)});
       },
       {"movff ext", "word2 __tmp_t", "clrf INDF0, 0", "movff __tmp_t", "word2 s", "return 0"}},
      {"a volatile byte takes no part",
       [](Program &p, const Vars &v) {
         // Reading the port again instead of the temporary would add an access and could give
         // another value.
         return p.at(3, {i18_MOVFF(v.port, 0), i18_MOVFF2(v.port, 0, v.tmp, 0), i18_MOVFF(v.tmp, 0),
                         i18_MOVFF2(v.tmp, 0, v.s, 0), i18_RETURN(0)});
       },
       {"movff port", "word2 __tmp_t", "movff __tmp_t", "word2 s", "return 0"}},
  });
}

TEST_F(Passes, RedundantStores) {
  // Here an instruction goes when its destination already holds the value it would put there,
  // whether or not anyone reads it later.
  only(0, 1, 0);
  run({
      {"the same constant again: gone, also past a store of W",
       [](Program &p, const Vars &v) {
         // ADDWF with destination 1 writes its sum to `ext` and leaves 5 in W, so the second MOVLW
         // changes nothing. The store after it stays, since `ext` now holds the sum.
         return p.at(3, {i18_MOVLW(5), i18_MOVWF(v.s, 0), i18_opWF(ADDWF, v.ext, 0, 1, 0), i18_MOVLW(5),
                         i18_MOVWF(v.ext, 0), i18_RETURN(0)});
       },
       {"movlw 5", "movwf s, 0", "addwf ext, 1, 0", "movwf ext, 0", "return 0"}},
      {"after ADDLW: stays",
       [](Program &p, const Vars &v) {
         // ADDLW leaves 6 in W, so 5 has to be loaded again.
         return p.at(3, {i18_MOVLW(5), i18_MOVWF(v.s, 0), i18_ADDLW(1), i18_MOVLW(5), i18_MOVWF(v.ext, 0),
                         i18_RETURN(0)});
       },
       {"movlw 5", "movwf s, 0", "addlw 1", "movlw 5", "movwf ext, 0", "return 0"}},
      {"the same store of W twice: the second goes",
       [](Program &p, const Vars &v) { return p.at(3, {i18_MOVWF(v.s, 0), i18_MOVWF(v.s, 0), i18_RETURN(0)}); },
       {"movwf s, 0", "return 0"}},
      {"a call between: both stay",
       [](Program &p, const Vars &v) {
         // The callee may change both W and the static, so neither side of the earlier store can
         // be relied on.
         return p.at(3, {i18_MOVWF(v.s, 0), i18_CALL(v.g, 0, 0), i18_CALL2(v.g, 0), i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"movwf s, 0", "call g, 0", "word2 g", "movwf s, 0", "return 0"}},
      {"CLRF, then W = 0 stored: no copy of W is known, the store stays",
       [](Program &p, const Vars &v) {
         // Both bytes do hold 0, but the pass knows W as a copy of a byte only from a move between
         // them, and not from two separate ways of making the same constant.
         return p.at(3, {i18_CLRF(v.s, 0), i18_MOVLW(0), i18_MOVWF(v.s, 0), i18_RETURN(0)});
       },
       {"clrf s, 0", "movlw 0", "movwf s, 0", "return 0"}},
      {"the same bank twice",
       [](Program &p, const Vars &v) { return p.at(3, {movlb(2), i18_CLRF(v.s, 0), movlb(2), i18_RETURN(0)}); },
       {"movlb 2", "clrf s, 0", "return 0"}},
      {"the same LFSR twice: both words of the second go",
       [](Program &p, const Vars &v) {
         // The two words make one instruction. Removing one alone would leave a stray word in the
         // code, so they go together. CLRF on a named byte does not touch FSR0.
         return p.at(3, {i18_LFSR(v.far, 0, 0), i18_LFSR2(v.far, 0), i18_CLRF(v.s, 0), i18_LFSR(v.far, 0, 0),
                         i18_LFSR2(v.far, 0), i18_RETURN(0)});
       },
       {"lfsr 0, far", "word2 far", "clrf s, 0", "return 0"}},
      {"a read through POSTINC0 between moves FSR0: both stay",
       [](Program &p, const Vars &v) {
         // The read adds 1 to FSR0, which then points at far + 1, so the second LFSR is needed to
         // bring it back.
         return p.at(3, {i18_LFSR(v.far, 0, 0), i18_LFSR2(v.far, 0), i18_opWF(MOVF, POSTINC0sym, 0, 0, 0),
                         i18_LFSR(v.far, 0, 0), i18_LFSR2(v.far, 0), i18_RETURN(0)});
       },
       {"lfsr 0, far", "word2 far", "movf POSTINC0, 0, 0", "lfsr 0, far", "word2 far", "return 0"}},
      {"the same MOVFF twice: the second goes; a write through INDF0 between keeps it",
       [](Program &p, const Vars &v) {
         // The second move repeats the first with nothing between and goes. The write through
         // INDF0 may have changed either byte, so the third is needed again.
         return p.at(3, {i18_MOVFF(v.ext, 0), i18_MOVFF2(v.ext, 0, v.far, 0), i18_MOVFF(v.ext, 0),
                         i18_MOVFF2(v.ext, 0, v.far, 0), i18_CLRF(INDF0sym, 0), i18_MOVFF(v.ext, 0),
                         i18_MOVFF2(v.ext, 0, v.far, 0), i18_RETURN(0)});
       },
       {"movff ext", "word2 far", "clrf INDF0, 0", "movff ext", "word2 far", "return 0"}},
  });
}

// Together: a move through a temporary becomes one move.
TEST_F(Passes, MovesThroughATemporaryShrink) {
  // only() is not called, so the three passes that the fixture leaves on work together, with
  // banking and WREG tracking off as elsewhere.
  run({{"all passes",
        [](Program &p, const Vars &v) {
          // Copy propagation makes the second move read `ext`; the temporary then has no reader,
          // and dead-code removal takes the first move with both its words. Neither pass alone
          // gets to the single move.
          return p.at(3, {i18_MOVFF(v.ext, 0), i18_MOVFF2(v.ext, 0, v.tmp, 0), i18_MOVFF(v.tmp, 0),
                          i18_MOVFF2(v.tmp, 0, v.s, 0), i18_RETURN(0)});
        },
        {"movff ext", "word2 s", "return 0"}}});
}

} // namespace

// The traditional build's code generator over hand-built trees, records and
// bodies: its matcher's tables and costs, the reducer over its grammar, the
// rules' actions, frames, interrupt contexts, the initialisation of stack
// aggregates, the register symbols and the sections a module opens with.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-traditional/frames.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/frontend/translate.h"
#include "tests/codegen/codegen_test.h"
#include "platform/abort.h"
#include "tests/driver/program_run.h"

#include <algorithm>
#include <cstring>
#include <functional>

// With this set to 1, the reducer prints one line for each rule it applies. The if/else test below
// sets it through a FlagScope around a single reduction, so the other tests' captured output holds
// no trace.
extern int debug_code_gen_flag;

namespace {

using Lines = std::vector<std::string>;

// The 12 is the source line given to every hand-built node. It comes back as the leading "  12:"
// in the expected rule trace and in the dump of an uncovered tree, so changing it here breaks
// those texts.
pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "t.c");
}

// The constant's type follows the opcode: CONST_UCHAR for I_CNST8, CONST_UINT for I_CNST16, and
// CONST_ULONG for anything else, which here means the 24-bit and 32-bit opcodes.
pcodell_t *constant(int op, unsigned value) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = op == I_CNST8 ? CONST_UCHAR : op == I_CNST16 ? CONST_UINT : CONST_ULONG;
  // The value is stored unmasked, even when it is wider than the opcode. ConstantsAreZeroExtended
  // depends on this: it puts 0xFFFFFFFF under I_CNST8 and expects the reducer to cut it down to
  // 0xFF.
  p->data.expr.cnst.value.value.word = value;
  return p;
}

pcodell_t *label(sym_t *l) {
  pcodell_t *p = node(I_LABEL);
  p->data.label.sym = l;
  return p;
}

// if (5) {} else {}: I_COND(I_TST8(5), I_LEFT(I_CONDSEP(;, I_RIGHT(else, ;)), end)).
pcodell_t *if_else(sym_t *else_label, sym_t *end_label) {
  pcodell_t *arms = node(I_CONDSEP, node(I_NOP), node(I_RIGHT, label(else_label), node(I_NOP)));
  pcodell_t *cond = node(I_COND, node(I_TST8, constant(I_CNST8, 5)), node(I_LEFT, arms, label(end_label)));
  // The labels appear twice in the tree: as I_LABEL leaves, which the pattern of rule 12 matches,
  // and in the cond data of both the I_COND and the I_CONDSEP node. Both places must name the same
  // symbols, or the branches and the emitted labels could disagree.
  for (pcodell_t *p : {arms, cond}) {
    p->data.expr.cond.else_label = else_label;
    p->data.expr.cond.end_label = end_label;
  }
  return cond;
}

// A labelled tree, freed with its states at the end of the test.
struct Labelled {
  // The tree belongs to this object, whose constructor fills in the matcher states and whose
  // destructor frees them with the nodes. Keep it as a local variable and don't copy it, since
  // each copy would free the same tree.
  pcodell_t *root;
  explicit Labelled(pcodell_t *p) : root(p) { _label(root); }
  ~Labelled() { pcodellFreeTree(root); }
  // Returns the number of the rule chosen to derive nt from the root, or 0 when the root has no
  // cover for nt. The cost accessor below reads the state's array directly, with the nonterminal's
  // number as the index.
  int rule(int nt) const { return _rule(root->state, nt); }
  int cost(int nt) const { return root->state->cost[nt]; }
};

// Tests that build symbols, nodes or code need an open module, so the fixture makes sure of one
// before each test. The module is shared by the tests, which is why those that change its settings
// put them back.
class Trad18 : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

// ---- the matcher

TEST_F(Trad18, TablesHoldTheVocabularyWithNullAtBothEnds) {
  // The cost array has one more entry than there are nonterminals, because they are numbered from
  // 1 and index it directly; entry 0 belongs to no nonterminal. The size check also fixes a cost
  // at two bytes: 157 * 2 = 314 bytes in a state.
  static_assert(BRG_NT_COUNT == 156 && BRG_MAX_RULE == 3988);
  static_assert(sizeof(brg_state_t::cost) == 157 * 2);
  // Rule numbers run from 1 to 3988, so the table of rule texts has a null at index 0 and another
  // at 3989. The table of nonterminal names is closed in the same way, at 0 and 157.
  EXPECT_EQ(_string[0], nullptr);
  EXPECT_EQ(_string[BRG_MAX_RULE + 1], nullptr);
  EXPECT_STREQ(_string[1], "stmt: I_BFUNCT");
  EXPECT_STREQ(_string[13], "condstmt: I_CONDSEP(stmt,I_RIGHT(label,stmt))");
  EXPECT_STREQ(_string[585], "bnzero: I_TST8(stmt_Z)");
  EXPECT_EQ(_ntname[0], nullptr);
  EXPECT_EQ(_ntname[BRG_NT_COUNT + 1], nullptr);
  EXPECT_STREQ(_ntname[stmt_NT], "stmt");
  EXPECT_STREQ(_ntname[wregZE_NT], "wregZE");
  EXPECT_STREQ(_ntname[builtin_NT], "builtin");
  EXPECT_EQ(wregZE_NT, 61);
  EXPECT_EQ(stmt_Z_NT, 97);
}

// One expectation about a labelled constant: deriving nt from value must pick this rule at this
// total cost, chain rules included.
struct Cover {
  unsigned value;
  int nt;
  int rule;
  int cost;
};

TEST_F(Trad18, SixteenBitConstantCovers) {
  // The W rows fix the limit of rule 118: 0x12 and 0x80 cost 1, while 0x100 and 0x1234 do not fit
  // in a byte and get 10000, a price that loses to any real alternative. That 0x80 is still cheap
  // shows that the byte is taken as unsigned. The 4 for aarg16 equals the length of the longest
  // sequence, movlw and movwf for both bytes.
  const Cover covers[] = {
      {0x1234, wregZE_NT, 118, 10000},
      {0x1234, icnst_NT, 113, 0},
      {0x1234, aarg16_NT, 164, 4},
      {0x1234, gcnst_NT, 117, 0},
      {0x1234, stmt_NT, 109, 0},
      {0x12, wregZE_NT, 118, 1},
      {0x0080, wregZE_NT, 118, 1},
      {0x0100, wregZE_NT, 118, 10000},
      // Into a destination at 3 both through gcnst (rule 206, recorded by
      // the closures that rule 113 starts) and through wregZE (rule 186,
      // after rule 118): the one recorded first stays.
      {0x12, rv16ram8_NT, 206, 3},
  };
  for (const Cover &c : covers) {
    Labelled t(constant(I_CNST16, c.value));
    EXPECT_EQ(t.rule(c.nt), c.rule) << c.value << " " << _ntname[c.nt];
    EXPECT_EQ(t.cost(c.nt), c.cost) << c.value << " " << _ntname[c.nt];
  }
}

TEST_F(Trad18, NodeInsideAPatternHasNoCover) {
  // Rule 12 is stmt: I_COND(bnzero,I_LEFT(condstmt,label)), so it matches the I_LEFT node as part
  // of its own pattern. Nothing derives a nonterminal from I_LEFT by itself, and its state must
  // therefore hold no cost and no rule for any of the 156 nonterminals.
  Labelled t(if_else(named_label("e"), named_label("d")));
  EXPECT_EQ(t.rule(stmt_NT), 12);
  const pcodell_t *left = RIGHT_CHILD(t.root);
  ASSERT_EQ(left->opcode, I_LEFT);
  for (int nt = 1; nt <= BRG_NT_COUNT; ++nt) {
    EXPECT_EQ(left->state->cost[nt], BRG_NO_COST) << _ntname[nt];
    EXPECT_EQ(_rule(left->state, nt), 0) << _ntname[nt];
  }
}

TEST_F(Trad18, KidsOfTheRuleShapes) {
  Labelled t(if_else(named_label("e"), named_label("d")));
  // The kids are the subtrees where the pattern has nonterminals, from left to right, not the
  // direct children. For rule 12 they are the I_TST8 (bnzero), the I_CONDSEP (condstmt) and the
  // end label (label); the I_LEFT between them is skipped.
  pcodell_t *kids[3] = {};
  _kids(t.root, 12, kids);
  EXPECT_EQ(kids[0], LEFT_CHILD(t.root));
  EXPECT_EQ(kids[1], LEFT_CHILD(RIGHT_CHILD(t.root)));
  EXPECT_EQ(kids[2], RIGHT_CHILD(RIGHT_CHILD(t.root)));
  pcodell_t *chain[1] = {};
  _kids(t.root, 14, chain);
  EXPECT_EQ(chain[0], t.root) << "a chain rule's kid is the node itself";
  // Starts as null so that a kid written for a rule without nonterminals would show up in the
  // check that follows.
  pcodell_t *none[1] = {nullptr};
  _kids(t.root, 1, none);
  EXPECT_EQ(none[0], nullptr) << "stmt: I_BFUNCT has no kid";
}

// The name selects a case inside the probe program; the output is everything the probe must print
// on standard output, compared exactly, with nothing on standard error.
struct Fatal {
  const char *name;
  const char *output;
};

// These errors end the process with exit code 1, so each one runs in a separate probe program
// instead of inside the test. The two "past-last" cases use the first numbers beyond the tables:
// 157 after 156 nonterminals and 3989 after 3988 rules.
TEST(Trad18Matcher, FatalErrorsPrintOnStandardOutputAndExitWithOne) {
  const Fatal cases[] = {
      {"goal-0", "Bad goal nonterminal 0\n\n"}, {"goal-past-last", "Bad goal nonterminal 157\n\n"},
      {"goto", "Bad terminal I_GOTO\n"},        {"section", "Bad terminal I_SECTION\n"},
      {"rule-0", "Bad rule number 0\n\n"},      {"rule-past-last", "Bad rule number 3989\n\n"},
      {"null-tree", "Null tree\n\n"},           {"kids-null-kids", "Null kids\n\n"},
  };
  for (const Fatal &c : cases) {
    vela_test::TempDir dir;
    vela_test::RunResult r = vela_test::run(TRAD18_PROBE, {"trad18_probe", c.name}, dir.path);
    EXPECT_EQ(r.out, c.output) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.code, 1) << c.name;
  }
}

// ---- the reducer over the traditional grammar

// sReduce on one tree, outside the driver.
ocode_t *reduce(pcodell_t *tree, int goal) {
  // Labelling must come first, because sReduce follows the rules recorded in the node states. A
  // finished reduction leaves the attribute stack at its base with the result in slot 0. The
  // caller still has to free both the returned code and the tree; code is null when the goal emits
  // no instruction.
  _label(tree);
  sReduce(tree, goal);
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  return s_attrib_stack[0].ilist;
}

// A tree that no rule covers (a store into a constant: the front end builds
// none, and every tree it builds has a cover) prints the tree and stops the
// compile with the internal message.
TEST_F(Trad18, AnUncoveredTreeStopsTheCompile) {
  pcodell_t *tree = node(I_MOV8, constant(I_CNST8, 1), constant(I_CNST8, 2));
  _label(tree);
  bool stopped = false;
  const std::string out = capture_stdout([&] {
    // The exception is caught inside the captured function so that capture_stdout returns normally
    // with the printed text. If it passed through, out would never receive the dump that the
    // checks below search.
    try {
      sReduce(tree, stmt_NT);
    } catch (const platform::DriverAbort &) {
      stopped = true;
    }
  });
  EXPECT_TRUE(stopped);
  EXPECT_NE(out.find("  12: I_MOV8\n  12:     I_CNST8\n  12:     I_CNST8\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Fatal [100] -internal- unable to reduce tree:"), std::string::npos) << out;
  // Even an abandoned reduction must leave the stack pointer at the base, since the next reduction
  // starts from there and the helper above checks the same condition.
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  pcodellFreeTree(tree);
}

TEST_F(Trad18, IfElseStreamWithItsTraceAndATemporary) {
  tmp_enter_main();
  pcodell_t *tree = if_else(named_label("else"), named_label("end"));
  ocode_t *code = nullptr;
  std::string trace;
  {
    // The flag is raised for this block alone. The later labelling of a single constant, done just
    // to read a cost, falls outside it and prints nothing into the test's output.
    FlagScope trace_on(debug_code_gen_flag, 1);
    trace = capture_stdout([&] { code = reduce(tree, stmt_NT); });
  }
  // The constant condition is tested in W; only a wreg_Z of it would need
  // a fresh access-RAM temporary, which costs 100 more.
  EXPECT_EQ(texts(code), (Lines{"movlw 5", "iorlw 0", "bz else", "bra end", "label else", "label end"}));
  // The trace lists a rule before the rules of its kids, four more spaces deep at each level.
  // I_LEFT and I_RIGHT have no lines of their own, as they are matched inside rules 12 and 13.
  EXPECT_EQ(trace, "  12: <   12>stmt: I_COND(bnzero,I_LEFT(condstmt,label))\n"
                   "  12: < 1705>    bnzero: I_TST8(wreg)\n"
                   "  12: <  138>        wreg: gcnst\n"
                   "  12: <  117>            gcnst: icnst\n"
                   "  12: <  112>                icnst: I_CNST8\n"
                   "  12: <   13>    condstmt: I_CONDSEP(stmt,I_RIGHT(label,stmt))\n"
                   "  12: <    5>        stmt: I_NOP\n"
                   "  12: <   15>        label: I_LABEL\n"
                   "  12: <    5>        stmt: I_NOP\n"
                   "  12: <   15>    label: I_LABEL\n");
  Labelled costs(constant(I_CNST8, 5));
  EXPECT_EQ(costs.cost(wreg_Z_NT), 102) << "the temporary costs 100 more than a destination would";
  free_list(code);
  pcodellFreeTree(tree);
  tmp_exit_main();
}

TEST_F(Trad18, SixteenBitConstantsIntoTheMathRegisters) {
  // The bytes are written low byte first, and each one is handled separately: 0x00 becomes clrf,
  // 0xFF becomes setf, and other values go through W. So 0x1234 stores 52 (0x34) in __AARGB1 and
  // 18 (0x12) in the byte after it.
  const struct {
    unsigned value;
    Lines code;
  } cases[] = {
      {0x00FF, {"setf __AARGB1, 0", "clrf __AARGB1 + 1, 0"}},
      {0xFF00, {"clrf __AARGB1, 0", "setf __AARGB1 + 1, 0"}},
      {0x1234, {"movlw 52", "movwf __AARGB1, 0", "movlw 18", "movwf __AARGB1 + 1, 0"}},
  };
  for (const auto &c : cases) {
    pcodell_t *t = constant(I_CNST16, c.value);
    ocode_t *code = reduce(t, aarg16_NT);
    EXPECT_EQ(texts(code), c.code) << c.value;
    free_list(code);
    pcodellFreeTree(t);
  }
}

TEST_F(Trad18, ConstantsAreZeroExtended) {
  // The nodes get a signed char type to show that signedness plays no part: 0xFFFFFFFF under
  // I_CNST8 must give 255, not -1. The type is a copy, because setting the bit on char_type itself
  // would change it for the rest of the program.
  type_t *schar = type_copy(char_type);
  schar->bits |= BASIC_SIGNED;
  const struct {
    int op;
    unsigned word;
    int icnst;
  } cases[] = {
      {I_CNST8, 0xFFFFFFFF, 0xFF},
      {I_CNST16, 0xFFFFFF80, 0xFF80},
      {I_CNST24, 0x00FFFFFF, 0x00FFFFFF},
      {I_CNST32, 0x89ABCDEF, static_cast<int>(0x89ABCDEF)},
  };
  for (const auto &c : cases) {
    pcodell_t *t = constant(c.op, c.word);
    t->type = schar;
    // A constant reduced to icnst emits no code. Its value travels in the icnst field of the
    // result record, cut to the width of the opcode; 0xFFFFFF80 under I_CNST16 gives 0xFF80.
    EXPECT_EQ(reduce(t, icnst_NT), nullptr);
    EXPECT_EQ(s_attrib_stack[0].icnst, c.icnst) << c.word;
    pcodellFreeTree(t);
  }
  type_free(schar);
}

// ---- rule actions over hand-filled records

sym_t *banked() {
  // Created on the first call and then kept. This matters because kActions is built while the
  // program loads, before any SetUp has opened the module; its lambdas reach the symbols only when
  // their case runs. FAR_RANGE makes the generator emit a movlb before direct accesses to it.
  static sym_t *d = variable("d", FAR_RANGE, 8);
  return d;
}
sym_t *near_var() {
  // The counterpart in the access bank: direct accesses to it end in ", 0" and need no bank
  // select, as the pairs 184/185 and 7/8 in the table show.
  static sym_t *n = variable("n", NEAR_RANGE, 8);
  return n;
}
sym_t *object() {
  // A second banked variable, separate from d. Comparisons that read both must switch banks
  // between them, and the address constants in the cases are addresses of this one.
  static sym_t *s = variable("s", FAR_RANGE, 8);
  return s;
}

// Builds the list from the last item backwards, so that each new element can point at the one
// already made. The elements are heap copies which the caller releases with free_items; an empty
// vector gives a null list.
idata_t *item_list(std::vector<idata_t> items) {
  idata_t *head = nullptr;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    idata_t *e = static_cast<idata_t *>(calloc(1, sizeof(idata_t)));
    *e = *it;
    e->next = head;
    head = e;
  }
  return head;
}

// The link is read before its element is freed. A null list is accepted, which the parameterised
// test relies on for cases without initialiser items. The symbols that address items refer to are
// not freed.
void free_items(idata_t *items) {
  while (items != nullptr) {
    idata_t *next = items->next;
    free(items);
    items = next;
  }
}

idata_t byte(unsigned char v) { return idata_t{VALUE_INITIALIZER, v, 0, 0, {nullptr}, nullptr}; }
// One byte of the address of s plus offset. The index picks which: 0 gives "movlw s", 1 gives
// "high( ... )" and 2 gives "upper( ... )" in the expected code.
idata_t address_byte(sym_t *s, int offset, int index) {
  return idata_t{ADDRESS_INITIALIZER, 0, offset, index, {s}, nullptr};
}

// kid 1's constant: the address of s plus an offset.
void reloc(attrib_t &r, int offset) {
  r.gcnst.type = RELOC_CONST;
  r.gcnst.value = gcnst_of_symbol(object());
  r.gcnst.offset = offset;
}

// One call of a rule's action by number. The set_up function plays the part of the kids'
// reductions: it fills the kid records, the destination in the own record where the rule needs
// one, and the node's data. The code is the expected text, one entry per instruction word, so a
// two-word instruction such as MOVFF takes two entries.
struct ActionCase {
  const char *what;
  int rule;
  std::function<void(Records &, pcodell_t *)> set_up;
  Lines code;
};

// The test library finds this overload by argument type and uses it to print a parameter, so a
// failing case shows its description instead of raw bytes.
void PrintTo(const ActionCase &c, std::ostream *os) { *os << c.what; }

// Fields that a case leaves alone count as 0, which is how the "empty aggregate" rows get their
// size. PLUSW2 takes W as a signed offset: 127 is the highest reachable slot, and -4 is loaded as
// 252 (256 - 4). Sequences that step FSR2 must bring it back. In rule 475 with offset 120 and 5
// bytes, FSR2 rises by 120, then by 5 through POSTINC2, and is lowered by 125. Branch numbers
// count words from the branch itself, so "bz 2" passes over one setf.
const ActionCase kActions[] = {
    {"200: a stack int at frame offset 0",
     200,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 0), r.kid0.offset = 0; },
     {"movff INDF2", "word2 d", "movlw 1", "movff PLUSW2", "word2 d + 1"}},
    {"200: a stack int at frame offset 5",
     200,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 0), r.kid0.offset = 5; },
     {"movlw 5", "movff PLUSW2", "word2 d", "movlw 6", "movff PLUSW2", "word2 d + 1"}},
    {"203: an aggregate of the own size",
     203,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 2), r.own.size = 3, r.kid0.offset = 0; },
     {"movff INDF2", "word2 d + 2", "movlw 1", "movff PLUSW2", "word2 d + 3", "movlw 2", "movff PLUSW2",
      "word2 d + 4"}},
    {"198: a byte at offset k always through PLUSW2",
     198,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 0); },
     {"movlw 0", "movff PLUSW2", "word2 d"}},
    {"197: the byte at frame offset 0",
     197,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 1); },
     {"movff INDF2", "word2 d + 1"}},
    {"199: FSR2 steps up and back",
     199,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 0); },
     {"movff POSTINC2", "word2 d", "movff POSTDEC2", "word2 d + 1"}},
    {"166: a float at frame offset 0, FSR2 back where it was",
     166,
     [](Records &, pcodell_t *) {},
     {"movff POSTINC2", "word2 __AARGB2", "movff POSTINC2", "word2 __AARGB2 + 1", "movff POSTINC2",
      "word2 __AARGB2 + 2", "movff POSTDEC2", "word2 __AARGB2 + 3", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}},
    {"165: a float at frame offset 2",
     165,
     [](Records &r, pcodell_t *) { r.kid0.offset = 2; },
     {"movlw 2", "movff PLUSW2", "word2 __AARGB2", "movlw 3", "movff PLUSW2", "word2 __AARGB2 + 1", "movlw 4",
      "movff PLUSW2", "word2 __AARGB2 + 2", "movlw 5", "movff PLUSW2", "word2 __AARGB2 + 3"}},
    {"161: a stack int into __AARGB1",
     161,
     [](Records &r, pcodell_t *) { r.kid0.offset = 3; },
     {"movlw 3", "movff PLUSW2", "word2 __AARGB1", "movlw 4", "movff PLUSW2", "word2 __AARGB1 + 1"}},
    {"162: through a pointer at frame offset k",
     162,
     [](Records &r, pcodell_t *) { r.kid0.offset = 2; },
     {"movlw 2", "movff PLUSW2", "word2 FSR0L", "movlw 3", "movff PLUSW2", "word2 FSR0L + 1", "movff POSTINC0",
      "word2 __AARGB1", "movff POSTDEC0", "word2 __AARGB1 + 1"}},
    {"163: through the pointer at frame offset 0",
     163,
     [](Records &, pcodell_t *) {},
     {"movff POSTINC2", "word2 FSR0L", "movff POSTDEC2", "word2 FSR0L + 1", "movff POSTINC0", "word2 __AARGB1",
      "movff POSTDEC0", "word2 __AARGB1 + 1"}},
    {"157: TBLPTR left on the last byte",
     157,
     [](Records &, pcodell_t *) {},
     {"tblrdpostinc", "movff TABLAT", "word2 __AARGB3", "tblrdpostinc", "movff TABLAT", "word2 __AARGB3 + 1",
      "tblrdpostinc", "movff TABLAT", "word2 __AARGB3 + 2", "tblrd", "movff TABLAT", "word2 __AARGB3 + 3"}},
    {"151: a RAM int into __AARGB1, which becomes the place",
     151,
     [](Records &r, pcodell_t *) { at(r.kid0, banked(), 4); },
     {"movff d + 4", "word2 __AARGB1", "movff d + 5", "word2 __AARGB1 + 1"}},
    {"135: W from a stack byte",
     135,
     [](Records &r, pcodell_t *) { r.kid0.offset = 7; },
     {"movlw 7", "movf PLUSW2, 0, 0"}},
    {"134: W from the byte at frame offset 0", 134, [](Records &, pcodell_t *) {}, {"movf INDF2, 0, 0"}},
    {"184: W and the carry into access RAM",
     184,
     [](Records &r, pcodell_t *) { at(r.own, near_var(), 2); },
     {"movwf n + 2, 0", "clrf n + 3, 0", "movlw 0", "addwfc n + 3, 1, 0"}},
    {"185: W and the carry into banked RAM",
     185,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 0); },
     {"movlb high( d )", "movwf d, 1", "clrf d + 1, 1", "movlw 0", "addwfc d + 1, 1, 1"}},
    {"7: bytes and address bytes into access RAM",
     7,
     [](Records &r, pcodell_t *p) {
       // Five items fill n + 2 to n + 6, one byte each. The first two need no load of W, because
       // clrf and setf write 0 and 0xFF directly; the others pass through W.
       at(r.kid0, near_var(), 2);
       p->data.expr.init =
           item_list({byte(0), byte(0xFF), byte(7), address_byte(object(), 1, 0), address_byte(object(), 1, 1)});
     },
     {"clrf n + 2, 0", "setf n + 3, 0", "movlw 7", "movwf n + 4, 0", "movlw s + 1", "movwf n + 5, 0",
      "movlw high( s + 1 )", "movwf n + 6, 0"}},
    {"8: one bank select before the stores",
     8,
     [](Records &r, pcodell_t *p) {
       at(r.kid0, banked(), 0);
       // The address item has index 2, so it yields the upper byte of s. The movlb comes before
       // both stores, as neither load of W changes the selected bank.
       p->data.expr.init = item_list({byte(1), address_byte(object(), 0, 2)});
     },
     {"movlb high( d )", "movlw 1", "movwf d, 1", "movlw upper( s )", "movwf d + 1, 1"}},
    {"6: the aggregate at frame offset 2 of {0, 0xFF, 5}",
     6,
     [](Records &r, pcodell_t *p) {
       // The destination address is worked out once in FSR0, as FSR2 + 2, and POSTINC0 then walks
       // the bytes while FSR2 stays put. The 2 is added to the low byte alone and FSR2's high byte
       // is copied, which holds for a stack within one bank; the multi-bank form with a carry is
       // checked in InitialisedStackAggregates.
       r.kid0.offset = 2;
       p->data.expr.init = item_list({byte(0), byte(0xFF), byte(5)});
     },
     {"movf FSR2L, 0, 0", "addlw 2", "movwf FSR0L, 0", "movff FSR2L + 1", "word2 FSR0L + 1", "clrf POSTINC0, 0",
      "setf POSTINC0, 0", "movlw 5", "movwf POSTINC0, 0"}},
    {"266: a byte from the slot at 3 to the one at 7 through INDF1 (W costs the same, and wins)",
     266,
     [](Records &r, pcodell_t *) { r.kid0.offset = 7, r.kid1.offset = 3; },
     {"movlw 3", "movff PLUSW2", "word2 INDF1", "movlw 7", "movff INDF1", "word2 PLUSW2"}},
    // The wide moves' forms that no C source reaches today: slots near the
    // PLUSW2 bound and below FSR2, stack-to-stack copies (FSR0 is cheaper),
    // four-byte address constants, empty aggregates.
    {"449: four bytes from a slot at 118 to one below FSR2, each through INDF1",
     449,
     [](Records &r, pcodell_t *) { r.kid0.offset = -4, r.kid1.offset = 118; },
     {"movlw 118", "movff PLUSW2", "word2 INDF1", "movlw 252", "movff INDF1", "word2 PLUSW2",
      "movlw 119", "movff PLUSW2", "word2 INDF1", "movlw 253", "movff INDF1", "word2 PLUSW2",
      "movlw 120", "movff PLUSW2", "word2 INDF1", "movlw 254", "movff INDF1", "word2 PLUSW2",
      "movlw 121", "movff PLUSW2", "word2 INDF1", "movlw 255", "movff INDF1", "word2 PLUSW2"}},
    {"416: three bytes to frame offset 0 take INDF2 for their first byte",
     416,
     [](Records &r, pcodell_t *) { r.kid0.offset = 0, r.kid1.offset = 124; },
     {"movlw 124", "movff PLUSW2", "word2 INDF1", "movff INDF1", "word2 INDF2",
      "movlw 125", "movff PLUSW2", "word2 INDF1", "movlw 1", "movff INDF1", "word2 PLUSW2",
      "movlw 126", "movff PLUSW2", "word2 INDF1", "movlw 2", "movff INDF1", "word2 PLUSW2"}},
    {"452: an address's three bytes through PRODL, its fourth cleared",
     452,
     [](Records &r, pcodell_t *) { r.kid0.offset = 2, reloc(r.kid1, 1); },
     {"movlw s + 1", "movwf PRODL, 0", "movlw 2", "movff PRODL", "word2 PLUSW2",
      "movlw high( s + 1 )", "movwf PRODL, 0", "movlw 3", "movff PRODL", "word2 PLUSW2",
      "movlw upper( s + 1 )", "movwf PRODL, 0", "movlw 4", "movff PRODL", "word2 PLUSW2", "movlw 5",
      "clrf PLUSW2, 0"}},
    {"453: an address at frame offset 0, FSR2 back where it was",
     453,
     [](Records &r, pcodell_t *) { reloc(r.kid1, 0); },
     {"movlw s", "movwf POSTINC2, 0", "movlw high( s )", "movwf POSTINC2, 0", "movlw upper( s )",
      "movwf POSTINC2, 0", "clrf POSTDEC2, 0", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}},
    {"442: an address into banked RAM after one bank select",
     442,
     [](Records &r, pcodell_t *) { at(r.kid0, banked(), 4), reloc(r.kid1, 0); },
     {"movlb high( d + 4 )", "movlw s", "movwf d + 4, 1", "movlw high( s )", "movwf d + 5, 1",
      "movlw upper( s )", "movwf d + 6, 1", "clrf d + 7, 1"}},
    {"457: an address through FSR0",
     457,
     [](Records &r, pcodell_t *) { reloc(r.kid1, 0); },
     {"movlw s", "movwf POSTINC0, 0", "movlw high( s )", "movwf POSTINC0, 0", "movlw upper( s )",
      "movwf POSTINC0, 0", "clrf POSTINC0, 0"}},
    {"444: a register group into frame offset 0",
     444,
     [](Records &r, pcodell_t *) { at(r.kid1, banked(), 0); },
     {"movff d", "word2 POSTINC2", "movff d + 1", "word2 POSTINC2", "movff d + 2", "word2 POSTINC2",
      "movff d + 3", "word2 POSTDEC2", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}},
    {"356: a slot pair at 126 to one below FSR2 through PRODL:PRODH",
     356,
     [](Records &r, pcodell_t *) { r.kid0.offset = -2, r.kid1.offset = 126; },
     {"movlw 126", "movff PLUSW2", "word2 PRODL", "movlw 127", "movff PLUSW2", "word2 PRODH", "movlw 254",
      "movff PRODL", "word2 PLUSW2", "movlw 255", "movff PRODH", "word2 PLUSW2"}},
    {"475: five bytes from FSR0 into the slot at 120",
     475,
     [](Records &r, pcodell_t *) { r.kid0.offset = 120, r.kid1.size = 5; },
     {"movlw 120", "addwf FSR2L, 1, 0", "movff POSTINC0", "word2 POSTINC2", "movff POSTINC0", "word2 POSTINC2",
      "movff POSTINC0", "word2 POSTINC2", "movff POSTINC0", "word2 POSTINC2", "movff POSTINC0",
      "word2 POSTINC2", "movlw 125", "subwf FSR2L, 1, 0"}},
    {"475: an empty aggregate moves nothing, FSR2 stays",
     475,
     [](Records &r, pcodell_t *) { r.kid0.offset = 6; },
     {}},
    {"474: an empty aggregate slot to slot", 474, [](Records &r, pcodell_t *) { r.kid0.offset = 6, r.kid1.offset = 1; }, {}},
    {"464: an empty aggregate slot to RAM", 464, [](Records &r, pcodell_t *) { at(r.kid0, banked(), 0); }, {}},
    {"462: an empty aggregate RAM to RAM",
     462,
     [](Records &r, pcodell_t *) { at(r.kid0, banked(), 0), at(r.kid1, object(), 0); },
     {}},
    {"553: a signed byte in W into banked RAM",
     553,
     [](Records &r, pcodell_t *) { at(r.own, banked(), 2); },
     {"movlb high( d + 2 )", "movwf d + 2, 1", "clrf d + 3, 1", "andlw 128", "bz 2", "setf d + 3, 1"}},
    {"1901: two banked short longs equal: six bank selects, the first difference ends the reads",
     1901,
     [](Records &r, pcodell_t *) { at(r.kid0, banked(), 1), at(r.kid1, object(), 0); },
     {"movlb high( d + 1 )", "movf d + 1, 0, 1", "movlb high( s )", "xorwf s, 0, 1", "bnz L", "movlb high( d + 1 )",
      "movf d + 2, 0, 1", "movlb high( s )", "xorwf s + 1, 0, 1", "bnz L", "movlb high( d + 1 )", "movf d + 3, 0, 1",
      "movlb high( s )", "xorwf s + 2, 0, 1", "label L"}},
    {"1814: a banked short long below another: a bank select before every byte",
     1814,
     [](Records &r, pcodell_t *) { at(r.kid0, banked(), 1), at(r.kid1, object(), 0); },
     {"movlb high( s )", "movf s, 0, 1", "movlb high( d + 1 )", "subwf d + 1, 0, 1", "movlb high( s + 1 )",
      "movf s + 1, 0, 1", "movlb high( d + 2 )", "subwfb d + 2, 0, 1", "movlb high( s + 2 )", "movf s + 2, 0, 1",
      "movlb high( d + 3 )", "subwfb d + 3, 0, 1", "label L"}},
    {"1967: two banked longs below, signed: the top bytes' signs first",
     1967,
     [](Records &r, pcodell_t *) { at(r.kid0, banked(), 1), at(r.kid1, object(), 0); },
     {"movlb high( d + 4 )", "movf d + 4, 0, 1", "movlb high( s + 3 )", "xorwf s + 3, 0, 1", "btfbc 3",
      "rlcf s + 3, 0, 1", "bra L", "movlb high( s )", "movf s, 0, 1", "movlb high( d + 1 )", "subwf d + 1, 0, 1",
      "movlb high( s + 1 )", "movf s + 1, 0, 1", "movlb high( d + 2 )", "subwfb d + 2, 0, 1", "movlb high( s + 2 )",
      "movf s + 2, 0, 1", "movlb high( d + 3 )", "subwfb d + 3, 0, 1", "movlb high( s + 3 )", "movf s + 3, 0, 1",
      "movlb high( d + 4 )", "subwfb d + 4, 0, 1", "label L"}},
};

// A fixture of its own, since parameterised tests derive from TestWithParam. It needs the same
// open module, because the set-up functions create symbols.
class Actions : public ::testing::TestWithParam<ActionCase> {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

TEST_P(Actions, EmitTheirSequence) {
  Records r;
  pcodell_t *p = node(I_INITX);
  GetParam().set_up(r, p);
  // The action runs directly, without labelling or reduction, so a rule can be tested even if the
  // matcher would never choose it for a real tree. The I_INITX node serves all the cases; those
  // for rules 6, 7 and 8 hang their items on it.
  _action_2(GetParam().rule, p);
  // Generated labels are printed as L, which keeps the expected text independent of the names
  // handed out. The case would still have to be read with care if a rule emitted two labels, as
  // both would look alike.
  EXPECT_EQ(texts_with_labels(r.own.ilist), GetParam().code);
  free_list(r.own.ilist);
  free_items(p->data.expr.init);
  pcodellFreeTree(p);
}

INSTANTIATE_TEST_SUITE_P(Trad18, Actions, ::testing::ValuesIn(kActions));

TEST_F(Trad18, PragmaStatementIsAnInternalError) {
  pcodell_t *p = node(I_PRAGMA);
  // The death check runs the action in a child process. The node in this process is untouched by
  // it and still has to be freed afterwards.
  EXPECT_DEATH(_action_2(4, p), "Internal compiler error");
  pcodellFreeTree(p);
}

TEST_F(Trad18, WithAMultiBankStackFsr2StepsWithCarryAndBorrow) {
  FlagScope ls(stack_multi_bank_flag, 1);
  Records r;
  r.kid0.offset = 250;
  r.kid1.size = 10;
  pcodell_t *p = pcodell_create(I_NOP, nullptr, nullptr, 12, "t.c");
  _action_2(475, p);
  const Lines code = texts(r.own.ilist);
  // 28 words: 4 to add 250 to both bytes of FSR2, 20 for ten two-word MOVFFs, and 4 to take 260
  // away again. The last part subtracts 4 from the low byte and 1 with the borrow from the high
  // byte, since 260 is 1 * 256 + 4.
  ASSERT_EQ(code.size(), 28u);
  EXPECT_EQ(Lines(code.begin(), code.begin() + 4), (Lines{"movlw 250", "addwf FSR2L, 1, 0", "movlw 0",
                                                          "addwfc FSR2L + 1, 1, 0"}));
  // 250 + 10 passes a bank: the borrow comes from the high byte of 260.
  EXPECT_EQ(Lines(code.end() - 4, code.end()),
            (Lines{"movlw 4", "subwf FSR2L, 1, 0", "movlw 1", "subwfb FSR2L + 1, 1, 0"}));
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}

// An aggregate member of a structure value is read with the size of its
// indirection node, so that a move of it copies the member alone.
TEST_F(Trad18, AggregateMemberReadTakesTheMembersSize) {
  // The listed rules must all give the same answer for their different forms of the read, so the
  // loop checks them against one set of numbers.
  for (int rule : {3603, 3608, 3613, 3628, 3633, 3648, 3653, 3658, 3663}) {
    Records r;
    at(r.kid0, banked(), 2);
    // The size of the whole structure, deliberately different from the member's. The result must
    // take the 5 from the operand size of the indirection node; keeping the 11 would make a later
    // move copy bytes beyond the member.
    r.kid0.size = 11;
    pcodell_t *member = pcodell_create(I_MEMBERRAM16, nullptr, nullptr, 12, "t.c");
    member->data.expr.member.offset = 4;
    pcodell_t *p = pcodell_create(I_INDXRAM16, member, nullptr, 12, "t.c");
    p->data.operand_size = 5;
    _action_2(rule, p);
    EXPECT_EQ(r.own.sym, banked()) << rule;
    // The structure's place at d + 2 plus the member's offset of 4. The read itself emits nothing:
    // it only passes on a narrower place for the rule above it to use.
    EXPECT_EQ(r.own.offset, 6) << rule;
    EXPECT_EQ(r.own.size, 5) << rule;
    EXPECT_EQ(r.own.ilist, nullptr) << rule;
    pcodellFreeTree(p);
  }
}

// ---- stack aggregates

TEST_F(Trad18, InitialisedStackAggregates) {
  // The form depends on the number of items and on the offset. A single byte goes straight to
  // INDF2 at offset 0, or to PLUSW2 elsewhere. PLUSW2 needs W for the offset, so a value that also
  // needs W is parked at INDF1 first; clrf and setf avoid that. Two or more items are written
  // through FSR0, which at offset 0 is a plain copy of FSR2.
  const struct {
    const char *what;
    long k;
    std::vector<idata_t> items;
    Lines code;
  } cases[] = {
      {"nothing", 4, {}, {}},
      {"0 at frame offset 0", 0, {byte(0)}, {"clrf INDF2, 0"}},
      {"0xFF at frame offset 0", 0, {byte(0xFF)}, {"setf INDF2, 0"}},
      {"5 at frame offset 0", 0, {byte(5)}, {"movlw 5", "movwf INDF2, 0"}},
      {"0 at frame offset 3", 3, {byte(0)}, {"movlw 3", "clrf PLUSW2, 0"}},
      {"0xFF at frame offset 3", 3, {byte(0xFF)}, {"movlw 3", "setf PLUSW2, 0"}},
      {"5 at frame offset 3 waits at the top of the stack",
       3,
       {byte(5)},
       {"movlw 5", "movwf INDF1, 0", "movlw 3", "movff INDF1", "word2 PLUSW2"}},
      {"an address byte at frame offset 0",
       0,
       {address_byte(object(), 2, 1)},
       {"movlw high( s + 2 )", "movwf INDF2, 0"}},
      {"an address byte at frame offset 3",
       3,
       {address_byte(object(), 0, 0)},
       {"movlw s", "movwf INDF1, 0", "movlw 3", "movff INDF1", "word2 PLUSW2"}},
      {"an address at frame offset 0 through FSR0",
       0,
       {address_byte(object(), 0, 0), address_byte(object(), 0, 1)},
       {"movff FSR2L", "word2 FSR0L", "movff FSR2L + 1", "word2 FSR0L + 1", "movlw s", "movwf POSTINC0, 0",
        "movlw high( s )", "movwf POSTINC0, 0"}},
  };
  for (const auto &c : cases) {
    idata_t *items = item_list(c.items);
    ocode_t *code = o18InitializeStackBlock(c.k, items, 3, "t.c");
    EXPECT_EQ(texts(code), c.code) << c.what;
    free_list(code);
    free_items(items);
  }
  FlagScope multibank(stack_multi_bank_flag, 1);
  // Two items force the FSR0 form. The offset 0x81 is added as 129 to the low byte; adding 0 with
  // carry to the high byte then lets the address cross into the next bank.
  idata_t *items = item_list({byte(1), byte(2)});
  ocode_t *code = o18InitializeStackBlock(0x81, items, 3, "t.c");
  EXPECT_EQ(texts(code), (Lines{"movf FSR2L, 0, 0", "addlw 129", "movwf FSR0L, 0", "movlw 0", "addwfc FSR2L + 1, 0, 0",
                                "movwf FSR0L + 1, 0", "movlw 1", "movwf POSTINC0, 0", "movlw 2", "movwf POSTINC0, 0"}))
      << "a multi-bank stack carries into the high byte";
  free_list(code);
  free_items(items);
}

// ---- frames

TEST_F(Trad18, FramesOfBothStacks) {
  auto join = [](std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines &p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  auto times = [](int n, const std::string &line) { return Lines(static_cast<size_t>(n), line); };
  // Expected release of n bytes. W becomes FSR1's low byte minus n, and without a borrow "bc 3"
  // lands on the final movwf. With a borrow, the low byte is cleared and a read of POSTDEC1 steps
  // the whole pointer down, which takes one from the high byte; W then replaces the low byte. With
  // low byte 1 and n = 2, W is 0xFF and the high byte drops by one.
  auto release = [](int n) {
    return Lines{"movlw " + std::to_string(n), "subwf FSR1, 0, 0", "bc 3", "clrf FSR1, 0",
                 "movf POSTDEC1, 1, 0",        "movwf FSR1, 0"};
  };
  // The caller's FSR2 is pushed at the top of the stack, and FSR2 then takes the value of FSR1,
  // which makes the first local frame offset 0. With a single-bank stack the low bytes are enough.
  const Lines save = {"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L"};
  const Lines save_multibank = {"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1",
                                "movff FSR1L", "word2 FSR2L",    "movff FSR1L + 1", "word2 FSR2L + 1"};
  // FSR1 points at the next free byte, so it must step back before the saved FSR2 can be read.
  // This last read uses INDF1, which leaves FSR1 where it was before the push.
  const Lines restore = {"movf POSTDEC1, 1, 0", "movff INDF1", "word2 FSR2L"};
  // The high byte was pushed last and so comes off first; POSTDEC1 moves on to the low byte.
  const Lines restore_multibank = {"movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 FSR2L + 1", "movff INDF1",
                                   "word2 FSR2L"};
  const std::string inc = "movf POSTINC1, 1, 0", dec = "movf POSTDEC1, 1, 0";
  // The rows sit on both sides of the points where the sequence changes. With a multi-bank stack,
  // up to 5 locals are reserved by stepping FSR1, and 6 switch to an addition. There "bnc 3" lands
  // on the last movwf when nothing carries; otherwise the low byte is set to 0xFF and POSTINC1
  // carries into the high byte before W is stored. Releasing changes form earlier: 3 bytes are
  // stepped, 5 are subtracted.
  const struct {
    const char *what;
    int locals, frame, multibank;
    Lines set_up, release;
  } cases[] = {
      {"no frame", 0, 0, 0, {}, {}},
      {"stack parameters only", 0, 1, 0, save, restore},
      {"1 byte", 1, 0, 0, join({save, times(1, inc)}), join({times(1, dec), restore})},
      {"2 bytes", 2, 0, 0, join({save, {"movlw 2", "addwf FSR1L, 1, 0"}}), join({release(2), restore})},
      {"3 bytes, multi-bank", 3, 0, 1, join({save_multibank, times(3, inc)}), join({times(3, dec), restore_multibank})},
      {"5 bytes, multi-bank", 5, 0, 1, join({save_multibank, times(5, inc)}), join({release(5), restore_multibank})},
      {"6 bytes, multi-bank", 6, 0, 1,
       join({save_multibank,
             {"movlw 6", "addwf FSR1L, 0, 0", "bnc 3", "setf FSR1L, 0", "movf POSTINC1, 1, 0", "movwf FSR1L, 0"}}),
       join({release(6), restore_multibank})},
  };
  for (const auto &c : cases) {
    ocode_t *a = s_allocate_frame(c.locals, c.frame, c.multibank, 2, "t.c");
    // The third argument is 0 here: no char result has to survive in W, so the release may use W
    // freely. The next test passes 1.
    ocode_t *d = s_deallocate_frame(c.locals, c.frame, 0, c.multibank, 9, "t.c");
    EXPECT_EQ(texts(a), c.set_up) << c.what;
    EXPECT_EQ(texts(d), c.release) << c.what;
    free_list(a);
    free_list(d);
  }
}

TEST_F(Trad18, ACharResultWaitsInATemporaryWhileFourBytesAreReleased) {
  tmp_enter_main();
  // Releasing four bytes computes in W, which holds the char result. The result is therefore
  // stored in a temporary first and reloaded straight after FSR1 is written. The restore of FSR2
  // that follows leaves W alone, because its movf writes back to the register and not to W.
  ocode_t *four = s_deallocate_frame(4, 0, 1, 0, 9, "t.c");
  const std::string tmp = tmp_get_sym()->name;
  EXPECT_EQ(texts(four),
            (Lines{"movwf " + tmp + ", 0", "movlw 4", "subwf FSR1, 0, 0", "bc 3", "clrf FSR1, 0", "movf POSTDEC1, 1, 0",
                   "movwf FSR1, 0", "movf " + tmp + ", 0, 0", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 FSR2L"}));
  EXPECT_EQ(tmp_clear(), 1u) << "the temporaries section holds the kept byte";
  // A single byte is released by one step of POSTDEC1, which does not pass through W, so the
  // result can stay there and no temporary is taken.
  ocode_t *one = s_deallocate_frame(1, 0, 1, 0, 9, "t.c");
  EXPECT_EQ(texts(one), (Lines{"movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 FSR2L"}));
  free_list(four);
  free_list(one);
  tmp_exit_main();
}

TEST_F(Trad18, AFunctionWithoutFrameOnlyReturns) {
  sym_t *f = sym_create_symbol("_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  // A null body, no locals and no stack parameters: FSR2 is neither saved nor restored, leaving
  // the bare return.
  ocode_t *code = o18ProcessFunction(nullptr, 0, 0, f, 1, "t.c", 3, "t.c");
  EXPECT_EQ(texts(code), (Lines{"return 0"}));
  free_list(code);
}

// ---- change scans

ocode_t *body_of(std::vector<std::vector<inst_t *>> code) {
  // Each inner vector holds the words of one instruction, and they are appended in order so that
  // two-word instructions stay adjacent. The closing label gives even an empty body a node; the
  // interrupt tests see it as "label L" between the body and the epilogue.
  ocode_t *list = nullptr;
  for (const auto &words : code)
    for (inst_t *i : words)
      list = objAppend(list, objInst(i, 8, "t.c"));
  return objAppend(list, objLabel(sym_temp_label(8, "t.c"), 8, "t.c"));
}

// MOVFF takes two words: the first carries the source, the second the destination. The scans have
// to look at both, as reading POSTDEC0 and writing FSR0H each change FSR0.
std::vector<inst_t *> movff(sym_t *from, long from_off, sym_t *to, long to_off) {
  return {i18_MOVFF(from, from_off), i18_MOVFF2(from, from_off, to, to_off)};
}
std::vector<inst_t *> call(sym_t *s) { return {i18_CALL(s, 0, 0), i18_CALL2(s, 0)}; }
// Marks a word as in-line assembly, whose operands may be plain addresses with no symbol behind
// them.
inst_t *asm_inst(inst_t *i) {
  i->is_asm = 1;
  return i;
}

sym_t *user_function() {
  // An ordinary function that the math-routine test must reject. The scans have to assume more
  // about a call to it than about a call to a known routine such as FXD1616U.
  static sym_t *f = sym_create_symbol("_user", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  return f;
}

TEST_F(Trad18, ChangeScans) {
  using Scan = int (*)(const ocode_t *);
  // The answers have three values: 0 for no change, 1 for a change made by an instruction in the
  // body, and 2 for a call that may make one. A certain change outranks a possible one, so a scan
  // can't stop at the first call. Registers are recognised by symbol plus offset: TBLPTRH + 1
  // counts as TBLPTRU, and TBLPTRL + 2 does not count as a change of TBLPTR.
  const struct {
    const char *what;
    std::vector<std::vector<inst_t *>> body;
    Scan scan;
    int answer;
  } cases[] = {
      {"MOVWF PRODL", {{i18_MOVWF(PRODLsym, 0)}}, s_does_change_PROD, 1},
      {"MULLW", {{i18_MULLW(3)}}, s_does_change_PROD, 1},
      {"MOVF PRODH to W", {{i18_opWF(MOVF, PRODHsym, 0, 0, 0)}}, s_does_change_PROD, 0},
      {"a math routine may change PROD", {call(FXD1616Usym)}, s_does_change_PROD, 2},
      {"a math routine leaves TABLAT", {call(FXD1616Usym)}, s_does_change_TABLAT, 0},
      {"a user function may change TABLAT", {call(user_function())}, s_does_change_TABLAT, 2},
      {"TBLRD* changes TABLAT", {{i18_TBLRD()}}, s_does_change_TABLAT, 1},
      {"TBLRD* leaves TBLPTR", {{i18_TBLRD()}}, s_does_change_TBLPTR, 0},
      {"TBLRD*+ changes TBLPTR", {{i18_TBLRDPOSTINC()}}, s_does_change_TBLPTR, 1},
      {"TBLRD*+ leaves TBLPTRU", {{i18_TBLRDPOSTINC()}}, s_does_change_TBLPTRU, 0},
      {"MOVWF TBLPTRH + 1 is TBLPTRU", {{i18_MOVWF(TBLPTRHsym, 1)}}, s_does_change_TBLPTRU, 1},
      {"MOVWF TBLPTRL + 2 leaves TBLPTR", {{i18_MOVWF(TBLPTRLsym, 2)}}, s_does_change_TBLPTR, 0},
      {"MOVWF PCLATH", {{i18_MOVWF(PCLATHsym, 0)}}, s_does_change_PCLAT, 1},
      {"MOVWF PCLATH + 1 is PCLATU", {{i18_MOVWF(PCLATHsym, 1)}}, s_does_change_PCLATU, 1},
      {"MOVWF __AARGB0", {{i18_MOVWF(AARGB0sym, 0)}}, s_does_change_MATH_DATA, 1},
      {"BSF of __FPFLAGSbits", {{i18_BSF(FPFLAGSbitssym, 0, 3)}}, s_does_change_MATH_DATA, 1},
      {"MOVF __AARGB0 to W", {{i18_opWF(MOVF, AARGB0sym, 0, 0, 0)}}, s_does_change_MATH_DATA, 0},
      {"any call may change the math registers", {call(FXD1616Usym)}, s_does_change_MATH_DATA, 2},
      {"MOVF POSTINC0 to W steps FSR0", {{i18_opWF(MOVF, POSTINC0sym, 0, 0, 0)}}, s_does_change_FSR0, 1},
      {"MOVFF from POSTDEC0 steps FSR0", {movff(POSTDEC0sym, 0, WREGsym, 0)}, s_does_change_FSR0, 1},
      {"MOVFF into FSR0H", {movff(WREGsym, 0, FSR0Hsym, 0)}, s_does_change_FSR0, 1},
      {"LFSR 0", {{i18_LFSR(object(), 0, 0), i18_LFSR2(object(), 0)}}, s_does_change_FSR0, 1},
      {"LFSR 2 leaves FSR0", {{i18_LFSR(object(), 0, 2), i18_LFSR2(object(), 0)}}, s_does_change_FSR0, 0},
      {"MOVF INDF0 leaves FSR0", {{i18_opWF(MOVF, INDF0sym, 0, 1, 0)}}, s_does_change_FSR0, 0},
      {"in-line MOVFF into FSR0L by address",
       {{asm_inst(i18_MOVFF(WREGsym, 0)),
         [] {
           inst_t *w = i18_MOVFF2(WREGsym, 0, nullptr, 0);
           // A destination given as the number 0xFE9, the address of FSR0L, with no symbol. The
           // scan must compare addresses here, since there is no name to recognise.
           w->operand[0] = inst_operand_t{LITERAL_OP, -1, {.literal = 0xFE9}};
           return asm_inst(w);
         }()}},
       s_does_change_FSR0,
       1},
      // Changes of FSR0 that its pointer registers and INCFSZ, MOVWF FSR0H
      // and the skips make: all of them move FSR0 as surely.
      {"INCFSZ FSR0L to F", {{i18_opWF(INCFSZ, FSR0Lsym, 0, 1, 0)}}, s_does_change_FSR0, 1},
      {"MOVWF FSR0H", {{i18_MOVWF(FSR0Hsym, 0)}}, s_does_change_FSR0, 1},
      {"BTFSC POSTINC0", {{i18_BTFSC(POSTINC0sym, 0, 2)}}, s_does_change_FSR0, 1},
      {"a change after a call is still found",
       {call(user_function()), {i18_MOVWF(PRODLsym, 0)}},
       s_does_change_PROD,
       1},
  };
  for (const auto &c : cases) {
    ocode_t *body = body_of(c.body);
    EXPECT_EQ(c.scan(body), c.answer) << c.what;
    free_list(body);
  }
  // The list starts with the node that opens another function, and the write of PRODL comes after
  // it. That write belongs to the other function and must not be reported.
  ocode_t *after_next = objAppend(objBeginFunct(user_function(), 8, "t.c"), body_of({{i18_MOVWF(PRODLsym, 0)}}));
  EXPECT_EQ(s_does_change_PROD(after_next), 0) << "a scan stops at the next function";
  free_list(after_next);
  // Calls to math routines do not count as function calls for this query, even though the scans
  // above do take them into account for PROD and the math registers.
  ocode_t *math_call = body_of({call(FXD1616Usym)}), *user_call = body_of({call(user_function())});
  EXPECT_EQ(s_does_make_function_call(math_call), 0);
  EXPECT_EQ(s_does_make_function_call(user_call), 1);
  free_list(math_call);
  free_list(user_call);
}

// ---- interrupt context

class Interrupts : public Trad18 {
protected:
  // The line and file given to the handler's symbol are the ones its messages report, so the
  // expected texts begin with "isr.c:42:".
  void SetUp() override {
    Trad18::SetUp();
    isr = sym_create_symbol("_isr", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
    isr->line = 42;
    isr->file = "isr.c";
  }
  // Also called by hand inside the loops, to release one case before the next. It must therefore
  // leave everything empty: the result and the save list are set to null, so the framework's own
  // call afterwards finds nothing to free twice.
  void TearDown() override {
    free_list(result);
    result = nullptr;
    for (save_t *e = desc.save_list; e != nullptr;) {
      save_t *next = e->next;
      free(e);
      e = next;
    }
    desc.save_list = nullptr;
  }
  // Resets the whole descriptor before setting the priority and flags, so anything for the save
  // list has to be added after this call. The symbol keeps a pointer to the fixture's desc, which
  // stays valid for the length of the test.
  void interrupt(bool high, std::vector<int> flags = {}) {
    desc = interrupt_t{};
    desc.function = isr;
    desc.kind[IKIND_HIGH_PRIORITY] = high;
    for (int flag : flags)
      desc.flags[flag] = 1;
    isr->interrupt = &desc;
  }
  Lines run(ocode_t *body, int locals = 0) {
    // The level is raised to 3 so that the informational message 3002 is printed as well as the
    // warnings, and it is put back for later tests. What is printed goes to output, and the code,
    // which includes the body, goes to result for TearDown to free.
    const int saved_level = error_level;
    error_level = 3;
    output = capture_stdout([&] { result = o18ProcessFunction(body, locals, 0, isr, 1, "isr.c", 9, "isr.c"); });
    error_level = saved_level;
    return texts(result);
  }
  // What the prologue pushes (a register byte, or "section NAME" for a
  // copied section), in order.
  Lines saved() const {
    Lines what;
    // The walk ends at the first label, the one body_of puts after the body, and so never reaches
    // the epilogue. The section copy loops branch by relative distances and have no labels that
    // could end it early.
    for (const ocode_t *n = result; n != nullptr && n->type != OC_LABEL; n = n->next) {
      const std::string text = node_text(n);
      // A pushed register is a MOVFF whose second word is PREINC1, so its name is in the word
      // before, after the six characters of "movff ". Copies from POSTINC0 belong to a section
      // loop and are left out; the section is listed once, from the "lfsr 0, " that starts its
      // loop. A push of W by movwf is not listed.
      if (text == "word2 PREINC1" && n->prev != nullptr && node_text(n->prev) != "movff POSTINC0")
        what.push_back(node_text(n->prev).substr(6));
      else if (text.rfind("lfsr 0, ", 0) == 0)
        what.push_back("section " + text.substr(8));
    }
    return what;
  }
  sym_t *isr = nullptr;
  interrupt_t desc{};
  ocode_t *result = nullptr;
  std::string output;
};

TEST_F(Interrupts, HighPriorityWithNothingToSave) {
  // For high priority, "retfie 1" brings back W, STATUS and BSR from the shadow registers, so no
  // code saves them. The pushes use PREINC1 because the interrupted code may have a byte parked at
  // INDF1, as rule 266 does. They leave FSR1 on the last pushed byte; the read of POSTINC1 moves
  // it to a free one for the body, and the epilogue steps back first.
  interrupt(true);
  run(body_of({{i18_opWF(INCF, near_var(), 0, 1, 0)}}));
  EXPECT_EQ(texts_with_labels(result),
            (Lines{"movff FSR2L + 1", "word2 PREINC1", "movff FSR1L + 1", "word2 FSR2L + 1", "movf POSTINC1, 1, 0",
                   "incf n, 1, 0", "label L", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 FSR2L + 1", "retfie 1"}));
}

TEST_F(Interrupts, LowPriorityNosaveWreg) {
  interrupt(false, {INOSAVE_WREG});
  const Lines code = run(body_of({}));
  // With W left out, STATUS is the first thing pushed. A low-priority handler returns with "retfie
  // 0", without the shadow registers, so STATUS and BSR must be saved in code.
  EXPECT_EQ(code.front(), "movff STATUS");
  EXPECT_EQ(std::count(code.begin(), code.end(), "movwf PREINC1, 0"), 0);
  EXPECT_EQ(std::count(code.begin(), code.end(), "movf POSTDEC1, 0, 0"), 0) << "W is not restored";
  EXPECT_EQ(code.back(), "retfie 0");
  EXPECT_EQ(saved(), (Lines{"STATUS", "BSR", "FSR2L + 1"}));
  EXPECT_NE(output.find("isr.c:42:Message [3002] nosave= location 'WREG' is part of the minimal automatic, but will "
                        "not be saved"),
            std::string::npos)
      << output;
}

TEST_F(Interrupts, WhatCallsAndChangesSave) {
  // A call makes the handler save whatever the callee might change. A math routine spares TABLAT
  // and the temporaries section; a user function does not. Memory model 3 adds the upper bytes,
  // TBLPTRL + 2 and PCLATU, to what calls and program-memory reads save, while a direct write of
  // TBLPTRU has it saved in either model.
  const struct {
    const char *what;
    std::vector<std::vector<inst_t *>> body;
    int model;
    Lines saved;
  } cases[] = {
      {"a math routine",
       {call(FXD1616Usym)},
       0,
       {"FSR2L + 1", "FSR0L", "FSR0L + 1", "TBLPTR", "TBLPTR + 1", "PRODL", "PRODL + 1", "PCLATH",
        "section .MATH_DATA"}},
      {"a math routine, large model",
       {call(FXD1616Usym)},
       3,
       {"FSR2L + 1", "FSR0L", "FSR0L + 1", "TBLPTR", "TBLPTR + 1", "TBLPTRL + 2", "PRODL", "PRODL + 1", "PCLATH",
        "PCLATU", "section .MATH_DATA"}},
      {"a user function",
       {call(user_function())},
       0,
       {"FSR2L + 1", "FSR0L", "FSR0L + 1", "TBLPTR", "TBLPTR + 1", "TABLAT", "PRODL", "PRODL + 1", "PCLATH",
        "section .MATH_DATA", "section ..tmpdata"}},
      {"a write of TBLPTRU", {{i18_MOVWF(TBLPTRUsym, 0)}}, 0, {"FSR2L + 1", "TBLPTRL + 2"}},
      {"a write of TBLPTRU, large model", {{i18_MOVWF(TBLPTRUsym, 0)}}, 3, {"FSR2L + 1", "TBLPTRL + 2"}},
      {"a program-memory read", {{i18_TBLRDPOSTINC()}}, 0, {"FSR2L + 1", "TBLPTR", "TBLPTR + 1", "TABLAT"}},
      {"a program-memory read, large model",
       {{i18_TBLRDPOSTINC()}},
       3,
       {"FSR2L + 1", "TBLPTR", "TBLPTR + 1", "TBLPTRL + 2", "TABLAT"}},
  };
  for (const auto &c : cases) {
    FlagScope model(memory_model, c.model);
    interrupt(true);
    run(body_of(c.body));
    EXPECT_EQ(saved(), c.saved) << c.what;
    // Frees this case's code before the next run overwrites result.
    TearDown();
  }
}

TEST_F(Interrupts, NosaveOfAChangedLocationIsReported) {
  // The body changes both locations, PROD by MULWF and the math data by the write of __AARGB0. The
  // nosave list wins, so neither is pushed, but each gives a warning.
  interrupt(true, {INOSAVE_PROD, INOSAVE_MATHDATA});
  run(body_of({{i18_MULWF(near_var(), 0)}, {i18_MOVWF(AARGB0sym, 0)}}));
  EXPECT_EQ(saved(), (Lines{"FSR2L + 1"}));
  EXPECT_NE(output.find("isr.c:42:Warning [2075] location PROD specified in the interrupt nosave list"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("location MATH_DATA specified in the interrupt nosave list"), std::string::npos) << output;
}

TEST_F(Interrupts, SaveListVariablesAndSectionsWithFrame) {
  interrupt(true);
  sym_t *scn = sym_create_symbol(".big", type_copy(void_type), EXTERNAL_LINKAGE, EXTERN);
  // Allocated with calloc because TearDown releases the entries with free. The two are linked both
  // ways, with the variable as the head, and that order is also the order in which they are saved.
  save_t *section = static_cast<save_t *>(calloc(1, sizeof(save_t)));
  save_t *variable = static_cast<save_t *>(calloc(1, sizeof(save_t)));
  *section = save_t{SAVE_SECTION, scn, 0, nullptr, variable};
  *variable = save_t{SAVE_SYMBOL, near_var(), 2, section, nullptr};
  desc.save_list = variable;
  // Tells the generator that the list contains a section, which is set by hand here together with
  // the entry. Copying a section needs FSR0, so FSR0 is saved too, although the body never touches
  // it.
  desc.kind[IKIND_SAVE_SECTION] = 1;
  const Lines code = run(body_of({}), 2);
  EXPECT_EQ(saved(), (Lines{"FSR2L + 1", "FSR0L", "FSR0L + 1", "n", "n + 1", "section .big"}));
  // The section is copied whole: its low-byte loop, then 256-byte blocks
  // up to its end; restored the same way from its end down.
  const Lines save_loop = {
      "movlw .big",     "decf WREG, 0, 0",       "bnc 4",    "movff POSTINC0", "word2 PREINC1",  "bra -4",
      "movlw .big + 1", "xorwf FSR0L + 1, 0, 0", "andlw 15", "bz 7",           "movff POSTINC0", "word2 PREINC1",
      "movlw .big + 1", "xorwf FSR0L, 0, 0",     "bnz -4",   "bra -9"};
  // In the first loop, decf clears the carry only when W was already 0, and "bnc 4" then leaves
  // the loop; until then "bra -4" returns to the decf. MOVFF changes no flags, so W alone counts
  // the bytes. In the second, "bz 7" leaves when the high address bits match the end, "bnz -4"
  // repeats the copy within a block, and "bra -9" goes back to the high-byte test.
  EXPECT_NE(std::search(code.begin(), code.end(), save_loop.begin(), save_loop.end()), code.end());
  const Lines restore_loop = {"movlw .big", "decf WREG, 0, 0",        "bnc 4", "movff POSTDEC1", "word2 POSTDEC0",
                              "bra -4",     "movlw high( .big + -1 )"};
  EXPECT_NE(std::search(code.begin(), code.end(), restore_loop.begin(), restore_loop.end()), code.end());
  const Lines tail = {"movff POSTDEC1", "word2 n + 1",     "movff POSTDEC1", "word2 n",
                      "movff POSTDEC1", "word2 FSR0L + 1", "movff POSTDEC1", "word2 FSR0L",
                      "movff POSTDEC1", "word2 FSR2L + 1", "retfie 1"};
  // Compared from the end backwards, so the tail must be the last words of the code. FSR0 is
  // restored after the variable and the section, because the section's copy loop still uses it.
  EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), code.rbegin())) << "restored in reverse";
  EXPECT_NE(std::find(code.begin(), code.end(), "movlw 2"), code.end()) << "the frame of the locals";
}

TEST_F(Interrupts, SaveFsr2ComesFirstWithAsManyBytesAsTheStackPointers) {
  // A single-bank stack pushes FSR2's high byte first, as in any handler, and the save request
  // adds the low byte. A multi-bank stack pushes low before high. With locals the frame set-up
  // saves both bytes, so separate pushes would be redundant. In each case the tail pops in the
  // opposite order.
  const struct {
    int multibank, locals;
    Lines saved;
    Lines tail;
  } cases[] = {
      {0, 0, {"FSR2L + 1", "FSR2L", "PRODL", "PRODL + 1"},
       {"word2 PRODL + 1", "movff POSTDEC1", "word2 PRODL", "movff POSTDEC1", "word2 FSR2L", "movff POSTDEC1",
        "word2 FSR2L + 1", "retfie 1"}},
      {1, 0, {"FSR2L", "FSR2L + 1", "PRODL", "PRODL + 1"},
       {"word2 PRODL + 1", "movff POSTDEC1", "word2 PRODL", "movff POSTDEC1", "word2 FSR2L + 1", "movff POSTDEC1",
        "word2 FSR2L", "retfie 1"}},
      // The frame of the locals saves FSR2 itself.
      {1, 2, {"PRODL", "PRODL + 1"}, {"movff POSTDEC1", "word2 PRODL + 1", "movff POSTDEC1", "word2 PRODL", "retfie 1"}},
  };
  for (const auto &c : cases) {
    FlagScope stack(stack_multi_bank_flag, c.multibank);
    interrupt(true, {ISAVE_FSR2, ISAVE_PROD});
    const Lines code = run(body_of({}), c.locals);
    EXPECT_EQ(saved(), c.saved) << c.multibank << " " << c.locals;
    // Checked with ASSERT because the next line steps back from the end by the tail's length,
    // which is only valid if the code is at least that long.
    ASSERT_GE(code.size(), c.tail.size());
    EXPECT_EQ(Lines(code.end() - c.tail.size(), code.end()), c.tail) << c.multibank << " " << c.locals;
    TearDown();
  }
}

// ---- symbols and sections

TEST_F(Trad18, RegisterAndRoutineSymbols) {
  const struct {
    sym_t *sym;
    const char *name;
    int bytes;
    bool is_signed, is_volatile;
    range_t range;
  } registers[] = {
      {BSRsym, "BSR", 1, false, false, NEAR_RANGE},         {POSTINC1sym, "POSTINC1", 1, false, true, NEAR_RANGE},
      {FSR0sym, "FSR0", 2, false, false, NEAR_RANGE},       {TBLPTRsym, "TBLPTR", 3, false, true, NEAR_RANGE},
      {TOSsym, "TOS", 3, false, false, NEAR_RANGE},         {StackSym, "_stack", 1, true, false, FAR_RANGE},
      {AARGB7sym, "__AARGB7", 1, false, false, NEAR_RANGE}, {FPFLAGSsym, "__FPFLAGS", 1, true, false, NEAR_RANGE},
  };
  // The null check must stop the test, since the checks after it read through the symbol.
  for (const auto &r : registers) {
    ASSERT_NE(r.sym, nullptr) << r.name;
    EXPECT_STREQ(r.sym->name, r.name);
    EXPECT_EQ(sym_lookup_sym(r.name, 2), r.sym) << "declared in file scope";
    const type_t *t = r.sym->data.var.type;
    EXPECT_EQ(ll_sizeof_type(t), r.bytes) << r.name;
    EXPECT_EQ((t->bits & BASIC_SIGNED) != 0, r.is_signed) << r.name;
    EXPECT_EQ((t->qualifiers & QUAL_VOLATILE) != 0, r.is_volatile) << r.name;
    EXPECT_EQ(t->location, RAM_LOC) << r.name;
    EXPECT_EQ(t->range, r.range) << r.name;
    EXPECT_EQ(r.sym->linkage, EXTERNAL_LINKAGE) << r.name;
    EXPECT_EQ(r.sym->data.var.sclass, EXTERN) << r.name;
  }
  const type_t *bits = FPFLAGSbitssym->data.var.type;
  EXPECT_EQ(bits->type, SUE_TYPE);
  EXPECT_TRUE(bits->qualifiers & QUAL_VOLATILE);
  EXPECT_EQ(bits->range, NEAR_RANGE);
  static const char *const kBits[] = {"IOV", "FOV", "FUN", "FDZ", "NAN", "DOM", "RND", "SAT"};
  int bit = 0;
  // Members are expected in bit order, each one bit wide at the offset equal to its position. The
  // count after the loop is needed as well: a list that ended early would pass the checks inside
  // the loop.
  for (const member_t *m = bits->data.sue.tag->def->data.su.members; m != nullptr; m = m->next, ++bit) {
    EXPECT_STREQ(m->name, kBits[bit]);
    EXPECT_TRUE(m->is_bitfield);
    EXPECT_EQ(m->bit_offset, bit);
    EXPECT_EQ(m->bit_size, 1);
  }
  EXPECT_EQ(bit, 8);
  const type_t *routine = FXD1616Ssym->data.var.type;
  EXPECT_EQ(routine->type, FUNCTION_TYPE);
  EXPECT_EQ(routine->location, ROM_LOC);
  EXPECT_EQ(routine->range, NEAR_RANGE);
  EXPECT_TRUE(routine->bits & FUNC_PROTOTYPED);
  EXPECT_TRUE(is_type_void(routine->next));
  EXPECT_EQ(routine->next->range, FAR_RANGE);
  EXPECT_NE(FXD1616Ssym->data.var.type, FXD1616Usym->data.var.type) << "each routine has its own type";

  // These two predicates steer the change scans and the interrupt saves. The first accepts the
  // math library's data and rejects its routines; the second does the reverse. Both must answer
  // false for null, which is cast below because the braced list needs one common element type.
  for (sym_t *s : {AEXPsym, AARGB0sym, BARGB3sym, REMB2sym, TEMPsym, TEMPB3sym, FPFLAGSsym, FPFLAGSbitssym})
    EXPECT_TRUE(s_is_math_symbol(s)) << s->name;
  for (sym_t *s : {PRODLsym, WREGsym, StackSym, FXD0808Usym, static_cast<sym_t *>(nullptr)})
    EXPECT_FALSE(s_is_math_symbol(s));
  for (sym_t *s : {FXD0808Usym, FXM3232sym, FPD32sym, INT3208sym, FLO0832Usym, TAEQB32sym, pow2x16sym})
    EXPECT_TRUE(s_is_math_function(s)) << s->name;
  for (sym_t *s : {AARGB0sym, user_function(), static_cast<sym_t *>(nullptr)})
    EXPECT_FALSE(s_is_math_function(s));
  EXPECT_STREQ(pow2x16sym->name, "pow2x16");
}

TEST_F(Trad18, AModuleOpensWithTheMathDataAndAccessTemporaries) {
  // A plain copy of the compared fields, so that the whole sequence can be checked with one
  // comparison, including the order of the sections.
  struct Section {
    std::string name;
    int type, attributes;
    bool operator==(const Section &) const = default;
  };
  std::vector<Section> got;
  for (auto *s = static_cast<section_t *>(list_first(section_set)); s != nullptr;
       s = static_cast<section_t *>(list_next(s)))
    got.push_back({s->name, s->type, s->attributes});
  // Only the first six sections are compared, because others may follow them in the set. The size
  // check has to come before the resize, which would otherwise pad a shorter list with empty
  // entries.
  ASSERT_GE(got.size(), 6u);
  got.resize(6);
  EXPECT_EQ(got, (std::vector<Section>{{"MATH_DATA", UDATA_SCN, SCN_ACCESS},
                                       {".tmpdata", TMPDATA_SCN, SCN_OVERLAY | SCN_ACCESS},
                                       {".udata_prog.o", UDATA_SCN, 0},
                                       {".idata_prog.o", IDATA_SCN, 0},
                                       {".romdata_prog.o", ROMDATA_SCN, 0},
                                       {".code_prog.o", CODE_SCN, 0}}));
  EXPECT_EQ(s_default_udata->name, std::string(".udata_prog.o")) << "MATH_DATA is no default section";

  // Under -Oa+ the default data sections are in the access bank too.
  set_default_range(RAM_LOC, NEAR_RANGE);
  module_section_t sections[8];
  ASSERT_EQ(sym_module_sections(sections), 6);
  // The indexes follow the order checked above: 2 and 3 are the uninitialised and initialised data
  // sections, which move with the RAM default, and 4 is the constant data in program memory, which
  // doesn't. The RAM default is put back afterwards because the other tests use the same module.
  EXPECT_EQ(sections[2].access, 1);
  EXPECT_EQ(sections[3].access, 1);
  EXPECT_EQ(sections[4].access, 0);
  set_default_range(RAM_LOC, FAR_RANGE);
  EXPECT_EQ(trnGetDefaultRange(RAM_LOC), FAR_RANGE);
  EXPECT_EQ(trnGetDefaultRange(ROM_LOC), NEAR_RANGE);
}

TEST_F(Trad18, TemporariesEndInTheAccessBankWithoutAConflict) {
  // Compared with the count at the end instead of with 0, as earlier tests in the same process may
  // already have reported errors.
  const unsigned errors = get_error_count();
  tmp_enter_main();
  EXPECT_EQ(tmp_get_sym()->data.var.type->range, NEAR_RANGE);
  tmp_alloc(2);
  tmp_clear();
  tmp_exit_main();
  EXPECT_EQ(get_error_count(), errors) << "no 1055 for the .tmpdata the module opened with";
}

} // namespace

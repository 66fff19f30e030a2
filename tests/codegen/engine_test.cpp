// The matcher that brg writes, on the test grammar engine.brg and hand-built
// trees: costs and tie-breaks, closures, nonterminals nothing derives, the
// kid shapes, the action dispatch, the state layout and the fatal errors;
// then brg itself on faulty grammars.
#include "engine_matcher.h"
#include "tests/codegen/engine_families.h"
#include "tests/codegen/engine_tree.h"
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

using namespace vela_test;

// A test name made of a case's description.
std::string nameOf(std::string text) {
  // gtest accepts only letters, digits and underscores in a parameter name, so "cost function"
  // becomes cost_function. The cast matters because isalnum is undefined for a negative char.
  for (char &c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return text;
}

// A labelled tree, freed with its states at the end of the test.
struct Tree {
  // Owned: the destructor frees the tree below it, so a root belongs to one Tree and is not freed
  // by the test as well.
  pcodell_t *root;
  explicit Tree(pcodell_t *p, bool label = true) : root(p) {
    if (label)
      _label(root);
  }
  ~Tree() { pcodellFreeTree(root); }
  brg_state_t *state() const { return root->state; }
  int rule(int nt) const { return _rule(state(), nt); }
  int cost(int nt) const { return state()->cost[nt]; }
};

// One goal nonterminal at the root of one tree. build is a function rather than a tree so that the
// nodes are made inside the test, which then labels and frees its own copy.
struct Cover {
  const char *what;
  pcodell_t *(*build)();
  int nt;
  int rule;
  int cost;
};

// Rule numbers and costs are those of engine.brg.
const Cover kCovers[] = {
    {"10000 rule cheapest when its condition holds", [] { return constant(I_CNST8, 0); }, reg_NT, 1, 1},
    {"10000 rule loses to the chain through mem", [] { return constant(I_CNST8, 9); }, reg_NT, 3, 5},
    {"10000 rule taken when it is the only cover", [] { return constant(I_CNST16, 9); }, reg_NT, 4, 10000},
    {"tie at one operator: lower number", [] { return node(I_NOP); }, stmt_NT, 5, 2},
    {"tie: closure result stored first stays", [] { return node(I_LABEL); }, reg_NT, 3, 4},
    {"tie: direct rule stored first stays", [] { return node(I_RET); }, reg_NT, 9, 4},
    {"closure tries chains from the highest number", [] { return constant(I_CNST24, 0); }, stmt_NT, 15, 1},
    {"closure runs the next closure at once", [] { return constant(I_CNST24, 0); }, reg_NT, 14, 1},
    {"cost function", [] { return constant(I_CNST32, 7); }, deep_NT, 17, 7},
    {"kid costs summed with the own cost", [] { return node(I_MOV8, constant(I_CNST8, 0), node(I_LABEL)); },
     stmt_NT, 18, 2},
    {"kid that nothing derives", [] { return node(I_COM8, constant(I_CNST8, 0)); }, stmt_NT, 0, BRG_NO_COST},
    {"a chain cycle ends without returning", [] { return node(I_BFUNCT); }, cyc1_NT, 39, 1},
    {"a chain cycle reaches the other side", [] { return node(I_BFUNCT); }, cyc2_NT, 40, 2},
    {"a stated trial order decides a tie", [] { return node(I_EFUNCT); }, reg_NT, 43, 2},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Cover.
// Without it a failing case would be printed as raw bytes, pointers included.
void PrintTo(const Cover &c, std::ostream *os) { *os << c.what; }

class Covers : public ::testing::TestWithParam<Cover> {};

TEST_P(Covers, RuleAndCost) {
  const Cover &c = GetParam();
  Tree t(c.build());
  EXPECT_EQ(t.rule(c.nt), c.rule) << c.what;
  EXPECT_EQ(t.cost(c.nt), c.cost) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Engine, Covers, ::testing::ValuesIn(kCovers),
                         [](const auto &info) { return nameOf(info.param.what); });

TEST(Engine, NonterminalWithoutRulesStaysUnknownEverywhere) {
  Tree t(node(I_MOV8, node(I_COM8, constant(I_CNST8, 0)), node(I_LABEL)));
  // The move, its I_COM8 kid, the constant below that and the label: the nonterminal has to be
  // unknown in each state, not only at the root.
  for (pcodell_t *p : {t.root, t.root->left, t.root->left->left, t.root->right}) {
    EXPECT_EQ(p->state->cost[dontcare8_NT], BRG_NO_COST);
    EXPECT_EQ(_rule(p->state, dontcare8_NT), 0);
  }
  // The I_COM8 kid derives nothing, so the move above it has no cover.
  EXPECT_EQ(t.rule(stmt_NT), 0);
}

TEST(Engine, RuleOfUnderivedGoalAndOfNullStateIsZero) {
  Tree t(node(I_NOP));
  EXPECT_EQ(t.rule(reg_NT), 0);
  EXPECT_EQ(t.cost(reg_NT), BRG_NO_COST);
  EXPECT_EQ(t.cost(0), 0);
  // The loop keeps to 1 through BRG_NT_COUNT because the numbers on either side are fatal even
  // with a null state, as the goal-0 and goal-past-last cases show.
  for (int nt = 1; nt <= BRG_NT_COUNT; ++nt)
    EXPECT_EQ(_rule(nullptr, nt), 0) << nt;
}

// A shape names the path from the root to each kid, L for left and R for right: "LL RL" puts the
// first kid at left-left and the second at right-left. _kids has to follow these paths past the
// operators in between.
TEST(Engine, KidsFollowEveryShape) {
  // Leaves a, b, c mark the kid positions; the operators around them follow
  // the rule's pattern in engine.brg.
  struct Built {
    pcodell_t *root;
    std::vector<pcodell_t *> kids;
  };
  // Makes the tree for one rule and lists the leaves _kids should find, in order. Leaves the
  // pattern does not use are freed at once, since only those linked under the root are freed with
  // it.
  auto build = [](int rule) -> Built {
    pcodell_t *a = node(I_LABEL), *b = node(I_LABEL), *c = node(I_LABEL);
    switch (rule) {
    // A chain rule consumes no operator, so its one kid is the node itself.
    case 3: pcodellFreeTree(b), pcodellFreeTree(c); return {a, {a}};
    case 5: pcodellFreeTree(a), pcodellFreeTree(b), pcodellFreeTree(c); return {node(I_NOP), {}};
    case 23: pcodellFreeTree(b), pcodellFreeTree(c); return {node(I_SWITCH8, a), {a}};
    case 38: pcodellFreeTree(b), pcodellFreeTree(c); return {node(I_MOD8S, node(I_NOP), a), {a}};
    case 24: pcodellFreeTree(b), pcodellFreeTree(c); return {node(I_RET8, node(I_RET8, a)), {a}};
    case 25:
      pcodellFreeTree(b), pcodellFreeTree(c);
      return {node(I_RET16, node(I_MOD8U, node(I_NOP), a)), {a}};
    case 26: pcodellFreeTree(b), pcodellFreeTree(c); return {node(I_RET24, node(I_RET24, node(I_RET24, a))), {a}};
    case 27:
      pcodellFreeTree(b), pcodellFreeTree(c);
      return {node(I_RET32, node(I_RET32, node(I_RET32, node(I_RET32, a)))), {a}};
    case 28: pcodellFreeTree(c); return {node(I_SUB8, a, b), {a, b}};
    case 29: pcodellFreeTree(c); return {node(I_SUB16, node(I_COM16, a), b), {a, b}};
    case 30: pcodellFreeTree(c); return {node(I_SUB24, node(I_COM24, node(I_COM24, a)), b), {a, b}};
    case 31:
      pcodellFreeTree(c);
      return {node(I_SUB32, node(I_COM32, node(I_COM32, node(I_COM32, a))), b), {a, b}};
    case 32: pcodellFreeTree(c); return {node(I_MUL8S, node(I_SUB8, a, b), node(I_NOP)), {a, b}};
    case 33: pcodellFreeTree(c); return {node(I_MUL8U, node(I_TST8, a), node(I_TST16, b)), {a, b}};
    case 34: pcodellFreeTree(c); return {node(I_DIV8S, a, node(I_TST24, b)), {a, b}};
    case 35: return {node(I_DIV8U, a, node(I_DIV8U, b, c)), {a, b, c}};
    }
    ADD_FAILURE() << "no tree for rule " << rule;
    return {nullptr, {}};
  };
  const std::pair<int, const char *> kRules[] = {
      {5, "none"},   {3, "self"},   {23, "L"},     {38, "R"},     {24, "LL"},     {25, "LR"},
      {26, "LLL"},   {27, "LLLL"},  {28, "L R"},   {29, "LL R"},  {30, "LLL R"},  {31, "LLLL R"},
      {32, "LL LR"}, {33, "LL RL"}, {34, "L RL"},  {35, "L RL RR"}};
  // A node that belongs to none of the trees, so a slot still holding it was not written.
  pcodell_t *sentinel = node(I_NOP);
  for (auto [rule, shape] : kRules) {
    Built b = build(rule);
    pcodell_t *kids[3] = {sentinel, sentinel, sentinel};
    EXPECT_EQ(_kids(b.root, rule, kids), kids);
    std::size_t n = 0;
    // _nts[rule] lists the nonterminal wanted of each kid and ends with 0, so its length has to
    // agree with what _kids writes.
    while (_nts[rule][n] != 0)
      ++n;
    EXPECT_EQ(n, b.kids.size()) << shape;
    // Slots past the last kid must be left alone: for rule 23 kids[0] is a, while kids[1] and
    // kids[2] still hold the sentinel.
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(kids[k], k < b.kids.size() ? b.kids[k] : sentinel) << shape << " kid " << k;
    pcodellFreeTree(b.root);
  }
  pcodellFreeTree(sentinel);
}

TEST(Engine, TablesAndActionDispatch) {
  EXPECT_STREQ(_string[0], "");
  EXPECT_STREQ(_string[18], "stmt: I_MOV8(reg,mem)");
  EXPECT_STREQ(_string[35], "deep: I_DIV8U(mem,I_DIV8U(reg,cnst))");
  EXPECT_STREQ(_ntname[0], "");
  EXPECT_STREQ(_ntname[reg_NT], "reg");
  EXPECT_STREQ(_ntname[BRG_NT_COUNT], "cyc2");
  // The terminating 0 is part of the comparison, so a list that ran on past reg and mem would
  // fail.
  const short want[] = {reg_NT, mem_NT, 0};
  EXPECT_EQ(std::memcmp(_nts[18], want, sizeof want), 0);
  EXPECT_EQ(_nts[29], _nts[28]) << "rules with equal kid lists share one";

  Tree t(node(I_MOV8, constant(I_CNST8, 0), node(I_LABEL)), false);
  engine_log.clear();
  // Passes run outermost, so each pass sees all three rules before the next begins: 1800 and 1900
  // are logged before 1801. Nine calls leave five entries, so at least four of them record
  // nothing.
  for (int pass = 0; pass < 3; ++pass)
    for (int rule : {18, 19, 20}) {
      void (*const action[])(int, pcodell_t *) = {_action_0, _action_1, _action_2};
      action[pass](rule, t.root);
    }
  std::vector<int> tags;
  for (const EngineCall &c : engine_log) {
    tags.push_back(c.tag);
    EXPECT_EQ(c.node, t.root);
  }
  EXPECT_EQ(tags, (std::vector<int>{1800, 1900, 1801, 18, 19}));
}

TEST(Engine, StateFieldThatDoesNotFitStartsTheNextUnit) {
  // Two 32-bit units: the fields before wide's leave no room for its two bits in the first, so the
  // field moves whole into the second instead of being split.
  static_assert(sizeof(brg_state_t::brg_rules_t) == 8);
  static_assert(sizeof(brg_state_t::cost) == (BRG_NT_COUNT + 1) * 2);
  Tree t(node(I_PRAGMA)); // wide's third rule: both bits of its field set
  // The field holds the rule's position among those of its nonterminal, not its number: rule 22 is
  // the third for wide and is stored as 3. _rule turns it back into 22.
  ASSERT_EQ(t.rule(wide_NT), 22);
  std::uint32_t units[2];
  // Bit-fields have no address, so the whole rule struct is copied out to be read as plain words.
  std::memcpy(units, &t.state()->rule, sizeof units);
  EXPECT_EQ(units[0], 0u) << "nothing else is derived at I_PRAGMA";
  EXPECT_EQ(units[1], 3u);
}

struct FatalCase {
  const char *name;
  const char *output;
};

// goto and null-kid put the trouble below the root, so labelling must reach the kids to meet it.
// The past-last numbers follow from BRG_MAX_RULE being 43 and BRG_NT_COUNT 25, and change when
// engine.brg gains rules or nonterminals.
const FatalCase kFatals[] = {
    {"goto", "Bad terminal I_GOTO\n"},
    {"section", "Bad terminal I_SECTION\n"},
    {"code-379", "Bad terminal 379\n"},
    {"code-99", "Bad terminal 99\n"},
    {"null-tree", "Null tree\n\n"},
    {"null-kid", "Null tree\n\n"},
    {"kids-null-tree", "Null tree\n\n"},
    {"kids-null-kids", "Null kids\n\n"},
    {"rule-0", "Bad rule number 0\n\n"},
    {"rule-past-last", "Bad rule number 44\n\n"},
    {"goal-0", "Bad goal nonterminal 0\n\n"},
    {"goal-past-last", "Bad goal nonterminal 26\n\n"},
};

void PrintTo(const FatalCase &c, std::ostream *os) { *os << c.name; }

class Fatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(Fatal, PrintsOnStandardOutputAndExitsWithOne) {
  TempDir dir;
  // A separate process, because the error ends the program. The probe returns 2 for a wrong
  // argument count and 0 when no error is raised, so the 1 checked below can be told from both.
  RunResult r = run(ENGINE_PROBE, {"engine_probe", GetParam().name}, dir.path);
  EXPECT_EQ(r.out, GetParam().output);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, Fatal, ::testing::ValuesIn(kFatals),
                         [](const auto &info) { return nameOf(info.param.name); });

// brg on faulty grammars: each case adds rows (and declarations) to a small
// correct grammar and must fail with its message, leaving no output.
const char kBase[] = "%grammar t 9\n"
                     "%nonterminal 1 stmt\n"
                     "%nonterminal 2 reg\n"
                     "%family f(a)\n"
                     "%family g\n"
                     "%condition c\n"
                     "%cost k\n"
                     "%section s 1-8\n"
                     "1 stmt: reg 0 g\n";

struct Faulty {
  const char *what;
  const char *rows;
  const char *message;
};

// Counts take in rule 1 of kBase. In the group case sections s and u hold rules 1, 2 and 9, so 3
// is reported against 4, while chain=1 agrees with the one chain rule and is not mentioned. The
// two-line message shows that brg goes on after the first mismatch.
const Faulty kFaulty[] = {
    {"duplicate number", "2 reg: I_NOP 0 g\n2 reg: I_RET 0 g\n",
     "t.brg:11: rule 2: defined twice (first at t.brg:10)"},
    {"number out of range", "10 reg: I_NOP 0 g\n", "t.brg:10: rule 10: number outside 1-9"},
    {"number outside its section", "9 reg: I_NOP 0 g\n", "t.brg:10: rule 9: outside the ranges of section s"},
    {"unknown nonterminal", "2 regs: I_NOP 0 g\n", "t.brg:10: rule 2: unknown nonterminal regs"},
    {"unknown name in a pattern", "2 reg: I_MOV8(reg,mem) 0 g\n", "t.brg:10: rule 2: unknown name mem"},
    {"too many kids for the operator", "2 reg: I_COM8(reg,reg) 0 g\n",
     "t.brg:10: rule 2: I_COM8 takes 1 kid, pattern gives 2"},
    {"too few kids for the operator", "2 reg: I_MOV8(reg) 0 g\n",
     "t.brg:10: rule 2: I_MOV8 takes 2 kids, pattern gives 1"},
    {"kids under a leaf operator", "2 reg: I_NOP(reg) 0 g\n", "t.brg:10: rule 2: I_NOP takes 0 kids, pattern gives 1"},
    {"kids under a nonterminal", "2 stmt: I_COM8(reg(reg)) 0 g\n",
     "t.brg:10: rule 2: reg takes 0 kids, pattern gives 1"},
    {"more than three kids", "2 stmt: I_MOV8(I_MOV8(reg,reg),I_MOV8(reg,reg)) 0 g\n",
     "t.brg:10: rule 2: more than three kids"},
    {"kid shape the matcher lacks", "2 stmt: I_MOV8(I_NOP,I_MOV8(I_NOP,reg)) 0 g\n",
     "t.brg:10: rule 2: kid shape RR is not one the matcher knows"},
    {"operator that never reaches the matcher", "2 stmt: I_GOTO 0 g\n",
     "t.brg:10: rule 2: I_GOTO never reaches the matcher"},
    {"unknown family", "2 reg: I_NOP 0 h\n", "t.brg:10: rule 2: unknown family h"},
    {"unknown pass-0 family", "2 reg: I_COM8(reg) 0 g pass0 h\n", "t.brg:10: rule 2: unknown family h"},
    {"family argument count", "2 reg: I_NOP 0 f(1, 2)\n", "t.brg:10: rule 2: f takes 1 argument, given 2"},
    {"unknown condition", "2 reg: I_NOP 1 if d g\n", "t.brg:10: rule 2: unknown condition d"},
    {"unknown cost function", "2 reg: I_NOP kk g\n", "t.brg:10: rule 2: unknown cost function kk"},
    {"chain rule with a condition", "2 reg: stmt 1 if c g\n", "t.brg:10: rule 2: a chain rule's cost must be a number"},
    {"negative cost", "2 reg: I_NOP -1 g\n", "t.brg:10: rule 2: negative cost"},
    {"blank inside a pattern", "2 reg: I_MOV8(reg, reg) 0 g\n", "t.brg:10: rule 2: blank inside the pattern"},
    {"count the section does not hold", "%expect rules=3\n2 reg: I_NOP 0 g\n",
     "t.brg:10: section s: 2 rules, expected 3"},
    {"blocks of an operator's labeller the section does not hold",
     "%expect I_NOP=2 I_RET=1\n2 reg: I_NOP 0 g\n3 reg: I_COM8(reg) 0 g\n",
     "t.brg:10: section s: 1 I_NOP, expected 2\nt.brg:10: section s: 0 I_RET, expected 1"},
    {"family declared twice", "%cost g\n", "t.brg:10: g declared twice (first at t.brg:5)"},
    {"trial order of no operator", "%order reg 2\n", "t.brg:10: %order: reg is no operator with a labeller"},
    {"trial order naming a rule rooted elsewhere", "%order I_NOP 2,3\n2 reg: I_NOP 0 g\n3 reg: I_RET 0 g\n",
     "t.brg:10: %order I_NOP: rule 3 is not rooted at I_NOP"},
    {"trial order naming a rule twice", "%order I_NOP 2,2\n2 reg: I_NOP 0 g\n",
     "t.brg:10: %order I_NOP: rule 2 listed twice"},
    {"whole grammar that states its rule total but lacks rules", "%whole rules=9\n2 reg: I_NOP 0 g\n",
     "t.brg:10: whole grammar: 2 rules, expected 9 (missing 3-9)"},
    {"group of sections whose count differs",
     "2 reg: I_NOP 0 g\n%section u 9\n9 reg: I_RET 0 g\n%group both s,u rules=4 chain=1\n",
     "t.brg:13: group both: 3 rules, expected 4"},
    {"group naming no section", "%group both s,v rules=1\n", "t.brg:10: group both: no section v"},
    {"group naming a section twice", "%group both s,s rules=1\n", "t.brg:10: group both: section s named twice"},
    {"rule left out of its operator's trial order", "%order I_NOP 2\n2 reg: I_NOP 0 g\n3 reg: I_NOP 0 g\n",
     "t.brg:12: rule 3: rooted at I_NOP but not in its %order"},
};

void PrintTo(const Faulty &c, std::ostream *os) { *os << c.what; }

class Refuses : public ::testing::TestWithParam<Faulty> {};

TEST_P(Refuses, NamingFileAndRule) {
  TempDir dir;
  writeFile(dir / "t.brg", std::string(kBase) + GetParam().rows);
  // A leftover header from an earlier run: brg has to remove it on failure, or a build could go on
  // with a matcher that no longer fits the grammar.
  writeFile(dir / "t_matcher.h", "old");
  RunResult r = run(BRG, {"brg", OPERATORS, "t_matcher.h", "t_matcher.cpp", "t.brg"}, dir.path);
  EXPECT_EQ(r.err, std::string(GetParam().message) + "\n") << GetParam().what;
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(fs::exists(dir / "t_matcher.h")) << "no stale output survives";
  EXPECT_FALSE(fs::exists(dir / "t_matcher.cpp"));
}

INSTANTIATE_TEST_SUITE_P(Brg, Refuses, ::testing::ValuesIn(kFaulty),
                         [](const auto &info) { return nameOf(info.param.what); });

TEST(Brg, ReadsDeclarationsFromEverySource) {
  TempDir dir;
  writeFile(dir / "a.brg", kBase);
  // late is declared only in c.brg and late_family on the line after its use, so names can be
  // resolved only once the last file has been read.
  writeFile(dir / "b.brg", "%section more 9\n9 reg: I_NOP 1 if late(5) late_family\n%family late_family\n");
  writeFile(dir / "c.brg", "%condition late(x)\n");
  RunResult r = run(BRG, {"brg", OPERATORS, "t_matcher.h", "t_matcher.cpp", "a.brg", "b.brg", "c.brg"}, dir.path);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 0);
  const std::string source = readFile(dir / "t_matcher.cpp");
  // The node goes in front of the grammar's own argument: late(5) is called as late(p, 5). A false
  // condition turns the cost 1 into BRG_NOT_APPLICABLE.
  EXPECT_NE(source.find("c = (late(p, 5) ? 1 : BRG_NOT_APPLICABLE);"), std::string::npos);
  EXPECT_NE(source.find("static void _action_2_9(pcodell_t *p) { late_family(p); }"), std::string::npos);
}

TEST(Brg, TrialOrderMayNameRulesOfSectionsStillToCome) {
  TempDir dir;
  // Rule 7 lies in section s but no row defines it. That is accepted, unlike a listed rule that
  // exists under another operator, which kFaulty expects to be refused.
  writeFile(dir / "t.brg", std::string(kBase) + "%order I_NOP 7,2\n2 reg: I_NOP 0 g\n");
  RunResult r = run(BRG, {"brg", OPERATORS, "t_matcher.h", "t_matcher.cpp", "t.brg"}, dir.path);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 0);
}

TEST(Brg, GroupCountsItsSectionsTogetherAndTheMatcherChecksThem) {
  TempDir dir;
  // Section u is declared only in the next file, so the group is counted after both are read:
  // rules 1, 2 and 9 make 3, and rule 1 is the one chain rule.
  writeFile(dir / "a.brg", std::string(kBase) + "2 reg: I_NOP 0 g\n%group both s,u rules=3 chain=1\n");
  writeFile(dir / "b.brg", "%section u 9\n9 reg: I_RET 0 g\n");
  RunResult r = run(BRG, {"brg", OPERATORS, "t_matcher.h", "t_matcher.cpp", "a.brg", "b.brg"}, dir.path);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 0);
  // The same count is written into the matcher as a static_assert over 1 to 8 and 9 to 9, so it is
  // checked again when the matcher is compiled.
  EXPECT_NE(readFile(dir / "t_matcher.cpp")
                .find("static_assert(brg_count_rules(_shape, 1, 8, -1) + brg_count_rules(_shape, 9, 9, -1) == 3, "
                      "\"a.brg:11: group both: rules\");"),
            std::string::npos);
}

TEST(Brg, ChecksTheWholeGrammarsClosuresAndLabellers) {
  TempDir dir;
  writeFile(dir / "t.brg", "%grammar t 2\n%nonterminal 1 stmt\n%nonterminal 2 reg\n%family g\n"
                           "%whole closures=2 labellers=276 nonterminals=3\n%section s 1-2\n1 stmt: reg 0 g\n"
                           "2 reg: I_NOP 0 g\n");
  RunResult r = run(BRG, {"brg", OPERATORS, "t_matcher.h", "t_matcher.cpp", "t.brg"}, dir.path);
  // Only reg is the source of a chain rule, which makes 1 closure. The labellers number 277 though
  // a single operator appears in the rules, so that total does not come from the rules given.
  EXPECT_EQ(r.err, "t.brg:5: whole grammar: 1 closures, expected 2\n"
                   "t.brg:5: whole grammar: 277 labellers, expected 276\n"
                   "t.brg:5: whole grammar: 2 nonterminals, expected 3\n");
  EXPECT_EQ(r.code, 1);
}

} // namespace

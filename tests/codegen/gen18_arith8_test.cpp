// The 8-bit add, and, or, xor, subtract, increment, decrement and compound
// assignment rules over hand-built trees: the rules the matcher chooses (the
// reduction trace of -x) and the code they build, for every operand kind:
// access RAM, banked RAM, a stack slot, a byte through FSR0 and a byte of
// program memory through TBLPTR. The traces and code are the golden file
// arith8.golden (VELA_UPDATE_GOLDEN=1 rewrites it); the root rule of each
// case is checked here as well. The families' bit-field paths, which no
// tree reaches before the bit-field rules exist, are run on hand-filled
// records.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-extended/gen18-arith-assign8.h"
#include "compiler/grammar-extended/gen18-shift8.h"
#include "tests/codegen/arith8_trees.h"
#include "tests/codegen/codegen_test.h"

#include <fstream>
#include <regex>
#include <functional>
#include <sstream>

// While it is set, sReduce prints the rules it applies to standard output, and that text is the
// trace the tests examine.
extern int debug_code_gen_flag;

namespace {

using namespace arith8;

using Lines = std::vector<std::string>;

// When no rule covers the tree, root stays 0 and both lists stay empty, so applies() is false for
// every rule.
struct Reduced {
  Lines trace, code;
  int root = 0;
};

// Labels the tree, reduces it to the goal and returns the trace and the code as text. It takes the
// tree over and frees it on both paths, so a caller must build a new tree for each call.
Reduced reduce(pcodell_t *tree, int goal) {
  Reduced r;
  _label(tree);
  r.root = _rule(tree->state, goal);
  if (r.root == 0) { // reducing would end the test program
    pcodellFreeTree(tree);
    return r;
  }
  const std::string out = capture_stdout([&] {
    // Set inside the captured function, so that the whole trace lands in out and labelling prints
    // nothing through this flag.
    FlagScope trace(debug_code_gen_flag, 1);
    sReduce(tree, goal);
  });
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);)
    r.trace.push_back(l.size() > 6 ? l.substr(6) : l); // without the line number
  // The instructions are turned into text before the list is freed below, so Reduced keeps nothing
  // that points into it.
  r.code = texts_with_labels(s_attrib_stack[0].ilist);
  // Every temporaries scope has a symbol of its own, numbered by the run.
  static const std::regex temporaries("__tmp_[0-9]+");
  // Turns a name such as __tmp_12 into __tmp. With the number kept, adding one case would change
  // the golden text of those after it.
  for (std::string &l : r.code)
    l = std::regex_replace(l, temporaries, "__tmp");
  free_list(s_attrib_stack[0].ilist);
  pcodellFreeTree(tree);
  return r;
}

// Whether the trace shows the rule.
bool applies(const Reduced &r, int rule) {
  char tag[16];
  // The number is padded to five places, so rule 467 is searched for as "<  467>". This has to
  // agree with the format of the trace.
  std::snprintf(tag, sizeof tag, "<%5d>", rule);
  for (const std::string &l : r.trace)
    if (l.rfind(tag, 0) == 0)
      return true;
  return false;
}

// The golden file: each case as "== name", its trace, "--", its code.
class Golden {
public:
  // Cases are appended in the order of the calls, so reordering a table changes the golden file
  // even when no rule does.
  void add(const std::string &name, const Reduced &r) {
    text_ << "== " << name << "\n";
    for (const std::string &l : r.trace)
      text_ << l << "\n";
    text_ << "--\n";
    for (const std::string &l : r.code)
      text_ << "    " << l << "\n";
  }
  void check(const char *file) {
    const std::string path = std::string(VELA_TEST_DATA) + "/" + file;
    // In this mode the file is written and nothing is compared, so such a run passes whatever code
    // was built.
    if (std::getenv("VELA_UPDATE_GOLDEN") != nullptr) {
      std::ofstream(path) << text_.str();
      return;
    }
    // A file that cannot be opened reads as empty text, and the comparison then fails instead of
    // being skipped.
    std::ifstream in(path);
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(text_.str(), want.str()) << "golden file " << path;
  }

private:
  std::ostringstream text_;
};

class Arith8Tree : public ::testing::Test {
protected:
  void SetUp() override {
    ensure_codegen_module();
    tmp_enter_main();
  }
  void TearDown() override { tmp_exit_main(); }
};

struct TreeCase {
  std::string name;
  // Builds the tree when the case is run, inside the fixture's scope and not when the table is
  // made.
  std::function<pcodell_t *()> tree;
  // The nonterminal to reduce to. It takes part in the choice of rules, since the matcher looks
  // for the cheapest cover of this goal.
  int goal;
  int rule; // the rule that covers the operator
};

// The value operators: identities, the one-instruction forms, the forms
// with one operand in W (whose code comes last), subtract's choices.
std::vector<TreeCase> value_cases() {
  // A goal such as v8ram8_NT or rv8fsr0_NT asks for the operand as a place, which is how the
  // identities are seen to keep it. With wreg_NT the value has to end up in W.
  std::vector<TreeCase> v = {
      {"x & 0xFF is x itself", [] { return op(I_cop8, B_AND, near_x(), k8(0xFF)); }, v8ram8_NT, 479},
      {"0 | b is b itself", [] { return op(I_cop8, B_OR, k8(0), banked_b()); }, v8ram16_NT, 494},
      {"x | 0 on access RAM goes by v8ram16", [] { return op(I_cop8, B_OR, near_x(), k8(0)); }, v8ram16_NT, 493},
      {"s ^ 0 is the slot", [] { return op(I_cop8, B_XOR, stack_s(), k8(0)); }, v8stk_i_NT, 521},
      {"*p + 0 is *p", [] { return op(I_cop8, B_ADD, through_p(), k8(0)); }, rv8fsr0_NT, 559},
      {"x ^ 0xFF is one COMF", [] { return op(I_cop8, B_XOR, near_x(), k8(0xFF)); }, wreg_NT, 505},
      {"x ^ -1 is the same COMF", [] { return op(I_cop8, B_XOR, near_x(), k8(-1)); }, wreg_NT, 505},
      {"x + 1", [] { return op(I_cop8, B_ADD, near_x(), k8(1)); }, wreg_NT, 529},
      {"1 + x gives the code of x + 1", [] { return op(I_cop8, B_ADD, k8(1), near_x()); }, wreg_NT, 530},
      {"b + 0xFF", [] { return op(I_cop8, B_ADD, banked_b(), k8(0xFF)); }, wreg_NT, 543},
      {"*q ^ 0xFF", [] { return op(I_cop8, B_XOR, through_q(), k8(0xFF)); }, wreg_NT, 513},
      {"x & 0 is computed", [] { return op(I_cop8, B_AND, near_x(), k8(0)); }, wreg_NT, 468},
      {"x + y", [] { return op(I_cop8, B_ADD, near_x(), near_y()); }, wreg_NT, 467},
      {"b & s", [] { return op(I_cop8, B_AND, banked_b(), stack_s()); }, wreg_NT, 470},
      {"s | 0x30", [] { return op(I_cop8, B_OR, stack_s(), k8(0x30)); }, wreg_NT, 472},
      {"*p ^ (*q + 1): the W operand's code last",
       [] { return op(I_cop8, B_XOR, through_p(), op(I_cop8, B_ADD, through_q(), k8(1))); }, wreg_NT, 470},
      {"r + 5 reads rom data", [] { return op(I_cop8, B_ADD, rom_r(), k8(5)); }, wreg_NT, 473},
      {"x - 0 is x", [] { return op(I_SUB8, B_ADD, near_x(), k8(0)); }, v8ram8_NT, 589},
      {"*q - 0 is *q", [] { return op(I_SUB8, B_ADD, through_q(), k8(0)); }, rv8tblptr_NT, 593},
      {"x - 1", [] { return op(I_SUB8, B_ADD, near_x(), k8(1)); }, wreg_NT, 571},
      {"b - 255", [] { return op(I_SUB8, B_ADD, banked_b(), k8(255)); }, wreg_NT, 580},
      {"255 - s", [] { return op(I_SUB8, B_ADD, k8(255), stack_s()); }, wreg_NT, 583},
      {"-1 - *q", [] { return op(I_SUB8, B_ADD, k8(-1), through_q()); }, wreg_NT, 587},
      {"x - y by 564, not 563", [] { return op(I_SUB8, B_ADD, near_x(), near_y()); }, wreg_NT, 564},
      {"x - 5", [] { return op(I_SUB8, B_ADD, near_x(), k8(5)); }, wreg_NT, 564},
      {"(x + y) - 5 by 569", [] { return op(I_SUB8, B_ADD, op(I_cop8, B_ADD, near_x(), near_y()), k8(5)); },
       wreg_NT, 569},
      {"5 - x by 563", [] { return op(I_SUB8, B_ADD, k8(5), near_x()); }, wreg_NT, 563},
      {"b - s", [] { return op(I_SUB8, B_ADD, banked_b(), stack_s()); }, wreg_NT, 566},
      {"s - b", [] { return op(I_SUB8, B_ADD, stack_s(), banked_b()); }, wreg_NT, 568},
  };
  return v;
}

TEST_F(Arith8Tree, ValueOperators) {
  Golden g;
  for (const TreeCase &c : value_cases()) {
    Reduced r = reduce(c.tree(), c.goal);
    // Looks for the rule anywhere in the trace and not only at the root, because the operator's
    // rule may lie below a rule that converts its result to the goal.
    EXPECT_TRUE(applies(r, c.rule)) << c.name << ": rule " << c.rule;
    g.add(c.name, r);
  }
  g.check("arith8_values.golden");
}

// ++ and --, before and after use, as statements, values and conditions.
TEST_F(Arith8Tree, IncrementAndDecrement) {
  struct Case {
    const char *name;
    int ram, rom; // operators
    int goal;
    // False unless a row gives it, so only the "if" row is wrapped in a test.
    bool tested = false; // under an I_TST8
  } cases[] = {
      {"x++;", I_PSTINC8RAM, I_PSTINC8ROM, stmt_NT},   {"y = x++", I_PSTINC8RAM, I_PSTINC8ROM, wreg_NT},
      {"x--;", I_PSTDEC8RAM, I_PSTDEC8ROM, stmt_NT},   {"y = x--", I_PSTDEC8RAM, I_PSTDEC8ROM, wreg_NT},
      {"++x;", I_PREINC8RAM, I_PREINC8ROM, stmt_NT},   {"y = ++x", I_PREINC8RAM, I_PREINC8ROM, wreg_NT},
      {"if (--x)", I_PREDEC8RAM, I_PREDEC8ROM, bnzero_NT, true},
  };
  Golden g;
  for (const Case &c : cases)
    for (const Kind &k : kKinds) {
      // A byte of program memory is counted by an operator of its own, so the tree's opcode
      // depends on the kind of operand.
      const int opcode = std::string(k.name) == "tblptr" ? c.rom : c.ram;
      pcodell_t *t = node(opcode, k.make());
      Reduced r = reduce(c.tested ? node(I_TST8, t) : t, c.goal);
      // Only the existence of a cover is asserted here. Which rules were taken is fixed by the
      // golden file.
      EXPECT_NE(r.root, 0) << c.name << " " << k.name;
      g.add(std::string(c.name) + " " + k.name, r);
    }
  g.check("arith8_incdec.golden");
}

// The compound assignments: every constant form on every destination, the
// W and variable sources, and the subtract forms.
TEST_F(Arith8Tree, CompoundAssignments) {
  struct Const {
    const char *name;
    int opcode;
    cop_t kind;
    // The right operand as an unsigned byte, with 0xFF standing for -1 as well.
    int k;
  } consts[] = {
      {"+= 1", I_cop8A, B_ADD, 1},      {"+= 0xFF", I_cop8A, B_ADD, 0xFF}, {"^= 0xFF", I_cop8A, B_XOR, 0xFF},
      {"|= 0x08", I_cop8A, B_OR, 0x08}, {"&= 0xF7", I_cop8A, B_AND, 0xF7}, {"^= 0x08", I_cop8A, B_XOR, 0x08},
      {"|= 0xFF", I_cop8A, B_OR, 0xFF}, {"&= 0", I_cop8A, B_AND, 0},       {"&= 0xFF", I_cop8A, B_AND, 0xFF},
      {"|= 0", I_cop8A, B_OR, 0},       {"+= 0", I_cop8A, B_ADD, 0},       {"^= 0", I_cop8A, B_XOR, 0},
      {"-= 1", I_SUB8A, B_ADD, 1},      {"-= 255", I_SUB8A, B_ADD, 255},   {"-= 0", I_SUB8A, B_ADD, 0},
      {"+= 5", I_cop8A, B_ADD, 5},      {"-= 5", I_SUB8A, B_ADD, 5},
  };
  Golden g;
  // Crosses every constant with every kind of destination, so that a form offered for one kind and
  // absent for another shows in the golden text.
  for (const Const &c : consts)
    for (const Kind &k : kKinds) {
      Reduced r = reduce(op(c.opcode, c.kind, k.make(), k8(c.k)), stmt_NT);
      EXPECT_NE(r.root, 0) << c.name << " " << k.name;
      g.add(std::string(k.name) + " " + c.name, r);
    }
  struct Other {
    std::string name;
    std::function<pcodell_t *()> tree;
    // The same tree can take another rule under another goal: b += x uses 2457 as a statement and
    // 2458 when its value is wanted in W.
    int goal;
    int rule; // the rule that covers the operator
  } others[] = {
      {"x |= 0xFF as a value is the constant",
       [] { return op(I_cop8A, B_OR, near_x(), k8(0xFF)); }, icnst_NT, 2474},
      {"*q -= 0 in TABLAT", [] { return op(I_SUB8A, B_ADD, through_q(), k8(0)); }, tablat_NT, 2583},
      {"*q &= 0xFF in TABLAT", [] { return op(I_cop8A, B_AND, through_q(), k8(0xFF)); }, tablat_NT, 2553},
      {"*q += 0 stays in program memory", [] { return op(I_cop8A, B_ADD, through_q(), k8(0)); }, rv8tblptr_NT,
       2537},
      {"s &= 0xF0 goes through W, cheaper than four BCF",
       [] { return op(I_cop8A, B_AND, stack_s(), k8(0xF0)); }, stmt_NT, 2461},
      {"s &= 0xFC is two BCF", [] { return op(I_cop8A, B_AND, stack_s(), k8(0xFC)); }, stmt_NT, 2459},
      {"s |= 0x11 is two BSF", [] { return op(I_cop8A, B_OR, stack_s(), k8(0x11)); }, stmt_NT, 2460},
      {"b += x as a statement (2457)", [] { return op(I_cop8A, B_ADD, banked_b(), near_x()); }, stmt_NT, 2457},
      {"b += x as a value (2458)", [] { return op(I_cop8A, B_ADD, banked_b(), near_x()); }, wreg_NT, 2458},
      {"x ^= y", [] { return op(I_cop8A, B_XOR, near_x(), near_y()); }, stmt_NT, 2456},
      {"s &= b", [] { return op(I_cop8A, B_AND, stack_s(), banked_b()); }, stmt_NT, 2461},
      {"*p |= b", [] { return op(I_cop8A, B_OR, through_p(), banked_b()); }, stmt_NT, 2463},
      {"*p += s", [] { return op(I_cop8A, B_ADD, through_p(), stack_s()); }, stmt_NT, 2464},
      {"*q ^= x", [] { return op(I_cop8A, B_XOR, through_q(), near_x()); }, stmt_NT, 2469},
      {"*q += s", [] { return op(I_cop8A, B_ADD, through_q(), stack_s()); }, stmt_NT, 2471},
      {"b -= x as a statement (2555)", [] { return op(I_SUB8A, B_ADD, banked_b(), near_x()); }, stmt_NT, 2555},
      {"b -= x as a value (2556)", [] { return op(I_SUB8A, B_ADD, banked_b(), near_x()); }, wreg_NT, 2556},
      {"x -= x", [] { return op(I_SUB8A, B_ADD, near_x(), near_x()); }, stmt_NT, 2554},
      {"s -= y", [] { return op(I_SUB8A, B_ADD, stack_s(), near_y()); }, stmt_NT, 2557},
      {"*p -= b", [] { return op(I_SUB8A, B_ADD, through_p(), banked_b()); }, stmt_NT, 2559},
      {"*q -= s", [] { return op(I_SUB8A, B_ADD, through_q(), stack_s()); }, stmt_NT, 2567},
      {"*p -= (y++, y): y's code before FSR0's",
       [] {
         // The source is a comma expression whose y++ must run before y is read. Each use of y is
         // a node of its own, because freeing the tree frees every node in it.
         return op(I_SUB8A, B_ADD, through_p(), node(I_RIGHT, node(I_PSTINC8RAM, near_y()), near_y()));
       },
       stmt_NT, 2558},
  };
  for (const Other &o : others) {
    Reduced r = reduce(o.tree(), o.goal);
    // The bit-operation cases depend on how many bits change: & 0xFC clears two bits and takes two
    // BCF, while & 0xF0 would need four and goes through W.
    EXPECT_TRUE(applies(r, o.rule)) << o.name << ": rule " << o.rule;
    g.add(o.name, r);
  }
  g.check("arith8_assign.golden");
}

} // namespace

namespace {

using namespace arith8;

// Families that no tree reaches before the bit-field rules exist, and the
// stack bit loop for a constant its rule loses with, on hand-filled records
// (kid 0 the destination, kid 1 the source y).
struct RecordCase {
  const char *what;
  // Fills the operand records and then calls the family directly, with no labelling or reduction.
  // The node it receives carries the opcode, the kind and the constant of the case.
  std::function<void(Records &, pcodell_t *)> run;
  int opcode;
  cop_t kind;
  int k; // the right kid's constant
  // The complete sequence in order. An empty list states that the family must build no code.
  Lines code;
};

// Shows the case's description in GoogleTest's output in place of the bytes of its std::function
// members.
void PrintTo(const RecordCase &c, std::ostream *os) { *os << c.what; }

void field(attrib_t &r, int pos, int width, bool is_signed) {
  r.bit_offset = pos;
  r.bit_size = width;
  r.bit_signed = is_signed;
}
// The right operand's record, as entry 2 of the attribute stack. It is global state shared by all
// the cases, so each test using it clears it first or relies on it being untouched.
attrib_t &kid1() { return s_attrib_stack[2]; }

// In the sequences below a constant is applied to a one-bit field by its lowest bit alone: += 1
// toggles, += 2 builds nothing, &= 2 clears, and |= 3 sets.
const RecordCase kRecords[] = {
    {"s &= 0xF0 as four BCF [k]", [](Records &r, pcodell_t *p) { at(r.kid0, nullptr, 3), stack_bit_loop(p, BCF); },
     I_cop8A, B_AND, 0xF0, {"bcf 3, 0, 0", "bcf 3, 1, 0", "bcf 3, 2, 0", "bcf 3, 3, 0"}},
    {"s |= 0x11 as two BSF [k]", [](Records &r, pcodell_t *p) { at(r.kid0, nullptr, 3), stack_bit_loop(p, BSF); },
     I_cop8A, B_OR, 0x11, {"bsf 3, 0, 0", "bsf 3, 4, 0"}},
    {"signed 3-bit field at 2 through FSR0 += a banked byte",
     [](Records &r, pcodell_t *p) {
       // The numbers follow from position 2 and width 3. 28 is 7 << 2 and selects the field, 248
       // fills the upper five bits when the field's top bit is set, and 227 is the complement of
       // 28 and keeps the other bits. PRODL holds the copy moved back into place, and the byte
       // after it holds the value returned in W.
       field(r.kid0, 2, 3, true), at(kid1(), var("b", FAR_RANGE), 0), cop8a_field(p, FORM_FSR0, FORM_BANKED);
     },
     I_cop8A, B_ADD, 0,
     {"movf INDF0, 0, 0", "andlw 28", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "btfbc 2", "iorlw 248",
      "movlb high( b )", "addwf b, 0, 1", "andlw 7", "movwf PRODL, 0", "movwf PRODL + 1, 0", "rlncf PRODL, 1, 0",
      "rlncf PRODL, 1, 0", "movlw 227", "andwf INDF0, 0, 0", "iorwf PRODL, 0, 0", "movwf INDF0, 0",
      "movf PRODL + 1, 0, 0", "btfbc 2", "iorlw 248"}},
    {"8-bit field at 0 through TBLPTR -= y",
     [](Records &r, pcodell_t *p) {
       // Position 0 needs no rotations, and the mask 0 keeps nothing of the old byte. The carry is
       // set first because SUBFWB takes the inverted carry as a borrow, and a clear one would make
       // the result one too small.
       field(r.kid0, 0, 8, false), at(kid1(), var("y", NEAR_RANGE), 0), sub8a_field(p, FORM_TBLPTR, FORM_ACCESS);
     },
     I_SUB8A, B_ADD, 0,
     {"tblrd", "movf TABLAT, 0, 0", "andlw 255", "bsf STATUS, 0, 0", "subfwb y, 0, 0", "andlw 255",
      "movwf PRODL, 0", "movwf PRODL + 1, 0", "movlw 0", "andwf TABLAT, 0, 0", "iorwf PRODL, 0, 0",
      "movwf TABLAT, 0", "tblwt", "movf PRODL + 1, 0, 0"}},
    {"one-bit field on the stack += 1 toggles",
     [](Records &r, pcodell_t *p) { at(r.kid0, nullptr, 5), field(r.kid0, 6, 1, false), one_bit_field(p, FORM_SLOT, 0); },
     I_cop8A, B_ADD, 1, {"btg 5, 6, 0"}},
    {"one-bit field += 2 does nothing",
     [](Records &r, pcodell_t *p) { at(r.kid0, nullptr, 5), field(r.kid0, 6, 1, false), one_bit_field(p, FORM_SLOT, 0); },
     I_cop8A, B_ADD, 2, {}},
    {"one-bit banked field &= 2 clears and keeps its place",
     [](Records &r, pcodell_t *p) {
       // The last argument is 1 here and 0 in the other cases. With it the result record must name
       // the field's place as well, so the parent can go on using the bit: b, offset 1, bit 4.
       at(r.kid0, var("b", FAR_RANGE), 1), field(r.kid0, 4, 1, false), one_bit_field(p, FORM_BANKED, 1);
       EXPECT_EQ(r.own.sym, var("b", FAR_RANGE));
       EXPECT_EQ(r.own.offset, 1);
       EXPECT_EQ(r.own.bit_offset, 4);
     },
     I_cop8A, B_AND, 2, {"movlb high( b + 1 )", "bcf b + 1, 4, 1"}},
    {"one-bit field through FSR0 |= 3 sets",
     [](Records &r, pcodell_t *p) { field(r.kid0, 0, 1, false), one_bit_field(p, FORM_FSR0, 0); }, I_cop8A, B_OR,
     3, {"bsf INDF0, 0, 0"}},
    {"one-bit banked field -= 3 toggles",
     [](Records &r, pcodell_t *p) { at(r.kid0, var("b", FAR_RANGE), 0), field(r.kid0, 2, 1, false), sub8a_toggle(p, FORM_BANKED); },
     I_SUB8A, B_ADD, 3, {"movlb high( b )", "btg b, 2, 1"}},
    {"one-bit stack field -= 1 toggles after MOVLW of its offset",
     [](Records &r, pcodell_t *p) { at(r.kid0, nullptr, 7), field(r.kid0, 2, 1, false), sub8a_toggle(p, FORM_SLOT); },
     I_SUB8A, B_ADD, 1, {"movlw 7", "btg 7, 2, 0"}},
    {"the source's code before the pointer's",
     [](Records &r, pcodell_t *p) {
       // The two MOVLW are markers: their constants 1 and 2 show in the expected text which
       // operand's list was joined first.
       r.kid0.ilist = objInst(i18_MOVLW(1), 1, "t.c");
       kid1().ilist = objInst(i18_MOVLW(2), 1, "t.c");
       at(kid1(), var("y", NEAR_RANGE), 0), cop8a_into(p, FORM_FSR0, FORM_ACCESS);
     },
     I_cop8A, B_XOR, 0, {"movlw 2", "movlw 1", "movf y, 0, 0", "xorwf INDF0, 1, 0"}},
    {"the destination's code before W's",
     [](Records &r, pcodell_t *p) {
       // The order is the reverse of the case above: W's code has to come last, or the
       // destination's code could overwrite W before it is used.
       at(r.kid0, var("b", FAR_RANGE), 0), r.kid0.ilist = objInst(i18_MOVLW(1), 1, "t.c");
       kid1().ilist = objInst(i18_MOVLW(2), 1, "t.c");
       sub8a_with_w(p, FORM_BANKED, 1);
     },
     I_SUB8A, B_ADD, 0, {"movlw 1", "movlw 2", "movlb high( b )", "subwf b, 0, 1", "movwf b, 1"}},
    {"the operand's code before W's",
     [](Records &r, pcodell_t *p) {
       // Here kid 0 is the operand in W and kid 1 the one in the slot, so kid 1's list comes
       // first.
       r.kid0.ilist = objInst(i18_MOVLW(1), 1, "t.c");
       kid1().ilist = objInst(i18_MOVLW(2), 1, "t.c");
       at(kid1(), nullptr, 4), cop8_with_w(p, FORM_SLOT, 0);
     },
     I_cop8, B_OR, 0, {"movlw 2", "movlw 1", "iorwf 4, 0, 0"}},
};

class Arith8Records : public ::testing::TestWithParam<RecordCase> {
protected:
  // Opens no temporaries scope: the families in the table keep their intermediate values in W and
  // PRODL.
  void SetUp() override { ensure_codegen_module(); }
};

TEST_P(Arith8Records, EmitTheirSequence) {
  const RecordCase &c = GetParam();
  Records r;
  // Done before the case fills the entry. A list left there by an earlier test would otherwise
  // appear in the sequence or be used after it was freed.
  std::memset(static_cast<void *>(&kid1()), 0, sizeof(attrib_t));
  // The I_NOP node only fills the left kid, whose operand is described by the record kid0.
  pcodell_t *p = op(c.opcode, c.kind, node(I_NOP), k8(c.k));
  c.run(r, p);
  // Compares the whole list, so an extra, missing or reordered instruction fails the case.
  EXPECT_EQ(texts(r.own.ilist), c.code);
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}

INSTANTIATE_TEST_SUITE_P(Arith8, Arith8Records, ::testing::ValuesIn(kRecords));

TEST(Arith8RecordsDeathTest, AFieldOutsideItsByteStops) {
  ensure_codegen_module();
  Records r;
  // Position 6 plus width 3 reaches bit 8, one past the byte's last bit, 7.
  field(r.kid0, 6, 3, false);
  pcodell_t *p = op(I_cop8A, B_ADD, node(I_NOP), k8(0));
  // The statement runs in a child process and has to end it with this message on standard error.
  // The parent goes on and still owns p, which is why the tree is freed afterwards.
  EXPECT_DEATH(cop8a_field(p, FORM_FSR0, FORM_ACCESS), "Internal compiler error");
  pcodellFreeTree(p);
}

} // namespace

namespace {

using namespace arith8;

// Multiplies, quotients and shifts by the constants the front end folds
// away (x *= 1, x /= 1, x <<= 0), and counts of 8 and up, on every
// destination: the rules, and the BANKSEL or table read and write they
// keep.
TEST_F(Arith8Tree, CompoundFormsByTheirIdentityConstants) {
  struct Case {
    const char *name;
    int opcode, k;
    // Must follow the order of kKinds, as one index selects both the destination and its rule.
    int rules[5]; // by kind: near, banked, stack, fsr0, tblptr
  } cases[] = {
      {"*= 1 unsigned", I_MUL8AU, 1, {2638, 2639, 2640, 2641, 2642}},
      {"*= 1 signed", I_MUL8AS, 1, {2606, 2607, 2608, 2609, 2610}},
      {"*= -1", I_MUL8AS, 0xFF, {2611, 2612, 2613, 2614, 2615}},
      {"/= 1 unsigned", I_DIV8AU, 1, {2658, 2659, 2660, 2661, 2662}},
      {"/= 1 signed", I_DIV8AS, 1, {2648, 2649, 2650, 2651, 2652}},
      {"<<= 0", I_SHL8A, 0, {2940, 2942, 2944, 2945, 2953}},
      {">>= 0", I_SHR8A, 0, {2957, 2959, 2961, 2962, 2970}},
      {"<<= 8", I_SHL8A, 8, {2940, 2942, 2944, 2945, 2953}},
      {">>= 255", I_SHR8A, 255, {2957, 2959, 2961, 2962, 2970}},
  };
  Golden g;
  for (const Case &c : cases)
    for (int i = 0; i < 5; ++i) {
      // The index is needed here, unlike in the other loops, to pair the kind with its expected
      // rule.
      const Kind &k = kKinds[i];
      Reduced r = reduce(node(c.opcode, k.make(), k8(c.k)), stmt_NT);
      // Counts of 0, 8 and 255 name the same rules for a given direction: the constant-shift rule
      // takes any count, and the code it builds depends on the value.
      EXPECT_TRUE(applies(r, c.rules[i])) << c.name << " " << k.name << ": rule " << c.rules[i];
      g.add(std::string(k.name) + " " + c.name, r);
    }
  // x % 1 of any operand is 0, the operand's own code kept.
  Reduced r = reduce(node(I_MOD8U, through_q(), k8(1)), icnst_NT);
  // The goal icnst_NT asks for the result as a constant, so what remains in the list is the code
  // that set up the operand.
  EXPECT_TRUE(applies(r, 715));
  g.add("*q % 1 is 0 after the pointer's code", r);
  g.check("arith8_identities.golden");
}

TEST_F(Arith8Tree, OneBitFieldShiftsByAConstant) {
  struct Case {
    int left, k;
    bool is_signed;
    // For a field of one bit a shift by 1 or more pushes the bit out and clears it. The exception
    // is a signed right shift, which copies the sign into the same bit. Where the bit stays, no
    // MOVLB is built either.
    Lines code;
  } cases[] = {
      {1, 1, false, {"movlb high( b + 1 )", "bcf b + 1, 5, 1"}},
      {1, 9, true, {"movlb high( b + 1 )", "bcf b + 1, 5, 1"}},
      {0, 1, false, {"movlb high( b + 1 )", "bcf b + 1, 5, 1"}},
      {0, 1, true, {}},  // a signed one-bit field keeps its value
      {1, 0, false, {}}, // a shift by 0 keeps the bit
      {0, 0, false, {}},
  };
  for (const Case &c : cases) {
    Records r;
    // Offset 1 from b must show both in the bank selection and in the bit instruction, as b + 1.
    at(r.kid0, var("b", FAR_RANGE), 1);
    r.kid0.bit_offset = 5;
    r.kid0.bit_size = 1;
    r.kid0.bit_signed = c.is_signed;
    pcodell_t *p = node(c.left ? I_SHL8A : I_SHR8A, nullptr, k8(c.k));
    // Called directly with only kid 0 filled in, as the count is read from the node's constant.
    shift8a_one_bit(p, c.left);
    EXPECT_EQ(texts(r.own.ilist), c.code) << (c.left ? "<<= " : ">>= ") << c.k << (c.is_signed ? " signed" : "");
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST_F(Arith8Tree, ComplementComputedInPlace) {
  for (operand_form_t dest : {FORM_ACCESS, FORM_BANKED}) {
    Records r;
    sym_t *d = dest == FORM_ACCESS ? var("x", NEAR_RANGE) : var("b", FAR_RANGE);
    // The destination is put into the result record before the call, which is how a parent tells
    // the template where it wants the value.
    at(r.own, d, 0);
    pcodell_t *p = node(I_COM8, nullptr);
    complement_in_place(p, dest);
    // The 1 after the name makes COMF write its result back to the byte and not to W. The banked
    // form needs MOVLB first and the access form does not.
    EXPECT_EQ(texts(r.own.ilist), dest == FORM_ACCESS ? (Lines{"comf x, 1, 0"})
                                                      : (Lines{"movlb high( b )", "comf b, 1, 1"}));
    EXPECT_EQ(r.own.sym, d); // the value stays where the parent wanted it
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST_F(Arith8Tree, TheRuleNeverChosenStops) {
  Records r;
  pcodell_t *p = node(I_SHR8, nullptr, k8(5));
  // SHC_NEVER belongs to a rule that must not be chosen, so its template has to stop the compiler
  // and build nothing. Only the child process of the death test ends, and p is freed in the
  // parent.
  EXPECT_DEATH(shift8_const(p, SHC_NEVER, FORM_WREG), "Internal compiler error");
  pcodellFreeTree(p);
}

} // namespace

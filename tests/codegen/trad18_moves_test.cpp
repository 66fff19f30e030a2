// The traditional build's wide moves, conversions and members over
// hand-filled records: the forms that no C source reaches today (frame
// offsets near the PLUSW2 bound and below FSR2, stack-to-stack copies that
// lose to FSR0 on cost, four-byte address constants, empty aggregates), and
// the size an aggregate member read hands to its move.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/translate.h"
#include "tests/codegen/codegen_test.h"

#include <functional>

namespace {

using Lines = std::vector<std::string>;

// Both symbol helpers build their symbol on the first call and hand back that same pointer
// afterwards. The table's lambdas call them from inside set_up, so nothing is created during
// static initialisation, before ensure_codegen_module has run.
sym_t *banked() {
  static sym_t *d = variable("wd", FAR_RANGE, 8);
  return d;
}
sym_t *target() {
  static sym_t *t = variable("wt", FAR_RANGE, 8);
  return t;
}

// A reference into the global attribute stack, not into Records, so whatever a case writes here
// outlasts its Records object.
attrib_t &kid1() { return s_attrib_stack[2]; }

// Turns r into an address constant. The offset stays apart from the symbol's value, so target()
// with offset 1 is printed as "wt + 1" in rule 452.
void reloc(attrib_t &r, sym_t *s, int offset) {
  r.gcnst.type = RELOC_CONST;
  r.gcnst.value = gcnst_of_symbol(s);
  r.gcnst.offset = offset;
}

// The set_up function changes only the fields its case depends on. The code list must match the
// emitted texts entry for entry and in order, and an empty list demands that nothing is emitted.
struct WideCase {
  const char *what;
  int rule;
  std::function<void(Records &)> set_up;
  Lines code;
};

// GoogleTest finds this by argument-dependent lookup and shows the sentence in what for a failing
// case, instead of dumping the struct's bytes.
void PrintTo(const WideCase &c, std::ostream *os) { *os << c.what; }

// Each movff fills two entries, the second being its word2 operand. PLUSW2 takes W as a signed
// index, so offset -4 is loaded as 252 and the highest reachable slot is 127. W holds one index at
// a time, which is why a slot-to-slot byte stops in INDF1 or PRODL while W is reloaded. Where FSR2
// itself moves it must come back: rule 453 steps up three times, then down three times, and rule
// 475 adds 120, stores five bytes and subtracts 125.
const WideCase kWide[] = {
    {"449: four bytes from a slot at 118 to one below FSR2, each through INDF1",
     449,
     [](Records &r) { r.kid0.offset = -4, kid1().offset = 118; },
     {"movlw 118", "movff PLUSW2", "word2 INDF1", "movlw 252", "movff INDF1", "word2 PLUSW2",
      "movlw 119", "movff PLUSW2", "word2 INDF1", "movlw 253", "movff INDF1", "word2 PLUSW2",
      "movlw 120", "movff PLUSW2", "word2 INDF1", "movlw 254", "movff INDF1", "word2 PLUSW2",
      "movlw 121", "movff PLUSW2", "word2 INDF1", "movlw 255", "movff INDF1", "word2 PLUSW2"}},
    {"416: three bytes to frame offset 0 take INDF2 for their first byte",
     416,
     [](Records &r) { r.kid0.offset = 0, kid1().offset = 124; },
     {"movlw 124", "movff PLUSW2", "word2 INDF1", "movff INDF1", "word2 INDF2",
      "movlw 125", "movff PLUSW2", "word2 INDF1", "movlw 1", "movff INDF1", "word2 PLUSW2",
      "movlw 126", "movff PLUSW2", "word2 INDF1", "movlw 2", "movff INDF1", "word2 PLUSW2"}},
    {"452: an address's three bytes through PRODL, its fourth cleared",
     452,
     [](Records &r) { r.kid0.offset = 2, reloc(kid1(), target(), 1); },
     {"movlw wt + 1", "movwf PRODL, 0", "movlw 2", "movff PRODL", "word2 PLUSW2",
      "movlw high( wt + 1 )", "movwf PRODL, 0", "movlw 3", "movff PRODL", "word2 PLUSW2",
      "movlw upper( wt + 1 )", "movwf PRODL, 0", "movlw 4", "movff PRODL", "word2 PLUSW2", "movlw 5",
      "clrf PLUSW2, 0"}},
    {"453: an address at frame offset 0, FSR2 back where it was",
     453,
     [](Records &r) { reloc(kid1(), target(), 0); },
     {"movlw wt", "movwf POSTINC2, 0", "movlw high( wt )", "movwf POSTINC2, 0", "movlw upper( wt )",
      "movwf POSTINC2, 0", "clrf POSTDEC2, 0", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}},
    {"442: an address into banked RAM after one bank select",
     442,
     [](Records &r) { at(r.kid0, banked(), 4), reloc(kid1(), target(), 0); },
     {"movlb high( wd + 4 )", "movlw wt", "movwf wd + 4, 1", "movlw high( wt )", "movwf wd + 5, 1",
      "movlw upper( wt )", "movwf wd + 6, 1", "clrf wd + 7, 1"}},
    {"457: an address through FSR0",
     457,
     [](Records &r) { reloc(kid1(), target(), 0); },
     {"movlw wt", "movwf POSTINC0, 0", "movlw high( wt )", "movwf POSTINC0, 0", "movlw upper( wt )",
      "movwf POSTINC0, 0", "clrf POSTINC0, 0"}},
    {"444: a register group into frame offset 0",
     444,
     [](Records &r) { at(kid1(), banked(), 0); },
     {"movff wd", "word2 POSTINC2", "movff wd + 1", "word2 POSTINC2", "movff wd + 2", "word2 POSTINC2",
      "movff wd + 3", "word2 POSTDEC2", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}},
    {"356: a slot pair at 126 to one below FSR2 through PRODL:PRODH",
     356,
     [](Records &r) { r.kid0.offset = -2, kid1().offset = 126; },
     {"movlw 126", "movff PLUSW2", "word2 PRODL", "movlw 127", "movff PLUSW2", "word2 PRODH", "movlw 254",
      "movff PRODL", "word2 PLUSW2", "movlw 255", "movff PRODH", "word2 PLUSW2"}},
    {"475: five bytes from FSR0 into the slot at 120",
     475,
     [](Records &r) { r.kid0.offset = 120, kid1().size = 5; },
     {"movlw 120", "addwf FSR2L, 1, 0", "movff POSTINC0", "word2 POSTINC2", "movff POSTINC0", "word2 POSTINC2",
      "movff POSTINC0", "word2 POSTINC2", "movff POSTINC0", "word2 POSTINC2", "movff POSTINC0",
      "word2 POSTINC2", "movlw 125", "subwf FSR2L, 1, 0"}},
    {"475: an empty aggregate moves nothing, FSR2 stays",
     475,
     [](Records &r) { r.kid0.offset = 6; },
     {}},
    {"474: an empty aggregate slot to slot", 474, [](Records &r) { r.kid0.offset = 6, kid1().offset = 1; }, {}},
    {"464: an empty aggregate slot to RAM", 464, [](Records &r) { at(r.kid0, banked(), 0); }, {}},
    {"462: an empty aggregate RAM to RAM",
     462,
     [](Records &r) { at(r.kid0, banked(), 0), at(kid1(), target(), 0); },
     {}},
    {"553: a signed byte in W into banked RAM",
     553,
     [](Records &r) { at(r.own, banked(), 2); },
     {"movlb high( wd + 2 )", "movwf wd + 2, 1", "clrf wd + 3, 1", "andlw 128", "bz 2", "setf wd + 3, 1"}},
};

// The module must exist before a test body runs, because set_up may create symbols and the action
// builds code.
class WideActions : public ::testing::TestWithParam<WideCase> {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

TEST_P(WideActions, EmitTheirSequence) {
  Records r;
  // Clears what an earlier test left behind. The empty aggregate cases never set this size and
  // rely on it being zero.
  std::memset(static_cast<void *>(&kid1()), 0, sizeof(attrib_t));
  pcodell_t *p = pcodell_create(I_NOP, nullptr, nullptr, 12, "t.c");
  GetParam().set_up(r);
  _action_2(GetParam().rule, p);
  // EXPECT rather than ASSERT lets a mismatch still reach the two release calls below.
  EXPECT_EQ(texts(r.own.ilist), GetParam().code);
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}

// The generated test names end in the position within kWide, so a case inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Trad18, WideActions, ::testing::ValuesIn(kWide));

// With the flag set, FSR2 is adjusted as a 16-bit value. The movlw between the low and high halves
// leaves the carry flag alone, so addwfc and subwfb still see the result of the low byte.
TEST(Trad18Wide, WithAMultiBankStackFsr2StepsWithCarryAndBorrow) {
  ensure_codegen_module();
  FlagScope ls(stack_multi_bank_flag, 1);
  Records r;
  r.kid0.offset = 250;
  kid1().size = 10;
  pcodell_t *p = pcodell_create(I_NOP, nullptr, nullptr, 12, "t.c");
  _action_2(475, p);
  const Lines code = texts(r.own.ilist);
  // Four entries to advance FSR2, two for each of the ten bytes, and four to step back: 4 + 20 + 4
  // = 28. Stopping here on a mismatch also keeps the iterator arithmetic below within the list.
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
TEST(Trad18Members, AggregateMemberReadTakesTheMembersSize) {
  ensure_codegen_module();
  // All these rules must give the same result from the same input, and the streamed rule number
  // tells which one failed.
  for (int rule : {3603, 3608, 3613, 3628, 3633, 3648, 3653, 3658, 3663}) {
    Records r;
    at(r.kid0, banked(), 2);
    // Differs from the operand size of 5 on purpose, so a rule that kept the whole structure's
    // size would be caught.
    r.kid0.size = 11;
    pcodell_t *member = pcodell_create(I_MEMBERRAM16, nullptr, nullptr, 12, "t.c");
    member->data.expr.member.offset = 4;
    pcodell_t *p = pcodell_create(I_INDXRAM16, member, nullptr, 12, "t.c");
    p->data.operand_size = 5;
    _action_2(rule, p);
    EXPECT_EQ(r.own.sym, banked()) << rule;
    // The structure's offset 2 plus the member's offset 4.
    EXPECT_EQ(r.own.offset, 6) << rule;
    EXPECT_EQ(r.own.size, 5) << rule;
    // Selecting the member only adjusts the operand's record, so no instruction may be emitted.
    EXPECT_EQ(r.own.ilist, nullptr) << rule;
    pcodellFreeTree(p);
  }
}

} // namespace

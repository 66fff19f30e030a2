// The families of the wide and aggregate moves, members, calls and returns,
// switch and bit tests over hand-filled attribute records, and whole trees of
// calls, returns, switches and bit tests through the extended build's
// matcher and reducer (leaves the address forms do not yet cover come from
// constants and temporaries).
#include "compiler/codegen/calls.h"
#include "compiler/codegen/members.h"
#include "compiler/codegen/moves_wide.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/switch.h"
#include "compiler/codegen/temps.h"
#include "compiler/frontend/scanner.h"
#include "gen18_matcher.h"
#include "tests/codegen/codegen_test.h"

#include <functional>

namespace {

using Lines = std::vector<std::string>;

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "r.c");
}

// The op selects the constant's type by its distance from I_CNST8, so it must be one of the four
// I_CNST codes, which have to stay consecutive and in this order.
pcodell_t *cnst(int op, unsigned value) {
  pcodell_t *p = node(op);
  const int kinds[] = {CONST_UCHAR, CONST_UINT, CONST_USHORTLONG, CONST_ULONG};
  p->data.expr.cnst.value.type = kinds[op - I_CNST8];
  p->data.expr.cnst.value.value.word = value;
  // Built at the first call, once char_type exists, and shared by the constants of every width. It
  // is a copy, so clearing the sign bit doesn't change char_type itself.
  static type_t *uchar = [] {
    type_t *t = type_copy(char_type);
    t->bits &= ~BASIC_SIGNED;
    return t;
  }();
  p->type = uchar;
  return p;
}

// Symbols are kept by name, so repeated calls return the same pointer and tests can compare
// symbols by address. Range and size count only at the first call for a name; later ones are
// ignored.
sym_t *var(const char *name, range_t range, int n) {
  static std::map<std::string, sym_t *> made;
  sym_t *&s = made[name];
  if (s == nullptr)
    s = variable(name, range, n);
  return s;
}
// These are functions, not constants, so that the symbols are made while a test runs and not
// during static initialisation. The banked symbols need a MOVLB for direct access, the near one
// doesn't.
sym_t *banked() { return var("d", FAR_RANGE, 32); }
sym_t *near_var() { return var("n", NEAR_RANGE, 8); }
sym_t *source() { return var("s", FAR_RANGE, 32); }

// Records of a rule with two kids: own, kid 0, kid 1.
struct Records3 : Records {
  // Bound to the stack slot itself, so what a test writes here is what the rule routines read as
  // the second kid.
  attrib_t &kid1 = s_attrib_stack[2];
};

void integer(attrib_t &r, long value) { r.gcnst = {INT_CONST, static_cast<gcnst_value_t>(value), 0}; }
void address(attrib_t &r, sym_t *s, int offset) { r.gcnst = {RELOC_CONST, gcnst_of_symbol(s), offset}; }
// A one-label list used as a kid's code. It prints as "label name", which shows where the routine
// under test places that kid's list.
ocode_t *mark(const char *name) { return objLabel(named_label(name), 12, "r.c"); }

// run fills the records and calls the routine; the test body then compares own.ilist with code and
// frees it. A case that checks several calls must free the earlier lists itself and leave only the
// last one in own.ilist.
struct Case {
  const char *what;
  std::function<void(Records3 &, pcodell_t *)> run;
  Lines code;
};
// GoogleTest finds this overload by name and prints the description instead of the bytes of the
// structure.
void PrintTo(const Case &c, std::ostream *os) { *os << c.what; }

// Joins f(0) to f(n - 1), so a sequence that repeats per byte is written once with the byte number
// as its parameter.
Lines repeat(int n, std::function<Lines(int)> f) {
  Lines v;
  for (int i = 0; i < n; ++i)
    for (std::string &s : f(i))
      v.push_back(s);
  return v;
}
Lines operator+(Lines a, const Lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Kid 0 is the destination and kid 1 the source. A two-word instruction prints as two lines, so
// "movff n + 4", "word2 n" copies from n + 4 to n.
const Case kMoves[] = {
    {"3 bytes access to access: three MOVFF, no bank select, the source is the value",
     [](Records3 &r, pcodell_t *p) {
       at(r.kid0, near_var(), 0), at(r.kid1, near_var(), 4);
       wide_move(p, MOVE_STATIC, 3, MOVED_SOURCE);
       // MOVED_SOURCE makes the source's record the value of the move, hence offset 4 here and not
       // the destination's 0.
       EXPECT_EQ(r.own.sym, near_var());
       EXPECT_EQ(r.own.offset, 4);
     },
     {"movff n + 4", "word2 n", "movff n + 5", "word2 n + 1", "movff n + 6", "word2 n + 2"}},
    {"a slot onto itself and a zero-size aggregate emit nothing",
     [](Records3 &r, pcodell_t *p) {
       at(r.kid0, nullptr, 5), at(r.kid1, nullptr, 5);
       wide_move(p, MOVE_SLOT_TO_SLOT, 4, MOVED_SOURCE);
       EXPECT_EQ(r.own.ilist, nullptr);
       // The slots differ this time, so the empty result comes from the size of 0 alone. With
       // AGGREGATE the byte count is taken from kid 1's size.
       at(r.kid0, nullptr, 5), at(r.kid1, nullptr, 9), r.kid1.size = 0;
       for (wide_move_t form : {MOVE_SLOT_TO_SLOT, MOVE_STATIC, MOVE_SLOT_TO_STATIC, MOVE_BANKED_TO_SLOT}) {
         wide_move(p, form, AGGREGATE, MOVED_SOURCE);
         EXPECT_EQ(r.own.ilist, nullptr) << form;
       }
     },
     {}},
    {"0x00FF00 into a 3-byte slot",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, nullptr, 6), integer(r.kid1, 0x00FF00), wide_move(p, MOVE_CONST_TO_SLOT, 3, MOVED_CONSTANT); },
     {"clrf 6, 0", "setf 7, 0", "clrf 8, 0"}},
    {"0x123456 into a 3-byte slot",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, nullptr, 6), integer(r.kid1, 0x123456), wide_move(p, MOVE_CONST_TO_SLOT, 3, MOVED_CONSTANT); },
     {"movlw 86", "movwf 6, 0", "movlw 52", "movwf 7, 0", "movlw 18", "movwf 8, 0"}},
    {"float 1.0 into a 4-byte slot",
     [](Records3 &r, pcodell_t *p) {
       at(r.kid0, nullptr, 2);
       // 1.0 as a 4-byte float. Its two low bytes are zero and take one CLRF each; 0x80 and 0x3F
       // go through W as 128 and 63.
       r.kid1.gcnst = {FLOAT_CONST, 0x3F800000, 0};
       wide_move(p, MOVE_CONST_TO_SLOT, 4, MOVED_CONSTANT);
       EXPECT_EQ(r.own.gcnst.type, FLOAT_CONST);
     },
     {"clrf 2, 0", "clrf 3, 0", "movlw 128", "movwf 4, 0", "movlw 63", "movwf 5, 0"}},
    {"an address into a 4-byte slot: low, high, upper, and byte 3 cleared",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, nullptr, 2), address(r.kid1, source(), 1), wide_move(p, MOVE_CONST_TO_SLOT, 4, MOVED_CONSTANT); },
     {"movlw s + 1", "movwf 2, 0", "movlw high( s + 1 )", "movwf 3, 0", "movlw upper( s + 1 )", "movwf 4, 0", "clrf 5, 0"}},
    {"an address into a banked long: low, high, upper, and CLRF of byte 3",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, banked(), 0), address(r.kid1, source(), 0), wide_move(p, MOVE_CONST_TO_BANKED, 4, MOVED_CONSTANT); },
     {"movlb high( d )", "movlw s", "movwf d, 1", "movlw high( s )", "movwf d + 1, 1", "movlw upper( s )", "movwf d + 2, 1",
      "clrf d + 3, 1"}},
    {"an address through FSR0 and into program memory: byte 3 cleared too",
     [](Records3 &r, pcodell_t *p) {
       address(r.kid1, source(), 0);
       wide_move(p, MOVE_CONST_TO_FSR0, 4, MOVED_CONSTANT);
       EXPECT_EQ(texts(r.own.ilist).back(), "clrf POSTINC0, 0");
       // The next wide_move puts a new list in own.ilist, so the first one has to be freed before
       // the pointer is overwritten.
       free_list(r.own.ilist);
       wide_move(p, MOVE_CONST_TO_TBLPTR, 4, MOVED_CONSTANT);
       Lines t = texts(r.own.ilist);
       EXPECT_EQ(Lines(t.end() - 2, t.end()), (Lines{"clrf TABLAT, 0", "tblwtpostinc"}));
       free_list(r.own.ilist);
       // The test body still reads and frees own.ilist after this case; without the null it would
       // use the list just freed.
       r.own.ilist = nullptr;
     },
     {}},
    {"3 bytes from a slot through FSR0: the last to INDF0",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, nullptr, 3), wide_move(p, MOVE_SLOT_TO_FSR0, 3, MOVED_SOURCE); },
     {"movsf 3", "word2 POSTINC0", "movsf 4", "word2 POSTINC0", "movsf 5", "word2 INDF0"}},
    {"3 bytes from a static through FSR0: every byte to POSTINC0",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, near_var(), 0), wide_move(p, MOVE_STATIC_TO_FSR0, 3, MOVED_SOURCE); },
     {"movff n", "word2 POSTINC0", "movff n + 1", "word2 POSTINC0", "movff n + 2", "word2 POSTINC0"}},
    {"an aggregate from a slot through FSR0: POSTINC0 for every byte",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, nullptr, 3), r.kid1.size = 2, wide_move(p, MOVE_SLOT_TO_FSR0, AGGREGATE, MOVED_SOURCE); },
     {"movsf 3", "word2 POSTINC0", "movsf 4", "word2 POSTINC0"}},
    {"4 bytes from a slot to program memory end with TBLWT*",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, nullptr, 0), wide_move(p, MOVE_SLOT_TO_TBLPTR, 4, MOVED_SOURCE); },
     repeat(3, [](int i) { return Lines{"movsf " + std::to_string(i), "word2 TABLAT", "tblwtpostinc"}; }) +
         Lines{"movsf 3", "word2 TABLAT", "tblwt"}},
    {"4 bytes from a static to program memory: TBLWT*+ every time",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, near_var(), 0), wide_move(p, MOVE_STATIC_TO_TBLPTR, 4, MOVED_SOURCE); },
     repeat(4, [](int i) {
       return Lines{i ? "movff n + " + std::to_string(i) : "movff n", "word2 TABLAT", "tblwtpostinc"};
     })},
    {"4 bytes through FSR0 and TBLPTR into slots stop on the last byte",
     [](Records3 &r, pcodell_t *p) {
       at(r.kid0, nullptr, 8);
       wide_move(p, MOVE_FSR0_TO_SLOT, 4, MOVED_DESTINATION);
       EXPECT_EQ(texts(r.own.ilist)[6], "movf INDF0, 0, 0");
       EXPECT_EQ(r.own.offset, 8);
       free_list(r.own.ilist);
       wide_move(p, MOVE_TBLPTR_TO_SLOT, 4, MOVED_DESTINATION);
       EXPECT_EQ(texts(r.own.ilist)[9], "tblrd");
       free_list(r.own.ilist);
       r.kid1.size = 2;
       wide_move(p, MOVE_TBLPTR_TO_SLOT, AGGREGATE, MOVED_DESTINATION);
       EXPECT_EQ(r.own.size, 2) << "the destination gets the source's size";
     },
     {"tblrdpostinc", "movf TABLAT, 0, 0", "movwf 8, 0", "tblrdpostinc", "movf TABLAT, 0, 0", "movwf 9, 0"}},
    {"a 20-byte structure from banked RAM into a slot: one bank select, 20 pairs",
     [](Records3 &r, pcodell_t *p) {
       // The source is read through the bank select register, so one MOVLB serves all 20 bytes.
       // The slots 10 to 29 are written with access operands and need none.
       at(r.kid0, nullptr, 10), at(r.kid1, source(), 0), r.kid1.size = 20;
       wide_move(p, MOVE_BANKED_TO_SLOT, AGGREGATE, MOVED_DESTINATION);
       EXPECT_EQ(r.own.size, 20);
     },
     Lines{"movlb high( s )"} + repeat(20, [](int i) {
       return Lines{i ? "movf s + " + std::to_string(i) + ", 0, 1" : "movf s, 0, 1", "movwf " + std::to_string(10 + i) + ", 0"};
     })},
    {"a 20-byte structure between statics: 20 MOVFF and nothing else",
     [](Records3 &r, pcodell_t *p) {
       // MOVFF carries full data addresses in its two words, so moving between two banked objects
       // needs no bank select.
       at(r.kid0, banked(), 0), at(r.kid1, source(), 0), r.kid1.size = 20;
       wide_move(p, MOVE_STATIC, AGGREGATE, MOVED_SOURCE);
       EXPECT_EQ(r.own.size, 20);
     },
     repeat(20, [](int i) {
       std::string o = i ? " + " + std::to_string(i) : "";
       return Lines{"movff s" + o, "word2 d" + o};
     })},
    {"kid lists: kid 0's first, but kid 1's first for pointer destinations and constants",
     [](Records3 &r, pcodell_t *p) {
       // A size of 0 makes the move itself empty, which leaves only the two kid lists visible and
       // shows their order. For a pointer destination the source's code goes first, so the code
       // that sets FSR0 is the last to run before the move.
       r.kid0.ilist = mark("dst"), r.kid1.ilist = mark("src"), r.kid1.size = 0;
       wide_move(p, MOVE_STATIC, AGGREGATE, MOVED_SOURCE);
       EXPECT_EQ(texts(r.own.ilist), (Lines{"label dst", "label src"}));
       // The second move replaces own.ilist, so the first list is kept here to be freed; the
       // second is left for the test body.
       ocode_t *first = r.own.ilist;
       r.kid0.ilist = mark("dst"), r.kid1.ilist = mark("src");
       wide_move(p, MOVE_SLOT_TO_FSR0, AGGREGATE, MOVED_SOURCE);
       EXPECT_EQ(texts(r.own.ilist), (Lines{"label src", "label dst"}));
       free_list(first);
     },
     {"label src", "label dst"}},
    {"a 2-byte unsigned value widened into a 4-byte slot",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, nullptr, 4), at(r.kid1, source(), 2), zero_extend_move(p, ZX_WORD_BANKED); },
     {"movlb high( s + 2 )", "movf s + 2, 0, 1", "movwf 4, 0", "movf s + 3, 0, 1", "movwf 5, 0", "clrf 6, 0", "clrf 7, 0"}},
    {"a byte of program memory widened into a 4-byte slot",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, nullptr, 4), zero_extend_move(p, ZX_BYTE_TBLPTR); },
     {"tblrd", "movf TABLAT, 0, 0", "movwf 4, 0", "clrf 5, 0", "clrf 6, 0", "clrf 7, 0"}},
};

class Moves : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

// One tree serves the whole table: the width and the form come from the arguments of wide_move,
// not from the node.
TEST_P(Moves, EmitTheirSequence) {
  Records3 r;
  pcodell_t *p = node(I_MOVX, node(I_INDXRAM16));
  GetParam().run(r, p);
  EXPECT_EQ(texts(r.own.ilist), GetParam().code);
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}
INSTANTIATE_TEST_SUITE_P(Gen18, Moves, ::testing::ValuesIn(kMoves));

TEST(Gen18Moves, ComputedAggregatesAreBuiltInPlaceOrInATemporary) {
  ensure_codegen_module();
  // Opens the scope in which temporaries can be handed out; tmp_exit_main closes it at the end,
  // after tmp_clear has released them.
  tmp_enter_main();
  pcodell_t *p = node(I_MOVX, node(I_INDXRAM16));
  // The destination node's recorded size. Kid 0's record carries no size in the first two blocks,
  // so the 6 expected there can only come from this node.
  p->left->data.operand_size = 6;
  {
    // Into a static: the source gets the destination and the recorded size;
    // nothing is copied.
    Records3 r;
    at(r.kid0, banked(), 2);
    // Works from the top down: the destination is written into kid 1's record before the source is
    // computed, so that the source's code can build the value there.
    destination_to_source(p, AGGREGATE);
    EXPECT_EQ(r.kid1.sym, banked());
    EXPECT_EQ(r.kid1.offset, 2);
    EXPECT_EQ(r.kid1.size, 6);
    r.kid1.ilist = mark("built");
    // The value is already in its place, so the move only passes on the source's code and names
    // the destination as the result.
    move_in_place(p, AGGREGATE);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"label built"}));
    EXPECT_EQ(r.own.sym, banked());
    EXPECT_EQ(r.own.size, 6);
    free_list(r.own.ilist);
  }
  {
    // Into a slot: built in a temporary of the recorded size, then copied.
    Records3 r;
    at(r.kid0, nullptr, 1);
    move_temporary(p, TEMP_SIZE_OF_DESTINATION_NODE);
    EXPECT_EQ(r.kid1.sym, tmp_get_sym());
    EXPECT_EQ(r.kid1.size, 6);
    wide_move(p, MOVE_BANKED_TO_SLOT, AGGREGATE, MOVED_SOURCE);
    Lines t = texts(r.own.ilist);
    // One MOVLB for the temporary, then a read and a write for each of the 6 bytes: 1 + 2 * 6 =
    // 13.
    EXPECT_EQ(t.size(), 13u);
    EXPECT_EQ(t[0], std::string("movlb high( ") + tmp_get_sym()->name + " )");
    EXPECT_EQ(r.own.sym, tmp_get_sym()) << "the value stays in the temporary";
    free_list(r.own.ilist);
    // Through FSR0: the temporary takes kid 0's size.
    r.kid0.size = 3;
    move_temporary(p, TEMP_SIZE_OF_DESTINATION);
    EXPECT_EQ(r.kid1.size, 3);
    // The first temporary takes bytes 0 to 5 of the shared symbol, so the next starts at 6. Space
    // isn't reused before tmp_clear.
    EXPECT_EQ(r.kid1.offset, 6) << "a second temporary of the statement";
  }
  tmp_clear();
  tmp_exit_main();
  pcodellFreeTree(p);
}

// Members and call values.
pcodell_t *member(int op, int offset, pcodell_t *kid = nullptr) {
  pcodell_t *m = node(op, kid);
  m->data.expr.member.offset = offset;
  return m;
}

TEST(Gen18Members, FoldsAndReadsAddTheOffsetWithoutWrapping) {
  ensure_codegen_module();
  Records r;
  pcodell_t *m = member(I_MEMBERRAM16, 10);
  // Slot 90 plus offset 10 gives 100, which is past 95, the highest offset an access operand can
  // take from FSR2. The fold still keeps the plain sum.
  at(r.kid0, nullptr, 90);
  member_fold(m);
  EXPECT_EQ(r.own.offset, 100) << "a frame slot plus member offset is not wrapped";
  // The offset is read from the member node below and the size from the indirection above it:
  // offset 4 + 3 = 7, and size 5 replaces the 20 of the whole structure.
  pcodell_t *ind = node(I_INDXRAM16, member(I_MEMBERRAM16, 3));
  ind->data.operand_size = 5;
  at(r.kid0, banked(), 4), r.kid0.size = 20;
  member_read(ind, 1);
  EXPECT_EQ(r.own.sym, banked());
  EXPECT_EQ(r.own.offset, 7);
  EXPECT_EQ(r.own.size, 5) << "an aggregate member has the member's size";
  pcodellFreeTree(m);
  pcodellFreeTree(ind);
}

TEST(Gen18Members, RunTimeMemberAddresses) {
  ensure_codegen_module();
  // When the destination is the pointer register itself, nothing has to be copied, and offset 0
  // gives no code at all. Offset 1 takes a single access to POSTINC0 for its side effect; its
  // result goes back to the file register, so W is kept.
  struct {
    int offset;
    struct_pointer_t pointer;
    sym_t *dest;
    Lines code;
  } cases[] = {
      {0, POINTER_FSR0, FSR0Lsym, {}},
      {0, POINTER_FSR0, banked(), {"movff FSR0L", "word2 d", "movff FSR0H", "word2 d + 1"}},
      {1, POINTER_FSR0, FSR0Lsym, {"movf POSTINC0, 1, 0"}},
      {0, POINTER_FAR_TBLPTR, banked(), {"movff TBLPTRL", "word2 d", "movff TBLPTRH", "word2 d + 1", "movff TBLPTRU", "word2 d + 2"}},
      {0, POINTER_NEAR_TBLPTR, TBLPTRLsym, {}},
  };
  for (auto &c : cases) {
    Records r;
    pcodell_t *m = member(I_MEMBERRAM16, c.offset);
    // The destination is set in own before the call, because member_address reads it to decide
    // where the address must go.
    at(r.own, c.dest, 0);
    member_address(m, c.pointer);
    EXPECT_EQ(texts(r.own.ilist), c.code) << c.offset << " " << c.pointer << " " << c.dest->name;
    free_list(r.own.ilist);
    pcodellFreeTree(m);
  }
}

// The callee leaves its value on the software stack. The 5-byte value is larger than the 2 bytes
// of arguments, so 3 more are reserved before the arguments; after the copy into a temporary, one
// SUBFSR of 5 drops it all.
TEST(Gen18Members, MemberOfAReturnedStructure) {
  ensure_codegen_module();
  tmp_enter_main();
  sym_t *f = sym_create_symbol("_mk", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  pcodell_t *call = node(I_CALLX);
  call->data.operand_size = 5;
  call->data.call.arg_bytes = 2;
  pcodell_t *m = member(I_MEMBERRAM16, 3, call);
  Records3 r;
  // Has to run before returned_member: the call code relies on the state it sets up for saving
  // temporaries.
  call_prologue(m);
  at(r.kid0, f, 0);
  r.kid1.ilist = mark("args");
  returned_member(m, CALLEE_DIRECT);
  const std::string t = tmp_get_sym()->name;
  Lines expected = {"push_temps", "addfsr 1, 3", "label args", "call _mk, 0", "word2 _mk"};
  for (int i = 0; i < 5; ++i)
    expected = expected + Lines{"movff POSTINC0", "word2 " + t + (i ? " + " + std::to_string(i) : "")};
  expected = expected + Lines{"subfsr 1, 5", "pop_temps"};
  EXPECT_EQ(texts(r.own.ilist), expected);
  EXPECT_EQ(r.own.sym, tmp_get_sym());
  EXPECT_EQ(r.own.offset, 3) << "the member's address in the temporary";
  free_list(r.own.ilist);
  tmp_clear();
  tmp_exit_main();
  pcodellFreeTree(m);
}

// Constants are stored through W with one bank select for __RETVAL0. The MOVSF and MOVFF forms
// carry the full address and need none. For retval_out the destination is preset in own, since the
// value flows the other way.
const Case kRetval[] = {
    {"24-bit constant 0x00FF10 into RETVAL",
     [](Records3 &r, pcodell_t *p) { integer(r.kid0, 0x00FF10), retval_in(p, RETVAL_FROM_CONSTANT, 3); },
     {"movlb high( __RETVAL0 )", "movlw 16", "movwf __RETVAL0, 1", "setf __RETVAL0 + 1, 1", "clrf __RETVAL0 + 2, 1"}},
    {"a far address as 32 bits: three relocated bytes and CLRF of byte 3",
     [](Records3 &r, pcodell_t *p) { address(r.kid0, source(), 0), retval_in(p, RETVAL_FROM_CONSTANT, 4); },
     {"movlb high( __RETVAL0 )", "movlw s", "movwf __RETVAL0, 1", "movlw high( s )", "movwf __RETVAL0 + 1, 1",
      "movlw upper( s )", "movwf __RETVAL0 + 2, 1", "clrf __RETVAL0 + 3, 1"}},
    {"from slots: the slot numbers stay on 8 bits",
     [](Records3 &r, pcodell_t *p) { at(r.kid0, nullptr, 254), retval_in(p, RETVAL_FROM_SLOT, 3); },
     {"movsf 254", "word2 __RETVAL0", "movsf 255", "word2 __RETVAL0 + 1", "movsf 0", "word2 __RETVAL0 + 2"}},
    {"through TBLPTR: TBLRD*+ for every byte",
     [](Records3 &r, pcodell_t *p) { retval_in(p, RETVAL_FROM_TBLPTR, 3); },
     repeat(3, [](int i) {
       return Lines{"tblrdpostinc", "movff TABLAT", "word2 __RETVAL0" + (i ? " + " + std::to_string(i) : std::string())};
     })},
    {"out of RETVAL into the preset destination",
     [](Records3 &r, pcodell_t *p) { at(r.own, banked(), 4), retval_out(p, 3); },
     {"movff __RETVAL0", "word2 d + 4", "movff __RETVAL0 + 1", "word2 d + 5", "movff __RETVAL0 + 2", "word2 d + 6"}},
};

class Retval : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override { ensure_codegen_module(); }
};
// The I_RET24 node is the same for each row, even for 4 bytes; the byte count passed by the case
// decides.
TEST_P(Retval, EmitsItsSequence) {
  Records3 r;
  pcodell_t *p = node(I_RET24);
  GetParam().run(r, p);
  EXPECT_EQ(texts(r.own.ilist), GetParam().code);
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}
INSTANTIATE_TEST_SUITE_P(Gen18, Retval, ::testing::ValuesIn(kRetval));

// The kind 7 is none of the constant kinds handled. The records and the tree are made inside the
// death statement, so they exist only in the child process and the parent has nothing to free.
TEST(Gen18MembersDeathTest, AConstantOfNoKnownKindIntoRetvalIsAnInternalError) {
  ensure_codegen_module();
  EXPECT_DEATH(
      {
        Records3 r;
        r.kid0.gcnst.type = 7;
        pcodell_t *p = node(I_RET24);
        retval_in(p, RETVAL_FROM_CONSTANT, 3);
      },
      "Internal compiler error");
}

// Arguments.
const Case kPushes[] = {
    {"the address of slot 0",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, nullptr, 0), push_argument(p, PUSH_SLOT_ADDRESS, 2); },
     {"movff FSR2L", "word2 POSTINC1", "movff FSR2H", "word2 POSTINC1"}},
    {"the address of slot 5",
     [](Records3 &r, pcodell_t *p) { at(r.kid1, nullptr, 5), push_argument(p, PUSH_SLOT_ADDRESS, 2); },
     {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2H, 0, 0", "movwf POSTINC1, 0"}},
    {"3 bytes through FSR0: the last from INDF0",
     [](Records3 &r, pcodell_t *p) { push_argument(p, PUSH_FSR0, 3); },
     {"movff POSTINC0", "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1", "movff INDF0", "word2 POSTINC1"}},
    {"2 bytes through TBLPTR: the last with TBLRD*",
     [](Records3 &r, pcodell_t *p) { push_argument(p, PUSH_TBLPTR, 2); },
     {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrd", "movff TABLAT", "word2 POSTINC1"}},
    {"W zero-extended, and a slot byte zero-extended",
     [](Records3 &r, pcodell_t *p) {
       // Two forms are checked in one case: the first list is compared and freed here, the second
       // is left for the test body. Both extend with a CLRF, so the high byte doesn't depend on W.
       push_argument(p, PUSH_W_ZERO_EXTENDED, 2);
       EXPECT_EQ(texts(r.own.ilist), (Lines{"movwf POSTINC1, 0", "clrf POSTINC1, 0"}));
       free_list(r.own.ilist);
       at(r.kid1, nullptr, 7);
       push_argument(p, PUSH_SLOT_ZERO_EXTENDED, 2);
     },
     {"movsf 7", "word2 POSTINC1", "clrf POSTINC1, 0"}},
    {"a 4-byte address constant: low, high, upper, then 0",
     [](Records3 &r, pcodell_t *p) { address(r.kid1, source(), 0), push_argument(p, PUSH_CONSTANT, 4); },
     {"movlw s", "movwf POSTINC1, 0", "movlw high( s )", "movwf POSTINC1, 0", "movlw upper( s )", "movwf POSTINC1, 0",
      "clrf POSTINC1, 0"}},
    {"the inner chain's pushes come first",
     [](Records3 &r, pcodell_t *p) { r.kid0.ilist = mark("inner"), push_argument(p, PUSH_SETF, 1); },
     {"label inner", "setf POSTINC1, 0"}},
    {"a structure from program memory: a loop counted in W",
     [](Records3 &r, pcodell_t *p) { r.kid1.size = 6, push_argument(p, PUSH_TBLPTR_LOOP, 0); },
     {"movlw 6", "tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "decf WREG, 0, 0", "bnz -4"}},
};

class Pushes : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override { ensure_codegen_module(); }
};
// As for the moves, the node is fixed, and the push kind and byte count come from the case. For
// aggregates the count is 0 and kid 1's size is used.
TEST_P(Pushes, EmitTheirSequence) {
  Records3 r;
  pcodell_t *p = node(I_ARG16);
  GetParam().run(r, p);
  EXPECT_EQ(texts(r.own.ilist), GetParam().code);
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}
INSTANTIATE_TEST_SUITE_P(Gen18, Pushes, ::testing::ValuesIn(kPushes));

TEST(Gen18Calls, EveryPushedByteIsRecorded) {
  ensure_codegen_module();
  // Stack records are wanted only for stack analysis, so the flag is turned on for this test.
  FlagScope sa(stk_analysis_flag, 1);
  struct {
    push_t kind;
    int bytes, size;
    std::vector<int> records;
  } cases[] = {
      {PUSH_RAM, 4, 0, {1, 1, 1, 1}},
      {PUSH_SLOT_ADDRESS, 2, 0, {1, 1}},
      {PUSH_RAM_AGGREGATE, 0, 3, {1, 1, 1}},
      // A loop records the bytes it pushes; more than 256 take a second loop.
      {PUSH_TBLPTR_LOOP, 0, 20, {20}},
      {PUSH_TBLPTR_LOOP, 0, 300, {256, 44}},
  };
  for (auto &c : cases) {
    Records3 r;
    at(r.kid1, source(), 0), r.kid1.size = c.size;
    // A slot address needs a null symbol in kid 1, the other kinds a static one. The size set on
    // the line before stays in force.
    at(r.kid1, c.kind == PUSH_SLOT_ADDRESS ? nullptr : source(), c.kind == PUSH_SLOT_ADDRESS ? 3 : 0);
    // The adjustment list is global and keeps growing, so its present end is remembered and only
    // the records added after it are compared.
    StkAdjNode *mark_before = StkAdjListPtr;
    pcodell_t *p = node(I_ARGX);
    push_argument(p, c.kind, c.bytes);
    EXPECT_EQ(records_after(mark_before), c.records) << c.kind;
    if (c.kind == PUSH_TBLPTR_LOOP && c.size == 300) {
      // The counter is decremented before it is tested, so starting from 0 it wraps to 255 and
      // gives 256 passes. That is the most an 8-bit counter can do, hence 300 bytes split into 256
      // and 44.
      EXPECT_EQ(texts(r.own.ilist)[0], "movlw 0") << "256 bytes count from 0";
    }
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST(Gen18Calls, CallsPopTheirArgumentsAndBracketTheTemporaries) {
  ensure_codegen_module();
  FlagScope sa(stk_analysis_flag, 1);
  sym_t *f = sym_create_symbol("_g", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  pcodell_t *p = node(I_CALL8);
  // SUBFSR takes a literal of at most 63, so popping 100 bytes needs two instructions, 63 and 37,
  // and each one gets its own stack record.
  p->data.call.arg_bytes = 100;
  {
    Records3 r;
    call_prologue(p);
    at(r.kid0, f, 0);
    StkAdjNode *before = StkAdjListPtr;
    call(p, CALLEE_DIRECT);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"push_temps", "call _g, 0", "word2 _g", "subfsr 1, 63", "subfsr 1, 37", "pop_temps"}));
    // If the list was still empty before the call, there is no earlier node to step from, and the
    // first record is the start of the list.
    const StkAdjNode *first = before != nullptr ? before->next : StkAdjListStartPtr;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, STK_CALL);
    EXPECT_EQ(first->callee, f);
    // The call itself is recorded with an adjustment of 0 and the callee's symbol; the two pops
    // follow with negative counts.
    EXPECT_EQ(records_after(before), (std::vector<int>{0, -63, -37}));
    free_list(r.own.ilist);
  }
  {
    // In an interrupt function's scope no markers; through a banked 3-byte pointer.
    FlagScope in_int(s_in_int, 1);
    Records3 r;
    p->data.call.arg_bytes = 0;
    call_prologue(p);
    at(r.kid0, banked(), 0);
    call(p, CALLEE_BANKED24);
    // CALLW jumps to the address made of PCLATU, PCLATH and W, so both latches are filled first
    // and the low byte is loaded into W last. No SUBFSR follows, as there are no arguments.
    EXPECT_EQ(texts(r.own.ilist), (Lines{"movff d + 2", "word2 PCLATU", "movff d + 1", "word2 PCLATH", "movlb high( d )",
                                         "movf d, 0, 1", "callw"}));
    free_list(r.own.ilist);
  }
  pcodellFreeTree(p);
}

TEST(Gen18Calls, StructureCallsReserveTheLargerOfArgumentsAndValue) {
  ensure_codegen_module();
  sym_t *f = sym_create_symbol("_mk", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  pcodell_t *p = node(I_CALLX);
  p->data.call.arg_bytes = 2;
  p->data.operand_size = 5;
  {
    Records3 r;
    call_prologue(p);
    // The destination is preset in own, and the value is copied there from the stack after the
    // call.
    at(r.own, banked(), 0), r.own.size = 5;
    at(r.kid0, f, 0);
    structure_call(p, CALLEE_DIRECT, 1);
    Lines t = texts(r.own.ilist);
    EXPECT_EQ(t[1], "addfsr 1, 3");
    EXPECT_EQ(t[5], "word2 d") << "the copy from FSR0 follows the call";
    EXPECT_EQ(Lines(t.end() - 2, t.end()), (Lines{"subfsr 1, 5", "pop_temps"}));
    free_list(r.own.ilist);
  }
  {
    // A discarded value reserves its size too; so does a call without arguments.
    Records3 r;
    p->data.call.arg_bytes = 0;
    call_prologue(p);
    at(r.kid0, f, 0);
    // With the last argument 0 the copy is left out, but the callee still writes its value, so the
    // room must be there. Without arguments the whole 5 bytes are reserved.
    structure_call(p, CALLEE_DIRECT, 0);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"push_temps", "addfsr 1, 5", "call _mk, 0", "word2 _mk", "subfsr 1, 5", "pop_temps"}));
    free_list(r.own.ilist);
  }
  pcodellFreeTree(p);
}

TEST(Gen18Calls, StructureReturnsPointFSR0AtTheResultArea) {
  ensure_codegen_module();
  // FSR0 has to point at the highest byte of the result area, which in these rows is FSR2 + params
  // - 1, whatever the size: 2 gives +1, 0 gives -1 and 1 gives 0. For 70 the distance is 69, split
  // into 63 and 6 because of the 6-bit literal.
  struct {
    int size, params;
    Lines adjust;
  } cases[] = {
      {5, 2, {"addfsr 0, 1"}},  // FSR2+1 down to FSR2-3
      {5, 0, {"subfsr 0, 1"}},  // no parameters: FSR2-1
      {6, 1, {}},               // n = 0
      {70, 70, {"addfsr 0, 63", "addfsr 0, 6"}},
  };
  for (auto &c : cases) {
    Records3 r;
    pcodell_t *p = node(I_RETX);
    // Must equal kid 0's size; a mismatch stops the compiler, as the death test below shows.
    p->data.jmp.size = c.size;
    p->data.jmp.param_size = c.params;
    p->data.jmp.label = named_label("ret");
    at(r.kid0, source(), 0), r.kid0.size = c.size;
    structure_return(p);
    Lines t = texts(r.own.ilist);
    Lines expected = Lines{"movff FSR2L", "word2 FSR0L", "movff FSR2L + 1", "word2 FSR0L + 1"} + c.adjust;
    EXPECT_EQ(Lines(t.begin(), t.begin() + expected.size()), expected) << c.size << " " << c.params;
    EXPECT_EQ(t[expected.size()], "movff s + " + std::to_string(c.size - 1)) << "the highest byte first";
    // The last byte goes to INDF0 without a decrement, so FSR0 is left on the lowest byte. The
    // caller's copy starts there and reads upwards through POSTINC0.
    EXPECT_EQ(Lines(t.end() - 3, t.end()), (Lines{"movff s", "word2 INDF0", "bra ret"}));
    // Two lines for each MOVFF and one for the closing branch.
    EXPECT_EQ(t.size(), expected.size() + 2 * c.size + 1);
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

// The node says 6 bytes and the value has 5: copying either number of bytes would be wrong, so the
// routine stops instead of choosing.
TEST(Gen18CallsDeathTest, AStructureReturnOfAnotherSizeIsAnInternalError) {
  ensure_codegen_module();
  EXPECT_DEATH(
      {
        Records3 r;
        pcodell_t *p = node(I_RETX);
        p->data.jmp.size = 6;
        r.kid0.size = 5;
        structure_return(p);
      },
      "Internal compiler error");
}

// Switch and bit tests.
case_t *cases_of(std::vector<std::pair<unsigned, const char *>> values) {
  // Built from the back by prepending, so the chain keeps the order in which the values were
  // written. The nodes come from calloc, so callers release them with free; an empty input gives a
  // null chain.
  case_t *list = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    case_t *c = static_cast<case_t *>(calloc(1, sizeof(case_t)));
    c->value.type = CONST_UINT;
    c->value.value.word = it->first;
    c->label = named_label(it->second);
    c->next = list;
    list = c;
  }
  return list;
}

TEST(Gen18Switch, EightBitDispatchXorsWithThePreviousValue) {
  ensure_codegen_module();
  switch_t sw{};
  sw.exit_label = named_label("exit");
  pcodell_t *p = node(I_SWITCH8);
  p->data.switch_record = &sw;
  // After the first XOR, W holds value ^ 3, so XOR with 3 ^ 1 = 2 turns it into value ^ 1 without
  // reloading. For a value of 1: 1 ^ 3 = 2, no branch; 2 ^ 2 = 0, branch to c1. Only the low byte
  // of a case counts, so 0x1FF compares as 255 and the next step is 255 ^ 2 = 253.
  struct {
    std::vector<std::pair<unsigned, const char *>> cases; // in the front end's order: last written first
    int z_flag_set;
    sym_t *deflt;
    Lines code;
  } rows[] = {
      {{{3, "c3"}, {1, "c1"}}, 0, nullptr, {"xorlw 3", "bz c3", "xorlw 2", "bz c1", "bra exit"}},
      {{{0, "c0"}}, 1, nullptr, {"bz c0", "bra exit"}},
      {{{0, "c0"}}, 0, nullptr, {"xorlw 0", "bz c0", "bra exit"}},
      {{{0x1FF, "c"}, {2, "two"}}, 1, named_label("other"), {"xorlw 255", "bz c", "xorlw 253", "bz two", "bra other"}},
      {{}, 0, nullptr, {"bra exit"}},
  };
  for (auto &row : rows) {
    Records r;
    sw.cases = cases_of(row.cases);
    // A null default sends unmatched values to the exit label. The z_flag_set argument matters
    // only when the first case is 0: then Z already answers the question, and the XORLW 0 that
    // would set it is dropped.
    sw.default_label = row.deflt;
    switch8(p, row.z_flag_set);
    EXPECT_EQ(texts(r.own.ilist), row.code);
    free_list(r.own.ilist);
    for (case_t *c = sw.cases; c != nullptr;) {
      // The link is read before the node is freed, since it can't be read afterwards.
      case_t *next = c->next;
      free(c);
      c = next;
    }
  }
  pcodellFreeTree(p);
}

TEST(Gen18Switch, PointerFormsAreCheapOnlyForOneCase) {
  switch_t sw{};
  pcodell_t *p = node(I_SWITCH16);
  p->data.switch_record = &sw;
  // Anything but exactly one case adds 1000 to the given cost, which steers the matcher to another
  // rule. An empty switch is penalised as well as one with two cases.
  EXPECT_EQ(switch_cost(p, 6), 1006);
  sw.cases = cases_of({{1, "a"}});
  EXPECT_EQ(switch_cost(p, 6), 6);
  // Joins two separately built chains, so both nodes have to be freed, the second one first while
  // it can still be reached.
  sw.cases->next = cases_of({{2, "b"}});
  EXPECT_EQ(switch_cost(p, 6), 1006);
  free(sw.cases->next);
  free(sw.cases);
  pcodellFreeTree(p);
}

TEST(Gen18Switch, WiderSwitchesCompareAtTheValuesPlace) {
  ensure_codegen_module();
  switch_t sw{};
  sw.exit_label = named_label("exit");
  sw.cases = cases_of({{0x1234, "c"}});
  pcodell_t *p = node(I_SWITCH16);
  p->data.switch_record = &sw;
  struct {
    switch_value_t where;
    sym_t *sym;
    const char *reads; // the compare's first access to the value, after MOVLW of the low byte
  } rows[] = {
      {SWITCH_ACCESS, near_var(), "xorwf n, 0, 0"},
      {SWITCH_BANKED, banked(), "movlb high( d )"},
      {SWITCH_FSR0, banked(), "xorwf INDF0, 0, 0"},
  };
  for (auto &row : rows) {
    Records r;
    at(r.kid0, row.sym, 0);
    r.kid0.ilist = mark("value");
    switch_wide(p, 2, row.where);
    Lines t = texts(r.own.ilist);
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0], "label value");
    EXPECT_EQ(t[2], row.reads) << ::testing::PrintToString(t);
    EXPECT_EQ(Lines(t.end() - 2, t.end()), (Lines{"bz c", "bra exit"}));
    free_list(r.own.ilist);
  }
  // The rows share one case chain, so it is freed after the loop and not inside it.
  free(sw.cases);
  pcodellFreeTree(p);
}

TEST(Gen18Switch, OneBitMasks) {
  ensure_codegen_module();
  // A bit of -1 marks rows that must be refused: two bits set, no bit set, or an operator other
  // than AND. Only the low byte of the mask counts, so 0x108 is accepted as bit 3.
  struct {
    cop_t cop;
    unsigned value;
    int bit;
  } rows[] = {{B_AND, 0x08, 3}, {B_AND, 0x80, 7}, {B_AND, 0x01, 0}, {B_AND, 0x18, -1}, {B_AND, 0x00, -1}, {B_OR, 0x08, -1},
              {B_AND, 0x108, 3}};
  for (auto &row : rows) {
    pcodell_t *p = node(I_cop8, node(I_NOP), cnst(I_CNST8, row.value));
    p->data.expr.cop = row.cop;
    EXPECT_EQ(single_bit_and(p), row.bit >= 0) << row.value;
    // bit_mask relies on a mask with a single bit, so it is called only for rows that
    // single_bit_and has accepted.
    if (row.bit >= 0) {
      Records r;
      at(r.kid0, near_var(), 2);
      bit_mask(p);
      EXPECT_EQ(r.own.bit_offset, row.bit);
      EXPECT_EQ(r.own.offset, 2);
    }
    pcodellFreeTree(p);
  }
}

TEST(Gen18Switch, BitTestBranches) {
  ensure_codegen_module();
  sym_t *target = named_label("then");
  // set chooses between branch if set and branch if clear. A bank select appears for the banked
  // row only; the slot row has no symbol and is addressed by its number.
  struct {
    bit_place_t where;
    int set;
    sym_t *sym;
    Lines code;
    int access;
  } rows[] = {
      {BIT_IN_ACCESS, 1, near_var(), {"btfbs then"}, 0},
      {BIT_IN_ACCESS, 0, near_var(), {"btfbc then"}, 0},
      {BIT_IN_BANKED, 1, banked(), {"movlb high( d + 1 )", "btfbs then"}, 1},
      {BIT_IN_SLOT, 0, nullptr, {"btfbc then"}, 0},
  };
  for (auto &row : rows) {
    Records r;
    pcodell_t *p = node(I_IF);
    p->data.jmp.label = target;
    at(r.kid0, row.sym, 1), r.kid0.bit_offset = 3;
    bit_test(p, row.where, row.set);
    EXPECT_EQ(texts(r.own.ilist), row.code);
    // The printed text shows only the opcode and the target, so the bit number and the operand are
    // read from the branch node itself.
    const ocode_t *br = ocodeLast(r.own.ilist);
    EXPECT_EQ(br->data.branch.data.bit, 3);
    if (row.where == BIT_IN_SLOT) {
      EXPECT_EQ(br->data.branch.data.src_type, SRC_IDX);
      EXPECT_EQ(br->data.branch.data.src.k, 1);
    } else {
      EXPECT_EQ(br->data.branch.data.src_type, SRC_SYM);
      EXPECT_EQ(br->data.branch.data.access, row.access);
    }
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST(Gen18Switch, EnumLabelsAreRecordedAtTheirCodesFirstNode) {
  ensure_codegen_module();
  sym_t *label = named_label("_enum_here");
  pcodell_t *p = node(I_ENUM_LABEL);
  p->data.label.sym = label;
  {
    Records r;
    enum_label(p);
    EXPECT_EQ(r.own.ilist, nullptr);
    EXPECT_EQ(getBuiltinEnumLabelSymbol(77, "e.c"), nullptr) << "an empty statement records nothing";
  }
  {
    Records r;
    // Position 77 in e.c differs from the tree node's own position, which proves that the label is
    // recorded under the position of the first instruction.
    r.kid0.ilist = objInst(i18_MOVLW(1), 77, "e.c");
    enum_label(p);
    EXPECT_EQ(getBuiltinEnumLabelSymbol(77, "e.c"), label);
    free_list(r.own.ilist);
  }
  pcodellFreeTree(p);
}

// Whole trees through the matcher and the reducer.
ocode_t *reduce(pcodell_t *tree) {
  // Labelling finds the cheapest rules for the tree, and the reducer then applies them from the
  // statement goal, so this order is fixed.
  _label(tree);
  sReduce(tree, stmt_NT);
  // Each reduction must give back the attribute records it took. If the top is not at the base
  // again, slot 0 can't be relied on to hold the statement's code.
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  return s_attrib_stack[0].ilist;
}

// tree is a function, so the nodes are built when the test runs, after the module has been set up,
// and not during static initialisation. The test frees the tree it gets.
struct TreeCase {
  const char *what;
  std::function<pcodell_t *()> tree;
  Lines code;
  std::vector<int> rules = {}; // the rules of the nodes, in order; empty: not checked
};
void PrintTo(const TreeCase &c, std::ostream *os) { *os << c.what; }

pcodell_t *ret(int op, pcodell_t *v) {
  pcodell_t *p = node(op, v);
  p->data.jmp.label = named_label("rl");
  return p;
}

const TreeCase kTrees[] = {
    {"return of the int 0x1200", [] { return ret(I_RET16, cnst(I_CNST16, 0x1200)); },
     {"clrf PRODL, 0", "movlw 18", "movwf PRODL + 1, 0", "bra rl"}, {3901, 3901, 3901, 3901}},
    {"return of the int 0x12: through W zero-extended into PROD",
     [] { return ret(I_RET16, cnst(I_CNST16, 0x12)); }, {"movlw 18", "movwf PRODL, 0", "clrf PRODL + 1, 0", "bra rl"}},
    {"return of a 24-bit constant", [] { return ret(I_RET24, cnst(I_CNST24, 0x00FF10)); },
     {"movlb high( __RETVAL0 )", "movlw 16", "movwf __RETVAL0, 1", "setf __RETVAL0 + 1, 1", "clrf __RETVAL0 + 2, 1", "bra rl"}},
    {"return of a long constant", [] { return ret(I_RET32, cnst(I_CNST32, 0xFF000001)); },
     {"movlb high( __RETVAL0 )", "movlw 1", "movwf __RETVAL0, 1", "clrf __RETVAL0 + 1, 1", "clrf __RETVAL0 + 2, 1",
      "setf __RETVAL0 + 3, 1", "bra rl"},
     {3905, 3905, 3905, 3905, 3905, 3905, 3905}},
    {"return of a char constant", [] { return ret(I_RET8, cnst(I_CNST8, 7)); }, {"movlw 7", "bra rl"}},
    {"8-bit switch on a constant in W",
     [] {
       // Static because the tree keeps only a pointer to the record, which must outlive this
       // function.
       static switch_t sw{};
       sw.exit_label = named_label("exit");
       sw.cases = cases_of({{3, "c3"}, {1, "c1"}});
       pcodell_t *p = node(I_SWITCH8, cnst(I_CNST8, 1));
       p->data.switch_record = &sw;
       return p;
     },
     {"movlw 1", "xorlw 3", "bz c3", "xorlw 2", "bz c1", "bra exit"}, {127, 4070, 4070, 4070, 4070, 4070}},
    {"f(0, 0xFF, 0x1234, 0x11223344) through a banked pointer: the last argument first",
     [] {
       // Each argument node wraps the chain built so far, and the inner ones are pushed first, so
       // the last argument is added first. The sizes 4 + 2 + 1 + 1 give the 8 bytes popped after
       // the call.
       pcodell_t *args = node(I_NOP);
       args = node(I_ARG32, args, cnst(I_CNST32, 0x11223344));
       args = node(I_ARG16, args, cnst(I_CNST16, 0x1234));
       args = node(I_ARG8, args, cnst(I_CNST8, 0xFF));
       args = node(I_ARG8, args, cnst(I_CNST8, 0));
       pcodell_t *p = node(I_CALL, cnst(I_CNST16, 0x0200), args);
       p->data.call.arg_bytes = 8;
       return p;
     },
     // The pointer's temporary is not needed after the call: no temporaries
     // are saved, and the markers go.
     {"movlb high( T )", "clrf T, 1", "movlw 2", "movwf T + 1, 1", "movlw 68", "movwf POSTINC1, 0", "movlw 51",
      "movwf POSTINC1, 0", "movlw 34", "movwf POSTINC1, 0", "movlw 17", "movwf POSTINC1, 0", "movlw 52", "movwf POSTINC1, 0",
      "movlw 18", "movwf POSTINC1, 0", "setf POSTINC1, 0", "clrf POSTINC1, 0", "clrf PCLATU, 0", "movff T + 1",
      "word2 PCLATH", "movlb high( T )", "movf T, 0, 1", "callw", "subfsr 1, 8"}},
    {"if (b & 0x08) on a banked byte: one bank select and a branch if set",
     [] {
       // The tree tests (d & 8) as a value, yet a single rule covers it: both instructions carry
       // rule 4109, and neither the byte nor the mask is loaded into W.
       pcodell_t *id = node(I_IDRAM16);
       id->data.expr.var.sym = banked();
       pcodell_t *b = node(I_cop8, node(I_IND8RAM16, id), cnst(I_CNST8, 0x08));
       b->data.expr.cop = B_AND;
       pcodell_t *p = node(I_IF, node(I_TST8, b));
       p->data.jmp.label = named_label("then");
       return p;
     },
     {"movlb high( d )", "btfbs then"}, {4109, 4109}},
};

class Trees : public ::testing::TestWithParam<TreeCase> {
protected:
  void SetUp() override {
    ensure_codegen_module();
    // The pointer call above keeps its pointer in a temporary, so a scope for temporaries must be
    // open before the tree is reduced.
    tmp_enter_main();
  }
  void TearDown() override { tmp_exit_main(); }
};

TEST_P(Trees, ReduceToTheirCode) {
  pcodell_t *tree = GetParam().tree();
  ocode_t *code = reduce(tree);
  // The temporaries' symbol is written T.
  const std::string tmp = tmp_get_sym()->name;
  Lines t = texts(code);
  // Replaces each occurrence by searching the line from the start again. This ends only because
  // the symbol's name isn't itself contained in "T".
  for (std::string &line : t)
    for (size_t at; (at = line.find(tmp)) != std::string::npos;)
      line.replace(at, tmp.size(), "T");
  if (!GetParam().code.empty()) {
    EXPECT_EQ(t, GetParam().code);
  }
  if (!GetParam().rules.empty()) {
    std::vector<int> rules;
    // There is one rule number per instruction, so a row with rules pins which rule emitted each
    // line. In the 8-bit switch row the first instruction comes from rule 127, which loads the
    // constant, and the other five from rule 4070.
    for (ocode_t *n = code; n != nullptr; n = n->next)
      rules.push_back(n->rule);
    EXPECT_EQ(rules, GetParam().rules);
  }
  free_list(code);
  pcodellFreeTree(tree);
}
INSTANTIATE_TEST_SUITE_P(Gen18, Trees, ::testing::ValuesIn(kTrees));

} // namespace

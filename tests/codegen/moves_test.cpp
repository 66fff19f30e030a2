// The move, conversion and address families over hand-built trees and
// records: the forms of struct members behind a pointer at the offsets
// where they change, the sequences C fixtures cannot reach before the 8-bit
// operations exist (W sign-extended, W stored through FSR0), stored slot
// addresses with and without the carry into FSR2H, and the cost conditions.
#include "compiler/codegen/addresses.h"
#include "compiler/codegen/conversions.h"
#include "compiler/codegen/moves.h"
#include "compiler/codegen/reducer.h"
#include "gen18_matcher.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 7, "m.c");
}

pcodell_t *id(int op, sym_t *s) {
  pcodell_t *p = node(op);
  p->data.expr.var.sym = s;
  return p;
}

pcodell_t *cnst(int op, unsigned word) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = op == I_CNST8 ? CONST_UCHAR : CONST_UINT;
  p->data.expr.cnst.value.value.word = word;
  p->type = char_type; // unsigned or not, the conditions read the raw bytes
  return p;
}

// Makes a new symbol on each call. The expected code shows the offset, not the name: the pointer
// pair at offset 4 appears as "movsf 4" and "movsf 5".
sym_t *auto_at(const char *name, int offset) {
  sym_t *s = sym_create_symbol(name, type_copy(char_type), NO_LINKAGE, AUTO);
  s->data.var.offset = offset;
  return s;
}

// The symbol is created on the first call, which comes from inside a test body and so after SetUp
// has run. All later tests share it, so no test may change it.
sym_t *ptr() {
  static sym_t *s = variable("ptr", FAR_RANGE, 2);
  return s;
}
sym_t *src() {
  static sym_t *s = variable("src", FAR_RANGE, 2);
  return s;
}

// I_MEMBERRAM16(I_INDXRAM16(<pointer>)) at member offset m, the pointer a
// banked variable or the stack slot pair [4].
pcodell_t *member(int m, bool in_slot) {
  // Both forms read the pointer with I_IND16RAM16 and differ only in the address below it. That is
  // enough to lead the reduction to a different rule for the slot than for the banked variable.
  pcodell_t *pointer = in_slot ? node(I_IND16RAM16, id(I_IDSTK, auto_at("sp", 4)))
                               : node(I_IND16RAM16, id(I_IDRAM16, ptr()));
  pcodell_t *p = node(I_MEMBERRAM16, node(I_INDXRAM16, pointer));
  p->data.expr.member.offset = m;
  return p;
}

// Labels the tree, reduces it to the nonterminal `goal` and reads the code from the bottom record
// of the attribute stack. The labelling has to come first, because the reduction follows the rules
// it chose. The texts are taken before the list is freed. The tree is used up here, so a caller
// must neither free it nor pass it again.
Lines reduced(pcodell_t *tree, int goal) {
  _label(tree);
  sReduce(tree, goal);
  Lines code = texts(s_attrib_stack[0].ilist);
  free_list(s_attrib_stack[0].ilist);
  pcodellFreeTree(tree);
  return code;
}

// The pointer is copied one byte at a time, and the second word of a movff is a node with a text
// of its own. Two copies therefore give four lines.
const Lines kPtrIntoFsr0 = {"movff ptr", "word2 FSR0L", "movff ptr + 1", "word2 FSR0L + 1"};

// Takes `a` by value, so the shared constant kPtrIntoFsr0 stays as it is when lines are added to
// it.
Lines with(Lines a, const Lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MovesTest : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

TEST_F(MovesTest, MemberBehindAPointerUsesIndf0AtOffsetZeroAndPlusw0UpToItsLimit) {
  // A byte read into W (rule 275) and stored from banked RAM (274).
  auto load = [](int m) { return node(I_IND8RAM16, member(m, false)); };
  // The left child of a move is the destination and the right child the source, so this writes
  // `src` into the member.
  auto store = [](int m) { return node(I_MOV8, node(I_IND8RAM16, member(m, false)), node(I_IND8RAM16, id(I_IDRAM16, src()))); };
  EXPECT_EQ(reduced(load(0), wreg_NT), with(kPtrIntoFsr0, {"movf INDF0, 0, 0"}));
  // PLUSW0 adds W to FSR0 as a signed byte, so 127 is the highest offset it can reach. At offset 0
  // the movlw is saved by using INDF0.
  EXPECT_EQ(reduced(load(127), wreg_NT), with(kPtrIntoFsr0, {"movlw 127", "movf PLUSW0, 0, 0"}));
  EXPECT_EQ(reduced(store(0), stmt_NT), with(kPtrIntoFsr0, {"movff src", "word2 INDF0"}));
  EXPECT_EQ(reduced(store(127), stmt_NT), with(kPtrIntoFsr0, {"movlw 127", "movff src", "word2 PLUSW0"}));

  // An int cleared (271 with the pointer in a slot, 272 in banked RAM) or
  // copied (273): the pair steps over the member and back at offset 0.
  auto clear = [](int m, bool slot) {
    return node(I_MOV16, node(I_IND16RAM16, member(m, slot)), cnst(I_CNST16, 0));
  };
  auto copy = [](int m) {
    return node(I_MOV16, node(I_IND16RAM16, member(m, false)), node(I_IND16RAM16, id(I_IDRAM16, src())));
  };
  const Lines slotIntoFsr0 = {"movsf 4", "word2 FSR0L", "movsf 5", "word2 FSR0L + 1"};
  EXPECT_EQ(reduced(clear(0, true), stmt_NT), with(slotIntoFsr0, {"clrf POSTINC0, 0", "clrf POSTDEC0, 0"}));
  // W has to be loaded again for the high byte, because PLUSW0 leaves FSR0 where it was. With the
  // member at 126 the two bytes are at 126 and 127, which makes 126 the last offset an int can
  // have.
  EXPECT_EQ(reduced(clear(126, true), stmt_NT),
            with(slotIntoFsr0, {"movlw 126", "clrf PLUSW0, 0", "movlw 127", "clrf PLUSW0, 0"}));
  EXPECT_EQ(reduced(clear(126, false), stmt_NT),
            with(kPtrIntoFsr0, {"movlw 126", "clrf PLUSW0, 0", "movlw 127", "clrf PLUSW0, 0"}));
  EXPECT_EQ(reduced(copy(0), stmt_NT),
            with(kPtrIntoFsr0, {"movff src", "word2 POSTINC0", "movff src + 1", "word2 POSTDEC0"}));
  // movff moves a byte without going through W, so W is free to hold the offset while the source
  // byte is copied.
  EXPECT_EQ(reduced(copy(126), stmt_NT),
            with(kPtrIntoFsr0, {"movlw 126", "movff src", "word2 PLUSW0", "movlw 127", "movff src + 1", "word2 PLUSW0"}));
}

TEST_F(MovesTest, MemberOffsetsBeyondTheLimitsAreNotApplicableComparedUnsigned) {
  struct Case {
    int m;
    bool byte_form;    // rules 274, 275: at most 127
    bool cleared_form; // rules 271, 272: at most 126, and the constant 0
    // The cost is the number of words expected in the test above: at offset 0 four words load the
    // pointer and four copy the int, which gives 8, and at 126 the two movlw make it 10. The value
    // 10000 marks a rule that does not apply.
    int copy_cost;     // rule 273
  } cases[] = {{0, true, true, 8}, {126, true, true, 10}, {127, true, false, 10000}, {128, false, false, 10000},
               {-1, false, false, 10000}};
  // At 127 a single byte still fits, but the high byte of an int would be at 128, so only the byte
  // form holds. The offset -1 is below both limits as a signed number; compared unsigned it is
  // very large and is refused.
  for (const Case &c : cases) {
    pcodell_t *load = node(I_IND8RAM16, member(c.m, false));
    pcodell_t *clear = node(I_MOV16, node(I_IND16RAM16, member(c.m, true)), cnst(I_CNST16, 0));
    EXPECT_EQ(member_at_most(load, 1, 127), c.byte_form) << c.m;
    EXPECT_EQ(member_cleared(clear, 126), c.cleared_form) << c.m;
    // The copy cost is asked of the tree that clears the member. The expected values follow the
    // member's offset alone, although the right side is a constant here.
    EXPECT_EQ(member_copy_cost(clear), c.copy_cost) << c.m;
    pcodellFreeTree(load);
    pcodellFreeTree(clear);
  }
  pcodell_t *nonzero = node(I_MOV16, node(I_IND16RAM16, member(0, true)), cnst(I_CNST16, 1));
  EXPECT_FALSE(member_cleared(nonzero, 126)) << "only 0 is cleared";
  pcodellFreeTree(nonzero);
}

TEST_F(MovesTest, ConstantConditionsReadTheRawBytesUnsigned) {
  pcodell_t *m8 = node(I_MOV8, node(I_IND8RAM16, id(I_IDSTK, auto_at("a", 3))), cnst(I_CNST8, 0xFF));
  m8->right->data.expr.cnst.value.value.int8 = -1;
  EXPECT_TRUE(cnst8_is(m8, 0xFF)) << "-1 and 255 are one case";
  EXPECT_TRUE(slot_cnst8_is(m8, 0xFF));
  EXPECT_FALSE(cnst8_is(m8, 0));
  pcodellFreeTree(m8);

  // A constant into a pair of slots: 4 less one per byte 0x00 or 0xFF.
  struct {
    // A byte 0x00 or 0xFF takes a single clrf or setf instead of movlw and movwf. For 0x12FF the
    // high byte costs 2 and the low byte 1, which makes 3; for 0x1234 neither byte is cheap and
    // the cost stays 4.
    unsigned v;
    int cost;
  } slot_costs[] = {{0x1234, 4}, {0x12FF, 3}, {0x00FF, 2}, {0x0000, 2}, {0xFFFF, 2}, {0x1200, 3}};
  for (const auto &c : slot_costs) {
    pcodell_t *m16 = node(I_MOV16, node(I_IND16RAM16, id(I_IDSTK, auto_at("b", 2))), cnst(I_CNST16, c.v));
    EXPECT_EQ(slot_cnst16_cost(m16), c.cost) << std::hex << c.v;
    EXPECT_EQ(cnst16_low_byte_only(m16), (c.v & 0xFF00) == 0) << std::hex << c.v;
    pcodellFreeTree(m16);
  }
}

TEST_F(MovesTest, DirectSlotsAreTheFramesNinetySixAndAFoldedSumIsNotWrapped) {
  sym_t *la = auto_at("la", 90);
  // Builds a byte read at the address `la` + k with the constant on either side, as the conditions
  // must accept both orders. The operator has to be set on the node itself, because I_cop16 stands
  // for more than addition: the test below turns the same node into B_AND.
  auto slot_plus = [&](unsigned k, bool constant_left) {
    pcodell_t *c = cnst(I_CNST16, k);
    pcodell_t *a = id(I_IDSTK, la);
    pcodell_t *sum = constant_left ? node(I_cop16, c, a) : node(I_cop16, a, c);
    sum->data.expr.cop = B_ADD;
    return node(I_IND8RAM16, sum);
  };
  struct {
    unsigned k;
    bool left, direct;
  } cases[] = {{5, false, true}, {5, true, true}, {6, false, false}, {6, true, false}};
  // With `la` at 90, k = 5 gives slot 95, the last one reached directly, and k = 6 gives 96, the
  // first one that is not. folded_slot still returns 96 there, so the limit is kept by
  // slot_in_frame and not by the folding.
  for (const auto &c : cases) {
    pcodell_t *p = slot_plus(c.k, c.left);
    EXPECT_EQ(slot_in_frame(p, 1), c.direct) << c.k;
    EXPECT_EQ(folded_slot(p->left), 90 + static_cast<long>(c.k));
    pcodellFreeTree(p);
  }
  pcodell_t *anded = slot_plus(1, false);
  anded->left->data.expr.cop = B_AND;
  EXPECT_FALSE(slot_in_frame(anded, 1)) << "an address that does not fold is reached through FSR0";
  EXPECT_FALSE(cop_is_add(anded->left));
  pcodellFreeTree(anded);

  // The address one past la[5] is slot 96, stored with the carry.
  pcodell_t *past = node(I_MOV16, node(I_IND16RAM16, id(I_IDRAM16, ptr())), slot_plus(6, false)->left);
  EXPECT_EQ(reduced(past, stmt_NT),
            (Lines{"movlb high( ptr )", "movf FSR2L, 0, 0", "addlw 96", "movwf ptr, 1", "movlw 0",
                   "addwfc FSR2L + 1, 0, 0", "movwf ptr + 1, 1"}));
}

TEST_F(MovesTest, SlotAddressesCarryIntoFsr2hOnlyWhenTheyMust) {
  // 300 is 0x12C, so 44 is added to the low byte and 1 to the high byte, even with a stack in one
  // bank. For 5 the high byte is copied unchanged unless the stack may span banks. The movlw and
  // movwf between addlw and addwfc leave the carry alone, and the sequence depends on that. movff
  // holds the whole address, so the first row needs no movlb although its destination is banked.
  struct Case {
    long k;
    bool multi_bank;
    dest_t dest;
    Lines code;
  } cases[] = {
      {0, false, DEST_BANKED, {"movff FSR2L", "word2 ptr", "movff FSR2L + 1", "word2 ptr + 1"}},
      {5, false, DEST_BANKED,
       {"movlb high( ptr )", "movf FSR2L, 0, 0", "addlw 5", "movwf ptr, 1", "movff FSR2L + 1", "word2 ptr + 1"}},
      {5, true, DEST_ACCESS,
       {"movf FSR2L, 0, 0", "addlw 5", "movwf ptr, 1", "movlw 0", "addwfc FSR2L + 1, 0, 0", "movwf ptr + 1, 1"}},
      {300, false, DEST_ACCESS,
       {"movf FSR2L, 0, 0", "addlw 44", "movwf ptr, 1", "movlw 1", "addwfc FSR2L + 1, 0, 0", "movwf ptr + 1, 1"}},
  };
  for (const Case &c : cases) {
    FlagScope flag(stack_multi_bank_flag, c.multi_bank);
    Records r;
    // The routine takes the destination from the node's own record and the slot number from the
    // first child's, and leaves its code in the own record's list.
    at(r.own, ptr(), 0);
    at(r.kid0, nullptr, static_cast<int>(c.k));
    pcodell_t *p = node(I_IDSTK);
    store_slot_address(p, c.dest);
    EXPECT_EQ(texts(r.own.ilist), c.code) << c.k;
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST_F(MovesTest, WSignExtendedSkipsTheSetfsWhenBit7IsClear) {
  sym_t *d = variable("d", NEAR_RANGE, 4), *fd = variable("fd", FAR_RANGE, 4);
  {
    Records r;
    at(r.own, d, 0);
    pcodell_t *p = node(I_C8TO16S);
    sign_extend_w(p, DEST_ACCESS, 2);
    // andlw 128 leaves zero when bit 7 is clear, and bz then passes over the setf lines. The
    // literal counts from the branch itself, so 2 passes one node and the 4 below passes three. W
    // is lost in the test, which is why its value is stored first.
    EXPECT_EQ(texts(r.own.ilist), (Lines{"movwf d, 0", "clrf d + 1, 0", "andlw 128", "bz 2", "setf d + 1, 0"}));
    free_list(r.own.ilist);
    at(r.own, fd, 0);
    sign_extend_w(p, DEST_BANKED, 4);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"movlb high( fd )", "movwf fd, 1", "clrf fd + 1, 1", "clrf fd + 2, 1",
                                         "clrf fd + 3, 1", "andlw 128", "bz 4", "setf fd + 1, 1", "setf fd + 2, 1",
                                         "setf fd + 3, 1"}));
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
  {
    // Into a slot pair W is tested in place and left unchanged.
    Records r;
    at(r.own, nullptr, 6);
    pcodell_t *p = node(I_C8TO16S);
    sign_extend_w(p, DEST_SLOT, 2);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"movwf 6, 0", "clrf 7, 0", "btfbc 2", "setf 7, 0"}));
    // The text "btfbc 2" does not show what is tested, so the operand is checked in the node, the
    // third after movwf and clrf.
    const ocode_t *test = r.own.ilist->next->next;
    EXPECT_EQ(test->data.branch.data.src.sym, WREGsym);
    EXPECT_EQ(test->data.branch.data.bit, 7);
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
  {
    // A 16-bit value widened in place tests bit 7 of its high byte.
    Records r;
    at(r.own, fd, 0);
    pcodell_t *p = node(I_C16TO32S);
    sign_extend(p, DEST_BANKED, 2, 4);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"movlb high( fd )", "clrf fd + 2, 1", "clrf fd + 3, 1", "btfbc 3",
                                         "setf fd + 2, 1", "setf fd + 3, 1"}));
    const ocode_t *test = r.own.ilist->next->next->next;
    EXPECT_EQ(test->data.branch.data.src.sym, fd);
    EXPECT_EQ(test->data.branch.data.offset, 1);
    EXPECT_EQ(test->data.branch.data.access, 1);
    free_list(r.own.ilist);
    at(r.own, d, 0);
    // Widening from 1 byte to 4 clears bytes 1 to 3 and does not touch byte 0, which already holds
    // the value.
    zero_extend(p, DEST_ACCESS, 1, 4);
    EXPECT_EQ(texts(r.own.ilist), (Lines{"clrf d + 1, 0", "clrf d + 2, 0", "clrf d + 3, 0"}));
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST_F(MovesTest, WStoredThroughFsr0WaitsOnTheSoftwareStackWhileFsr0IsLoaded) {
  FlagScope sa(stk_analysis_flag, 1);
  for (int width : {1, 2}) {
    Records r;
    sym_t *fsr0 = FSR0Lsym;
    // The first child's list loads FSR0, and the list of the record after it puts the value into
    // W. The value's code comes out first, so W must be kept on the software stack while FSR0 is
    // loaded.
    r.kid0.ilist = objInst(i18_MOVFF(ptr(), 0), 7, "m.c");
    objAppend(r.kid0.ilist, objInst(i18_MOVFF2(ptr(), 0, fsr0, 0), 7, "m.c"));
    (&r.kid0)[1].ilist = objInst(i18_MOVLW(9), 7, "m.c");
    // The list of stack records is shared by the whole program, so its present end is noted and
    // only records added after it are compared.
    StkAdjNode *mark = StkAdjListPtr;
    pcodell_t *p = node(I_MOV8);
    store_w_saved(p, width);
    // The push leaves FSR1 one past the saved byte. "movf POSTDEC1, 1, 0" writes its result back
    // to the file register and not to W, and serves to step FSR1 down; INDF1 then reads the byte.
    // For width 2 the high byte is cleared, and POSTDEC0 takes FSR0 back to the low byte.
    Lines code = {"movlw 9", "movwf POSTINC1, 0", "movff ptr", "word2 FSR0L", "movf POSTDEC1, 1, 0", "movf INDF1, 0, 0"};
    if (width == 1)
      code.push_back("movwf INDF0, 0");
    else
      code.insert(code.end(), {"movwf POSTINC0, 0", "clrf POSTDEC0, 0"});
    EXPECT_EQ(texts(r.own.ilist), code);
    EXPECT_EQ(records_after(mark), (std::vector<int>{1, -1})) << "the push and the pop cancel";
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST_F(MovesTest, AggregatesReadThroughAPointerByteByByte) {
  sym_t *d = variable("agg", FAR_RANGE, 4);
  for (int n : {0, 3}) {
    Records r;
    at(r.own, d, 0);
    // OWN_SIZE makes the routines take the byte count from this record. For 3 bytes the pointer is
    // stepped only twice and ends on the last byte; for 0 no code may come out at all, not even a
    // single read.
    r.own.size = n;
    pcodell_t *p = node(I_INDXRAM16);
    read_fsr0(p, DEST_BANKED, OWN_SIZE);
    const Lines fsr0 = {"movff POSTINC0", "word2 agg", "movff POSTINC0", "word2 agg + 1", "movff INDF0", "word2 agg + 2"};
    EXPECT_EQ(texts(r.own.ilist), n == 0 ? Lines{} : fsr0);
    free_list(r.own.ilist);
    read_tblptr(p, DEST_BANKED, OWN_SIZE);
    const Lines tblptr = {"tblrdpostinc", "movff TABLAT", "word2 agg",     "tblrdpostinc", "movff TABLAT",
                          "word2 agg + 1", "tblrd",        "movff TABLAT", "word2 agg + 2"};
    EXPECT_EQ(texts(r.own.ilist), n == 0 ? Lines{} : tblptr);
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST_F(MovesTest, TablatToAProgramMemoryAddressLoadsTwoOrThreeTblptrBytes) {
  sym_t *r = sym_create_symbol("r", type_copy(char_type), INTERNAL_LINKAGE, STATIC);
  for (bool far : {false, true}) {
    Records rec;
    at(rec.kid0, r, 2);
    pcodell_t *p = node(I_MOV8);
    write_program_memory(p, far);
    // Loading the pointer overwrites W, so the byte to be written must already be in TABLAT. The
    // near form still sets the upper pointer byte, to zero, because a value left there would move
    // the write elsewhere.
    Lines code = {"movlw r + 2", "movwf TBLPTRL, 0", "movlw high( r + 2 )", "movwf TBLPTRL + 1, 0"};
    if (far)
      code.insert(code.end(), {"movlw upper( r + 2 )", "movwf TBLPTRL + 2, 0"});
    else
      code.push_back("clrf TBLPTRU, 0");
    code.push_back("tblwt");
    EXPECT_EQ(texts(rec.own.ilist), code) << far;
    free_list(rec.own.ilist);
    pcodellFreeTree(p);
  }
}

} // namespace

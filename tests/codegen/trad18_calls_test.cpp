// Arguments, calls and returns of the traditional build: the pushes, the
// call through a pointer with its counted branch and RCALL, the stack steps
// before and after a call, and the returns, over hand-built trees through
// its matcher and on the emit helpers directly.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/driver/options.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

// A node built here belongs to the tree it is joined to, and reduce() frees that whole tree, so no
// node may be put into two trees or used again after its reduction.
pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "t.c");
}
// The constant's type follows the opcode: an opcode other than I_CNST8 and I_CNST32 gets
// CONST_UINT, so a further width needs its own case here.
pcodell_t *cnst(int op, unsigned value) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = op == I_CNST8 ? CONST_UCHAR : op == I_CNST32 ? CONST_ULONG : CONST_UINT;
  p->data.expr.cnst.value.value.word = value;
  return p;
}
pcodell_t *leaf(int op, sym_t *s) {
  pcodell_t *p = node(op);
  p->data.expr.var.sym = s;
  return p;
}
// One argument link over the rest of the chain.
pcodell_t *arg(int op, pcodell_t *rest, pcodell_t *value) { return node(op, rest, value); }
// arg_bytes is taken as given and not summed from the chain, so it has to agree with the chain:
// three byte arguments and one 16-bit argument make 5. size matters for aggregate results only and
// stays 0 otherwise.
pcodell_t *call(int op, pcodell_t *callee, pcodell_t *chain, int arg_bytes, int size = 0) {
  pcodell_t *p = node(op, callee, chain);
  p->data.call.arg_bytes = arg_bytes;
  p->data.operand_size = size;
  return p;
}
pcodell_t *ret(int op, pcodell_t *value, sym_t *label, int size) {
  pcodell_t *p = node(op, value);
  p->data.jmp.label = label;
  p->data.jmp.size = size;
  return p;
}

// Consumes the tree. Record 0 carries the destination in and the finished list out, so it is
// filled after labelling and before sReduce(). The texts are copied out before the list and the
// tree are freed.
Lines reduce(pcodell_t *tree, int goal, sym_t *dsym = nullptr, int doff = 0, int dsize = 0) {
  _label(tree);
  at(s_attrib_stack[0], dsym, doff);
  s_attrib_stack[0].size = dsize;
  sReduce(tree, goal);
  // A record left on the stack would shift the base from which the next reduction starts.
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  Lines v = texts(s_attrib_stack[0].ilist);
  free_list(s_attrib_stack[0].ilist);
  pcodellFreeTree(tree);
  return v;
}

// Takes ownership of the list, so a caller that still needs the nodes must use texts() and free
// the list itself.
Lines run(ocode_t *list) {
  Lines v = texts(list);
  free_list(list);
  return v;
}

Lines cat(std::initializer_list<Lines> parts) {
  Lines v;
  for (const Lines &p : parts)
    v.insert(v.end(), p.begin(), p.end());
  return v;
}

class Trad18Calls : public ::testing::Test {
protected:
  Trad18Calls() { ensure_codegen_module(); }
  void SetUp() override {
    tmp_enter_main();
    F = variable("f", FAR_RANGE);
    R = named_label("RET");
    P = variable("fp", NEAR_RANGE, 3);
    Q = variable("bq", FAR_RANGE, 3);
    S = variable("s", FAR_RANGE, 6);
  }
  void TearDown() override {
    tmp_exit_main();
    // The flag is global and several tests set it; without the reset a later test would get the
    // multi-bank stack code.
    stack_multi_bank_flag = 0;
  }
  sym_t *F = nullptr, *R = nullptr, *P = nullptr, *Q = nullptr, *S = nullptr;
  // Builds a new leaf at each use, since reduce() frees the callee along with the rest of the
  // tree.
  pcodell_t *f() { return leaf(I_IDROM24, F); }
};

TEST_F(Trad18Calls, ACallWithoutArgumentsIsBracketedOutsideInterruptScopes) {
  // As a statement the markers are resolved at once: nothing is live.
  EXPECT_EQ(reduce(call(I_CALL, f(), node(I_NOP), 0), stmt_NT), (Lines{"call f, 0", "word2 f"}));
  EXPECT_EQ(reduce(call(I_CALL8, f(), node(I_NOP), 0), wreg_NT),
            (Lines{"push_temps", "call f, 0", "word2 f", "pop_temps"}));
  tmp_enter_int();
  EXPECT_EQ(reduce(call(I_CALL8, f(), node(I_NOP), 0), wreg_NT), (Lines{"call f, 0", "word2 f"}));
  tmp_exit_int("_isr_tmp");
}

TEST_F(Trad18Calls, PushesLastArgumentFirstLowByteFirst) {
  // f(0, 0xFF, 0x12, 0x1234): the chain holds the first argument at its root.
  pcodell_t *chain = arg(I_ARG8, arg(I_ARG8, arg(I_ARG8, arg(I_ARG16, node(I_NOP), cnst(I_CNST16, 0x1234)),
                                                  cnst(I_CNST8, 0x12)),
                                     cnst(I_CNST8, 0xFF)),
                         cnst(I_CNST8, 0));
  const std::string t = tmp_get_sym()->name;
  // 0x1234 goes out as 52 (0x34) and then 18 (0x12). The 5 bytes are popped by a subtraction that
  // needs W, where the 8-bit result lies, so W is parked in a temporary meanwhile.
  EXPECT_EQ(reduce(call(I_CALL8, f(), chain, 5), wreg_NT),
            (Lines{"push_temps", "movlw 52", "movwf POSTINC1, 0", "movlw 18", "movwf POSTINC1, 0", "movlw 18",
                   "movwf POSTINC1, 0", "setf POSTINC1, 0", "clrf POSTINC1, 0", "call f, 0", "word2 f",
                   "movwf " + t + ", 0", "movlw 5", "subwf FSR1L, 1, 0", "movf " + t + ", 0, 0", "pop_temps"}));

}

TEST_F(Trad18Calls, PopsKeepW) {
  EXPECT_EQ(call_pop_argframe(0, 1, "a.c"), nullptr);
  // Each MOVF writes its value back to the file register, so W survives without a temporary. Up to
  // 4 bytes this is no longer than the four-instruction subtraction used for 5.
  EXPECT_EQ(run(call_pop_argframe(4, 1, "a.c")),
            (Lines{"movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0"}));
  const std::string t = tmp_get_sym()->name;
  // A request for zero bytes yields the next free offset, which the following pop is expected to
  // take. Offset 0 is printed without a "+ 0".
  const unsigned at_first = tmp_alloc(0);
  const std::string tn = at_first == 0 ? t : t + " + " + std::to_string(at_first);
  EXPECT_EQ(run(call_pop_argframe(5, 1, "a.c")),
            (Lines{"movwf " + tn + ", 0", "movlw 5", "subwf FSR1L, 1, 0", "movf " + tn + ", 0, 0"}));
  stack_multi_bank_flag = 1;
  const std::string tm = t + " + " + std::to_string(at_first + 1);
  // Branch literals count from the branch itself, so BC 3 lands on the MOVWF FSR1L. On a borrow,
  // the CLRF and the POSTDEC1 read first carry it into the high byte: 0x310 - 200 leaves 0x48 in
  // W, FSR1 goes 0x300, 0x2FF, then 0x248.
  EXPECT_EQ(run(call_pop_argframe(200, 1, "a.c")),
            (Lines{"movwf " + tm + ", 0", "movlw 200", "subwf FSR1L, 0, 0", "bc 3", "clrf FSR1L, 0",
                   "movf POSTDEC1, 1, 0", "movwf FSR1L, 0", "movf " + tm + ", 0, 0"}));
}

TEST_F(Trad18Calls, StackAllocationBySize) {
  // Adding to FSR1L alone is enough for one bank. With several, 4 bytes are stepped, as POSTINC1
  // carries by itself, and 9 are added with a carry path: from 0x2FA, W becomes 0x03 and FSR1 goes
  // 0x2FF, 0x300, 0x303.
  const struct {
    int n, multi;
    Lines code;
  } cases[] = {
      {0, 0, {}},
      {2, 0, {"movf POSTINC1, 1, 0", "movf POSTINC1, 1, 0"}},
      {4, 0, {"movlw 4", "addwf FSR1L, 1, 0"}},
      {4, 1, {"movf POSTINC1, 1, 0", "movf POSTINC1, 1, 0", "movf POSTINC1, 1, 0", "movf POSTINC1, 1, 0"}},
      {9, 1, {"movlw 9", "addwf FSR1L, 0, 0", "bnc 3", "setf FSR1L, 0", "movf POSTINC1, 1, 0", "movwf FSR1L, 0"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    stack_multi_bank_flag = c.multi;
    EXPECT_EQ(run(o18StackAlloc(c.n, 1, "a.c")), c.code);
  }
}

TEST_F(Trad18Calls, PointerCallsCountTheirBranchAndAreKept) {
  // A 16-bit pointer in access RAM: PCLATU cleared, no bank; literal 6.
  ocode_t *near16 = o18_call_indirect(P, 0, 0, 0, 1, "a.c");
  // The first branch skips to the RCALL, which stacks the address after itself and jumps back to
  // the load. PCLATU and PCLATH must be filled before PCL is written, because that write performs
  // the jump; the callee then returns behind the RCALL.
  EXPECT_EQ(texts(near16), (Lines{"bra 6", "clrf PCLATU, 0", "movff fp + 1", "word2 PCLATH", "movf fp, 0, 0",
                                  "movwf PCL, 0", "rcall -6"}));
  // A 24-bit pointer in banked RAM: both; literal 8.
  ocode_t *far24 = o18_call_indirect(Q, 0, 1, 1, 1, "a.c");
  EXPECT_EQ(texts(far24).front(), "bra 8");
  EXPECT_EQ(texts(far24).back(), "rcall -8");
  int nodes = 0, kept = 0;
  // Both literals count nodes, so losing one between branch and RCALL would misdirect the pair.
  // The two nodes without the mark are second words of two-word instructions.
  for (ocode_t *n = far24; n != nullptr; n = n->next, ++nodes)
    kept += n->keep;
  EXPECT_EQ(nodes, 9) << "the RCALL lies 8 nodes after the branch";
  EXPECT_EQ(kept, 7) << "the branch and the first node of every instruction";
  free_list(near16);
  free_list(far24);
}

TEST_F(Trad18Calls, AggregateCallsReserveTheResultsRoom) {
  // s = g(x) with a 6-byte result and 2 argument bytes.
  sym_t *x = variable("x", FAR_RANGE, 2);
  auto two_bytes = [&] { return arg(I_ARG16, node(I_NOP), node(I_IND16RAM16, leaf(I_IDRAM16, x))); };
  Lines copy;
  for (int i = 0; i < 6; ++i)
    copy.push_back("word2 " + std::string(i == 0 ? "s" : "s + " + std::to_string(i)));
  const Lines pushes = {"movff x", "word2 POSTINC1", "movff x + 1", "word2 POSTINC1"};
  // The frame must hold the larger of result and arguments: 6 - 2 = 4 bytes are reserved before
  // the 2 argument bytes are pushed, and the result is then read from the frame through POSTINC0.
  Lines used = reduce(call(I_CALLX, f(), two_bytes(), 2, 6), rvXram16_NT, S, 0, 6);
  const std::string t = tmp_get_sym()->name;
  Lines expected = cat({{"push_temps", "movlw 4", "addwf FSR1L, 1, 0"}, pushes, {"call f, 0", "word2 f"}});
  for (const std::string &m : copy) {
    expected.push_back("movff POSTINC0");
    expected.push_back(m);
  }
  EXPECT_EQ(Lines(used.begin(), used.begin() + static_cast<long>(expected.size())), expected);
  // The index skips one line, the store that saves W ahead of the pop.
  EXPECT_EQ(used[expected.size() + 1], "movlw 6") << "the whole reserved frame is popped, W kept";
  (void)t;

  // A discarded result still needs its room and the full 6-byte pop; only the copy is left out.
  Lines dropped = reduce(call(I_CALLX, f(), two_bytes(), 2, 6), stmt_NT);
  EXPECT_EQ(dropped[0], "movlw 4");
  EXPECT_EQ(std::count(dropped.begin(), dropped.end(), "movlw 6"), 1);

  // With 10 argument bytes nothing is reserved and 10 bytes are popped.
  pcodell_t *chain = node(I_NOP);
  for (int i = 0; i < 5; ++i)
    chain = arg(I_ARG16, chain, node(I_IND16RAM16, leaf(I_IDRAM16, x)));
  Lines wide = reduce(call(I_CALLX, f(), chain, 10, 6), stmt_NT);
  EXPECT_EQ(wide[0], "movff x") << "no room reserved";
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "movlw 10"), 1);
}

TEST_F(Trad18Calls, Returns) {
  // The place of the value depends on its width: PRODL and the byte above it for 16 bits, four
  // bytes from __AARGB3 for 32, W for 8. Each return then branches to the common label.
  EXPECT_EQ(reduce(ret(I_RET16, cnst(I_CNST16, 0x1234), R, 2), stmt_NT),
            (Lines{"movlw 52", "movwf PRODL, 0", "movlw 18", "movwf PRODL + 1, 0", "bra RET"}));
  EXPECT_EQ(reduce(ret(I_RET32, cnst(I_CNST32, 0), R, 4), stmt_NT),
            (Lines{"clrf __AARGB3, 0", "clrf __AARGB3 + 1, 0", "clrf __AARGB3 + 2, 0", "clrf __AARGB3 + 3, 0",
                   "bra RET"}));
  EXPECT_EQ(reduce(ret(I_RET8, cnst(I_CNST8, 7), R, 1), stmt_NT), (Lines{"movlw 7", "bra RET"}));

  // An aggregate: FSR0 two bytes below FSR2 with a one-bank stack, three
  // with a multi-bank one; the highest byte first.
  for (int multi : {0, 1}) {
    SCOPED_TRACE(multi);
    stack_multi_bank_flag = multi;
    sym_t *v = variable("v", FAR_RANGE, 3);
    pcodell_t *value = node(I_INDXRAM16, leaf(I_IDRAM16, v));
    value->data.operand_size = 3;
    Lines steps(multi ? 3 : 2, "movf POSTDEC0, 0, 0");
    Lines code = reduce(ret(I_RETX, value, R, 3), stmt_NT);
    // The last byte is stored through INDF0, so FSR0 ends on the lowest byte of the result. With
    // one bank the three bytes go to FSR2 - 2, - 3 and - 4, with several banks each one byte
    // lower.
    EXPECT_EQ(code, cat({{"movff FSR2L", "word2 FSR0L", "movff FSR2L + 1", "word2 FSR0L + 1"}, steps,
                         {"movff v + 2", "word2 POSTDEC0", "movff v + 1", "word2 POSTDEC0", "movff v",
                          "word2 INDF0", "bra RET"}}));
  }
}

} // namespace

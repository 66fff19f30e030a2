// The emit helpers of the core and the neighbouring helpers they call:
// the instructions each returns and the stack-analysis records it leaves.
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

// Works on lists that the helpers return, without a grammar or a matcher. The register symbols
// come from a module that is begun once per process, so the tests share it, along with the list of
// stack-analysis records.
class EmitTest : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }

  // The texts of a helper's list, which is then freed.
  Lines run(ocode_t *list) {
    // The texts are taken before the nodes are freed. Every temporary label reads as L, so the
    // expected lines show where a branch and a label stand but not which label a branch means.
    Lines v = texts_with_labels(list);
    free_list(list);
    return v;
  }
};

// Gives a label a fixed name. Since it lacks the prefix that texts_with_labels looks for, it stays
// readable in the expected lines instead of turning into L. The name is a heap copy because it
// replaces one that was freed.
sym_t *temp_label(const char *name) {
  sym_t *l = sym_temp_label(NO_LINENO);
  free(l->name);
  l->name = strdup(name);
  return l;
}

} // namespace

// An adjustment is split into steps of at most 63, so 130 becomes 63, 63 and 4. Releasing an
// argument frame records negative changes, allocating records positive ones.
TEST_F(EmitTest, StackAdjustmentsInStepsOf63WithTheirRecords) {
  FlagScope sa(stk_analysis_flag, 1);
  // The record list is shared and keeps growing; remembering its tail lets records_after pick out
  // what the next calls add. The mark is null while the list is still empty.
  StkAdjNode *mark = StkAdjListPtr;
  ocode_t *pop = call_pop_argframe(130, 1, "a.c");
  EXPECT_EQ(texts(pop), (Lines{"subfsr 1, 63", "subfsr 1, 63", "subfsr 1, 4"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{-63, -63, -4}));
  // Each record names the instruction that made the change.
  StkAdjNode *r = mark != nullptr ? mark->next : StkAdjListStartPtr;
  // Instructions and records are walked in step, one record for each instruction. The nodes are
  // compared by address, so the list can be freed only after this loop.
  for (ocode_t *n = pop; n != nullptr; n = n->next, r = r->next) {
    EXPECT_EQ(r->node, n);
    EXPECT_EQ(r->kind, STK_ADJUST);
    EXPECT_EQ(r->callee, nullptr);
  }
  free_list(pop);

  mark = StkAdjListPtr;
  EXPECT_EQ(run(o18StackAlloc(64, 1, "a.c")), (Lines{"addfsr 1, 63", "addfsr 1, 1"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{63, 1}));

  mark = StkAdjListPtr;
  // A size of zero or less gives a null list and no record, so callers can append the result
  // without a test of their own.
  EXPECT_EQ(o18StackAlloc(0, 1, "a.c"), nullptr);
  EXPECT_EQ(call_pop_argframe(0, 1, "a.c"), nullptr);
  EXPECT_EQ(call_pop_argframe(-5, 1, "a.c"), nullptr);
  EXPECT_EQ(o18MovFFX(0, WREGsym, 0, PRODLsym, 0, 1, "a.c"), nullptr);
  EXPECT_EQ(records_after(mark), std::vector<int>{});
}

TEST_F(EmitTest, NoRecordsWithoutStackAnalysis) {
  FlagScope sa(stk_analysis_flag, 0);
  StkAdjNode *mark = StkAdjListPtr;
  // The code is the same as with the analysis on; only the records are missing.
  EXPECT_EQ(run(call_pop_argframe(130, 1, "a.c")), (Lines{"subfsr 1, 63", "subfsr 1, 63", "subfsr 1, 4"}));
  sym_t *p = variable("_p", FAR_RANGE, 3);
  ocode_t *call = o18_call_indirect(p, 0, 1, 1, 1, "a.c");
  // The callw is the last node, and its mark as an indirect call is set only for the analysis.
  EXPECT_EQ(ocodeLast(call)->data.inst.ins->is_indirect_call, 0);
  free_list(call);
  // An unmoved tail shows that neither the release nor the call added a record.
  EXPECT_EQ(StkAdjListPtr, mark);
}

// A push stores through POSTDEC1, so this stack grows downwards and each byte counts as -1. The
// pop takes the bytes in reverse, _v + 1 first, because the last one pushed lies on top. The four
// records add up to 0.
TEST_F(EmitTest, PushesAndPopsOfTheTraditionalBuild) {
  FlagScope sa(stk_analysis_flag, 1);
  sym_t *v = variable("_v", FAR_RANGE, 2);
  StkAdjNode *mark = StkAdjListPtr;
  EXPECT_EQ(run(o18Push(v, 0, 2, 1, "a.c")),
            (Lines{"movff _v", "word2 POSTDEC1", "movff _v + 1", "word2 POSTDEC1"}));
  EXPECT_EQ(run(o18Pop(v, 0, 2, 1, "a.c")),
            (Lines{"movff PREINC1", "word2 _v + 1", "movff PREINC1", "word2 _v"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{-1, -1, 1, 1}));
}

TEST_F(EmitTest, CallsAndIndirectCalls) {
  FlagScope sa(stk_analysis_flag, 1);
  sym_t *f = sym_create_symbol("_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  sym_t *p = variable("_p", FAR_RANGE, 3);
  sym_t *q = variable("_q", NEAR_RANGE, 2);
  // Taken before the first call, since the records checked below must be those of the four calls
  // in this order.
  StkAdjNode *mark = StkAdjListPtr;
  EXPECT_EQ(run(o18_call_direct(f, 0, 1, "a.c")), (Lines{"call _f, 0", "word2 _f"}));
  EXPECT_EQ(run(o18CallZEQMATH(__mul16sym, 1, "a.c")), (Lines{"call __mul16, 0", "word2 __mul16"}));
  // callw takes the low byte of the target from W and the rest from PCLATH and PCLATU, so both
  // latches are loaded first and W last. A three-byte pointer supplies all three bytes.
  ocode_t *three = o18_call_indirect(p, 0, 1, 1, 1, "a.c");
  EXPECT_EQ(texts(three), (Lines{"movff _p + 2", "word2 PCLATU", "movff _p + 1", "word2 PCLATH",
                                 "movlb high( _p )", "movf _p, 0, 1", "callw"}));
  EXPECT_EQ(ocodeLast(three)->data.inst.ins->is_indirect_call, 1);
  free_list(three);
  // A two-byte pointer has no upper byte, so PCLATU is cleared; left alone, it would send the call
  // to whatever page it last held.
  EXPECT_EQ(run(o18_call_indirect(q, 0, 0, 0, 1, "a.c")),
            (Lines{"clrf PCLATU, 0", "movff _q + 1", "word2 PCLATH", "movf _q, 0, 0", "callw"}));
  // Each call helper records its call: the callee (for a call through a
  // pointer the pointer) and the change of FSR1 over the call, which for a
  // helper routine is what it takes off the stack (two operands of 2 bytes
  // give way to one).
  struct Want {
    int adjustment;
    sym_t *callee;
  };
  // One entry for each call above, in the order they were made.
  const Want wanted[] = {{0, f}, {-2, __mul16sym}, {0, p}, {0, q}};
  const StkAdjNode *r = mark != nullptr ? mark->next : StkAdjListStartPtr;
  for (const Want &w : wanted) {
    // Stops the test if a record is missing, before the lines below read through the null pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, STK_CALL);
    EXPECT_EQ(r->adjustment, w.adjustment);
    EXPECT_EQ(r->callee, w.callee);
    r = r->next;
  }
  // Exactly four records: loading the latches and W adds none.
  EXPECT_EQ(r, nullptr);
}

// log2 gives the bit number when exactly one bit is set and -1 otherwise, so both 0 and 6 (binary
// 110) give -1. The top-bit row, 0x80000000, checks that the value is treated as unsigned.
TEST_F(EmitTest, BitCounts) {
  struct Row {
    unsigned value;
    int log, bits;
  } rows[] = {{0, -1, 0}, {1, 0, 1}, {2, 1, 1}, {6, -1, 2}, {0x80, 7, 1}, {0x80000000u, 31, 1}, {0xFFFFFFFFu, -1, 32}};
  for (const Row &r : rows) {
    EXPECT_EQ(log2(r.value), r.log) << r.value;
    EXPECT_EQ(count_set_bits(r.value), r.bits) << r.value;
  }
  EXPECT_EQ(log2(0x40), 6); // an int argument takes this log2, not the floating-point one
}

TEST_F(EmitTest, LoadsOfW) {
  sym_t *x = variable("_x", FAR_RANGE, 4);
  // Only INDF2 honours an offset, by putting it in W and reading PLUSW2. INDF0 and the table
  // pointer read where the pointer stands, so their offset of 3 leaves no trace in the code.
  EXPECT_EQ(run(o18LoadW(INDF2sym, 0, 1, 1, "a.c")), (Lines{"movf INDF2, 0, 0"}));
  EXPECT_EQ(run(o18LoadW(INDF2sym, 5, 1, 1, "a.c")), (Lines{"movlw 5", "movf PLUSW2, 0, 0"}));
  EXPECT_EQ(run(o18LoadW(INDF0sym, 3, 1, 1, "a.c")), (Lines{"movf INDF0, 0, 0"}));
  EXPECT_EQ(run(o18LoadW(TBLPTRLsym, 3, 1, 1, "a.c")), (Lines{"tblrd", "movf TABLAT, 0, 0"}));
  EXPECT_EQ(run(o18LoadW(x, 2, 1, 1, "a.c")), (Lines{"movlb high( _x + 2 )", "movf _x + 2, 0, 1"}));
  // The third argument asks for the movlb. Without it the access is still a banked one, so the
  // right bank must already be selected.
  EXPECT_EQ(run(o18LoadW(x, 2, 0, 1, "a.c")), (Lines{"movf _x + 2, 0, 1"}));
}

// A slot's address is FSR2 plus its offset. With the multi-bank flag on, the carry of the low byte
// goes into the high byte: 0x01FE plus 3 is 0x0201. The movwf and movlw in between leave the carry
// alone, which the addwfc relies on.
TEST_F(EmitTest, AddressesOfStackSlots) {
  sym_t *d = variable("_d", FAR_RANGE, 2);
  {
    FlagScope ls(stack_multi_bank_flag, 1);
    EXPECT_EQ(run(o18LoadStackSymAddress(0, d, 0, 1, 1, "a.c")),
              (Lines{"movff FSR2L", "word2 _d", "movff FSR2L + 1", "word2 _d + 1"}));
    EXPECT_EQ(run(o18LoadStackSymAddress(3, d, 0, 1, 1, "a.c")),
              (Lines{"movlb high( _d )", "movf FSR2L, 0, 0", "addlw 3", "movwf _d, 1", "movlw 0",
                     "addwfc FSR2L + 1, 0, 0", "movwf _d + 1, 1"}));
  }
  // With the flag off the high byte is copied unchanged and no carry is added. The clear fourth
  // argument also drops the movlb.
  FlagScope ls(stack_multi_bank_flag, 0);
  EXPECT_EQ(run(o18LoadStackSymAddress(3, d, 0, 0, 1, "a.c")),
            (Lines{"movf FSR2L, 0, 0", "addlw 3", "movwf _d, 1", "movff FSR2L + 1", "word2 _d + 1"}));
}

TEST_F(EmitTest, PointerRegisterLoads) {
  sym_t *s = variable("_s", FAR_RANGE, 4);
  sym_t *scn = variable(".mydata", FAR_RANGE);
  {
    // lfsr_valid chooses between the single lfsr and loading the two halves of the register
    // through W.
    FlagScope lfsr(lfsr_valid, 1);
    EXPECT_EQ(run(o18LoadFSR(0, s, 1, 1, "a.c")), (Lines{"lfsr 0, _s + 1", "word2 _s + 1"}));
    EXPECT_EQ(run(o18LoadScnEndFSR(scn, 0, 0, 1, "a.c")), (Lines{"lfsr 0, .mydata", "word2 .mydata"}));
  }
  FlagScope lfsr(lfsr_valid, 0);
  EXPECT_EQ(run(o18LoadFSR(2, s, 1, 1, "a.c")),
            (Lines{"movlw _s + 1", "movwf FSR2L, 0", "movlw high( _s + 1 )", "movwf FSR2L + 1, 0"}));
  ocode_t *end = o18LoadScnEndFSR(scn, 0, 1, 1, "a.c");
  EXPECT_EQ(texts(end), (Lines{"movlw .mydata", "movwf FSR1L, 0", "movlw .mydata", "movwf FSR1L + 1, 0"}));
  // Both halves of the section's end print as the bare name, so only the relocation types tell the
  // low byte from the high one.
  EXPECT_EQ(end->data.inst.ins->operand[0].reloc_type, RELOCT_SCNEND_LOW);
  // Two nodes on, past the movwf of the low half, is the load of the high half.
  EXPECT_EQ(end->next->next->data.inst.ins->operand[0].reloc_type, RELOCT_SCNEND_HIGH);
  free_list(end);
  // There are only FSR0 to FSR2, so number 3 ends the compiler. A death test runs its statement in
  // a child process, and this test goes on.
  EXPECT_DEATH(o18LoadFSR(3, s, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18LoadScnEndFSR(s, 0, 0, 1, "a.c"), "Internal compiler error");
}

TEST_F(EmitTest, AddressStoresRecogniseRegistersByIdentity) {
  FlagScope lfsr(lfsr_valid, 1);
  sym_t *s = variable("_s", FAR_RANGE, 4);
  // A variable whose name starts like a file-select register stays a variable.
  sym_t *saved = variable("FSR1save", FAR_RANGE, 3);
  // Although lfsr is allowed here, the variable gets its bytes one by one. The first argument is
  // the number of bytes: 2 stores low and high, 3 adds the upper one.
  EXPECT_EQ(run(o18LoadAddressF(2, saved, 0, 1, s, 2, 1, "a.c")),
            (Lines{"movlw _s + 2", "movwf FSR1save, 1", "movlw high( _s + 2 )", "movwf FSR1save + 1, 1"}));
  EXPECT_EQ(run(o18LoadAddressF(3, saved, 0, 1, s, 0, 1, "a.c")),
            (Lines{"movlw _s", "movwf FSR1save, 1", "movlw high( _s )", "movwf FSR1save + 1, 1",
                   "movlw upper( _s )", "movwf FSR1save + 2, 1"}));
  EXPECT_EQ(run(o18LoadAddressF(2, FSR0Lsym, 0, 0, s, 2, 1, "a.c")), (Lines{"lfsr 0, _s + 2", "word2 _s + 2"}));
  EXPECT_EQ(run(o18LoadAddressF(2, FSR2sym, 0, 0, s, 0, 1, "a.c")), (Lines{"lfsr 2, _s", "word2 _s"}));
  // A file-select register has no third byte, so a three-byte store to it is refused.
  EXPECT_DEATH(o18LoadAddressF(3, FSR1Lsym, 0, 0, s, 0, 1, "a.c"), "Internal compiler error");
}

TEST_F(EmitTest, StackBlockInitialisation) {
  sym_t *s = variable("_s", FAR_RANGE, 4);
  idata_t items[5] = {};
  const unsigned char values[] = {0x00, 0xFF, 0x12};
  // Each entry is linked to the next, and the last of these three to items[3], the first of the
  // two address bytes set up below.
  for (int i = 0; i < 3; ++i) {
    items[i].type = VALUE_INITIALIZER;
    items[i].value = values[i];
    items[i].next = &items[i + 1];
  }
  // The third field is the offset from the symbol and the fourth the byte of the address: index 1
  // with offset 1 gives high( _s + 1 ), index 2 gives the upper byte.
  items[3] = idata_t{ADDRESS_INITIALIZER, 0, 1, 1, {s}, &items[4]};
  items[4] = idata_t{ADDRESS_INITIALIZER, 0, 0, 2, {s}, nullptr};
  // Slots wrap at 256.
  EXPECT_EQ(run(o18_initialize_stack_block_idx(254, items, 1, "a.c")),
            (Lines{"clrf 254, 0", "setf 255, 0", "movlw 18", "movwf 0, 0", "movlw high( _s + 1 )", "movwf 1, 0",
                   "movlw upper( _s )", "movwf 2, 0"}));
  // An address has bytes 0 to 2 only, so index 3 is refused.
  items[4].index = 3;
  EXPECT_DEATH(o18_initialize_stack_block_idx(0, items, 1, "a.c"), "Internal compiler error");
}

TEST_F(EmitTest, RemoversOfTrailingPointerSteps) {
  // A read through POSTINC0 written back to where it came from: it moves the pointer and leaves W
  // alone, so at the end of a list it can go once the pointer is no longer needed.
  auto step = [] { return objInst(i18_opWF(MOVF, POSTINC0sym, 0, 1, 0), 1, "a.c"); };
  // Starts at a value the remover does not give here, so that a 0 found later must have been
  // written by it.
  int count = -1;
  ocode_t *only = objAppend(step(), step());
  EXPECT_EQ(o18RemoveTrailingPOSTINCs(only, &count), nullptr);
  // The count is of the instructions left, not of those removed: both steps went, and it is 0.
  EXPECT_EQ(count, 0);

  ocode_t *to_w = objAppend(step(), objInst(i18_opWF(MOVF, POSTINC0sym, 0, 0, 0), 1, "a.c"));
  // The final read loads W, so it is no mere step and stays. Removal stops there, and the step in
  // front of it is kept too.
  to_w = o18RemoveTrailingPOSTINCs(to_w, &count);
  EXPECT_EQ(texts(to_w), (Lines{"movf POSTINC0, 1, 0", "movf POSTINC0, 0, 0"}));
  EXPECT_EQ(count, 2);
  free_list(to_w);

  ocode_t *mixed = objAppend(objInst(i18_MOVLW(1), 1, "a.c"), objAppend(step(), step()));
  // The count is optional: a null pointer is accepted.
  mixed = o18RemoveTrailingPOSTINCs(mixed, nullptr);
  EXPECT_EQ(texts(mixed), (Lines{"movlw 1"}));
  EXPECT_EQ(mixed->next, nullptr);
  free_list(mixed);

  ocode_t *reads = objAppend(objInst(i18_TBLRDPOSTINC(), 1, "a.c"),
                             objAppend(objInst(i18_opWF(MOVF, TABLATsym, 0, 0, 0), 1, "a.c"),
                                       objAppend(objInst(i18_TBLRDPOSTINC(), 1, "a.c"),
                                                 objInst(i18_TBLRDPOSTINC(), 1, "a.c"))));
  // Only the two reads at the end go. The first one fetches the byte that movf takes from TABLAT,
  // so it must stay.
  reads = o18RemoveTrailingTBLRDPOSTINCs(reads, &count);
  EXPECT_EQ(texts(reads), (Lines{"tblrdpostinc", "movf TABLAT, 0, 0"}));
  EXPECT_EQ(count, 2);
  free_list(reads);
  EXPECT_EQ(o18RemoveTrailingTBLRDPOSTINCs(nullptr, &count), nullptr);
  EXPECT_EQ(count, 0);
}

// Each case compares low byte first and skips to a common label on a mismatch. The zero flag at
// that label is set only if every byte matched, so one bz serves all the ways there. Cases are
// tried in list order, and the final bra goes to the default or, without one, to the exit.
TEST_F(EmitTest, SwitchCompareChains) {
  sym_t *v = variable("_v", FAR_RANGE, 4);
  sym_t *exit = temp_label("_exit");
  sym_t *dflt = temp_label("_dflt");
  sym_t *c1 = temp_label("_c1");
  sym_t *c2 = temp_label("_c2");
  // Built before the first case, which links to it.
  case_t second{{CONST_UINT, {}}, c2, nullptr};
  second.value.value.word = 0x0001;
  case_t first{{CONST_UINT, {}}, c1, &second};
  // 0x1200 has a zero low byte, which movf alone can test, and a high byte of 18; the second case,
  // 0x0001, has them the other way round.
  first.value.value.word = 0x1200;
  // The zeroed struct leaves default_label null, which sends the first chain to _exit.
  switch_t sw{};
  sw.exit_label = exit;
  sw.cases = &first;
  EXPECT_EQ(run(o18Switch16(v, 0, 0, &sw, 1, "a.c")),
            (Lines{"movf _v, 0, 1", "bnz L", "movlw 18", "xorwf _v + 1, 0, 1", "label L", "bz _c1",
                   "movlw 1", "xorwf _v, 0, 1", "bnz L", "movf _v + 1, 0, 1", "label L", "bz _c2", "bra _exit"}));
  sw.default_label = dflt;
  sw.cases = &second;
  EXPECT_EQ(run(o18Switch24(v, 0, 1, &sw, 1, "a.c")),
            (Lines{"movlw 1", "movlb high( _v )", "xorwf _v, 0, 1", "bnz L", "movf _v + 1, 0, 1", "bnz L",
                   "movf _v + 2, 0, 1", "label L", "bz _c2", "bra _dflt"}));
  // Without cases nothing is compared, and only the branch to the default remains.
  sw.cases = nullptr;
  EXPECT_EQ(run(o18Switch32(v, 0, 0, &sw, 1, "a.c")), (Lines{"bra _dflt"}));
}

TEST_F(EmitTest, FloatConstantsAndConstantBytes) {
  sym_t *f = variable("_f", FAR_RANGE, 4);
  const unsigned one = 0x3F800000u; // 1.0
  // The bytes of 1.0, low to high, are 0x00, 0x00, 0x80 and 0x3F. Zeros need only a clrf; the
  // others go through W as 128 and 63.
  EXPECT_EQ(run(o18MovLiteralFloat(f, 0, 0, one, 1, "a.c")),
            (Lines{"clrf _f, 1", "clrf _f + 1, 1", "movlw 128", "movwf _f + 2, 1", "movlw 63", "movwf _f + 3, 1"}));
  EXPECT_EQ(run(o18MovLiteralFloat(f, 0, 1, one, 1, "a.c")).front(), "movlb high( _f )");

  // Its bytes, from 0 up, are 0x34 (52), 0xFF, 0x12 (18) and 0, so the stores below meet an
  // ordinary value, the setf case and the clrf case.
  const gcnst_value_t v = 0x12FF34;
  EXPECT_EQ(run(o18StoreLiteralF(WREGsym, 0, 0, INT_CONST, v, 0, 0, 1, "a.c")), (Lines{"movlw 52"}));
  EXPECT_EQ(run(o18StoreLiteralF(WREGsym, 0, 0, INT_CONST, v, 0, 1, 1, "a.c")), (Lines{"setf WREG, 0"}));
  EXPECT_EQ(run(o18StoreLiteralF(f, 1, 1, INT_CONST, v, 0, 2, 1, "a.c")), (Lines{"movlw 18", "movwf _f + 1, 1"}));
  EXPECT_EQ(run(o18StoreLiteralF(f, 1, 1, INT_CONST, v, 0, 3, 1, "a.c")), (Lines{"clrf _f + 1, 1"}));
  Lines floats;
  // Only the byte index moves; the destination offset stays 0, so every store names _f itself.
  for (int i = 0; i < 4; ++i)
    for (const std::string &s : run(o18StoreLiteralF(f, 0, 1, FLOAT_CONST, one, 0, i, 1, "a.c")))
      floats.push_back(s);
  EXPECT_EQ(floats, (Lines{"clrf _f, 1", "clrf _f, 1", "movlw 128", "movwf _f, 1", "movlw 63", "movwf _f, 1"}));
  const gcnst_value_t addr = gcnst_of_symbol(f);
  EXPECT_EQ(run(o18StoreLiteralF(f, 0, 1, RELOC_CONST, addr, 3, 2, 1, "a.c")),
            (Lines{"movlw upper( _f + 3 )", "movwf _f, 1"}));
  // An address has no fourth byte, so storing byte 3 of one is refused.
  EXPECT_DEATH(o18StoreLiteralF(f, 0, 1, RELOC_CONST, addr, 0, 3, 1, "a.c"), "Internal compiler error");

  EXPECT_EQ(run(o18LoadLiteralW(INT_CONST, -1, 0, 1, "a.c")), (Lines{"movlw 255"}));
  ocode_t *low = o18LoadLiteralW(RELOC_CONST, addr, 2, 1, "a.c");
  EXPECT_EQ(texts(low), (Lines{"movlw _f + 2"}));
  // A low byte prints as the plain address, so its relocation type is checked apart from the text.
  EXPECT_EQ(low->data.inst.ins->operand[0].reloc_type, RELOCT_LOW);
  free_list(low);
  EXPECT_EQ(run(o18LoadLiteralHighW(INT_CONST, 0x1234, 0, 1, "a.c")), (Lines{"movlw 18"}));
  EXPECT_EQ(run(o18LoadLiteralHighW(RELOC_CONST, addr, 0, 1, "a.c")), (Lines{"movlw high( _f )"}));
  EXPECT_EQ(run(o18LoadLiteralUpperW(INT_CONST, 0x563412, 0, 1, "a.c")), (Lines{"movlw 86"}));
  // W can be loaded from an integer or an address, but a float constant is refused.
  EXPECT_DEATH(o18LoadLiteralW(FLOAT_CONST, one, 0, 1, "a.c"), "Internal compiler error");
}

TEST_F(EmitTest, ShiftCosts) {
  // The cost does not rise steadily with the count: a shift by 4 costs 3, less than one by 2 or 3.
  // Left and right shifts, on variables and on stack slots alike, share this table, and counts of
  // 0, 8 and below 0 cost nothing.
  const int expected[] = {0, 2, 4, 4, 3, 4, 4, 3, 0};
  for (int n = 0; n <= 8; ++n) {
    EXPECT_EQ(o18SHL8InPlaceByConstCost(n), expected[n]) << n;
    EXPECT_EQ(o18SHL8InPlaceByConstCost_idx(n), expected[n]) << n;
    EXPECT_EQ(o18SHR8InPlaceByConstCost(n), expected[n]) << n;
    EXPECT_EQ(o18SHR8InPlaceByConstCost_idx(n), expected[n]) << n;
  }
  EXPECT_EQ(o18SHL8InPlaceByConstCost(-1), 0);
}

// The result is the zero flag at the final label: set if all bytes matched. A zero byte is tested
// with movf, 0xFF is loaded with setf. Through INDF0, a low-byte mismatch branches before the
// pointer moves; otherwise subfsr takes back the step of PREINC0 without touching the flag.
TEST_F(EmitTest, EqualityTestsAgainstConstants) {
  sym_t *x = variable("_x", NEAR_RANGE, 4);
  EXPECT_EQ(run(o18Equal16_Gconst(x, 0, 0, INT_CONST, 0, 0, 1, "a.c")),
            (Lines{"movf _x, 0, 0", "bnz L", "movf _x + 1, 0, 0", "label L"}));
  EXPECT_EQ(run(o18Equal16_Gconst(x, 0, 0, INT_CONST, 0x00FF, 0, 1, "a.c")),
            (Lines{"setf WREG, 0", "xorwf _x, 0, 0", "bnz L", "movf _x + 1, 0, 0", "label L"}));
  // Through a pointer, the pointer is back at the value on both outcomes.
  EXPECT_EQ(run(o18Equal16_Gconst(INDF0sym, 0, 0, INT_CONST, 0x0201, 0, 1, "a.c")),
            (Lines{"movlw 1", "xorwf INDF0, 0, 0", "bnz L", "movlw 2", "xorwf PREINC0, 0, 0", "subfsr 0, 1",
                   "label L"}));
  // The constant goes into W before the stepping read. The read that steps back overwrites TABLAT,
  // but the compare is done by then and the flag survives.
  EXPECT_EQ(run(o18Equal16_Gconst(&TBLPTRDEREFsym, 0, 0, INT_CONST, 0x0100, 0, 1, "a.c")),
            (Lines{"tblrd", "movf TABLAT, 0, 0", "bnz L", "movlw 1", "tblrdpreinc", "xorwf TABLAT, 0, 0",
                   "tblrdpostdec", "label L"}));
  EXPECT_EQ(run(o18Equal_Gconst(3, x, 0, 0, INT_CONST, 0, 0, 1, "a.c")),
            (Lines{"movf _x, 0, 0", "bnz L", "movf _x + 1, 0, 0", "bnz L", "movf _x + 2, 0, 0", "label L"}));
  // Each xorwf leaves its result in W, so 0xFF has to be loaded anew for every byte.
  EXPECT_EQ(run(o18Equal_Gconst(3, x, 0, 0, INT_CONST, 0xFFFFFF, 0, 1, "a.c")),
            (Lines{"setf WREG, 0", "xorwf _x, 0, 0", "bnz L", "setf WREG, 0", "xorwf _x + 1, 0, 0", "bnz L",
                   "setf WREG, 0", "xorwf _x + 2, 0, 0", "label L"}));
  // The software stack: a null symbol and slot numbers.
  EXPECT_EQ(run(o18Equal_Gconst(4, nullptr, 6, 0, INT_CONST, 0x01000000, 0, 1, "a.c")),
            (Lines{"movf 6, 0, 0", "bnz L", "movf 7, 0, 0", "bnz L", "movf 8, 0, 0", "bnz L", "movlw 1",
                   "xorwf 9, 0, 0", "label L"}));
  // A float's zero byte is loaded and compared, not tested alone.
  EXPECT_EQ(run(o18Equal_Gconst(4, x, 0, 0, FLOAT_CONST, 0x3F800000, 0, 1, "a.c")),
            (Lines{"clrf WREG, 0", "xorwf _x, 0, 0", "bnz L", "clrf WREG, 0", "xorwf _x + 1, 0, 0", "bnz L",
                   "movlw 128", "xorwf _x + 2, 0, 0", "bnz L", "movlw 63", "xorwf _x + 3, 0, 0", "label L"}));
  // An address has 24 bits: a four-byte compare takes 0 for its top byte.
  const Lines reloc = run(o18Equal_Gconst(4, x, 0, 0, RELOC_CONST, gcnst_of_symbol(x), 0, 1, "a.c"));
  // Guards the iterator arithmetic below, which would reach in front of the first line of a
  // shorter list.
  ASSERT_GE(reloc.size(), 3u);
  EXPECT_EQ(Lines(reloc.end() - 3, reloc.end()), (Lines{"clrf WREG, 0", "xorwf _x + 3, 0, 0", "label L"}));
}

// Bytes of the step are added low to high, and zero bytes at the low end are left out. Once a byte
// has been added, those above it must take its carry, even where they add 0 themselves.
TEST_F(EmitTest, PointerSteps) {
  EXPECT_EQ(run(o18BumpRamPointer(0, 1, "a.c")), Lines{});
  EXPECT_EQ(run(o18BumpRamPointer(1, 1, "a.c")), (Lines{"movf POSTINC0, 1, 0"}));
  EXPECT_EQ(run(o18BumpRamPointer(0x0100, 1, "a.c")), (Lines{"incf FSR0L + 1, 1, 0"}));
  // Adding 255 to the high byte moves the pointer back by 256, as the sum wraps at 16 bits.
  EXPECT_EQ(run(o18BumpRamPointer(0xFF00, 1, "a.c")), (Lines{"movlw 255", "addwf FSR0L + 1, 1, 0"}));
  EXPECT_EQ(run(o18BumpRamPointer(0x0180, 1, "a.c")),
            (Lines{"movlw 128", "addwf FSR0L, 1, 0", "movlw 1", "addwfc FSR0L + 1, 1, 0"}));
  // incf sets the carry on this processor, so it can stand for adding 1 to the low byte with the
  // addwfc right behind it.
  EXPECT_EQ(run(o18BumpRamPointer(0x0201, 1, "a.c")),
            (Lines{"incf FSR0L, 1, 0", "movlw 2", "addwfc FSR0L + 1, 1, 0"}));
  EXPECT_EQ(run(o18BumpRamPointer(0x10000, 1, "a.c")), Lines{}); // only the low 16 bits count
  // A near pointer steps in two bytes: the carry stops at TBLPTRL + 1, and the third byte is not
  // touched.
  EXPECT_EQ(run(o18BumpNearRomPointer(1, 1, "a.c")),
            (Lines{"incf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRL + 1, 1, 0"}));
  EXPECT_EQ(run(o18BumpNearRomPointer(0x0100, 1, "a.c")), (Lines{"incf TBLPTRL + 1, 1, 0"}));
  EXPECT_EQ(run(o18BumpFarRomPointer(0x10000, 1, "a.c")), (Lines{"incf TBLPTRL + 2, 1, 0"}));
  // 0x1FF adds 255, then 1 with carry; the upper byte adds 0 but still needs the carry.
  EXPECT_EQ(run(o18BumpFarRomPointer(0x1FF, 1, "a.c")),
            (Lines{"movlw 255", "addwf TBLPTRL, 1, 0", "movlw 1", "addwfc TBLPTRL + 1, 1, 0", "movlw 0",
                   "addwfc TBLPTRL + 2, 1, 0"}));
  EXPECT_EQ(run(o18BumpFarRomPointer(0x20100, 1, "a.c")),
            (Lines{"incf TBLPTRL + 1, 1, 0", "movlw 2", "addwfc TBLPTRL + 2, 1, 0"}));
  EXPECT_EQ(run(o18BumpFarRomPointer(0, 1, "a.c")), Lines{});
  // Only 24 bits count, and those of 0x3000000 are all zero, so no code comes out.
  EXPECT_EQ(run(o18BumpFarRomPointer(0x3000000, 1, "a.c")), Lines{});
}

// Frames, the save tests and the interrupt context, over synthetic bodies
// and interrupt descriptors.
#include <algorithm>
#include <cstring>

#include "compiler/codegen/frames.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

// A body: the function's exit label, after the given instructions.
ocode_t *body_of(std::vector<inst_t *> code) {
  ocode_t *list = nullptr;
  for (inst_t *i : code)
    list = objAppend(list, objInst(i, 8, "f.c"));
  return objAppend(list, objLabel(sym_temp_label(8, "f.c"), 8, "f.c"));
}

ocode_t *exit_label() { return body_of({}); }

// For an interrupt test the order is interrupt(), then changes to desc, then run_interrupt(). The
// generated list stays in result after its text is taken, since several tests go on to look at its
// nodes.
class FramesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensure_codegen_module();
    f = sym_create_symbol("_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
    x = variable("_x", FAR_RANGE, 4);
  }
  void TearDown() override {
    free_list(result);
    for (save_t *e : added) // the entries the interrupt code put in front
      free(e);
  }
  Lines run(ocode_t *code) {
    result = code;
    return texts_with_labels(code);
  }
  // An interrupt function's descriptor; flags as the pragma left them.
  interrupt_t *interrupt(bool high, std::vector<int> flags = {}) {
    isr = sym_create_symbol("_isr", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
    isr->line = 42;
    isr->file = "isr.c";
    desc = interrupt_t{};
    desc.function = isr;
    desc.tmp_section_name = const_cast<char *>("_isr_tmp");
    desc.kind[IKIND_HIGH_PRIORITY] = high;
    for (int flag : flags)
      desc.flags[flag] = 1;
    // run_interrupt passes on only the symbol, so the descriptor has to hang on it.
    isr->interrupt = &desc;
    return &desc;
  }
  // Runs an interrupt function with its messages captured.
  Lines run_interrupt(ocode_t *body, int locals = 0) {
    save_t *before = desc.save_list;
    output = capture_stdout([&] {
      result = o18ProcessFunction(body, locals, 0, isr, 1, "isr.c", 9, "isr.c");
    });
    // A new head is an entry the interrupt code allocated, which TearDown must free. Entries set
    // up by a test itself live on its stack, and with the head unchanged they stay out of added.
    if (desc.save_list != before)
      added.push_back(desc.save_list);
    return texts_with_labels(result);
  }

  sym_t *f = nullptr, *x = nullptr, *isr = nullptr;
  interrupt_t desc{};
  ocode_t *result = nullptr;
  std::vector<save_t *> added;
  std::string output;
};

// Each movff fills two words and so gives two strings, the second naming the target. PREINC1 steps
// FSR1 first, which leaves it on the last byte written.
const Lines kLowMinimal = {"movff STATUS", "word2 PREINC1", "movff BSR", "word2 PREINC1", "movwf PREINC1, 0"};
// With the stack in one bank, FSR2's high byte is saved and then loaded from FSR1's, so that both
// pointers address the same bank.
const Lines kFsr2High = {"movff FSR2L + 1", "word2 PREINC1", "movff FSR1L + 1", "word2 FSR2L + 1"};
// Takes the bytes back in reverse. STATUS has to be last: the movf that reloads WREG changes the Z
// and N bits, while movff changes none.
const Lines kLowRestore = {"movf POSTDEC1, 0, 0", "movff POSTDEC1", "word2 BSR", "movff POSTDEC1", "word2 STATUS"};

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines &p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

} // namespace

TEST_F(FramesTest, NoFrameWithoutParametersAndLocals) {
  EXPECT_EQ(run(o18ProcessFunction(body_of({i18_MOVLW(1)}), 0, 0, f, 1, "f.c", 9, "f.c")),
            (Lines{"movlw 1", "label L", "return 0"}));
  EXPECT_EQ(s_allocate_frame(0, 0, 4, 0, 1, "f.c"), nullptr);
  EXPECT_EQ(s_deallocate_frame(0, 0, 4, 0, 1, "f.c"), nullptr);
  // A result of more than 4 bytes needs the frame pointer.
  ocode_t *alloc = s_allocate_frame(0, 0, 5, 0, 1, "f.c");
  EXPECT_EQ(texts(alloc), (Lines{"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L", "subfsr 2, 1"}));
  free_list(alloc);
}

TEST_F(FramesTest, LargeFrameInStepsWithRecords) {
  FlagScope sa(stk_analysis_flag, 1);
  FlagScope ls(stack_multi_bank_flag, 0);
  // The record list is global, so the test notes where it stands and later reads only what came
  // after.
  StkAdjNode *mark = StkAdjListPtr;
  ocode_t *code = o18ProcessFunction(exit_label(), 90, 0, f, 1, "f.c", 9, "f.c");
  // addfsr and subfsr take at most 63, so 90 bytes go in steps of 63 and 27. The way back is 91,
  // as 63 and 28, because it also covers the pushed FSR2L; INDF1 then reads that byte without
  // moving FSR1.
  EXPECT_EQ(run(code), (Lines{"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L", "subfsr 2, 1",
                              "addfsr 1, 63", "addfsr 1, 27", "label L", "subfsr 1, 63", "subfsr 1, 28",
                              "movff INDF1", "word2 FSR2L", "return 0"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 63, 27, -63, -28}));
  EXPECT_EQ(code->line, 1);
  EXPECT_EQ(ocodeLast(code)->line, 9);
}

TEST_F(FramesTest, MultiBankFrames) {
  FlagScope sa(stk_analysis_flag, 1);
  FlagScope ls(stack_multi_bank_flag, 1);
  StkAdjNode *mark = StkAdjListPtr;
  // Three bytes of locals, two of parameters. FSR2 goes back by 4, over two saved bytes and two
  // parameters. On leaving, FSR1 goes back by 4, over the locals and one byte more, to stand on
  // the saved high byte; POSTDEC1 reads that and moves to the low one.
  EXPECT_EQ(run(o18ProcessFunction(exit_label(), 3, 2, f, 1, "f.c", 9, "f.c")),
            (Lines{"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1", "movff FSR1L",
                   "word2 FSR2L", "movff FSR1L + 1", "word2 FSR2L + 1", "subfsr 2, 4", "addfsr 1, 3", "label L",
                   "subfsr 1, 4", "movff POSTDEC1", "word2 FSR2L + 1", "movff INDF1", "word2 FSR2L", "return 0"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, 3, -4, -1}));
}

// Symbols count with their offset: TBLPTRL + 2 and TBLPTRH + 1 both mean TBLPTRU. Reading POSTINC0
// changes FSR0, as the access moves the pointer, while reading FSR0L does not. For MATH_DATA a
// read of RETVAL is already enough.
TEST_F(FramesTest, SaveTests) {
  // Answers are 0 for untouched, 1 for a change by the body's own instructions and 2 for one that
  // comes only through a call; the FSR2 and call tests give 1 for a call. A direct change outranks
  // a call: f called and then mulwf gives 1 for PROD. Calling the library routine does not count
  // as a function call.
  sym_t *lib = __mul16sym;
  struct Row {
    std::vector<inst_t *> code;
    // MATH_DATA PROD TBLPTR TBLPTRU TABLAT PCLATH PCLATU FSR0 FSR2, then the call test
    std::vector<int> answers;
  } rows[] = {
      {{i18_MOVWF(RETVALsym, 3)}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_opWF(MOVF, RETVALsym, 0, 0, 0)}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_opWF(MOVF, PRODLsym, 1, 0, 0)}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_opWF(MOVF, PRODLsym, 1, 1, 0)}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_MULLW(3)}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_CALL(lib, 0, 0), i18_CALL2(lib, 0)}, {0, 2, 0, 0, 0, 0, 0, 2, 1, 0}},
      {{i18_CALL(f, 0, 0), i18_CALL2(f, 0)}, {2, 2, 2, 2, 2, 2, 2, 2, 1, 1}},
      {{i18_CALLW()}, {2, 2, 2, 2, 2, 2, 2, 2, 1, 1}},
      {{i18_CALL(f, 0, 0), i18_CALL2(f, 0), i18_MULWF(x, 0)}, {2, 1, 2, 2, 2, 2, 2, 2, 1, 1}},
      {{i18_TBLRDPOSTINC()}, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}},
      {{i18_TBLRD()}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {{i18_TBLWTPOSTDEC()}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_opWF(INCF, TBLPTRLsym, 2, 1, 0)}, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {{i18_CLRF(TBLPTRHsym, 1)}, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {{i18_MOVWF(PCLATHsym, 0)}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {{i18_MOVWF(PCLATHsym, 1)}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {{i18_opWF(MOVF, POSTINC0sym, 0, 0, 0)}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{i18_BTFSC(POSTDEC0sym, 0, 1)}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{i18_MOVFF(POSTINC0sym, 0), i18_MOVFF2(POSTINC0sym, 0, x, 0)}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{i18_MOVFF(x, 0), i18_MOVFF2(x, 0, FSR0Lsym, 1)}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{i18_opWF(MOVF, FSR0Lsym, 0, 0, 0)}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{i18_LFSR(x, 0, 0), i18_LFSR2(x, 0)}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{i18_LFSR(x, 0, 2), i18_LFSR2(x, 0)}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {{i18_SUBFSR(2, 4)}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {{i18_opWF(MOVF, PREINC2sym, 0, 0, 0)}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {{i18_MOVSF(2), i18_MOVSF2(2, FSR2Hsym, 0)}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
  };
  int (*const tests[])(const ocode_t *) = {s_does_change_MATH_DATA, s_does_change_PROD, s_does_change_TBLPTR,
                                           s_does_change_TBLPTRU,   s_does_change_TABLAT, s_does_change_PCLAT,
                                           s_does_change_PCLATU,    s_does_change_FSR0, s_does_change_FSR2,
                                           s_does_make_function_call};
  for (Row &r : rows) {
    ocode_t *body = body_of(r.code);
    SCOPED_TRACE(node_text(body));
    std::vector<int> answers;
    for (auto *t : tests)
      answers.push_back(t(body));
    EXPECT_EQ(answers, r.answers);
    free_list(body);
  }
  // A null body is an internal error, not an empty function; EXPECT_DEATH runs the call in a child
  // process.
  EXPECT_DEATH(s_does_change_PROD(nullptr), "Internal compiler error");
}

TEST_F(FramesTest, SaveTestsStopAtTheNextFunction) {
  // The list holds two functions. The mullw sits behind the second one's start mark; in the first
  // function it would give 1.
  ocode_t *body = objAppend(exit_label(), objAppend(objBeginFunct(f, 9, "f.c"), body_of({i18_MULLW(2)})));
  EXPECT_EQ(s_does_change_PROD(body), 0);
  free_list(body);
}

TEST_F(FramesTest, InLineAssemblyNamesPointerRegistersByAddress) {
  inst_t *movwf = i18_MOVWF_idx(0); // the access bank form, rewritten as an assembly record
  movwf->is_asm = 1;
  movwf->operand[0].data.literal = 0xFEE; // POSTINC0
  ocode_t *body = body_of({movwf});
  EXPECT_EQ(s_does_change_FSR0(body), 1);
  // The instruction is edited in place, through the list's first node. Writing FSR2L counts for
  // FSR2 and no longer for FSR0.
  body->data.inst.ins->operand[0].data.literal = 0xFD9; // FSR2L
  EXPECT_EQ(s_does_change_FSR0(body), 0);
  EXPECT_EQ(s_does_change_FSR2(body), 1);
  body->data.inst.ins->is_asm = 0; // generated code never names them so
  EXPECT_EQ(s_does_change_FSR2(body), 0);
  free_list(body);
}

TEST_F(FramesTest, MathSymbolsByName) {
  EXPECT_EQ(s_is_math_symbol(__eqFPsym), 1);
  EXPECT_EQ(s_is_math_symbol(pow2x16sym), 1);
  // A second symbol object that merely shares a library routine's name; it still matches, so names
  // are compared and not pointers.
  sym_t *same = sym_create_symbol("__div08u", nullptr, EXTERNAL_LINKAGE, EXTERN);
  EXPECT_EQ(s_is_math_symbol(same), 1);
  EXPECT_EQ(s_is_math_symbol(f), 0);
  EXPECT_EQ(s_is_math_symbol(nullptr), 0);
}

TEST_F(FramesTest, EmptyLowPriorityInterrupt) {
  FlagScope ls(stack_multi_bank_flag, 0);
  FlagScope sa(stk_analysis_flag, 1);
  interrupt(false);
  StkAdjNode *mark = StkAdjListPtr;
  // The movf POSTINC1 with destination 1 writes the byte back unchanged; its use is the step.
  // PREINC1 leaves FSR1 on the last saved byte, and a frame pushes with POSTINC1, so FSR1 has to
  // move to the first free byte before the body and back afterwards.
  EXPECT_EQ(run_interrupt(exit_label()),
            join({kLowMinimal, kFsr2High,
                  {"movf POSTINC1, 1, 0", "label L", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 FSR2L + 1"},
                  kLowRestore, {"retfie 0"}}));
  // Each of the three minimal bytes, FSR2H and the step past them, and back.
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, 1, 1, 1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(output, "");
}

TEST_F(FramesTest, EmptyHighPriorityInterrupt) {
  FlagScope ls(stack_multi_bank_flag, 0);
  interrupt(true);
  // No STATUS, BSR or WREG here: a high priority interrupt returns with retfie 1, which reloads
  // them from the shadow registers. A low priority one returns with retfie 0 and has to restore
  // them itself.
  EXPECT_EQ(run_interrupt(exit_label()),
            join({kFsr2High,
                  {"movf POSTINC1, 1, 0", "label L", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 FSR2L + 1",
                   "retfie 1"}}));
  EXPECT_EQ(result->line, 1);
  EXPECT_EQ(ocodeLast(result)->line, 9);
}

TEST_F(FramesTest, BodyCallingOnlyLibraryRoutines) {
  FlagScope ls(stack_multi_bank_flag, 1);
  interrupt(true);
  // PROD, FSR0 and FSR2 are what the save tests report for a call of __mul16, two bytes each, and
  // the pops mirror the pushes. FSR2 is saved as context here, since no frame is built to do so.
  EXPECT_EQ(run_interrupt(body_of({i18_CALL(__mul16sym, 0, 0), i18_CALL2(__mul16sym, 0)})),
            (Lines{"movff FSR0L", "word2 PREINC1", "movff FSR0L + 1", "word2 PREINC1", "movff FSR2L",
                   "word2 PREINC1", "movff FSR2L + 1", "word2 PREINC1", "movff PRODL", "word2 PREINC1",
                   "movff PRODL + 1", "word2 PREINC1", "movf POSTINC1, 1, 0", "call __mul16, 0", "word2 __mul16",
                   "label L", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 PRODL + 1", "movff POSTDEC1",
                   "word2 PRODL", "movff POSTDEC1", "word2 FSR2L + 1", "movff POSTDEC1", "word2 FSR2L",
                   "movff POSTDEC1", "word2 FSR0L + 1", "movff POSTDEC1", "word2 FSR0L", "retfie 1"}));
  EXPECT_EQ(desc.save_list, nullptr); // no ".tmpdata" entry
}

TEST_F(FramesTest, BodyWithACallSavesTheCallersContext) {
  FlagScope ls(stack_multi_bank_flag, 1);
  FlagScope lfsr(lfsr_valid, 1);
  interrupt(true);
  Lines code = run_interrupt(body_of({i18_CALL(f, 0, 0), i18_CALL2(f, 0)}), 2);
  // FSR0 (the section copy), RETVAL, TBLPTR, TABLAT, PROD, PCLATH; not
  // FSR2, which the frame saves; then ".tmpdata" by the save list.
  const Lines pushes = {"movff FSR0L", "movff FSR0L + 1", "movff __RETVAL0", "movff __RETVAL0 + 1",
                        "movff __RETVAL0 + 2", "movff __RETVAL0 + 3", "movff TBLPTRL", "movff TBLPTRL + 1",
                        "movff TABLAT", "movff PRODL", "movff PRODL + 1", "movff PCLATH"};
  Lines firsts;
  // Only the first words of the pushes are gathered, as they name what is saved. The loop stops at
  // the lfsr that begins the copy of ..tmpdata, whose own movff would otherwise be taken for a
  // push.
  for (size_t i = 0; i < code.size() && code[i] != "lfsr 0, ..tmpdata"; ++i)
    if (code[i].rfind("movff", 0) == 0)
      firsts.push_back(code[i]);
  EXPECT_EQ(firsts, pushes);
  ASSERT_NE(desc.save_list, nullptr);
  EXPECT_EQ(desc.save_list->kind, SAVE_SECTION);
  EXPECT_STREQ(desc.save_list->sym->name, "..tmpdata");
  EXPECT_EQ(sym_lookup_sym("..tmpdata", 0), desc.save_list->sym);
}

TEST_F(FramesTest, NosaveOfAChangedLocationWarns) {
  FlagScope ls(stack_multi_bank_flag, 1);
  interrupt(true, {INOSAVE_PROD});
  Lines code = run_interrupt(body_of({i18_MULWF(x, 0)}));
  EXPECT_NE(output.find("isr.c:42:Warning [2075] location PROD specified in the interrupt nosave list is changed "
                        "by the interrupt, but will not be saved"),
            std::string::npos)
      << output;
  // Neither the push nor the pop may remain: one without the other would leave FSR1 off by two
  // bytes.
  for (const std::string &line : code)
    EXPECT_EQ(line.find("PRODL"), std::string::npos) << line;
}

TEST_F(FramesTest, WarningsComeInTestOrder) {
  FlagScope ls(stack_multi_bank_flag, 1);
  // Flags and instructions are both given in an order other than the expected one, so neither can
  // be what decides it.
  interrupt(true, {INOSAVE_PCLATH, INOSAVE_PROD, INOSAVE_FSR0, INOSAVE_MATHDATA});
  run_interrupt(body_of({i18_MOVWF(PCLATHsym, 0), i18_MULLW(1), i18_opWF(MOVF, POSTINC0sym, 0, 0, 0),
                         i18_CLRF(RETVALsym, 0)}));
  const size_t fsr0 = output.find("location FSR0 ");
  const size_t math = output.find("location __RETVAL0 (MATH_DATA) ");
  const size_t prod = output.find("location PROD ");
  const size_t pclath = output.find("location PCLATH ");
  // One assertion covers all four searches: npos is the largest size_t, so once pclath is found, a
  // prod below it was found too, and so on up to fsr0.
  ASSERT_NE(pclath, std::string::npos) << output;
  EXPECT_LT(fsr0, math);
  EXPECT_LT(math, prod);
  EXPECT_LT(prod, pclath);
}

TEST_F(FramesTest, NosaveOfAMinimalContextRegister) {
  FlagScope ls(stack_multi_bank_flag, 1);
  FlagScope sa(stk_analysis_flag, 1);
  FlagScope messages(error_level, 3);
  interrupt(false, {INOSAVE_WREG});
  StkAdjNode *mark = StkAdjListPtr;
  // WREG drops out of both the push and the pop, which leaves STATUS, BSR and the step: three
  // records up and three down.
  EXPECT_EQ(run_interrupt(exit_label()),
            (Lines{"movff STATUS", "word2 PREINC1", "movff BSR", "word2 PREINC1", "movf POSTINC1, 1, 0", "label L",
                   "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 BSR", "movff POSTDEC1", "word2 STATUS",
                   "retfie 0"}));
  EXPECT_NE(output.find("isr.c:42:Message [3002] nosave= location 'WREG' is part of the minimal automatic, but "
                        "will not be saved"),
            std::string::npos)
      << output;
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, 1, -1, -1, -1}));
}

TEST_F(FramesTest, SavedSectionIsCopiedWhole) {
  FlagScope ls(stack_multi_bank_flag, 1);
  FlagScope lfsr(lfsr_valid, 1);
  FlagScope sa(stk_analysis_flag, 1);
  interrupt(true);
  StkAdjNode *mark = StkAdjListPtr;
  desc.kind[IKIND_SAVE_SECTION] = 1;
  sym_t *scn = variable(".mydata", FAR_RANGE);
  // The entry lives on the test's stack while desc belongs to the fixture, hence the reset of
  // save_list at the end.
  save_t entry{SAVE_SECTION, scn, 0, nullptr, nullptr};
  desc.save_list = &entry;
  ocode_t *body = exit_label();
  // For a section of 0x203 bytes the first loop copies 3: decf clears carry only when WREG was 0,
  // and bnc then leaves. Now FSR0's low byte equals that of the section end, so the second loop
  // copies 256 bytes per round, twice, until the high bytes agree as well. Branch operands count
  // words from the branch itself: bra -4 goes back to decf, and bnc 4 lands just past the bra.
  EXPECT_EQ(run_interrupt(body),
            (Lines{"movff FSR0L", "word2 PREINC1", "movff FSR0L + 1", "word2 PREINC1",
                   // the bytes of the low size byte
                   "lfsr 0, .mydata", "word2 .mydata", "movlw .mydata", "decf WREG, 0, 0", "bnc 4", "movff POSTINC0",
                   "word2 PREINC1", "bra -4",
                   // whole 256-byte blocks up to the end
                   "movlw .mydata + 1", "xorwf FSR0L + 1, 0, 0", "andlw 15", "bz 7", "movff POSTINC0",
                   "word2 PREINC1", "movlw .mydata + 1", "xorwf FSR0L, 0, 0", "bnz -4", "bra -9",
                   "movf POSTINC1, 1, 0", "label L", "movf POSTDEC1, 1, 0",
                   "lfsr 0, .mydata", "word2 .mydata", "movlw .mydata", "decf WREG, 0, 0", "bnc 4", "movff POSTDEC1",
                   "word2 POSTDEC0", "bra -4",
                   "movlw high( .mydata + -1 )", "xorwf FSR0L + 1, 0, 0", "andlw 15", "bz 7", "movff POSTDEC1",
                   "word2 POSTDEC0", "movlw .mydata + -1", "xorwf FSR0L, 0, 0", "bnz -4", "bra -9",
                   "movff POSTDEC1", "word2 FSR0L + 1", "movff POSTDEC1", "word2 FSR0L", "retfie 1"}));
  // Both bytes of the size and of the bounds are relocated.
  const ocode_t *n = result;
  // The text shows plain .mydata for a size and an address alike, so the relocation types are
  // checked on their own, three for the copy to the stack and three for the copy back.
  std::vector<int> relocs;
  for (; n != nullptr; n = n->next)
    if (n->type == OC_INST && n->data.inst.ins->operand[0].type == SYMBOL_OP &&
        n->data.inst.ins->opcode == MOVLW)
      relocs.push_back(n->data.inst.ins->operand[0].reloc_type);
  EXPECT_EQ(relocs, (std::vector<int>{RELOCT_SCNSZ_LOW, RELOCT_SCNEND_HIGH, RELOCT_SCNEND_LOW, RELOCT_SCNSZ_LOW,
                                      RELOCT_HIGH, RELOCT_LOW}));
  // The lfsr after the step back is the one that opens the restore. It starts from the section's
  // end, since bytes come off the stack last one first.
  const ocode_t *end = result;
  while (node_text(end) != "movf POSTDEC1, 1, 0")
    end = end->next;
  EXPECT_EQ(end->next->data.inst.ins->operand[1].reloc_type, RELOCT_SCNEND_LFSR1);
  // FSR0's two bytes, a byte at each copy of the loops (the section's size
  // is known at link time only), the step; and back.
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, 1, 1, 1, -1, -1, -1, -1, -1}));
  desc.save_list = nullptr;
}

TEST_F(FramesTest, SavedVariablesAndForcedSaves) {
  FlagScope ls(stack_multi_bank_flag, 1);
  FlagScope sa(stk_analysis_flag, 1);
  // The body is empty, so these two registers are saved on account of the flags alone.
  interrupt(true, {ISAVE_TBLPTRU, ISAVE_PCLATU});
  sym_t *v = variable("_v", FAR_RANGE, 2);
  sym_t *w = variable("_w", NEAR_RANGE);
  // Built from the back, since first needs the address of second. The numbers 1 and 2 are the
  // bytes to save: _w gets one push, _v two.
  save_t second{SAVE_SYMBOL, w, 1, nullptr, nullptr};
  save_t first{SAVE_SYMBOL, v, 2, &second, nullptr};
  second.prev = &first;
  desc.save_list = &first;
  StkAdjNode *mark = StkAdjListPtr;
  EXPECT_EQ(run_interrupt(exit_label()),
            (Lines{"movff TBLPTRU", "word2 PREINC1", "movff PCLATU", "word2 PREINC1", "movff _v", "word2 PREINC1",
                   "movff _v + 1", "word2 PREINC1", "movff _w", "word2 PREINC1", "movf POSTINC1, 1, 0", "label L",
                   "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 _w", "movff POSTDEC1", "word2 _v + 1",
                   "movff POSTDEC1", "word2 _v", "movff POSTDEC1", "word2 PCLATU", "movff POSTDEC1",
                   "word2 TBLPTRU", "retfie 1"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1}));
  desc.save_list = nullptr;
}

TEST_F(FramesTest, InterruptFrameRecordsEveryStackChange) {
  FlagScope ls(stack_multi_bank_flag, 0);
  FlagScope sa(stk_analysis_flag, 1);
  interrupt(false);
  StkAdjNode *mark = StkAdjListPtr;
  Lines code = run_interrupt(exit_label(), 4);
  // The context a byte at a time, then the frame: it pushes FSR2L and
  // reserves 4 bytes; no parameters.
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, 1, 1, 1, 1, 4, -5, -1, -1, -1, -1, -1}));
  auto at = std::find(code.begin(), code.end(), "movf POSTINC1, 1, 0");
  ASSERT_NE(at, code.end());
  EXPECT_EQ(Lines(at + 1, at + 8), (Lines{"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L",
                                          "subfsr 2, 1", "addfsr 1, 4", "label L"}));
}

TEST_F(FramesTest, PositionOfTheDiagnosticsIsRestored) {
  // A position other than the interrupt's, as if the compiler were in the middle of another file.
  // The message has to switch to isr.c:42 and then put this back, or later diagnostics would name
  // the wrong place.
  yylineno = 7;
  std::strcpy(yyfilename, "before.c");
  FlagScope messages(error_level, 3);
  interrupt(false, {INOSAVE_BSR});
  run_interrupt(exit_label());
  EXPECT_NE(output.find("isr.c:42:Message [3002]"), std::string::npos) << output;
  EXPECT_EQ(yylineno, 7);
  EXPECT_STREQ(yyfilename, "before.c");
}

// Temporaries: scopes, their sections, and the save and restore of the
// temporaries that are live across a call.
#include <cstring>

#include "compiler/codegen/temps.h"
#include "platform/abort.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

// Builds one statement's list; the temporaries symbol prints as "T".
class Statement {
public:
  explicit Statement(sym_t *tmp) : tmp_(tmp) {}
  Statement &op(inst_t *i, long line = 5) {
    list_ = objAppend(list_, objInst(i, line, "s.c"));
    return *this;
  }
  Statement &movff(sym_t *src, long so, sym_t *dst, long d, long line = 5) {
    return op(i18_MOVFF(src, so), line).op(i18_MOVFF2(src, so, dst, d), line);
  }
  Statement &write(long b) { return op(i18_MOVWF(tmp_, b)); }
  Statement &read(long b) { return op(i18_opWF(MOVF, tmp_, b, 0, 0)); }
  Statement &call(sym_t *f, long line = 5) { return op(i18_CALL(f, 0, 0), line).op(i18_CALL2(f, 0), line); }
  Statement &push(long line = 5) {
    list_ = objAppend(list_, objPushTemps(line, "push.c"));
    return *this;
  }
  Statement &pop(long line = 6) {
    list_ = objAppend(list_, objPopTemps(line, "pop.c"));
    return *this;
  }
  ocode_t *list() { return list_; }

private:
  sym_t *tmp_;
  ocode_t *list_ = nullptr;
};

class TempsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensure_codegen_module();
    tmp_enter_main();
    tmp = tmp_get_sym();
    f = sym_create_symbol("_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
    g = sym_create_symbol("_g", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
    x = variable("_x", FAR_RANGE, 4);
  }
  // The rewritten statement's texts, with the temporaries symbol as "T".
  Lines rewrite(Statement &s) {
    ocode_t *out = tmp_save_and_restore(s.list());
    free_list(result_head); // an earlier rewrite of the same test
    result_head = out;
    Lines v = texts(out);
    for (std::string &line : v)
      for (size_t p; (p = line.find(tmp->name)) != std::string::npos;)
        line.replace(p, std::strlen(tmp->name), "T");
    return v;
  }
  void TearDown() override { free_list(result_head); }

  sym_t *tmp = nullptr, *f = nullptr, *g = nullptr, *x = nullptr;
  ocode_t *result_head = nullptr;
};

} // namespace

TEST_F(TempsTest, StatementWithoutCallsIsUnchanged) {
  Statement s(tmp);
  s.write(0).read(0);
  ocode_t *head = s.list();
  EXPECT_EQ(rewrite(s), (Lines{"movwf T, 1", "movf T, 0, 1"}));
  EXPECT_EQ(result_head, head);
  EXPECT_EQ(tmp_save_and_restore(nullptr), nullptr);
}

TEST_F(TempsTest, DeadTemporariesLeaveNoSaveCode) {
  Statement s(tmp);
  s.write(0).push().call(f).pop();
  EXPECT_EQ(rewrite(s), (Lines{"movwf T, 1", "call _f, 0", "word2 _f"}));
  Statement only(tmp);
  only.push().pop();
  EXPECT_EQ(rewrite(only), Lines{});
  EXPECT_EQ(result_head, nullptr);
}

TEST_F(TempsTest, LiveBytesArePushedUpAndPoppedDown) {
  FlagScope sa(stk_analysis_flag, 1);
  Statement s(tmp);
  s.write(2).write(0).write(1).push(10).op(i18_MOVLW(1)).call(f).pop(11).read(0).read(2);
  StkAdjNode *mark = StkAdjListPtr;
  EXPECT_EQ(rewrite(s), (Lines{"movwf T + 2, 1", "movwf T, 1", "movwf T + 1, 1",
                               "movff T", "word2 POSTINC1", "movff T + 2", "word2 POSTINC1",
                               "movlw 1", "call _f, 0", "word2 _f",
                               "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 2",
                               "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T",
                               "movf T, 0, 1", "movf T + 2, 0, 1"}));
  EXPECT_EQ(records_after(mark), (std::vector<int>{1, 1, -1, -1}));
  // The save code takes the PUSH marker's place and position, the restore
  // code the POP marker's.
  const ocode_t *save = result_head->next->next->next;
  EXPECT_EQ(save->line, 10);
  EXPECT_STREQ(save->file, "push.c");
  StkAdjNode *first = mark != nullptr ? mark->next : StkAdjListStartPtr;
  EXPECT_EQ(first->node, save);
  const ocode_t *restore = save->next->next->next->next->next->next->next;
  EXPECT_EQ(node_text(restore), "movf POSTDEC1, 1, 0");
  EXPECT_EQ(restore->line, 11);
  EXPECT_STREQ(restore->file, "pop.c");
}

TEST_F(TempsTest, BytesNotLiveAcrossTheCallAreNotSaved) {
  // Byte 0 is overwritten after the call before it is read; byte 1 is read
  // after the call but written only inside the call sequence; byte 2 is
  // written before and read after: only it is saved.
  Statement s(tmp);
  s.write(0).write(2).push().write(1).call(f).pop().write(0).read(0).read(1).read(2);
  EXPECT_EQ(rewrite(s), (Lines{"movwf T, 1", "movwf T + 2, 1", "movff T + 2", "word2 POSTINC1", "movwf T + 1, 1",
                               "call _f, 0", "word2 _f", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 2",
                               "movwf T, 1", "movf T, 0, 1", "movf T + 1, 0, 1", "movf T + 2, 0, 1"}));
}

TEST_F(TempsTest, MoveDestinationsAreWritesAndSourcesReads) {
  Statement s(tmp);
  s.movff(x, 0, tmp, 3).push().call(f).pop().movff(tmp, 3, x, 1);
  EXPECT_EQ(rewrite(s), (Lines{"movff _x", "word2 T + 3", "movff T + 3", "word2 POSTINC1", "call _f, 0",
                               "word2 _f", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 3", "movff T + 3",
                               "word2 _x + 1"}));
}

TEST_F(TempsTest, CallInAnArgumentOfAnotherCall) {
  // g(t1 = ..., f()) with t0 computed before both, t1 in the outer call's
  // arguments before the inner call and read after it: the inner call
  // saves t1, the outer call's pending temporary; t0, read only after the
  // outer call, is saved by the outer call's code, which runs first.
  Statement s(tmp);
  s.write(0).push(20).write(1).push(21).call(f).pop(22).read(1).call(g).pop(23).read(0);
  EXPECT_EQ(rewrite(s),
            (Lines{"movwf T, 1", "movff T", "word2 POSTINC1", "movwf T + 1, 1", "movff T + 1", "word2 POSTINC1",
                   "call _f, 0", "word2 _f", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 1",
                   "movf T + 1, 0, 1", "call _g, 0", "word2 _g", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T",
                   "movf T, 0, 1"}));
}

TEST_F(TempsTest, EmptyInnerCallInsideAnOuterOne) {
  // Both calls save nothing; the inner markers vanish first and the outer
  // ones then find each other.
  Statement s(tmp);
  s.push().push().call(f).pop().pop().read(0);
  EXPECT_EQ(rewrite(s), (Lines{"call _f, 0", "word2 _f", "movf T, 0, 1"}));
}

TEST_F(TempsTest, TwoCallsInOneStatement) {
  // t0 is needed only by the second call's arguments, t1 only at the end:
  // the first call saves both (the second call's save code reads t1), the
  // second call saves t1.
  Statement s(tmp);
  s.write(0).write(1).push().call(f).pop().read(0).push().call(g).pop().read(1);
  EXPECT_EQ(rewrite(s),
            (Lines{"movwf T, 1", "movwf T + 1, 1", "movff T", "word2 POSTINC1", "movff T + 1", "word2 POSTINC1",
                   "call _f, 0", "word2 _f", "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 1",
                   "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T", "movf T, 0, 1", "movff T + 1",
                   "word2 POSTINC1", "call _g, 0", "word2 _g", "movf POSTDEC1, 1, 0", "movff INDF1",
                   "word2 T + 1", "movf T + 1, 0, 1"}));
}

TEST_F(TempsTest, ValueWrittenInsideACallLivesAcrossTheNextCall) {
  // f().m + g(): the copy of f's structure is written inside f's own call
  // sequence and read after g. f saves nothing (its copy must not be
  // restored over); g saves the copy's byte that is read after it.
  Statement s(tmp);
  s.push().call(f).movff(x, 0, tmp, 0).movff(x, 1, tmp, 1).pop();
  s.push().call(g).pop().read(0);
  EXPECT_EQ(rewrite(s),
            (Lines{"call _f, 0", "word2 _f", "movff _x", "word2 T", "movff _x + 1", "word2 T + 1",
                   "movff T", "word2 POSTINC1", "call _g, 0", "word2 _g", "movf POSTDEC1, 1, 0",
                   "movff INDF1", "word2 T", "movf T, 0, 1"}));
}

TEST_F(TempsTest, UnmatchedPushStops) {
  Statement s(tmp);
  s.write(0).push().call(f);
  EXPECT_DEATH(tmp_save_and_restore(s.list()), "Internal compiler error");
  free_list(s.list());
}

TEST_F(TempsTest, ByteBeyondTheLiveSetsEndsTheCompile) {
  Statement s(tmp);
  s.movff(x, 0, tmp, 4128).push().call(f).pop();
  const unsigned before = get_error_count();
  std::string out = capture_stdout([&] {
    EXPECT_THROW(tmp_save_and_restore(s.list()), platform::DriverAbort);
  });
  EXPECT_NE(out.find("Error [1511] ran out of internal memory for temps"), std::string::npos) << out;
  EXPECT_EQ(get_error_count(), before + 1);
  free_list(s.list());
  // Byte 4127 is the last one a set holds.
  Statement ok(tmp);
  ok.movff(x, 0, tmp, 4127).push().call(f).pop().read(4127);
  EXPECT_EQ(rewrite(ok)[2], "movff T + 4127");
}

TEST_F(TempsTest, ScopesAllocateApart) {
  EXPECT_EQ(tmp_alloc(2), 0u);
  EXPECT_EQ(tmp_alloc(3), 2u);
  EXPECT_EQ(tmp_non_default(), 0);
  tmp_enter_int();
  EXPECT_NE(tmp_get_sym(), tmp);
  EXPECT_EQ(tmp_non_default(), 1);
  EXPECT_EQ(tmp_alloc(1), 0u);
  EXPECT_EQ(tmp_clear(), 1u);
  tmp_exit_int("_isr_tmp");
  EXPECT_EQ(tmp_get_sym(), tmp);
  EXPECT_EQ(tmp_non_default(), 0);
  EXPECT_EQ(tmp_alloc(1), 5u);
  EXPECT_EQ(tmp_clear(), 6u);
  EXPECT_EQ(tmp_alloc(4), 0u); // every statement starts again at 0
  EXPECT_EQ(tmp_clear(), 6u);
  tmp_enter_pragmatmp();
  EXPECT_EQ(tmp_non_default(), 1);
  EXPECT_NE(tmp_get_sym(), tmp);
  tmp_exit_pragmatmp("mytmp");
  EXPECT_EQ(tmp_non_default(), 0);
}

TEST_F(TempsTest, ScopesEndAsSections) {
  auto find_section = [](const char *name) -> section_t * {
    for (void *e = list_first(section_set); e != nullptr; e = list_next(e))
      if (std::strcmp(static_cast<section_t *>(e)->name, name) == 0)
        return static_cast<section_t *>(e);
    return nullptr;
  };
  // An interrupt scope that never allocates makes no section.
  tmp_enter_int();
  tmp_clear();
  tmp_exit_int("_quiet_tmp");
  EXPECT_EQ(find_section("_quiet_tmp"), nullptr);
  // One that does: its own section, not overlaid, holding the symbol.
  tmp_enter_int();
  sym_t *isr = tmp_get_sym();
  tmp_alloc(3);
  tmp_clear();
  tmp_exit_int("_busy_tmp");
  section_t *busy = find_section("_busy_tmp");
  ASSERT_NE(busy, nullptr);
  EXPECT_EQ(busy->type, TMPDATA_SCN);
  EXPECT_EQ(busy->attributes, 0);
  EXPECT_EQ(isr->data.var.type->data.array.count, 3);
  EXPECT_EQ(sym_lookup_sym(isr->name, 0), isr);

  // The main scope: ".tmpdata", overlaid, as large as the largest statement.
  tmp_alloc(3);
  tmp_clear();
  tmp_alloc(5);
  tmp_clear();
  tmp_alloc(2);
  tmp_clear();
  const int sections = section_set->count;
  tmp_exit_main();
  EXPECT_EQ(section_set->count, sections); // the module's own ".tmpdata", not a second one
  section_t *main_scn = find_section(".tmpdata");
  ASSERT_NE(main_scn, nullptr);
  EXPECT_EQ(main_scn->attributes, SCN_OVERLAY);
  EXPECT_EQ(tmp->data.var.type->data.array.count, 5);
  EXPECT_EQ(sym_lookup_sym(tmp->name, 0), tmp);
  EXPECT_EQ(tmp->line, 0);
}

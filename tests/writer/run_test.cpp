// Resolved branches run: a program of branch nodes at the edges of every
// form, optimized and written here, linked by lorrek with the processor
// library and run in the simulator of the tests, which checks the values the
// program leaves.
#include <gtest/gtest.h>

#include "compiler/codegen/packed_code.h"
#include "compiler/driver/options.h"
#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

ocode_t *padding(const Program &p, int n) {
  std::vector<inst_t *> v(static_cast<std::size_t>(n), nullptr);
  for (inst_t *&i : v)
    i = i18_MOVLW(0);
  return p.at(3, v);
}

TEST(ResolvedBranches, RunInTheSimulator) {
  // The forms at the edges of every reach, as the code generator left
  // them: the optimizer would thread and shorten these branches.
  global_optimize_flag = 0;
  struct Restore {
    ~Restore() { global_optimize_flag = 1; }
  } restore;
  Program p;
  p.file();
  p.default_sections();
  p.section(UDATA_SCN, "results", SCN_ACCESS);
  const char *src = p.source();
  auto var = [&](const char *name) { return p.variable(name, located(copy(char_type), RAM_LOC, NEAR_RANGE)); };
  sym_t *bad = var("bad"), *step1 = var("step1"), *step2 = var("step2"), *n = var("n"), *count = var("count"),
        *step6 = var("step6"), *step7 = var("step7");
  auto set = [&](sym_t *v, int value) { return p.at(3, {i18_MOVLW(value), i18_MOVWF(v, 0)}); };
  std::vector<ocode_t *> parts;
  auto label = [src](sym_t *l) { return objLabel(l, 3, src); };
  sym_t *l1 = sym_create_label("l1"), *l2 = sym_create_label("l2"), *l3 = sym_create_label("l3"),
        *l4 = sym_create_label("l4"), *l5 = sym_create_label("l5"), *l6 = sym_create_label("l6");

  sym_t *f = p.function("f", objAppend(set(step7, 7), p.at(3, {i18_RETURN(0)})));
  parts = {// A call in the section, within reach: RCALL.
           p.at(3, {i18_CALL(f, 0, 0), i18_CALL2(f, 0)}),
           p.at(3, {i18_CLRF(bad, 0), i18_CLRF(n, 0)}), // Z set
           // Taken, 1020 words on: the inverted branch over GOTO.
           objBZSymbol(l1, 3, src), set(bad, 1), padding(p, 1018), label(l1), set(step1, 1),
           // Not taken, 120 words on: the inverted branch over BRA.
           objBNZSymbol(l2, 3, src), set(step2, 2), padding(p, 118), label(l2),
           // A loop closed by a short backward branch.
           set(n, 5), p.at(3, {i18_CLRF(count, 0)}), label(l3),
           p.at(3, {i18_opWF(INCF, count, 0, 1, 0), i18_opWF(DECF, n, 0, 1, 0)}), objBNZSymbol(l3, 3, src),
           // Bit tests: count is 5 (bits 0 and 2 set): over two words, and
           // over one word by a skip.
           objBTFBSSymbol(count, 0, 0, 0, l4, 3, src), set(bad, 2), label(l4),
           objBTFBCSymbol(count, 0, 0, 1, l5, 3, src), p.at(3, {i18_opWF(INCF, bad, 0, 1, 0)}), label(l5),
           // 1020 words on, unconditionally: GOTO.
           objBranchSymbol(l6, 3, src), set(bad, 3), padding(p, 1018), label(l6), set(step6, 6),
           p.at(3, {i18_RETURN(0)})};
  ocode_t *body = nullptr;
  for (ocode_t *part : parts)
    body = objAppend(body, part);
  p.function("main", body);
  // The forms the run relies on, read before the writer frees the code.
  optimize_assembly();
  code_unpack(p.code()); // the optimizer leaves each section packed
  const std::vector<std::string> listing = texts_with_labels(p.code()->ilist);
  ASSERT_TRUE(p.write(false));
  for (const char *form : {"bnz 2", "bz 1", "bra 120", "bnz -3", "btfsc count, 0, 0", "btfsc count, 1, 0",
                           "goto l6", "rcall f"})
    EXPECT_NE(std::find(listing.begin(), listing.end(), form), listing.end()) << form;

  vela_test::RunResult sim =
      link_and_run(p, {"bad=0", "step1=1", "step2=2", "count=5", "n=0", "step6=6", "step7=7"});
  EXPECT_EQ(sim.code, 0) << sim.out << sim.err;
}

} // namespace

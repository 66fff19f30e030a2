// The optimizer's passes run: one program of hand-built functions (W
// tracking, Z read after a move into W, a literal load before a return and
// a tail call, list branch optimizations, straightening, tail merging, a
// skip over a branch, branch inversion, bank selections in a loop) is
// optimized under each option setting, written, linked by lorrek and run in
// the simulator, which must find the same values every time; no optimized
// function may be larger than its unoptimized form.
#include <gtest/gtest.h>

#include <map>

#include "compiler/codegen/packed_code.h"
#include "compiler/driver/options.h"
#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

struct Options {
  const char *name;
  int global = 1, branch = 1, banking = 1, wreg = 1, straighten = 1, tail = 1, unreachable = 1;
  int copy = 1, stores = 1, dead = 1, abstraction = 1;
};

void apply(const Options &o) {
  global_optimize_flag = o.global;
  do_branch_optimizations = o.branch;
  do_banking_optimizations = o.banking;
  do_wreg_tracking = o.wreg;
  do_code_straightening = o.straighten;
  do_tail_merging = o.tail;
  do_unreachable_code_removal = o.unreachable;
  do_copy_propagation = o.copy;
  do_redundant_store_elimination = o.stores;
  do_dead_code_removal = o.dead;
  do_procedural_abstraction = o.abstraction;
}

// Program words of every function of the code section.
std::map<std::string, int> sizes(const ocode_t *list) {
  std::map<std::string, int> words;
  std::string current;
  for (const ocode_t *n = list; n != nullptr; n = n->next) {
    if (n->type == OC_BFUNCT)
      current = n->data.function.sym->name;
    else if (n->type == OC_INST)
      ++words[current];
  }
  return words;
}

struct Outcome {
  std::map<std::string, int> sizes;
  std::vector<std::string> listing;
  int sim_code = -1;
  std::string sim_output;
};

Outcome build_and_run(const Options &o, bool run = true) {
  apply(o);
  Outcome out;
  Program p;
  p.file();
  p.default_sections();
  p.section(UDATA_SCN, "farvars");
  sym_t *a = p.variable("a", copy(char_type)), *b = p.variable("b", copy(char_type));
  p.section(UDATA_SCN, "results", SCN_ACCESS);
  const char *src = p.source();
  auto var = [&](const char *name) { return p.variable(name, located(copy(char_type), RAM_LOC, NEAR_RANGE)); };
  sym_t *x = var("x"), *y = var("y"), *z = var("z"), *v = var("v"), *t = var("t"), *zbad = var("zbad"),
        *zw = var("zw"), *rret = var("rret"), *bad = var("bad"), *step = var("step"), *s1 = var("s1"),
        *s2 = var("s2"), *c = var("c"), *m1 = var("m1"), *m2 = var("m2"), *m3 = var("m3"), *res = var("res"),
        *sk = var("sk"), *iv = var("iv"), *n = var("n"), *ab = var("ab"), *bb = var("bb");
  auto at = [&](std::vector<inst_t *> insts) { return p.at(3, std::move(insts)); };
  auto label = [src](sym_t *l) { return objLabel(l, 3, src); };
  auto lbl = [](const char *name) { return sym_create_label(name); };
  auto body = [](std::vector<ocode_t *> parts) {
    ocode_t *list = nullptr;
    for (ocode_t *part : parts)
      list = objAppend(list, part);
    return list;
  };
  auto ret = [&] { return at({i18_RETURN(0)}); };

  // W known: the second loads go, PLUSW0 with W 0 is INDF0.
  sym_t *fw = p.function("fw", body({at({i18_MOVLW(3), i18_MOVWF(x, 0), i18_MOVLW(3), i18_MOVWF(y, 0),
                                         i18_ADDLW(1), i18_MOVLW(4), i18_MOVWF(z, 0), i18_MOVLW(9),
                                         i18_MOVWF(v, 0), i18_LFSR(v, 0, 0), i18_LFSR2(v, 0), i18_MOVLW(0),
                                         i18_MOVWF(PLUSW0sym, 0)}),
                                     ret()}));
  // Z from CLRF is tested after MOVFF y, WREG: the move must not become
  // MOVF, which would set Z from y (5).
  sym_t *ltaken = lbl("ltaken");
  sym_t *fz = p.function("fz", body({at({i18_MOVLW(5), i18_MOVWF(y, 0), i18_CLRF(t, 0), i18_MOVFF(y, 0),
                                         i18_MOVFF2(y, 0, WREGsym, 0)}),
                                     objBZSymbol(ltaken, 3, src), at({i18_MOVLW(1), i18_MOVWF(zbad, 0)}),
                                     label(ltaken), at({i18_MOVFF(WREGsym, 0), i18_MOVFF2(WREGsym, 0, zw, 0)}),
                                     ret()}));
  // MOVLW then RETURN is RETLW; CALL then RETURN is GOTO.
  sym_t *five = p.function("five", at({i18_MOVLW(5), i18_RETURN(0)}));
  sym_t *fret = p.function("fret", at({i18_CALL(five, 0, 0), i18_CALL2(five, 0), i18_RETURN(0)}));
  // The branch to the next word, a conditional branch before a branch to
  // the same place, code that nothing reaches, threading, a branch to a
  // branch to a return.
  sym_t *l1 = lbl("l1"), *l2 = lbl("l2"), *l4 = lbl("l4"), *l5 = lbl("l5"), *l6 = lbl("l6"), *l7 = lbl("l7");
  sym_t *fbr = p.function(
      "fbr", body({objBranchSymbol(l1, 3, src), label(l1), at({i18_CLRF(t, 0)}), objBZSymbol(l2, 3, src),
                   objBranchSymbol(l2, 3, src), at({i18_MOVLW(1), i18_MOVWF(bad, 0)}), label(l2),
                   objBZSymbol(l4, 3, src), at({i18_MOVLW(2), i18_MOVWF(bad, 0)}), label(l4),
                   objBZSymbol(l5, 3, src), at({i18_MOVLW(3), i18_MOVWF(bad, 0)}), label(l5),
                   at({i18_MOVLW(4), i18_MOVWF(step, 0)}), objBranchSymbol(l6, 3, src),
                   at({i18_MOVLW(5), i18_MOVWF(bad, 0)}), label(l6), objBranchSymbol(l7, 3, src),
                   at({i18_MOVLW(6), i18_MOVWF(bad, 0)}), label(l7), ret()}));
  // A block reached only by a jump is brought to the jump.
  sym_t *lt = lbl("lt"), *lu = lbl("lu");
  sym_t *fst = p.function("fst", body({objBranchSymbol(lt, 3, src), label(lu), at({i18_MOVLW(9), i18_MOVWF(s2, 0)}),
                                       ret(), label(lt), at({i18_MOVLW(8), i18_MOVWF(s1, 0)}),
                                       objBranchSymbol(lu, 3, src)}));
  // Two arms ending with the same three instructions and a branch to the
  // same place.
  sym_t *lstart = lbl("lstart"), *ljoin = lbl("ljoin"), *la = lbl("la");
  auto arm = [&](int k) {
    return at({i18_MOVLW(k), i18_MOVWF(m1, 0), i18_MOVLW(6), i18_MOVWF(m2, 0), i18_opWF(INCF, m3, 0, 1, 0)});
  };
  sym_t *ftm = p.function(
      "ftm", body({objBranchSymbol(lstart, 3, src), label(ljoin), at({i18_MOVFF(m1, 0), i18_MOVFF2(m1, 0, res, 0)}),
                   ret(), label(lstart), at({i18_MOVLW(5), i18_MOVWF(c, 0)}),
                   objBTFBSSymbol(c, 0, 0, 0, la, 3, src), arm(1), objBranchSymbol(ljoin, 3, src), label(la),
                   arm(2), objBranchSymbol(ljoin, 3, src)}));
  // A skip over a branch: the code after the branch is reached.
  sym_t *lout = lbl("lout");
  sym_t *fsk = p.function("fsk", body({at({i18_MOVLW(1), i18_MOVWF(c, 0), i18_BTFSS(c, 0, 0)}),
                                       objBranchSymbol(lout, 3, src), at({i18_MOVLW(3), i18_MOVWF(sk, 0)}),
                                       label(lout), ret()}));
  // BZ over BRA: inverted.
  sym_t *li1 = lbl("li1"), *li2 = lbl("li2");
  sym_t *finv = p.function("finv", body({at({i18_CLRF(t, 0)}), objBZSymbol(li1, 3, src), objBranchSymbol(li2, 3, src),
                                         label(li1), at({i18_MOVLW(1), i18_MOVWF(iv, 0)}), label(li2),
                                         at({i18_opWF(INCF, iv, 0, 1, 0)}), ret()}));
  // Bank selections: a repeated one, moves between W and a banked object,
  // and a loop whose back edge arrives with another bank.
  sym_t *lloop = lbl("lloop");
  sym_t *fbank = p.function(
      "fbank", body({at({i18_MOVLW(1), i18_BANKSEL(b, 0), i18_MOVWF(b, 0), i18_BANKSEL(a, 0), i18_MOVWF(a, 0),
                         i18_BANKSEL(a, 0), i18_MOVFF(a, 0), i18_MOVFF2(a, 0, WREGsym, 0), i18_ADDLW(1),
                         i18_MOVFF(WREGsym, 0), i18_MOVFF2(WREGsym, 0, a, 0), i18_MOVLW(3), i18_MOVWF(n, 0)}),
                     label(lloop),
                     at({i18_BANKSEL(a, 0), i18_opWF(INCF, a, 0, 1, 0), i18_BANKSEL(b, 0), i18_opWF(INCF, b, 0, 1, 0),
                         i18_opWF(DECF, n, 0, 1, 0)}),
                     objBNZSymbol(lloop, 3, src),
                     at({i18_BANKSEL(a, 0), i18_MOVFF(a, 0), i18_MOVFF2(a, 0, ab, 0), i18_MOVFF(b, 0),
                         i18_MOVFF2(b, 0, bb, 0)}),
                     ret()}));
  std::vector<ocode_t *> calls;
  for (sym_t *f : {fw, fz, fbr, fst, ftm, fsk, finv, fbank})
    calls.push_back(at({i18_CALL(f, 0, 0), i18_CALL2(f, 0)}));
  calls.push_back(at({i18_CALL(fret, 0, 0), i18_CALL2(fret, 0), i18_MOVWF(rret, 0), i18_RETURN(0)}));
  p.function("main", body(calls));
  // Writing the object frees the code: what the optimizer made is read first.
  optimize_assembly();
  code_unpack(p.code()); // the optimizer leaves each section packed
  auto made = sizes(p.code()->ilist);
  auto listing = texts_with_labels(p.code()->ilist);
  if (!p.write(false))
    return out;
  out.sizes = made;
  out.listing = listing;
  if (!run)
    return out;

  vela_test::RunResult sim =
      link_and_run(p, {"x=3", "y=5", "z=4", "v=0", "zbad=0", "zw=5", "rret=5", "bad=0", "step=4", "s1=8", "s2=9",
                       "m1=2", "m2=6", "m3=1", "res=2", "sk=3", "iv=2", "ab=5", "bb=4"});
  out.sim_code = sim.code;
  out.sim_output = sim.out + sim.err;
  return out;
}

bool has(const std::vector<std::string> &listing, const std::string &text) {
  return std::find(listing.begin(), listing.end(), text) != listing.end();
}

class OptimizerRun : public ::testing::Test {
protected:
  void TearDown() override { apply(Options{"default"}); }
};

TEST_F(OptimizerRun, UnoptimizedProgramComputesTheValues) {
  Options plain{"-O-"};
  plain.global = 0;
  const Outcome reference = build_and_run(plain);
  EXPECT_EQ(reference.sim_code, 0) << reference.sim_output;
}

class EachSetting : public ::testing::TestWithParam<Options> {
protected:
  void TearDown() override { apply(Options{"default"}); }
};

TEST_P(EachSetting, ComputesTheSameValuesInNoMoreWords) {
  Options plain{"-O-"};
  plain.global = 0;
  const std::map<std::string, int> reference = build_and_run(plain, false).sizes;
  const Outcome got = build_and_run(GetParam());
  EXPECT_EQ(got.sim_code, 0) << got.sim_output;
  for (const auto &[function, words] : got.sizes)
    EXPECT_LE(words, reference.at(function)) << function;
}

Options with(const char *name, int Options::*flag) {
  Options o{name};
  if (flag != nullptr)
    o.*flag = 0;
  return o;
}

INSTANTIATE_TEST_SUITE_P(Options, EachSetting,
                         ::testing::Values(with("all_on", nullptr), with("Ob_off", &Options::branch),
                                           with("On_off", &Options::banking), with("Ow_off", &Options::wreg),
                                           with("Os_off", &Options::straighten), with("Ot_off", &Options::tail),
                                           with("Ou_off", &Options::unreachable), with("Op_off", &Options::copy),
                                           with("Or_off", &Options::stores), with("Od_off", &Options::dead),
                                           with("Opa_off", &Options::abstraction)),
                         [](const auto &info) { return std::string(info.param.name); });

// What the passes did with every option on, in the forms the run relies on.
// The passes that rewrite by data flow are off: they would shrink these
// forms further.
TEST_F(OptimizerRun, TheRewritesTakePlace) {
  Options o{"-O+"};
  o.copy = o.stores = o.dead = o.abstraction = 0;
  const Outcome got = build_and_run(o);
  ASSERT_EQ(got.sim_code, 0) << got.sim_output;
  const std::map<std::string, int> expected_words = {
      // MOVLW 3, MOVWF x, MOVWF y, ADDLW 1, MOVWF z, MOVLW 9, MOVWF v, LFSR (2), MOVLW 0, MOVWF INDF0, RETURN
      {"fw", 12},
      {"five", 1}, // RETLW 5
      {"fret", 2}, // GOTO five
      // CLRF, BZ to the end, MOVLW 2, MOVWF, BZ to the end, MOVLW 3, MOVWF,
      // MOVLW 4, MOVWF, RETURN: the rest jumped over or never reached
      {"fbr", 10},
      {"fst", 5},  // the jumped-to block in place: its branch back is to the next word
      {"fsk", 7},  // the skipped BRA to a RETURN is the RETURN
      {"finv", 6}, // BZ over BRA is BNZ
  };
  for (const auto &[function, words] : expected_words)
    EXPECT_EQ(got.sizes.at(function), words) << function;
  for (const char *form : {"movwf INDF0, 0", "retlw 5", "goto five", "movff y", "movwf a, 1", "movf a, 0, 1"})
    EXPECT_TRUE(has(got.listing, form)) << form;
  EXPECT_FALSE(has(got.listing, "movf y, 0, 0")); // Z is read after the move
  // The arms' common three instructions once.
  EXPECT_EQ(std::count(got.listing.begin(), got.listing.end(), "movlw 6"), 1);
}

} // namespace

// Procedural abstraction's budget: in a function whose code repeats every
// few statements nearly every pair of positions meets. A pass that meets
// its budget stops growing its dictionary and takes the periodic runs of
// its code besides what the dictionary holds; one whose starts alone take
// more than an eighth of the budget takes the periodic runs only. Each
// program is optimized, written, linked by lorrek and run in the simulator,
// which checks the sum that every statement adds to.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <regex>

#include "compiler/codegen/packed_code.h"
#include "compiler/driver/options.h"
#include "compiler/optimizer/proc_abstraction.h"
#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

constexpr int kStatements = 240, kPeriod = 12;

struct Outcome {
  std::vector<std::string> listing;
  long steps = 0; // of the pass that took the most
  int sim_code = -1;
  std::string sim_output;
};

// The procedures' names count on through the whole run of the tests: here
// they are numbered from 0 in the order the listing names them.
std::vector<std::string> numbered_in_order(std::vector<std::string> listing) {
  static const std::regex name("__pa_[0-9]+");
  std::map<std::string, int> number;
  for (std::string &line : listing) {
    std::smatch m;
    if (std::regex_search(line, m, name)) {
      const int n = number.try_emplace(m.str(), static_cast<int>(number.size())).first->second;
      line = m.prefix().str() + "__pa_" + std::to_string(n) + m.suffix().str();
    }
  }
  return listing;
}

// Two functions of `statements` statements, `sum += i % period` and
// `mix ^= i % period` for each statement i, with the pass given `budget`.
Outcome build_and_run(pa_budget_t budget, bool run = true, int statements = kStatements, int period = kPeriod) {
  pa_budget = budget;
  pa_most_steps = 0;
  Outcome out;
  Program p;
  p.file();
  p.default_sections();
  p.section(UDATA_SCN, "results", SCN_ACCESS);
  std::vector<std::string> expect;
  std::vector<sym_t *> calls;
  for (auto [name, opcode] : {std::pair{"sum", ADDWF}, std::pair{"mix", XORWF}}) {
    sym_t *v = p.variable(name, located(copy(char_type), RAM_LOC, NEAR_RANGE));
    std::vector<inst_t *> body;
    int value = 0;
    for (int i = 0; i < statements; ++i) {
      body.push_back(i18_MOVLW(i % period));
      body.push_back(i18_opWF(opcode, v, 0, 1, 0));
      value = opcode == ADDWF ? value + i % period : value ^ i % period;
    }
    body.push_back(i18_RETURN(0));
    calls.push_back(p.function((std::string("make_") + name).c_str(), objAppend(p.at(3, {i18_CLRF(v, 0)}), p.at(4, body))));
    expect.push_back(std::string(name) + "=" + std::to_string(value & 0xFF));
  }
  p.function("main", p.at(5, {i18_CALL(calls[0], 0, 0), i18_CALL2(calls[0], 0), i18_CALL(calls[1], 0, 0),
                               i18_CALL2(calls[1], 0), i18_RETURN(0)}));
  optimize_assembly();
  code_unpack(p.code()); // the optimizer leaves each section packed
  out.steps = pa_most_steps;
  out.listing = numbered_in_order(texts_with_labels(p.code()->ilist));
  if (!p.write(false) || !run)
    return out;
  vela_test::RunResult sim = link_and_run(p, expect);
  out.sim_code = sim.code;
  out.sim_output = sim.out + sim.err;
  return out;
}

// The words of an optimized listing: every node but labels and function
// marks.
std::size_t words(const std::vector<std::string> &listing) {
  return static_cast<std::size_t>(std::count_if(listing.begin(), listing.end(), [](const std::string &line) {
    return line.rfind("label", 0) != 0 && line.rfind("bfunct", 0) != 0 && line.rfind("efunct", 0) != 0;
  }));
}

bool calls_a_procedure(const std::vector<std::string> &listing) {
  for (const std::string &line : listing)
    if (line.find("__pa_") != std::string::npos)
      return true;
  return false;
}

class AbstractionBudget : public ::testing::Test {
protected:
  void TearDown() override {
    pa_budget = saved_;
    procedural_abstraction_count = 4;
  }

private:
  pa_budget_t saved_ = pa_budget;
};

// One pass: a later one would find what the cut left.
TEST_F(AbstractionBudget, PastTheBudgetThePassTakesThePeriodicRuns) {
  procedural_abstraction_count = 0;
  const std::size_t plain = build_and_run(pa_budget, false).listing.size();
  procedural_abstraction_count = 1;
  const Outcome full = build_and_run(pa_budget);
  ASSERT_EQ(full.sim_code, 0) << full.sim_output;
  ASSERT_TRUE(calls_a_procedure(full.listing));
  ASSERT_GT(full.steps, 100);
  // Within the budget, whether fixed or by the section's positions, the
  // pass does what it does without one.
  EXPECT_EQ(build_and_run({full.steps, 0}, false).listing, full.listing);
  EXPECT_EQ(build_and_run({0, full.steps}, false).listing, full.listing);
  // Past it the pass stops where the budget ends, or at once when the starts
  // alone take more than an eighth of it: one step short, a hundredth of the
  // steps, none. The periodic runs are abstracted all the same, and the
  // program runs right.
  for (long limit : {full.steps - 1, full.steps / 100, 0L}) {
    const Outcome cut = build_and_run({limit, 0});
    EXPECT_EQ(cut.sim_code, 0) << limit << "\n" << cut.sim_output;
    EXPECT_GT(cut.steps, limit);
    EXPECT_LE(cut.steps, limit + 4 * kStatements) << "the starts of one group at most";
    EXPECT_TRUE(calls_a_procedure(cut.listing)) << limit;
    EXPECT_LT(cut.listing.size(), plain / 4) << limit;
  }
}

// Every pass has a budget of its own: the passes after a cut one go on
// with what it left.
TEST_F(AbstractionBudget, EachPassHasItsOwnBudget) {
  procedural_abstraction_count = 1;
  const long steps = build_and_run(pa_budget, false).steps;
  const std::size_t once = build_and_run({steps / 100, 0}, false).listing.size();
  procedural_abstraction_count = 4;
  const Outcome passes = build_and_run({steps / 100, 0});
  EXPECT_EQ(passes.sim_code, 0) << passes.sim_output;
  EXPECT_LT(passes.listing.size(), once);
}

} // namespace

namespace {

// Code that repeats every statement, in two short functions: its starts
// gather once for every repetition after them, and the whole dictionary
// grows with the square of the functions' length. The pass takes the
// periodic runs at once, in steps that follow the length, and leaves no
// more words than the whole dictionary would.
TEST_F(AbstractionBudget, AShortPeriodicFunctionTakesThePeriodicRunsAtOnce) {
  const pa_budget_t budget = pa_budget;
  procedural_abstraction_count = 1;
  std::vector<Outcome> whole, quick;
  for (int statements : {250, 500}) {
    whole.push_back(build_and_run({std::numeric_limits<long>::max() / 16, 0}, false, statements, 1));
    quick.push_back(build_and_run(budget, true, statements, 1));
    EXPECT_EQ(quick.back().sim_code, 0) << statements << "\n" << quick.back().sim_output;
    EXPECT_TRUE(calls_a_procedure(quick.back().listing)) << statements;
    EXPECT_LE(words(quick.back().listing), words(whole.back().listing)) << statements;
  }
  EXPECT_GT(whole[1].steps, 3 * whole[0].steps);
  EXPECT_LT(quick[1].steps, 2 * quick[0].steps);
}

} // namespace

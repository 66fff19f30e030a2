// The optimizer on many small random control-flow shapes: loops, breaks and
// continues, code after a return or a break, blocks that `if (0)` makes
// unreachable (loops inside them, breaks and continues out of them) and
// gotos into and out of such blocks. One program of generated functions is
// compiled by both builds with the default options under a time limit, so
// a pass that never ends fails instead of hanging; then each function runs
// in the simulator on a few inputs and must return what the generator's own
// model of the function computes.
//
// Every backward edge of a generated function passes a test of STEP, which
// counts down a global budget, so every run ends whatever the branches do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"
#include "tests/common/run_merged.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

// A fixed generator, the same on every host.
struct Rng {
  uint32_t s;
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
};

// Variables of a function: the result x, the parameter a, the global g and
// one counter per loop level.
enum Var { X, A, G, C0, VARS = C0 + 3 };
const char *const kVarName[VARS] = {"x", "a", "g", "c0", "c1", "c2"};

enum Rel { LT, EQ, NE, GT };
enum Arith { ADD, SUB, XOR, AND, OR };

struct Cond {
  enum { NEVER, ALWAYS, COMPARE } kind = ALWAYS;
  int var = X;
  Rel rel = LT;
  uint8_t k = 0;
  bool step = false; // && STEP
};

// The function flattened: what its C text does, step by step.
struct Op {
  enum { ASSIGN, JUMP_UNLESS, JUMP, LABEL, RETURN } kind;
  int dst = X, lhs = X, rhs = -1; // rhs -1: the constant k
  Arith arith = ADD;
  uint8_t k = 0;
  Cond cond;
  int label = -1; // target of a jump, or the label itself
};

struct Shape {
  std::string text;
  std::vector<Op> ops;
};

class Generator {
public:
  explicit Generator(uint32_t seed) : rng{seed} {}

  Shape function(const std::string &name) {
    out.str("");
    ops.clear();
    nextLabel = 0;
    userLabels.assign(static_cast<std::size_t>(rng.below(4)), -1);
    for (int &l : userLabels)
      l = nextLabel++;
    placed.assign(userLabels.size(), false);
    out << "unsigned char " << name << "(unsigned char a) {\n"
        << "  unsigned char x = a, c0 = 0, c1 = 0, c2 = 0;\n"
        << "  fuel = 40;\n";
    block(1, nullptr, 2 + rng.below(4), false);
    for (std::size_t i = 0; i < userLabels.size(); ++i)
      if (!placed[i])
        placeLabel(1, i);
    line(1, "return x;");
    ret();
    out << "}\n";
    return {out.str(), ops};
  }

private:
  struct Loop {
    int continueAt, breakAt, level;
  };

  void line(int depth, const std::string &text) { out << std::string(2 * depth, ' ') << text << "\n"; }

  Cond cond(int loopLevel) {
    Cond c;
    const int r = rng.below(10);
    if (r == 0) {
      c.kind = Cond::NEVER;
    } else if (r == 1) {
      c.kind = Cond::ALWAYS;
    } else {
      c.kind = Cond::COMPARE;
      const int vars = C0 + loopLevel;
      c.var = rng.below(vars);
      c.rel = static_cast<Rel>(rng.below(4));
      c.k = static_cast<uint8_t>(rng.chance(50) ? rng.below(8) : rng.below(256));
    }
    return c;
  }

  static std::string text(const Cond &c) {
    std::string t;
    if (c.kind == Cond::NEVER)
      t = "0";
    else if (c.kind == Cond::ALWAYS)
      t = "1";
    else
      t = std::string(kVarName[c.var]) + (c.rel == LT ? " < " : c.rel == EQ ? " == " : c.rel == NE ? " != " : " > ") +
          std::to_string(c.k);
    return c.step ? t + " && STEP" : t;
  }

  int newLabel() { return nextLabel++; }
  void label(int l) { ops.push_back({Op::LABEL, X, X, -1, ADD, 0, {}, l}); }
  void jump(int l) { ops.push_back({Op::JUMP, X, X, -1, ADD, 0, {}, l}); }
  void jumpUnless(const Cond &c, int l) { ops.push_back({Op::JUMP_UNLESS, X, X, -1, ADD, 0, c, l}); }
  void ret() { ops.push_back({Op::RETURN, X, X, -1, ADD, 0, {}, -1}); }
  // dst = dst op k
  void assignConstant(int dst, Arith arith, uint8_t k) { ops.push_back({Op::ASSIGN, dst, dst, -1, arith, k, {}, -1}); }

  void placeLabel(int depth, std::size_t i) {
    placed[i] = true;
    line(depth, "L" + std::to_string(i) + ": ;");
    label(userLabels[i]);
  }

  void block(int depth, const Loop *loop, int count, bool dead) {
    for (int i = 0; i < count; ++i)
      statement(depth, loop, dead);
  }

  // A block of its own: `{`, the statements, `}`.
  void braced(int depth, const Loop *loop, bool dead) {
    block(depth + 1, loop, 1 + rng.below(3), dead);
    line(depth, "}");
  }

  void statement(int depth, const Loop *loop, bool dead) {
    const int level = loop != nullptr ? loop->level + 1 : 0;
    int r = rng.below(100);
    if (depth > 4)
      r = rng.below(30);
    // Dead code draws more loops, breaks, continues and labels.
    if (dead && r < 20)
      r = 40 + rng.below(60);
    // What cannot stand here becomes an assignment.
    const bool freeLabel = std::find(placed.begin(), placed.end(), false) != placed.end();
    if ((r >= 50 && r < 66 && level >= 3) || (r >= 66 && r < 76 && loop == nullptr) ||
        (r >= 76 && r < 86 && userLabels.empty()) || (r >= 90 && !freeLabel))
      r = 0;
    if (r < 30) {
      Op op{Op::ASSIGN, X, X, -1, ADD, 0, {}, -1};
      op.lhs = rng.chance(70) ? X : rng.below(C0 + level);
      op.arith = static_cast<Arith>(rng.below(5));
      if (rng.chance(50))
        op.rhs = rng.below(C0 + level);
      else
        op.k = static_cast<uint8_t>(rng.below(256));
      static const char *const sign[] = {" + ", " - ", " ^ ", " & ", " | "};
      line(depth, std::string("x = ") + kVarName[op.lhs] + sign[op.arith] +
                      (op.rhs >= 0 ? std::string(kVarName[op.rhs]) : std::to_string(op.k)) + ";");
      ops.push_back(op);
    } else if (r < 40) {
      // if (c) { ... } [else { ... }]
      const Cond c = cond(level);
      const int other = newLabel(), end = newLabel();
      line(depth, "if (" + text(c) + ") {");
      jumpUnless(c, other);
      const bool thenDead = dead || c.kind == Cond::NEVER;
      if (rng.chance(40)) {
        block(depth + 1, loop, 1 + rng.below(3), thenDead);
        line(depth, "} else {");
        jump(end);
        label(other);
        braced(depth, loop, dead || c.kind == Cond::ALWAYS);
      } else {
        braced(depth, loop, thenDead);
        label(other);
      }
      label(end);
    } else if (r < 50) {
      // Code that nothing reaches but a goto.
      const int skip = newLabel();
      const int form = rng.below(3);
      line(depth, form == 0 ? "if (0) {" : form == 1 ? "while (0) {" : "for (; 0; ) {");
      if (form == 0) {
        jump(skip);
        braced(depth, loop, true);
      } else {
        // The loop's test is at its top: the end of its body and a continue
        // go there and fail it.
        const int top = newLabel();
        Loop inner{top, skip, loop != nullptr ? loop->level : -1};
        label(top);
        jumpUnless(Cond{Cond::NEVER}, skip);
        braced(depth, &inner, true);
        jump(top);
      }
      label(skip);
    } else if (r < 66) {
      loopStatement(depth, level, dead);
    } else if (r < 76) {
      // if (c) break; / continue; or a plain one with dead code after it.
      const bool isBreak = rng.chance(50);
      const int target = isBreak ? loop->breakAt : loop->continueAt;
      const char *word = isBreak ? "break;" : "continue;";
      if (rng.chance(70)) {
        const Cond c = cond(level);
        const int skip = newLabel();
        line(depth, "if (" + text(c) + ") " + word);
        jumpUnless(c, skip);
        jump(target);
        label(skip);
      } else {
        line(depth, word);
        jump(target);
        if (rng.chance(60))
          statement(depth, loop, true);
      }
    } else if (r < 86) {
      const std::size_t i = static_cast<std::size_t>(rng.below(static_cast<int>(userLabels.size())));
      const std::string go = "goto L" + std::to_string(i) + ";";
      // A backward goto is a loop: it pays its step.
      if (placed[i] || rng.chance(50)) {
        Cond c;
        c.step = true;
        const int skip = newLabel();
        line(depth, "if (STEP) " + go);
        jumpUnless(c, skip);
        jump(userLabels[i]);
        label(skip);
      } else {
        line(depth, go);
        jump(userLabels[i]);
      }
    } else if (r < 90) {
      // Code after a return.
      line(depth, "return x;");
      ret();
      if (rng.chance(60))
        statement(depth, loop, true);
    } else {
      std::vector<std::size_t> free;
      for (std::size_t i = 0; i < placed.size(); ++i)
        if (!placed[i])
          free.push_back(i);
      placeLabel(depth, free[static_cast<std::size_t>(rng.below(static_cast<int>(free.size())))]);
    }
  }

  void loopStatement(int depth, int level, bool dead) {
    const int top = newLabel(), next = newLabel(), end = newLabel();
    Loop loop{next, end, level};
    Cond c = cond(level);
    c.step = true;
    const int form = rng.below(3);
    if (form == 0) {
      // while (c && STEP) { ... }: a continue goes to the test.
      loop.continueAt = top;
      line(depth, "while (" + text(c) + ") {");
      label(top);
      jumpUnless(c, end);
      braced(depth, &loop, dead || c.kind == Cond::NEVER);
      jump(top);
      label(next);
    } else if (form == 1) {
      const int counter = C0 + level;
      const std::string name = kVarName[counter];
      Cond test;
      test.kind = Cond::COMPARE;
      test.var = counter;
      test.rel = LT;
      test.k = static_cast<uint8_t>(rng.below(5));
      test.step = true;
      line(depth, "for (" + name + " = 0; " + text(test) + "; " + name + "++) {");
      assignConstant(counter, AND, 0);
      label(top);
      jumpUnless(test, end);
      braced(depth, &loop, dead);
      label(next);
      assignConstant(counter, ADD, 1);
      jump(top);
    } else {
      line(depth, "do {");
      label(top);
      block(depth + 1, &loop, 1 + rng.below(3), dead);
      line(depth, "} while (" + text(c) + ");");
      label(next);
      jumpUnless(c, end);
      jump(top);
    }
    label(end);
  }

  Rng rng;
  std::ostringstream out;
  std::vector<Op> ops;
  int nextLabel = 0;
  std::vector<int> userLabels;
  std::vector<bool> placed;
};

// What the function returns for a and g.
uint8_t model(const std::vector<Op> &ops, uint8_t a, uint8_t g) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == Op::LABEL) {
      if (at.size() <= static_cast<std::size_t>(ops[i].label))
        at.resize(static_cast<std::size_t>(ops[i].label) + 1);
      at[static_cast<std::size_t>(ops[i].label)] = i;
    }
  uint8_t v[VARS] = {a, a, g, 0, 0, 0};
  uint8_t fuel = 40;
  auto holds = [&](const Cond &c) {
    bool r = c.kind == Cond::ALWAYS;
    if (c.kind == Cond::COMPARE) {
      const uint8_t x = v[c.var];
      r = c.rel == LT ? x < c.k : c.rel == EQ ? x == c.k : c.rel == NE ? x != c.k : x > c.k;
    }
    if (r && c.step)
      r = fuel != 0 && --fuel != 0;
    return r;
  };
  for (std::size_t pc = 0, steps = 0; pc < ops.size(); ++steps) {
    if (steps > 100000)
      throw std::runtime_error("a generated function does not end");
    const Op &op = ops[pc++];
    switch (op.kind) {
    case Op::ASSIGN: {
      const uint8_t l = v[op.lhs], r = op.rhs >= 0 ? v[op.rhs] : op.k;
      uint8_t y = 0;
      switch (op.arith) {
      case ADD: y = static_cast<uint8_t>(l + r); break;
      case SUB: y = static_cast<uint8_t>(l - r); break;
      case XOR: y = l ^ r; break;
      case AND: y = l & r; break;
      case OR: y = l | r; break;
      }
      v[op.dst] = y;
      break;
    }
    case Op::JUMP_UNLESS:
      if (!holds(op.cond))
        pc = at[static_cast<std::size_t>(op.label)];
      break;
    case Op::JUMP:
      pc = at[static_cast<std::size_t>(op.label)];
      break;
    case Op::LABEL:
      break;
    case Op::RETURN:
      return v[X];
    }
  }
  return v[X];
}

const char *const kPrologue = "#define STEP (fuel != 0 && --fuel != 0)\nunsigned char g, fuel;\n";

struct Build {
  const char *compiler;
  bool extended;
};
void PrintTo(const Build &b, std::ostream *os) { *os << b.compiler; }

// Compiles with the default options; a compile that takes longer than the
// limit is killed and fails.
vela_test::MergedRun compileLimited(const Build &b, const std::string &folder, const std::string &source,
                                    unsigned seconds) {
  return vela_test::runMerged(std::string(VELA_BIN) + "/" + b.compiler,
                              {b.compiler, "-p", "TQ2210", "-fo=shapes.o", "-fe=shapes.err", source}, folder,
                              true, seconds);
}

class OptimizerShapes : public ::testing::TestWithParam<Build> {};

TEST_P(OptimizerShapes, EndAndComputeWhatTheirSourceSays) {
  const Build build = GetParam();
  constexpr int kFunctions = 150;
  Generator gen(0x5EED1234u);
  std::vector<Shape> shapes;
  std::string source = kPrologue;
  for (int i = 0; i < kFunctions; ++i) {
    shapes.push_back(gen.function("f" + std::to_string(i)));
    source += shapes.back().text;
  }
  vela_test::TempDir dir;
  const std::string folder = dir.path.string();
  vela_test::writeFile(dir / "shapes.c", source);
  if (std::getenv("VELA_SHAPES_KEEP"))
    vela_test::writeFile(std::getenv("VELA_SHAPES_KEEP"), source);
  const vela_test::MergedRun r = compileLimited(build, folder, "shapes.c", 60);
  if (r.code == -1) {
    // Name the shapes that do not end, compiled alone.
    int named = 0;
    for (int i = 0; i < kFunctions && named < 3; ++i) {
      vela_test::writeFile(dir / "one.c", kPrologue + shapes[static_cast<std::size_t>(i)].text);
      if (compileLimited(build, folder, "one.c", 10).code == -1) {
        ADD_FAILURE() << build.compiler << " does not end on f" << i << ":\n" << shapes[static_cast<std::size_t>(i)].text;
        ++named;
      }
    }
    FAIL() << build.compiler << " did not end within the limit";
  }
  ASSERT_EQ(r.code, 0) << r.out;
  ostra::LinkOptions link;
  link.extended = build.extended;
  ostra::Simulator sim(ostra::linkProgram(folder, {"shapes.o"}, link));
  sim.startup();
  const uint8_t inputs[][2] = {{0, 0}, {1, 3}, {7, 0x55}, {200, 0xFF}};
  int wrong = 0;
  for (int i = 0; i < kFunctions && wrong < 5; ++i) {
    const Shape &s = shapes[static_cast<std::size_t>(i)];
    for (const auto &in : inputs) {
      sim.write("g", in[1], 1);
      const uint8_t got = sim.call("f" + std::to_string(i), {ostra::Arg::u8(in[0])}).w;
      const uint8_t want = model(s.ops, in[0], in[1]);
      if (got != want) {
        ADD_FAILURE() << "f" << i << "(" << int(in[0]) << ") with g = " << int(in[1]) << " returned " << int(got)
                      << ", not " << int(want) << ":\n"
                      << s.text;
        ++wrong;
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, OptimizerShapes,
                         ::testing::Values(Build{"zqv18-extended", true}, Build{"zqv18-traditional", false}),
                         [](const auto &info) { return std::string(info.param.extended ? "Extended" : "Traditional"); });

} // namespace

// The code of the 8-bit operation rules run in the simulator's core: each
// tree is labelled and reduced by the extended build's matcher, its list
// encoded with the operands' addresses, and the value checked in W or in
// memory for the edge values 0, 1, 0x7F, 0x80 (-128) and 0xFF (-1) on both
// sides. The bit-field families, which no tree reaches yet, run on
// hand-filled records.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-extended/gen18-arith-assign8.h"
#include "compiler/grammar-extended/gen18-shift8.h"
#include "devicedb/register_map.h"
#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/arith8_trees.h"
#include "tests/codegen/codegen_test.h"
#include "tests/codegen/list_words.h"

#include <cstring>

namespace {

using namespace arith8;

// Where the operands live in the run.
constexpr uint16_t kX = 0x060, kY = 0x061, kB = 0x123, kP = 0x130, kQ = 0x132, kTemps = 0x180;
// In the extended instruction set an access-bank address below 0x60 counts from FSR2, so an
// operand 3 reaches 0x200 + 3 = 0x203, while x and y, at 0x060 and 0x061, are addressed directly.
// Moving the frame or the slot number means changing kSlot with it, or the tests would set one
// byte and the code read another.
constexpr uint16_t kFrame = 0x200, kSlot = kFrame + 3, kScratch = 0x280; // FSR2, [3], FSR1
constexpr uint16_t kPointee = 0x150;                                   // *p
// Both are addresses in program memory, not in RAM like the ones above, so a Place that uses one
// must have its rom flag set.
constexpr uint32_t kRomByte = 0x400, kR = 0x402;                       // *q, r

// Gives the encoder the address of each symbol in a list. Register names of the device are tried
// first, then the temporaries, then the test variables, so a variable named like a register would
// never be found in the map.
uint32_t address_of(const sym_t *sym) {
  const std::string name = sym->name;
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(name))
    return r->address;
  // The number after the prefix differs from scope to scope, so the name is matched by its start
  // and every temporaries symbol shares the base kTemps.
  if (name.rfind("__tmp", 0) == 0)
    return kTemps;
  static const std::map<std::string, uint32_t> vars = {{"x", kX}, {"y", kY}, {"b", kB},
                                                       {"p", kP}, {"q", kQ}, {"r", kR}};
  auto it = vars.find(name);
  if (it == vars.end())
    ADD_FAILURE() << "no address for " << name;
  // An unknown name has already failed the test above. The 0 only lets the encoding go on, as
  // ADD_FAILURE does not leave the function.
  return it == vars.end() ? 0 : it->second;
}

// A core in the state the generated code expects at entry: frame and scratch pointers set, p and q
// pointing at their bytes. In run(), EXPECT_EQ takes core.pc by reference, so the value compared
// is the one after the list has run, not the one before it.
struct Machine {
  ostra::Core core{list_words::device(), true};
  Machine() {
    core.setFsr(2, kFrame);
    core.setFsr(1, kScratch);
    // Pointers are stored low byte first: 0x150 puts 0x50 at 0x130 and 0x01 at 0x131.
    core.poke(kP, kPointee & 0xFF);
    core.poke(kP + 1, kPointee >> 8);
    core.poke(kQ, kRomByte & 0xFF);
    core.poke(kQ + 1, kRomByte >> 8);
  }
  // Runs the list from address 0 to its end.
  void run(const ocode_t *list) {
    // A shift loop may run 255 times.
    EXPECT_EQ(core.pc, list_words::run(core, list_words::encode(list, address_of), 4000))
        << "the code runs to its end";
  }
};

// Where an operand kind keeps its byte, and how to set and read it.
struct Place {
  const char *name;
  // Builds a new tree node on each call. A tree is freed once it has been reduced, so a node
  // cannot be kept for the next run.
  Operand make;
  uint32_t address;
  bool rom;
  // Must be called before the run. RAM and program memory are separate in the core, and writing a
  // rom place with poke would change an unrelated RAM byte of the same number.
  void set(Machine &m, uint8_t v) const {
    if (rom)
      m.core.setProgramByte(address, v);
    else
      m.core.poke(address, v);
  }
  uint8_t get(const Machine &m) const { return rom ? m.core.programByte(address) : m.core.peek(address); }
};

// The order is part of the interface: the shift tests further down pick their operand by index, 0
// for x, 1 for b, 2 for the stack slot, 3 for *p and 4 for *q. Append new places at the end.
const Place kPlaces[] = {{"near", near_x, kX, false},       {"banked", banked_b, kB, false},
                         {"stack", stack_s, kSlot, false},  {"fsr0", through_p, kPointee, false},
                         {"tblptr", through_q, kRomByte, true}, {"rom", rom_r, kR, true}};
// Kept out of kPlaces because it serves as the right operand. With its own address it never
// overlaps the left one.
const Place kNearY{"near y", near_y, kY, false};

// Pairs of these reach the carries and sign changes: 0xFF + 0x01 wraps to 0x00, 0x7F + 0x01
// becomes 0x80, and 0x00 - 0x01 borrows to 0xFF.
const uint8_t kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};

class Arith8Run : public ::testing::Test {
protected:
  // The temporaries scope is open for the whole test and closed in TearDown, so each tree reduced
  // in between can ask for temporaries.
  void SetUp() override {
    ensure_codegen_module();
    tmp_enter_main();
  }
  void TearDown() override { tmp_exit_main(); }

  // Reduces the tree to the goal and runs its code on the machine.
  void run(Machine &m, pcodell_t *tree, int goal, const std::string &what) {
    // Labelling stores in the tree the state from which _rule and sReduce look up their rules, so
    // it has to come first.
    _label(tree);
    // Rule 0 means that nothing derives the goal from this tree. Reducing it anyway would end the
    // whole test program, so the case is reported and the tree freed here.
    if (_rule(tree->state, goal) == 0) {
      ADD_FAILURE() << what << ": no cover";
      pcodellFreeTree(tree);
      return;
    }
    sReduce(tree, goal);
    // The root's record is the bottom entry of the attribute stack. Its list belongs to the caller
    // after the reduction and is freed once the core has run it.
    ocode_t *code = s_attrib_stack[0].ilist;
    m.run(code);
    free_list(code);
    pcodellFreeTree(tree);
  }
};

// The model the generated code is compared with. Subtraction is recognised by its opcode, since
// the table gives "-" the kind B_ADD, and the order of a and b matters for it. The operands are
// promoted to int, and the cast cuts the result back: 0x00 - 0x01 is -1, which becomes 0xFF.
uint8_t apply(int opcode, cop_t kind, uint8_t a, uint8_t b) {
  if (opcode == I_SUB8 || opcode == I_SUB8A)
    return static_cast<uint8_t>(a - b);
  switch (kind) {
  case B_ADD: return static_cast<uint8_t>(a + b);
  case B_AND: return a & b;
  case B_OR: return a | b;
  // Reached by B_XOR, the one remaining kind in the table.
  default: return a ^ b;
  }
}

struct Operator {
  const char *name;
  // The first opcode yields a value, the second stores into its left operand.
  int opcode, assign;
  cop_t kind;
};
// The B_ADD in the "-" row only fills the field as far as apply is concerned.
const Operator kOperators[] = {{"+", I_cop8, I_cop8A, B_ADD}, {"-", I_SUB8, I_SUB8A, B_ADD},
                               {"&", I_cop8, I_cop8A, B_AND}, {"|", I_cop8, I_cop8A, B_OR},
                               {"^", I_cop8, I_cop8A, B_XOR}};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Operator. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Operator &o, std::ostream *os) { *os << o.name; }

// One operator per test, so that each stays short under the sanitizers.
class Arith8RunOperator : public Arith8Run, public ::testing::WithParamInterface<Operator> {};

// Each combination of place and edge values is tried in three shapes, because a constant on the
// right, a constant on the left and a second variable can be covered by different rules.
TEST_P(Arith8RunOperator, ValuesWrapModulo256) {
  const Operator &o = GetParam();
  for (const Place &left : kPlaces)
      for (uint8_t a : kEdges)
        for (uint8_t b : kEdges) {
          const std::string what = std::string(left.name) + " " + std::to_string(a) + " " + o.name + " ";
          // The constant on the right, on the left, and a variable in W's place.
          {
            // A new machine for each tree, so that W, the flags or memory left by one run cannot
            // make the next one pass.
            Machine m;
            left.set(m, a);
            run(m, op(o.opcode, o.kind, left.make(), k8(b)), wreg_NT, what + std::to_string(b));
            EXPECT_EQ(m.core.w(), apply(o.opcode, o.kind, a, b)) << what << std::to_string(b);
          }
          {
            Machine m;
            left.set(m, a);
            run(m, op(o.opcode, o.kind, k8(b), left.make()), wreg_NT, std::to_string(b) + o.name + what);
            // The operands are swapped here as in the tree. For "-" with a = 1 and b = 0x80 the
            // expected value is 0x80 - 0x01 = 0x7F, not 0x81.
            EXPECT_EQ(m.core.w(), apply(o.opcode, o.kind, b, a)) << std::to_string(b) << o.name << " " << what;
          }
          {
            Machine m;
            left.set(m, a);
            kNearY.set(m, b);
            run(m, op(o.opcode, o.kind, left.make(), near_y()), wreg_NT, what + "y");
            EXPECT_EQ(m.core.w(), apply(o.opcode, o.kind, a, b)) << what << "y = " << int(b);
          }
        }
}

TEST_P(Arith8RunOperator, CompoundAssignmentsUpdateTheirDestination) {
  const Operator &o = GetParam();
  // The program-memory byte is written straight by TBLWT* in the test core.
  for (const Place &dest : kPlaces) {
      // Tested by name, not by the rom flag: that flag is also set for "tblptr", which is a
      // destination and must stay in the loop.
      if (std::string(dest.name) == "rom")
        continue;
      for (uint8_t a : kEdges)
        for (uint8_t b : kEdges) {
          const std::string what = std::string(dest.name) + " " + std::to_string(a) + " " + o.name + "= ";
          // The same tree reduced as a statement only has to store, while as a value it must also
          // leave the result in W. The two goals may take different rules.
          for (int goal : {stmt_NT, wreg_NT}) {
            Machine m;
            dest.set(m, a);
            run(m, op(o.assign, o.kind, dest.make(), k8(b)), goal, what + std::to_string(b));
            EXPECT_EQ(dest.get(m), apply(o.assign, o.kind, a, b)) << what << int(b) << " goal " << goal;
            // A statement makes no promise about W, so W is compared for the value goal alone.
            if (goal == wreg_NT) {
              EXPECT_EQ(m.core.w(), apply(o.assign, o.kind, a, b)) << what << int(b) << " as a value";
            }
          }
          Machine m;
          dest.set(m, a);
          kNearY.set(m, b);
          run(m, op(o.assign, o.kind, dest.make(), near_y()), stmt_NT, what + "y");
          EXPECT_EQ(dest.get(m), apply(o.assign, o.kind, a, b)) << what << "y = " << int(b);
          // Catches code that uses the source's own byte as a work register.
          EXPECT_EQ(kNearY.get(m), b) << what << "y is left alone";
        }
    }
}

// Two parameterised tests with five operators each make ten test instances.
INSTANTIATE_TEST_SUITE_P(Arith8, Arith8RunOperator, ::testing::ValuesIn(kOperators));

// Destination and source are the same byte, so a sequence that changed the destination before it
// had read the source would leave something other than 0.
TEST_F(Arith8Run, SubtractingAVariableFromItselfLeavesZero) {
  for (uint8_t a : kEdges) {
    Machine m;
    m.core.poke(kX, a);
    run(m, op(I_SUB8A, B_ADD, near_x(), near_x()), stmt_NT, "x -= x");
    EXPECT_EQ(m.core.peek(kX), 0) << int(a);
  }
}

TEST_F(Arith8Run, IncrementAndDecrementGiveTheOldOrTheNewValue) {
  struct Case {
    const char *name;
    // The byte through TBLPTR has operators of its own. The others share the RAM one.
    int ram, rom;
    int step;
    // Decides which value the expression yields: the new one when true, the old one when false.
    bool pre;
  } cases[] = {{"x++", I_PSTINC8RAM, I_PSTINC8ROM, 1, false},
               {"x--", I_PSTDEC8RAM, I_PSTDEC8ROM, -1, false},
               {"++x", I_PREINC8RAM, I_PREINC8ROM, 1, true},
               {"--x", I_PREDEC8RAM, I_PREDEC8ROM, -1, true}};
  for (const Case &c : cases)
    for (const Place &x : kPlaces) {
      if (std::string(x.name) == "rom")
        continue;
      const int opcode = std::string(x.name) == "tblptr" ? c.rom : c.ram;
      for (uint8_t a : kEdges) {
        // Wraps in both directions: 0xFF + 1 gives 0x00 and 0x00 - 1 gives 0xFF.
        const uint8_t after = static_cast<uint8_t>(a + c.step);
        for (int goal : {stmt_NT, wreg_NT}) {
          Machine m;
          x.set(m, a);
          run(m, node(opcode, x.make()), goal, std::string(c.name) + " " + x.name);
          EXPECT_EQ(x.get(m), after) << c.name << " " << x.name << " of " << int(a);
          if (goal == wreg_NT) {
            // For x = 0x7F, x++ leaves 0x80 in memory and 0x7F in W, while ++x leaves 0x80 in
            // both.
            EXPECT_EQ(m.core.w(), c.pre ? after : a) << "y = " << c.name << " " << x.name << " of " << int(a);
          }
        }
      }
    }
}

// Bit-field families over hand-filled records: the field through FSR0 or
// TBLPTR is kid 0, the source variable y kid 1.
struct FieldRun {
  const char *what;
  bool subtract;
  cop_t kind;
  // pos is the field's lowest bit in the byte. pos + width must not exceed 8.
  int pos, width;
  bool is_signed;
  uint8_t byte, y;
  // W is expected to hold the new field value moved down to bit 0 and, for a signed field,
  // sign-extended to the whole byte.
  uint8_t byte_after, w_after;
};

// Row one traced: three bits at 2 have the mask 0x1C, so 0xFF holds 7, read as -1. Minus 1 is -2,
// whose low three bits are 6. Placed again that is 0x18, and with the other bits 0xE3 it makes
// 0xFB, with 0xFE in W.
const FieldRun kFieldRuns[] = {
    {"signed 3 bits at 2, -1 minus 1", true, B_ADD, 2, 3, true, 0xFF, 1, 0xFB, 0xFE},
    {"unsigned 3 bits at 2, 7 minus 1", true, B_ADD, 2, 3, false, 0x1C, 1, 0x18, 0x06},
    {"unsigned 3 bits at 2, 7 plus 1 wraps", false, B_ADD, 2, 3, false, 0xFF, 1, 0xE3, 0x00},
    {"signed 3 bits at 2, 3 plus 1 is -4", false, B_ADD, 2, 3, true, 0x0C, 1, 0x10, 0xFC},
    {"or into 4 bits at 4", false, B_OR, 4, 4, false, 0x3A, 0x05, 0x7A, 0x07},
    {"xor 8 bits at 0", false, B_XOR, 0, 8, false, 0x5A, 0xFF, 0xA5, 0xA5},
    {"and 1 bit at 7", false, B_AND, 7, 1, false, 0x81, 0x00, 0x01, 0x00},
    {"signed 8 bits, 0 minus 0x80", true, B_ADD, 0, 8, true, 0x00, 0x80, 0x80, 0x80},
};

TEST_F(Arith8Run, BitFieldCompoundAssignmentsKeepTheOtherBits) {
  for (const FieldRun &c : kFieldRuns)
    for (operand_form_t dest : {FORM_FSR0, FORM_TBLPTR}) {
      Machine m;
      const uint32_t where = dest == FORM_FSR0 ? kPointee : kRomByte;
      // No pointer code is reduced here, so the register the template reads through is loaded by
      // hand.
      if (dest == FORM_FSR0) {
        m.core.setFsr(0, kPointee);
        m.core.poke(kPointee, c.byte);
      } else {
        m.core.setReg("TBLPTRL", kRomByte & 0xFF);
        m.core.setReg("TBLPTRH", kRomByte >> 8);
        m.core.setProgramByte(kRomByte, c.byte);
      }
      m.core.poke(kY, c.y);
      Records r;
      attrib_t &field = r.kid0, &source = s_attrib_stack[2];
      // Entry 2 of the stack is kid 1 and may still hold the result of an earlier case. A stale
      // list left in it would be joined into this one.
      std::memset(&source, 0, sizeof source);
      field.bit_offset = c.pos;
      field.bit_size = c.width;
      field.bit_signed = c.is_signed;
      at(source, var("y", NEAR_RANGE), 0);
      // The kids are null because the families take their operands from the records. The node
      // supplies only the opcode and the kind.
      pcodell_t *p = op(c.subtract ? I_SUB8A : I_cop8A, c.kind, nullptr, nullptr);
      if (c.subtract)
        sub8a_field(p, dest, FORM_ACCESS);
      else
        cop8a_field(p, dest, FORM_ACCESS);
      m.run(r.own.ilist);
      const uint8_t byte = dest == FORM_FSR0 ? m.core.peek(where) : m.core.programByte(where);
      EXPECT_EQ(byte, c.byte_after) << c.what << (dest == FORM_FSR0 ? " through FSR0" : " through TBLPTR");
      EXPECT_EQ(m.core.w(), c.w_after) << c.what << (dest == FORM_FSR0 ? " through FSR0" : " through TBLPTR");
      free_list(r.own.ilist);
      pcodellFreeTree(p);
    }
}

} // namespace

namespace {

using namespace arith8;

// The W forms of products and quotients by constants, which the matcher
// prices above the multiplier (so no tree takes them): each run on every
// byte in W against the product or quotient it stands for.
struct WForm {
  const char *what;
  // Kept as an unsigned byte, so -8 is stored as 0xF8.
  int c; // the constant
  std::function<void(pcodell_t *)> family;
  std::function<uint8_t(uint8_t)> value;
};

TEST_F(Arith8Run, WFormsOfProductsAndQuotientsByConstants) {
  std::vector<WForm> forms;
  for (int n = 1; n <= 7; ++n) {
    // n is captured by value, because the lambdas run after this loop has ended. The last argument
    // of mul8_w_shift selects the negated product.
    forms.push_back({"W * 2^n", 1 << n, [n](pcodell_t *p) { mul8_w_shift(p, n, 0); },
                     [n](uint8_t v) { return static_cast<uint8_t>(v << n); }});
    // Multiplying by 0x100 - 2^n equals negating modulo 256: for n = 3 and W = 5, 5 * 0xF8 =
    // 0x4D8, cut to 0xD8, which is -40.
    forms.push_back({"W * -2^n", (0x100 - (1 << n)) & 0xFF, [n](pcodell_t *p) { mul8_w_shift(p, n, 1); },
                     [n](uint8_t v) { return static_cast<uint8_t>(v * (0x100 - (1 << n))); }});
    forms.push_back({"W / 2^n", 1 << n, [n](pcodell_t *p) { div8_w_shift(p, n); },
                     [n](uint8_t v) { return static_cast<uint8_t>(v >> n); }});
    // This family is not given n. It has to take the divisor from the node's right kid, which is
    // built from c below.
    forms.push_back({"W % 2^n", 1 << n, [](pcodell_t *p) { mod8_w_mask(p); },
                     [n](uint8_t v) { return static_cast<uint8_t>(v % (1 << n)); }});
  }
  forms.push_back({"W * 2", 2, [](pcodell_t *p) { mul8_w_double(p, 1); }, [](uint8_t v) { return uint8_t(v * 2); }});
  forms.push_back({"W * 4", 4, [](pcodell_t *p) { mul8_w_double(p, 2); }, [](uint8_t v) { return uint8_t(v * 4); }});
  forms.push_back({"W * 0", 0, [](pcodell_t *p) { mul8_w_zero(p); }, [](uint8_t) { return uint8_t(0); }});
  // Negation modulo 256 maps 0x80 to itself.
  forms.push_back({"W / -1", 0xFF, [](pcodell_t *p) { div8_w_negate(p); }, [](uint8_t v) { return uint8_t(-v); }});
  for (const WForm &f : forms) {
    Records r;
    // One opcode serves products and quotients alike, the right kid carrying the constant.
    pcodell_t *p = op(I_MUL8U, B_ADD, nullptr, k8(f.c));
    f.family(p);
    Machine m;
    int wrong = 0;
    // Stops after three wrong bytes, so that a broken form does not report up to 256 failures.
    for (int v = 0; v < 256 && wrong < 3; ++v) {
      // The machine is reused for all the bytes and the previous run left pc at the end of the
      // code.
      m.core.pc = 0;
      m.core.setW(static_cast<uint8_t>(v));
      m.run(r.own.ilist);
      if (m.core.w() != f.value(static_cast<uint8_t>(v)))
        ADD_FAILURE() << f.what << " with c = " << f.c << " on " << v << ": " << int(m.core.w()), ++wrong;
    }
    free_list(r.own.ilist);
    pcodellFreeTree(p);
  }
}

// The in-place shifts by a constant, on a byte and on a stack slot, left
// and right, for every byte and count; the count 8 and up clears.
TEST_F(Arith8Run, InPlaceShiftAssignmentsByAConstant) {
  // The list is built once for each direction, place and count, then run on every value below.
  for (int left = 0; left <= 1; ++left)
    for (const Place *place : {&kPlaces[0], &kPlaces[2]})
      for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255}) {
        Records r;
        if (place == &kPlaces[2])
          at(r.kid0, nullptr, 3);
        else
          at(r.kid0, var("x", NEAR_RANGE), 0);
        pcodell_t *p = node(left ? I_SHL8A : I_SHR8A, nullptr, k8(n));
        shift8a_const(p, left, place == &kPlaces[2] ? FORM_SLOT : FORM_ACCESS);
        Machine m;
        for (int v : {0x01, 0x5A, 0x80, 0xA5, 0xFF}) {
          m.core.pc = 0;
          place->set(m, static_cast<uint8_t>(v));
          m.run(r.own.ilist);
          // The test on n also keeps the model defined, since shifting an int by 255 is undefined
          // in C++. For 0xA5 a left shift by 1 gives 0x14A, cut to 0x4A.
          const uint8_t want = n >= 8 ? 0 : static_cast<uint8_t>(left ? v << n : v >> n);
          EXPECT_EQ(place->get(m), want) << (left ? "<<= " : ">>= ") << n << " of " << v << " " << place->name;
        }
        free_list(r.own.ilist);
        pcodellFreeTree(p);
      }
}

// The shift loops chosen for counts held somewhere, run through the
// matcher: every count 0-9 and 255, the count variable unchanged.
TEST_F(Arith8Run, ShiftsByACountHeldSomewhere) {
  // The value is x, b or s; the count y, *p or *q (the byte set to n), or
  // y * 3 in PRODL, which the loop may run down.
  enum CountAt { AT_Y, AT_P, AT_Q, AT_PRODUCT };
  struct Case {
    const char *what;
    // A builder and not a tree, since run() frees the tree it is given and each case is run many
    // times.
    std::function<pcodell_t *()> tree;
    bool left;
    const Place &value;
    CountAt count;
  } cases[] = {
      {"x << y", [] { return node(I_SHL8, near_x(), near_y()); }, true, kPlaces[0], AT_Y},
      {"x >> y", [] { return node(I_SHR8, near_x(), near_y()); }, false, kPlaces[0], AT_Y},
      {"b >> (y + 0)", [] { return node(I_SHR8, banked_b(), op(I_cop8, B_XOR, near_y(), k8(0))); }, false,
       kPlaces[1], AT_Y},
      {"s << y", [] { return node(I_SHL8, stack_s(), near_y()); }, true, kPlaces[2], AT_Y},
      {"x << *p", [] { return node(I_SHL8, near_x(), through_p()); }, true, kPlaces[0], AT_P},
      {"b >> *p", [] { return node(I_SHR8, banked_b(), through_p()); }, false, kPlaces[1], AT_P},
      {"b << *q", [] { return node(I_SHL8, banked_b(), through_q()); }, true, kPlaces[1], AT_Q},
      {"x >> *q", [] { return node(I_SHR8, near_x(), through_q()); }, false, kPlaces[0], AT_Q},
      {"b << y * 3", [] { return node(I_SHL8, banked_b(), node(I_MUL8U, near_y(), k8(3))); }, true, kPlaces[1],
       AT_PRODUCT},
      {"x >> y * 3", [] { return node(I_SHR8, near_x(), node(I_MUL8U, near_y(), k8(3))); }, false, kPlaces[0],
       AT_PRODUCT},
  };
  for (const Case &c : cases)
    for (int n : {0, 1, 2, 3, 7, 8, 9, 85, 255})
      for (int v : {0x5A, 0xFF}) {
        Machine m;
        c.value.set(m, static_cast<uint8_t>(v));
        // The count the loop really sees, which differs from n only for the product.
        int count = n;
        switch (c.count) {
        case AT_Y: m.core.poke(kY, static_cast<uint8_t>(n)); break;
        case AT_P: m.core.poke(kPointee, static_cast<uint8_t>(n)); break;
        case AT_Q: m.core.setProgramByte(kRomByte, static_cast<uint8_t>(n)); break;
        // Only the low byte of the product counts: n = 3 shifts by 9, n = 85 by 255, and n = 255
        // by 765 & 0xFF = 253. All three clear the value.
        case AT_PRODUCT: m.core.poke(kY, static_cast<uint8_t>(n)), count = (3 * n) & 0xFF; break;
        }
        run(m, c.tree(), wreg_NT, c.what);
        const uint8_t want = count >= 8 ? 0 : static_cast<uint8_t>(c.left ? v << count : v >> count);
        EXPECT_EQ(m.core.w(), want) << c.what << " by " << count << " of " << v;
        // Checked for the product too: the loop may run down PRODL, but not the y it was computed
        // from.
        if (c.count == AT_Y || c.count == AT_PRODUCT) {
          EXPECT_EQ(m.core.peek(kY), n) << c.what << ": the count keeps its value";
        }
        if (c.count == AT_P) {
          EXPECT_EQ(m.core.peek(kPointee), n) << c.what << ": the count keeps its value";
        }
      }
}

// Shift-assignments of a byte through FSR0 or of a rom byte by a count in a
// variable or a slot.
TEST_F(Arith8Run, ShiftAssignmentsThroughAPointerByACount) {
  struct Case {
    const char *what;
    std::function<pcodell_t *()> tree;
    bool left;
    const Place &target;
    // Chooses between s at kSlot and y at kY, both for storing the count and for checking it
    // afterwards.
    bool count_in_slot;
  } cases[] = {
      {"*q <<= y", [] { return node(I_SHL8A, through_q(), near_y()); }, true, kPlaces[4], false},
      {"*q >>= s", [] { return node(I_SHR8A, through_q(), stack_s()); }, false, kPlaces[4], true},
      {"*p >>= y", [] { return node(I_SHR8A, through_p(), near_y()); }, false, kPlaces[3], false},
      {"*p <<= s", [] { return node(I_SHL8A, through_p(), stack_s()); }, true, kPlaces[3], true},
  };
  for (const Case &c : cases)
    for (int n : {0, 1, 4, 7, 8, 9, 255})
      for (int v : {0x5A, 0xFF}) {
        Machine m;
        c.target.set(m, static_cast<uint8_t>(v));
        m.core.poke(c.count_in_slot ? kSlot : kY, static_cast<uint8_t>(n));
        run(m, c.tree(), stmt_NT, c.what);
        // The whole byte is shifted as unsigned, so 0xFF >> 4 is 0x0F.
        const uint8_t want = n >= 8 ? 0 : static_cast<uint8_t>(c.left ? v << n : v >> n);
        EXPECT_EQ(c.target.get(m), want) << c.what << " by " << n << " of " << v;
        EXPECT_EQ(m.core.peek(c.count_in_slot ? kSlot : kY), n) << c.what << ": the count keeps its value";
      }
}

} // namespace

namespace {

using namespace arith8;

// The bit-field templates of *= and of the shift-assignments by a count in
// a variable, through FSR0 and TBLPTR, against a model: the field read
// (sign-extended when signed), the operation on the byte, the result cut to
// the field's width and merged, W the new field value.
TEST_F(Arith8Run, BitFieldMultiplyAndShiftAssignments) {
  struct Field {
    int pos, width;
    // Together the fields cover the middle of the byte, the whole byte where no other bits remain,
    // the top bit alone, and signed widths of 3 and 6.
    bool is_signed;
  } fields[] = {{2, 3, true}, {2, 3, false}, {0, 8, false}, {7, 1, false}, {1, 6, true}};
  enum { MUL, SHL, SHR };
  for (const Field &f : fields)
    for (int what : {MUL, SHL, SHR})
      for (operand_form_t dest : {FORM_FSR0, FORM_TBLPTR})
        for (int y : {0, 1, 3, 9})
          for (int byte : {0x9B, 0x64}) {
            Machine m;
            const uint32_t where = dest == FORM_FSR0 ? kPointee : kRomByte;
            if (dest == FORM_FSR0) {
              m.core.setFsr(0, kPointee);
              m.core.poke(kPointee, static_cast<uint8_t>(byte));
            } else {
              m.core.setReg("TBLPTRL", kRomByte & 0xFF);
              m.core.setReg("TBLPTRH", kRomByte >> 8);
              m.core.setProgramByte(kRomByte, static_cast<uint8_t>(byte));
            }
            m.core.poke(kY, static_cast<uint8_t>(y));
            Records r;
            attrib_t &field = r.kid0, &source = s_attrib_stack[2];
            std::memset(&source, 0, sizeof source);
            field.bit_offset = f.pos;
            field.bit_size = f.width;
            field.bit_signed = f.is_signed;
            at(source, var("y", NEAR_RANGE), 0);
            // I_MUL8AS is used for unsigned fields as well. The low bits of a product do not
            // depend on the sign, and only those are stored.
            pcodell_t *p = node(what == MUL ? I_MUL8AS : what == SHL ? I_SHL8A : I_SHR8A, nullptr, nullptr);
            if (what == MUL)
              mul8a_field(p, dest, FORM_ACCESS);
            else
              shift8a_field(p, what == SHL, dest);
            m.run(r.own.ilist);

            // Traced for a signed 3-bit field at 2 in 0x9B: mask is 7, placed is 0x1C, and v is 6,
            // extended to 0xFE. Times 3 the product is 0x2FA, cut to 2, so W is 2 and the byte
            // becomes 0x83 | 0x08 = 0x8B.
            const unsigned mask = (1u << f.width) - 1, placed = (mask << f.pos) & 0xFF;
            uint8_t v = static_cast<uint8_t>((byte & placed) >> f.pos);
            if (f.is_signed && (v >> (f.width - 1)) & 1)
              v = static_cast<uint8_t>(v | ~mask);
            // A right shift moves the extended byte as unsigned, so a negative 3-bit field still
            // receives sign bits at first: 0xFE >> 3 is 0x1F, cut to 7. From a count of 8 on, the
            // result is 0 even for a negative field.
            const unsigned result = what == MUL ? v * y : y >= 8 ? 0 : what == SHL ? v << y : v >> y;
            const uint8_t cut = static_cast<uint8_t>(result & mask);
            uint8_t w = cut;
            // The sign is taken again from the cut value, as the operation may have changed the
            // field's top bit.
            if (f.is_signed && (cut >> (f.width - 1)) & 1)
              w = static_cast<uint8_t>(w | ~mask);
            // Bits outside the field come from the original byte, which is what fails if a
            // template masks wrongly.
            const uint8_t after = static_cast<uint8_t>((byte & ~placed) | (cut << f.pos));
            const uint8_t got = dest == FORM_FSR0 ? m.core.peek(where) : m.core.programByte(where);
            const std::string c = std::string(what == MUL ? "*= " : what == SHL ? "<<= " : ">>= ") + std::to_string(y) +
                                  " of a " + std::to_string(f.width) + "-bit field at " + std::to_string(f.pos) +
                                  (dest == FORM_FSR0 ? " through FSR0" : " through TBLPTR") + " in " + std::to_string(byte);
            EXPECT_EQ(got, after) << c;
            EXPECT_EQ(m.core.w(), w) << c;
            EXPECT_EQ(m.core.peek(kY), y) << c << ": the count keeps its value";
            free_list(r.own.ilist);
            pcodellFreeTree(p);
          }
}

} // namespace

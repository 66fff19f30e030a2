// The 8- and 16-bit operators and the bit-fields compiled by the traditional
// build, linked and run: the operand-kind programs of c/arith8 and the field
// programs of c/bitfields (the same sources and expectations as the
// extended build's runs) and the traditional programs of their own (the
// 16-bit compares, tests, ?:, shifts, shift-assignments and complements of
// c/traditional/*16.c check every case inside the program and count the
// checks and failures), each checked by its "// expect
// <symbol>[:<bytes>]=<value>" lines and those of the shared body it
// includes. Every program leaves the software stack where it began.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "fixture.h"
#include "math_routines.h"
#include "simulator.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

// Skips program-memory symbols, so a routine of the same name is not taken for the register. A
// missing name marks the test failed but does not stop it; the caller goes on with 0.
uint32_t addressOf(const ostra::LinkedProgram &program, const std::string &name) {
  for (const ostra::Symbol &s : program.symbols())
    if (s.name == name && !s.program)
      return s.value;
  ADD_FAILURE() << name << " not linked";
  return 0;
}

// One expected variable: `value` is already cut to `bytes` bytes, so it compares directly with
// what Simulator::read returns for that size.
struct Expect {
  std::string symbol;
  unsigned bytes;
  uint32_t value;
};

// The expectations of a source and of the .inc body it includes.
void collect(const std::string &path, std::vector<Expect> &out) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  // The groups are the symbol, an optional one-digit byte count and the value. The whole line must
  // match, so trailing text other than white space makes it no expectation.
  static const std::regex expect(R"re(^// expect ([A-Za-z_][A-Za-z0-9_]*)(?::([0-9]))?=(-?(?:0x)?[0-9A-Fa-f]+)\s*$)re");
  static const std::regex include(R"re(^#include "([a-z0-9_]+\.inc)")re");
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, expect)) {
      const unsigned bytes = m[2].matched ? static_cast<unsigned>(std::stoul(m[2])) : 1u;
      // Base 0 lets the prefix choose the radix: "0x10" is 16, "10" is ten and "010" is eight.
      uint32_t v = static_cast<uint32_t>(std::stol(m[3], nullptr, 0));
      // Brings negative values to the unsigned form that is read back: -2 in 2 bytes becomes
      // 0xFFFE. Four bytes need no mask, and shifting a 32-bit 1 by 32 would be undefined.
      if (bytes < 4)
        v &= (1u << (8 * bytes)) - 1;
      out.push_back({m[1], bytes, v});
    } else if (std::regex_search(line, m, include)) {
      // The include is looked up beside the file that names it, and its expectations join the same
      // list in the order of the text.
      collect(folder + m[1].str(), out);
    }
  }
}

// One test case. The options follow -O- on the command line, so an empty list means a plain
// unoptimized compile.
struct Program {
  const char *source; // under c/
  std::vector<std::string> options;
};

class TraditionalArith8 : public ::testing::TestWithParam<Program> {};

TEST_P(TraditionalArith8, ComputesTheExpectedValues) {
  const Program &prog = GetParam();
  const std::string source = std::string(VELA_SIM_C_DIR) + "/" + prog.source;
  std::vector<Expect> expects;
  collect(source, expects);
  // Without this check a source whose expectations are missing or misspelt would pass having
  // compared nothing.
  ASSERT_FALSE(expects.empty()) << source;

  vela_test::TempDir dir;
  const std::string folder = dir.path.string();
  std::vector<std::string> options{"-O-"};
  options.insert(options.end(), prog.options.begin(), prog.options.end());
  const std::string object = ostra::compileWith("zqv18-traditional", folder, source, "TQ2210", options);
  ostra::LinkOptions link;
  // Selects the libraries of the traditional build and leaves out stack records. The math
  // definitions object stays on by default, and it supplies the register symbols looked up below.
  link.extended = false;
  ostra::LinkedProgram program = ostra::linkProgram(folder, {object}, link);
  ostra::MathRegisters regs;
  // The highest-numbered byte is the least significant and lies lowest, so the base is found by
  // counting down from byte 0: with __AARGB0 at 0x0F, aargb7 is 0x08. The same holds for the two
  // 4-byte registers.
  regs.aargb7 = addressOf(program, "__AARGB0") - 7;
  regs.bargb3 = addressOf(program, "__BARGB0") - 3;
  regs.remb3 = addressOf(program, "__REMB0") - 3;
  // Works on a copy of the standard table; a math routine replaces an entry of the same name.
  ostra::HelperTable helpers = ostra::helperRoutines();
  for (auto &[name, routine] : ostra::mathRoutines(regs))
    helpers[name] = routine;
  // The program is moved from here on, so the register addresses had to be taken before this.
  ostra::Simulator sim(std::move(program), helpers);
  sim.runMain();
  for (const Expect &e : expects)
    EXPECT_EQ(sim.read(e.symbol, e.bytes), e.value) << prog.source << ": " << e.symbol;
  EXPECT_EQ(sim.core().fsr(1), sim.stackStart()) << prog.source;
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within an instantiation. "arith8/near_ops.c" becomes "arith8_near_ops_c" and loses its last two
// characters, giving "arith8_near_ops". The options are not part of the name, so one source listed
// twice in a suite would clash.
std::string nameOf(const ::testing::TestParamInfo<Program> &info) {
  std::string n = info.param.source;
  for (char &c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return n.substr(0, n.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TraditionalArith8,
    ::testing::Values(Program{"arith8/near_ops.c", {}}, Program{"arith8/banked_ops.c", {}},
                      Program{"arith8/stack_ops.c", {}}, Program{"arith8/pointer_ops.c", {}},
                      Program{"arith8/rom_ops.c", {}}, Program{"arith8/near_incdec.c", {}},
                      Program{"arith8/banked_incdec.c", {}}, Program{"arith8/stack_incdec.c", {}},
                      Program{"arith8/pointer_incdec.c", {}}, Program{"arith8/negate.c", {}},
                      Program{"traditional/arith8_compare.c", {}},
                      Program{"traditional/arith8_divmod.c", {}}, Program{"traditional/arith8_mul.c", {}},
                      Program{"traditional/arith8_locals.c", {"-sco"}},
                      Program{"arith8/near_shifts.c", {}}, Program{"arith8/banked_shifts.c", {}},
                      Program{"arith8/stack_shifts.c", {}}, Program{"arith8/pointer_shifts.c", {}},
                      Program{"arith8/rom_shifts.c", {}}, Program{"bitfields/near_u1.c", {}},
                      Program{"bitfields/near_u2.c", {}}, Program{"bitfields/near_s1.c", {}},
                      Program{"bitfields/near_s2.c", {}}, Program{"bitfields/banked.c", {}},
                      Program{"bitfields/stack.c", {}}, Program{"bitfields/pointer.c", {}},
                      Program{"bitfields/rom.c", {}}, Program{"bitfields/values.c", {}},
                      Program{"bitfields/returned.c", {}},
                      Program{"traditional/fields_shifts.c", {}}),
    nameOf);

// A separate prefix lets these programs be filtered on their own; they run through the same test
// body.
INSTANTIATE_TEST_SUITE_P(Programs16, TraditionalArith8,
                         ::testing::Values(Program{"traditional/arith16_ops.c", {}},
                                           Program{"traditional/arith16_incdec.c", {}},
                                           Program{"traditional/arith16_assign.c", {}},
                                           Program{"traditional/compare16.c", {}},
                                           Program{"traditional/cond16.c", {}},
                                           Program{"traditional/shift16.c", {}},
                                           Program{"traditional/assign16.c", {}},
                                           Program{"traditional/muldiv16.c", {}},
                                           Program{"traditional/muldiv16_assign.c", {}}),
                         nameOf);

// The char compound assignments, each case checked inside the program.
INSTANTIATE_TEST_SUITE_P(Assign8, TraditionalArith8,
                         ::testing::Values(Program{"traditional/assign8_logic.c", {}},
                                           Program{"traditional/assign8_muldiv.c", {}},
                                           Program{"traditional/assign8_fields.c", {}}),
                         nameOf);

} // namespace

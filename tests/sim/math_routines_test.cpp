// The simulator's native math-library routines, called as the traditional
// build calls them: operands in the A and B registers, results in the A or
// remainder registers; W, BSR, STATUS, PROD, the B registers and the byte
// at FSR1 come back as junk, the pointers and TABLAT as they were.
#include "math_routines.h"
#include "routine_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using ostra::Core;
using ostra::Device;

namespace {

// Member order matters here: `table` is initialised from `regs`, so `regs` has to be declared
// first. The tests that loop over operand cases build a new Call for each one, so results or junk
// of one routine cannot satisfy the checks of the next.
struct Call {
  ostra::MathRegisters regs;
  Core core{Device::fromName("TQ2210"), false};
  ostra::HelperTable table = ostra::mathRoutines(regs);

  void put(uint32_t at, int n, uint64_t v) { ostra::writeBytes(core, at, n, v); }
  uint64_t get(uint32_t at, int n) const { return ostra::readBytes(core, at, n); }
  // Both operands start at index n-1, so they end at __AARGB0 and __BARGB0 whatever the width.
  // With the default registers a 2-byte A lies at 0x26..0x27 and a 2-byte B at 0x2B..0x2C. The
  // other data registers are not written.
  void run(const std::string &routine, int n, uint64_t a, uint64_t b) {
    put(regs.aarg(n - 1), n, a);
    put(regs.barg(n - 1), n, b);
    call(routine);
  }
  // The routine keeps the pointers, the stack below FSR1 and TABLAT.
  void call(const std::string &routine) {
    // The register values set from here on are arbitrary but distinct, so a changed or swapped one
    // shows up in the checks after the call. The three TBLPTR bytes together read back as
    // 0x011234.
    core.setReg("TABLAT", 0x80);
    core.setReg("TBLPTRL", 0x34);
    core.setReg("TBLPTRH", 0x12);
    core.setReg("TBLPTRU", 0x01);
    core.setFsr(0, 0x123);
    // FSR1 points at the free byte of the software stack, which the routine overwrites with 0xE7.
    // The live bytes are those below it, 0x1FF down to 0x1FC, holding 0x41 to 0x44, and they must
    // survive.
    core.setFsr(1, 0x200);
    core.setFsr(2, 0x1F0);
    for (int i = 1; i <= 4; ++i)
      core.poke(0x200 - i, static_cast<uint8_t>(0x40 + i)); // the software stack
    core.poke(0x1F0, 0x42); // a variable of the caller's frame
    table.at(routine)(core);
    EXPECT_EQ(core.reg("TABLAT"), 0x80) << routine;
    EXPECT_EQ(core.tblptr(), 0x11234u) << routine;
    EXPECT_EQ(core.fsr(0), 0x123) << routine;
    EXPECT_EQ(core.fsr(1), 0x200) << routine;
    EXPECT_EQ(core.fsr(2), 0x1F0) << routine;
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(core.peek(0x200 - i), 0x40 + i) << routine << " stack byte " << i;
    EXPECT_EQ(core.peek(0x1F0), 0x42) << routine;
  }
  // A and B as floats.
  void runFloat(const std::string &routine, float a, float b) {
    // The bit pattern is stored, not a converted number, so NaNs and the sign of zero reach the
    // routine. Four bytes from __AARGB2 run one past __AARGB0 into its spare byte (0x25..0x28),
    // and four from __BARGB2 run into __REMB3 (0x2A..0x2D). The highest byte, with the sign and
    // most of the exponent, lies in that extra position.
    put(regs.aarg(2), 4, std::bit_cast<uint32_t>(a));
    put(regs.barg(2), 4, std::bit_cast<uint32_t>(b));
    call(routine);
  }
};

// The junk of a return, whatever the operands.
void expectJunk(const Call &call, const std::string &routine) {
  // W must be junk here, so this check does not suit the float compares, which return their result
  // in W. PROD is not looked at, because pow2x16 returns its result there.
  EXPECT_EQ(call.core.w(), 0xA5) << routine;
  EXPECT_EQ(call.core.reg("BSR"), 0x0E) << routine;
  EXPECT_EQ(call.core.reg("STATUS"), 0x1F) << routine;
  // __BARGB<i> holds 0xB0 + i. __BARGB3 has the lowest address and so supplies the lowest byte,
  // which is why the value reads 0xB0B1B2B3.
  EXPECT_EQ(call.get(call.regs.barg(3), 4), 0xB0B1B2B3u) << routine;
  // The address is fixed, so the caller must have set FSR1 to 0x200 before the routine ran.
  EXPECT_EQ(call.core.peek(0x200), 0xE7) << routine;
}

TEST(MathRoutines, RegistersLieAscendingFromTheHighestNumbered) {
  const ostra::MathRegisters r;
  EXPECT_EQ(r.aarg(0), r.aarg(1) + 1);
  EXPECT_EQ(r.aarg(7) + 7, r.aarg(0));
  EXPECT_EQ(r.barg(3) + 3, r.barg(0));
  EXPECT_EQ(r.rem(1) + 1, r.rem(0));
  // A spare byte after __AARGB0 and after __REMB0, as the definitions
  // object lays them out.
  EXPECT_EQ(r.barg(3), r.aarg(0) + 2);
  // There is no spare byte between these two groups: __BARGB0 is at 0x2C and __REMB3 at 0x2D.
  EXPECT_EQ(r.rem(3), r.barg(0) + 1);
  const std::vector<std::string> &names = ostra::mathDataRegisters();
  // A name's position in the list is its byte offset in the data section, spare bytes counted.
  // __BARGB3 is at index 9 and __REMB3 at 13, matching 0x29 and 0x2D less 0x20.
  auto at = [&](const std::string &name) {
    return static_cast<uint32_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  EXPECT_EQ(at("__BARGB3") - at("__AARGB7"), r.barg(3) - r.aarg(7));
  EXPECT_EQ(at("__REMB3") - at("__AARGB7"), r.rem(3) - r.aarg(7));
  EXPECT_TRUE(names[at("__AARGB0") + 1].empty());
  EXPECT_TRUE(names[at("__REMB0") + 1].empty());
}

// Operands and results are raw n-byte patterns. The remainder's sign follows the product of the
// operands' signs, even when the quotient is 0. For 100000 / -7 the quotient is -14285
// (0xFFFFC833), and C's remainder 5 is negated to -5 (0xFFFFFFFB) because the divisor is negative.
TEST(MathRoutines, DivideGivesQuotientAndRemainderWithTheQuotientsSign) {
  struct Case {
    const char *routine;
    int n;
    uint64_t a, b, quotient, remainder;
  } cases[] = {
      {"FXD0808U", 1, 200, 7, 28, 4},
      {"FXD0808S", 1, 0xF9, 2, 0xFD, 0xFF},           // -7 / 2: -3, remainder -1
      {"FXD0808S", 1, 7, 0xFE, 0xFD, 0xFF},           // 7 / -2: -3, remainder -1 (C: +1)
      {"FXD0808S", 1, 0xF9, 0xFE, 3, 1},              // -7 / -2: 3, remainder +1 (C: -1)
      {"FXD1616U", 2, 0xFFF9, 2, 0x7FFC, 1},
      {"FXD1616S", 2, 0xFFF9, 2, 0xFFFD, 0xFFFF},
      {"FXD1616S", 2, 7, 0xFFFE, 0xFFFD, 0xFFFF},
      {"FXD1616S", 2, 0x8000, 0xFFFF, 0x8000, 0},     // wraps as the machine does
      {"FXD1616S", 2, 3, 0xFFF9, 0, 0xFFFD},          // 3 / -7: 0, the library's -3 (C: +3)
      {"FXD2424U", 3, 0x123456, 0x100, 0x1234, 0x56},
      {"FXD2424S", 3, 0xFFFFF9, 5, 0xFFFFFF, 0xFFFFFE},
      {"FXD3232U", 4, 0xFFFFFFFF, 0x10000, 0xFFFF, 0xFFFF},
      {"FXD3232S", 4, 100000, 0xFFFFFFF9, 0xFFFFC833, 0xFFFFFFFB}, // 100000 / -7: C gives +5
      {"FXD3232S", 4, 0xFFFFFFF9, 0xFFFFFFFE, 3, 1},                // -7 / -2: 3, remainder +1 (C: -1)
      {"FXD3232S", 4, 0x80000000, 0xFFFFFFFF, 0x80000000, 0},       // wraps as the machine does
      {"FXD2424S", 3, 0x800000, 0xFFFFFF, 0x800000, 0},
      {"FXD2424S", 3, 7, 0xFFFFFE, 0xFFFFFD, 0xFFFFFF},             // 7 / -2: -3, remainder -1 (C: +1)
      {"FXD3232U", 4, 0x12345678, 0, 0xFFFFFFFF, 0x12345678},       // by zero
      {"FXD1616U", 2, 0x1234, 0, 0xFFFF, 0x1234},     // by zero
      {"FXD1616S", 2, 0xFFF9, 0, 0xFFFF, 0xFFF9},     // by zero, signed
      {"FXD1616U", 2, 0x8000, 0xFFFF, 0, 0x8000},
  };
  for (const Case &c : cases) {
    Call call;
    call.run(c.routine, c.n, c.a, c.b);
    const std::string what = std::string(c.routine) + " " + std::to_string(c.a) + "/" + std::to_string(c.b);
    EXPECT_EQ(call.get(call.regs.aarg(c.n - 1), c.n), c.quotient) << what;
    EXPECT_EQ(call.get(call.regs.rem(c.n - 1), c.n), c.remainder) << what;
    expectJunk(call, what);
  }
}

// The 8- and 16-bit routines are absent because they leave these registers alone outside their
// results; only widths of 3 and 4 bytes spoil them.
TEST(MathRoutines, WideRoutinesLeaveJunkOutsideTheirResults) {
  // Every A and remainder register but the results: the quotient and
  // remainder of a divide, the product of a multiply.
  const ostra::MathRegisters r;
  std::vector<uint32_t> registers;
  for (int i = 0; i < 8; ++i)
    registers.push_back(r.aarg(i));
  for (int i = 0; i < 4; ++i)
    registers.push_back(r.rem(i));
  struct Case {
    const char *routine;
    int n;
    std::vector<std::pair<uint32_t, int>> results;
  } cases[] = {
      {"FXD2424S", 3, {{r.aarg(2), 3}, {r.rem(2), 3}}}, {"FXD2424U", 3, {{r.aarg(2), 3}, {r.rem(2), 3}}},
      {"FXD3232S", 4, {{r.aarg(3), 4}, {r.rem(3), 4}}}, {"FXD3232U", 4, {{r.aarg(3), 4}, {r.rem(3), 4}}},
      {"FXM2424U", 3, {{r.aarg(5), 6}}},                {"FXM3232", 4, {{r.aarg(7), 8}}},
  };
  for (const Case &c : cases) {
    Call call;
    // Zeroing first gives the check its force: a register the routine fails to spoil still reads 0
    // and is caught below. The junk bytes written to these registers are all nonzero.
    for (uint32_t at : registers)
      call.core.poke(at, 0);
    // The divisor must not be 0, since division by zero gives an all-ones quotient and the result
    // bytes would no longer be 0.
    call.run(c.routine, c.n, 0, 0x10);
    expectJunk(call, c.routine);
    for (uint32_t at : registers) {
      bool result = false;
      for (const auto &[from, n] : c.results)
        result = result || (at >= from && at < from + static_cast<uint32_t>(n));
      // A zero dividend gives zero results; every other byte is junk.
      if (result)
        EXPECT_EQ(call.core.peek(at), 0) << c.routine << " result byte 0x" << std::hex << at;
      else
        EXPECT_NE(call.core.peek(at), 0) << c.routine << " byte 0x" << std::hex << at;
    }
  }
}

// The product is twice as wide as the operands, so signed and unsigned routines differ in the
// upper half. 0xFF times 0xFF is 255 * 255 = 0xFE01 unsigned, but -1 * -1 = 0x0001 signed; the low
// byte is the same.
TEST(MathRoutines, MultiplyGivesTheWholeProduct) {
  struct Case {
    const char *routine;
    int n;
    uint64_t a, b, product;
  } cases[] = {
      {"FXM0808U", 1, 0xFF, 0xFF, 0xFE01},
      {"FXM0808S", 1, 0xFF, 0xFF, 1},
      {"FXM1616U", 2, 0xFFFF, 2, 0x1FFFE},
      {"FXM1616S", 2, 0xFFFF, 2, 0xFFFFFFFE},
      {"FXM2424U", 3, 0x123456, 0x10, 0x1234560},
      {"FXM2424S", 3, 0xFFFFFC, 3, 0xFFFFFFFFFFF4},
      {"FXM3232U", 4, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE00000001},
      {"FXM3232S", 4, 0xFFFFFFFF, 0xFFFFFFFF, 1},
      {"FXM3232", 4, 0x10000, 0x10001, 0x100010000},
  };
  for (const Case &c : cases) {
    Call call;
    call.run(c.routine, c.n, c.a, c.b);
    EXPECT_EQ(call.get(call.regs.aarg(2 * c.n - 1), 2 * c.n), c.product) << c.routine;
    expectJunk(call, c.routine);
  }
}

TEST(MathRoutines, EveryRoutineOfTheLibrarysIntegerSetIsServed) {
  const ostra::HelperTable t = ostra::mathRoutines();
  for (const char *w : {"0808", "1616", "2424", "3232"})
    for (const char *s : {"S", "U"}) {
      EXPECT_EQ(t.count(std::string("FXD") + w + s), 1u) << w << s;
      EXPECT_EQ(t.count(std::string("FXM") + w + s), 1u) << w << s;
    }
  EXPECT_EQ(t.count("FXM3232"), 1u);
  EXPECT_EQ(t.count("pow2x16"), 1u);
  for (const char *f : {"FPA32", "FPS32", "FPM32", "FPD32", "TALTB32", "TAGTB32", "TAEQB32"})
    EXPECT_EQ(t.count(f), 1u) << f;
  for (const char *w : {"08", "16", "24", "32"}) {
    EXPECT_EQ(t.count(std::string("FLO") + w + "32S"), 1u) << w;
    EXPECT_EQ(t.count(std::string("FLO") + w + "32U"), 1u) << w;
    EXPECT_EQ(t.count(std::string("INT32") + w), 1u) << w;
  }
  // 16 sized divides and multiplies, FXM3232, pow2x16, 4 float operations, 3 compares, 8
  // conversions to float and 4 to integer make 37. mathRoutineNames() lists 39: TALEB32 and
  // TAGEB32 have an entry point but no native routine. The exact size also catches an entry added
  // without a check here.
  EXPECT_EQ(t.size(), 37u);
}

// The count is not reduced modulo 16: 15 gives 0x8000, while 16 and 17 both give 0.
TEST(MathRoutines, Pow2x16LeavesOneShiftedByWInProd) {
  Call call;
  for (unsigned count : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 200u, 255u}) {
    // W and FSR1 are set again on every pass, because the one core is reused and the previous
    // return left 0xA5 in W.
    call.core.setW(static_cast<uint8_t>(count));
    call.core.setFsr(1, 0x200);
    call.table.at("pow2x16")(call.core);
    // The test on count also keeps the host from shifting by 32 or more, which C++ leaves
    // undefined.
    EXPECT_EQ(call.core.prod(), count < 16 ? 1u << count : 0u) << count;
    EXPECT_EQ(call.core.fsr(1), 0x200u) << count;
    expectJunk(call, "pow2x16");
  }
}

// ---- floating point ------------------------------------------------------

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

// Results are compared as bits, since == on floats would take -0 for +0 and would never match a
// NaN.
TEST(MathRoutines, FloatArithmeticIsTheHostsSinglePrecision) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char *routine;
    float a, b;
    uint32_t result;
  } cases[] = {
      {"FPA32", 0.1f, 0.2f, 0x3E99999A},          // rounded to nearest even
      {"FPA32", 16777216.0f, 1.0f, 0x4B800000},   // 2^24 + 1 stays 2^24
      {"FPA32", -0.0f, 0.0f, 0x00000000},
      {"FPS32", -0.0f, 0.0f, 0x80000000},
      {"FPS32", 1.0f, 0.1f, 0x3F666666},
      {"FPM32", 3.4e38f, 10.0f, bits(inf)},
      {"FPM32", -1.0f, 0.0f, 0x80000000},
      {"FPM32", 1e-38f, 1e-10f, 0x00000000},      // underflow to +0
      {"FPD32", 1.0f, -0.0f, bits(-inf)},
      {"FPD32", 0.0f, 0.0f, 0xFFC00000},          // the default NaN
      {"FPD32", -1.0f, 10.0f, 0xBDCCCCCD},
  };
  for (const Case &c : cases) {
    Call call;
    call.runFloat(c.routine, c.a, c.b);
    EXPECT_EQ(call.get(call.regs.aarg(2), 4), c.result) << c.routine << " " << c.a << ", " << c.b;
    expectJunk(call, c.routine);
  }
}

// With a NaN operand all three relations are false, so a 0 from TALTB32 does not imply that A >=
// B.
TEST(MathRoutines, FloatComparesGiveOneInWWhenTheRelationHolds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float a, b;
    int lt, gt, eq;
  } cases[] = {
      {1.0f, 2.0f, 1, 0, 0}, {2.0f, 1.0f, 0, 1, 0},  {1.0f, 1.0f, 0, 0, 1}, {-0.0f, 0.0f, 0, 0, 1},
      {nan, 1.0f, 0, 0, 0},  {1.0f, nan, 0, 0, 0},   {nan, nan, 0, 0, 0},   {-1.0f, -2.0f, 0, 1, 0},
  };
  for (const Case &c : cases)
    for (auto [routine, want] : {std::pair{"TALTB32", c.lt}, {"TAGTB32", c.gt}, {"TAEQB32", c.eq}}) {
      Call call;
      call.runFloat(routine, c.a, c.b);
      EXPECT_EQ(call.core.w(), want) << routine << " " << c.a << ", " << c.b;
      // expectJunk would demand 0xA5 in W, where the result is, so BSR stands in for the junk
      // check.
      EXPECT_EQ(call.core.reg("BSR"), 0x0E) << routine;
    }
}

// A single has 24 significant bits, so every integer up to 3 bytes converts exactly. 0xFFFFFFFF
// and 0x7FFFFFFF need more and round up to 2^32 and 2^31.
TEST(MathRoutines, IntegersOfEveryWidthBecomeFloats) {
  struct Case {
    const char *routine;
    int n;
    uint64_t v;
    float f;
  } cases[] = {
      {"FLO0832S", 1, 0x80, -128.0f},       {"FLO0832U", 1, 0x80, 128.0f},
      {"FLO1632S", 2, 0x8000, -32768.0f},   {"FLO1632U", 2, 0xFFFF, 65535.0f},
      {"FLO2432S", 3, 0x7FFFFF, 8388607.0f}, {"FLO2432U", 3, 0xFFFFFF, 16777215.0f},
      {"FLO3232S", 4, 0x80000000, -2147483648.0f},
      {"FLO3232U", 4, 0xFFFFFFFF, 4294967296.0f}, // rounded as the host rounds
      {"FLO3232S", 4, 0x7FFFFFFF, 2147483648.0f},
  };
  for (const Case &c : cases) {
    Call call;
    // The integer starts at __AARGB<n-1> but the float always comes back from __AARGB2, so only
    // for n = 3 do the two share a starting address.
    call.put(call.regs.aarg(c.n - 1), c.n, c.v);
    call.call(c.routine);
    EXPECT_EQ(call.get(call.regs.aarg(2), 4), bits(c.f)) << c.routine;
    expectJunk(call, c.routine);
  }
}

// A value is accepted if it fits n bytes as signed or as unsigned, so one byte takes -128 to 255.
// 255 gives 0xFF and -2.5 is cut to -2, giving 0xFE, while 256 and -129 give 0. 4294967040 is the
// largest single below 2^32.
TEST(MathRoutines, FloatsBecomeTheLowBitsOfTheirTruncatedValue) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char *routine;
    int n;
    float f;
    uint64_t v;
  } cases[] = {
      {"INT3208", 1, -2.5f, 0xFE},        {"INT3208", 1, 255.0f, 0xFF},     {"INT3208", 1, 0.999f, 0},
      {"INT3208", 1, 256.0f, 0},          {"INT3208", 1, -129.0f, 0},       {"INT3216", 2, -32768.0f, 0x8000},
      {"INT3216", 2, 65535.0f, 0xFFFF},   {"INT3224", 3, 8388607.0f, 0x7FFFFF},
      {"INT3224", 3, -8388608.0f, 0x800000},
      {"INT3232", 4, 4294967040.0f, 0xFFFFFF00}, {"INT3232", 4, -2147483648.0f, 0x80000000},
      {"INT3232", 4, 4294967296.0f, 0},   {"INT3232", 4, inf, 0},           {"INT3216", 2, 0.0f / 0.0f, 0},
  };
  for (const Case &c : cases) {
    Call call;
    // The conversion reads only A; the 0 for B just fills runFloat's second operand.
    call.runFloat(c.routine, c.f, 0);
    EXPECT_EQ(call.get(call.regs.aarg(c.n - 1), c.n), c.v) << c.routine << " " << c.f;
    expectJunk(call, c.routine);
  }
}

} // namespace

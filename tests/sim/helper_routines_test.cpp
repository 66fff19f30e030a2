// The simulator's native helper routines, called as the generated code
// calls them: both operands on the software stack, the result left in the
// right operand's place.
#include "helper_routines.h"
#include "routine_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using ostra::Core;
using ostra::Device;

namespace {

constexpr uint16_t kStack = 0x200;

struct Call {
  Core core{Device::fromName("TQ2210"), true};

  void put(uint16_t at, int n, uint64_t v) { ostra::writeBytes(core, at, n, v); }
  uint64_t get(uint16_t at, int n) const { return ostra::readBytes(core, at, n); }
  // Pushes right then left, runs the routine and returns the n-byte result.
  uint64_t run(const std::string &routine, int n, uint64_t left, uint64_t right) {
    put(kStack, n, right);
    put(kStack + n, n, left);
    core.setFsr(1, kStack + 2 * n);
    ostra::helperRoutines().at(routine)(core);
    EXPECT_EQ(core.fsr(1), kStack + n) << routine;
    return get(kStack, n);
  }
};

struct Case {
  const char *routine;
  int n;
  uint64_t left, right, result;
};

TEST(HelperRoutines, ComputeWhatTheCallsAsk) {
  const Case cases[] = {
      // C's truncation toward zero and the remainder's sign of the dividend.
      {"__div08s", 1, 0xF9, 0x02, 0xFD},    // -7 / 2 = -3
      {"__mod08s", 1, 0xF9, 0x02, 0xFF},    // -7 % 2 = -1
      {"__div08s", 1, 0x07, 0xFE, 0xFD},    // 7 / -2 = -3
      {"__mod08s", 1, 0x07, 0xFE, 0x01},    // 7 % -2 = 1
      {"__mod08s", 1, 0xF9, 0xFE, 0xFF},    // -7 % -2 = -1
      {"__div16s", 2, 0xFFF9, 0x0002, 0xFFFD},
      {"__mod24s", 3, 0xFFFFF9, 0xFFFFFE, 0xFFFFFF},
      {"__div32s", 4, 0x00000007, 0xFFFFFFFE, 0xFFFFFFFD},
      // The most negative value by -1 gives itself, remainder 0.
      {"__div08s", 1, 0x80, 0xFF, 0x80},
      {"__mod08s", 1, 0x80, 0xFF, 0x00},
      {"__div16s", 2, 0x8000, 0xFFFF, 0x8000},
      {"__div24s", 3, 0x800000, 0xFFFFFF, 0x800000},
      {"__div32s", 4, 0x80000000, 0xFFFFFFFF, 0x80000000},
      {"__mod32s", 4, 0x80000000, 0xFFFFFFFF, 0},
      {"__div32s", 4, 0x80000000, 0x80000000, 1},
      // Unsigned operands read all-ones as the largest value.
      {"__div08u", 1, 0xFF, 0x02, 0x7F},
      {"__mod16u", 2, 0xFFFF, 0x0010, 0x000F},
      {"__div24u", 3, 0xFFFFFF, 0x000003, 0x555555},
      {"__div32u", 4, 0xFFFFFFFF, 0x00010000, 0xFFFF},
      {"__mod32u", 4, 0xFFFFFFFF, 0x00000007, 3},
      // Products keep their low bytes, the same for either sign.
      {"__mul16", 2, 0x1234, 0x0100, 0x3400},
      {"__mul16", 2, 0xFFFF, 0xFFFF, 0x0001},
      {"__mul24", 3, 0x800001, 0x000002, 0x000002},
      {"__mul32", 4, 0xFFFFFFFF, 0x00000003, 0xFFFFFFFD},
      // Division by zero: all ones, and the dividend as remainder.
      {"__div16u", 2, 0x1234, 0, 0xFFFF},
      {"__mod16s", 2, 0x8765, 0, 0x8765},
      {"__div32s", 4, 5, 0, 0xFFFFFFFF},
  };
  for (const Case &c : cases) {
    Call call;
    EXPECT_EQ(call.run(c.routine, c.n, c.left, c.right), c.result)
        << c.routine << " " << std::hex << c.left << ", " << c.right;
  }
}

TEST(HelperRoutines, KeepWhatTheConventionKeepsAndSpoilTheRest) {
  Call call;
  call.core.setFsr(0, 0x123);
  call.core.setFsr(2, 0x1F0);
  call.core.setReg("TBLPTRL", 0x11);
  call.core.setReg("TBLPTRH", 0x22);
  call.core.setReg("TBLPTRU", 0x03);
  call.core.setReg("TABLAT", 0x44);
  call.core.setReg("BSR", 0x02);
  call.core.setW(0x00);
  call.core.setReg("PRODL", 0x00);
  call.core.setReg("PRODH", 0x00);
  call.put(kStack - 1, 1, 0x77); // the caller's byte below the operands
  EXPECT_EQ(call.run("__div16u", 2, 100, 7), 14u);
  EXPECT_EQ(call.core.fsr(0), 0x123);
  EXPECT_EQ(call.core.fsr(2), 0x1F0);
  EXPECT_EQ(call.core.tblptr(), 0x032211u);
  EXPECT_EQ(call.core.reg("TABLAT"), 0x44);
  EXPECT_EQ(call.core.reg("BSR"), 0x02);
  EXPECT_EQ(call.core.peek(kStack - 1), 0x77);
  // Code that takes W or PROD across a call sees values it did not leave.
  EXPECT_NE(call.core.w(), 0x00);
  EXPECT_NE(call.core.prod(), 0x0000);
}

TEST(HelperRoutines, PowerOfTwoLandsInProd) {
  for (unsigned count : {0u, 1u, 7u, 8u, 15u, 16u, 200u}) {
    Call call;
    call.core.setFsr(1, kStack);
    call.core.setW(static_cast<uint8_t>(count));
    ostra::helperRoutines().at("__pow2x16")(call.core);
    EXPECT_EQ(call.core.prod(), count < 16 ? 1u << count : 0u) << count;
    EXPECT_EQ(call.core.fsr(1), kStack);
  }
}

} // namespace

namespace {

// A floating-point routine run on `in` bytes of operands (right first):
// returns the `out` result bytes and checks where FSR1 ends.
struct FloatCall : Call {
  uint64_t runOn(const std::string &routine, int in, uint64_t operands, int out) {
    put(kStack, in, operands);
    core.setFsr(1, kStack + in);
    ostra::helperRoutines().at(routine)(core);
    EXPECT_EQ(core.fsr(1), kStack + out) << routine;
    return get(kStack, out);
  }
};

uint64_t pair(uint32_t left, uint32_t right) { return (uint64_t{left} << 32) | right; }

TEST(HelperRoutines, FloatArithmeticIsLeftOpRight) {
  struct Row {
    const char *routine;
    uint32_t left, right, result;
  } rows[] = {
      {"__subFP", 0x40400000, 0x3F800000, 0x40000000}, // 3 - 1
      {"__divFP", 0x3F800000, 0x40400000, 0x3EAAAAAB}, // 1 / 3, rounded to even
      {"__addFP", 0x4B800000, 0x3F800000, 0x4B800000}, // 2^24 + 1 ties to even
      {"__mulFP", 0x80000000, 0x3F800000, 0x80000000}, // -0 * 1
      {"__divFP", 0xBF800000, 0x00000000, 0xFF800000}, // -1 / 0
  };
  for (const Row &r : rows) {
    FloatCall call;
    EXPECT_EQ(call.runOn(r.routine, 8, pair(r.left, r.right), 4), r.result) << r.routine;
  }
}

TEST(HelperRoutines, FloatComparesLeaveTheAnswerInW) {
  struct Row {
    const char *routine;
    uint32_t left, right;
    int w;
  } rows[] = {
      {"__ltFP", 0x3F800000, 0x40000000, 1}, {"__ltFP", 0x40000000, 0x3F800000, 0},
      {"__gtFP", 0x40000000, 0x3F800000, 1}, {"__eqFP", 0x80000000, 0x00000000, 1},
      {"__ltFP", 0x80000000, 0x00000000, 0}, {"__eqFP", 0x7FC00000, 0x7FC00000, 0},
      {"__ltFP", 0x7FC00000, 0x3F800000, 0}, {"__gtFP", 0x7FC00000, 0x3F800000, 0},
  };
  for (const Row &r : rows) {
    FloatCall call;
    call.core.setFsr(0, 0x123);
    call.core.setReg("BSR", 0x02);
    call.runOn(r.routine, 8, pair(r.left, r.right), 0);
    EXPECT_EQ(call.core.w(), r.w) << r.routine << " " << std::hex << r.left << ", " << r.right;
    EXPECT_EQ(call.core.fsr(0), 0x123);
    EXPECT_EQ(call.core.reg("BSR"), 0x02);
  }
}

TEST(HelperRoutines, FloatConversionsChangeTheOperandsWidth) {
  struct Row {
    const char *routine;
    int in;
    uint64_t operand;
    int out;
    uint64_t result;
  } rows[] = {
      {"__cast08sFP", 1, 0x80, 4, 0xC3000000},             // -128
      {"__cast08uFP", 1, 0x80, 4, 0x43000000},             // 128
      {"__cast24sFP", 3, 0x800000, 4, 0xCB000000},         // -2^23
      {"__cast32uFP", 4, 0xFFFFFFFF, 4, 0x4F800000},       // rounds up to 2^32
      {"__cast32sFP", 4, 0x7FFFFFFF, 4, 0x4F000000},       // rounds up to 2^31
      {"__castFP08", 4, 0xC0200000, 1, 0xFE},              // -2.5 truncates to -2
      {"__castFP08", 4, 0x437F0000, 1, 0xFF},              // 255 fits unsigned
      {"__castFP16", 4, 0x3F7FBE77, 2, 0},                 // 0.999
      {"__castFP24", 4, 0x4B7FFFFF, 3, 0xFFFFFF},          // 16777215
      {"__castFP32", 4, 0xCF000000, 4, 0x80000000},        // -2^31
      // Fits neither signedness, not finite, or NaN: 0.
      {"__castFP08", 4, 0x43800000, 1, 0},                 // 256
      {"__castFP16", 4, 0xC7000100, 2, 0},                 // -32769
      {"__castFP16", 4, 0xC7000080, 2, 0x8000},            // -32768.5 truncates to -32768
      {"__castFP32", 4, 0x4F800000, 4, 0},                 // 2^32
      {"__castFP32", 4, 0x7F800000, 4, 0},                 // +inf
      {"__castFP24", 4, 0x7FC00000, 3, 0},                 // NaN
  };
  for (const Row &r : rows) {
    FloatCall call;
    EXPECT_EQ(call.runOn(r.routine, r.in, r.operand, r.out), r.result)
        << r.routine << " " << std::hex << r.operand;
  }
}

} // namespace

/*
 * Carries out the compiled program's arithmetic helpers (integer multiply and divide, float
 * arithmetic, comparisons, conversions and a power of two) on the host, acting directly on the
 * simulated core. Small factories return closures that read operands from the software stack,
 * compute in host types, write the result back and move the stack pointer. makeTable binds these
 * closures to the helpers' names, and the table is built once, on first request. Operand layout is
 * a shared contract: the left operand lies on top, the right one just below it, and the result
 * starts at the lowest operand's address.
 */
#include "helper_routines.h"

#include <cstdint>
#include <cstdio>

#include "routine_bytes.h"

namespace ostra {

namespace {

// FSR1 points one past the top of the stack, which grows upward, so operands are found by
// subtracting their sizes from it.
uint16_t stackPointer(const Core &core) { return core.fsr(1); }

enum class Op { Mul, Div, Mod };

// Operands are cut to n bytes first, so stray high bits can't affect the result. A zero divisor is
// reported through byZero rather than dividing on the host: the quotient is then all ones and the
// remainder is the dividend.
uint64_t compute(Op op, int n, bool isSigned, uint64_t left, uint64_t right, bool &byZero) {
  const uint64_t mask = maskOf(n);
  left &= mask;
  right &= mask;
  byZero = false;
  if (op == Op::Mul)
    return (left * right) & mask; // the low n bytes, the same for either sign
  if (right == 0) {
    byZero = true;
    return op == Op::Div ? mask : left;
  }
  if (!isSigned)
    return (op == Op::Div ? left / right : left % right) & mask;
  // At most 32 bits wide, so the most negative value divided by -1 fits in
  // 64 bits and wraps back to itself when cut to n bytes.
  const int64_t l = signExtend(left, n), r = signExtend(right, n);
  // Division truncates toward zero and the remainder takes the dividend's sign: with n = 1, 0xF9
  // by 2 is -7 by 2, giving 0xFD (-3) and 0xFF (-1).
  return static_cast<uint64_t>(op == Op::Div ? l / r : l % r) & mask;
}

NativeRoutine integerRoutine(const std::string &name, Op op, int n, bool isSigned) {
  // Captures are copies because the closure outlives this call and its arguments.
  return [name, op, n, isSigned](Core &core) {
    const uint16_t sp = stackPointer(core);
    // With n = 2 and FSR1 at 0x108, left is at 0x106 and right at 0x104; the result goes to 0x104
    // and FSR1 drops to 0x106. The mask wraps a negative difference into the 12-bit address range.
    const uint32_t leftAt = (sp - n) & 0xFFF, rightAt = (sp - 2 * n) & 0xFFF;
    const uint64_t left = readBytes(core, leftAt, n), right = readBytes(core, rightAt, n);
    bool byZero = false;
    const uint64_t result = compute(op, n, isSigned, left, right, byZero);
    if (byZero)
      std::fprintf(stderr, "ostra-sim: %s: division by zero (dividend 0x%llX)\n", name.c_str(),
                   static_cast<unsigned long long>(left));
    writeBytes(core, rightAt, n, result);
    core.setFsr(1, static_cast<uint16_t>((sp - n) & 0xFFF));
    spoilOpen(core);
  };
}


// left op right; both operands (right below left) give way to the result.
NativeRoutine floatArithmetic(FOp op) {
  return [op](Core &core) {
    const uint16_t sp = stackPointer(core);
    const uint32_t leftAt = (sp - 4) & 0xFFF, rightAt = (sp - 8) & 0xFFF;
    // Both operands are read before the write, which overwrites the right one.
    writeFloat(core, rightAt, floatResult(op, floatAt(core, leftAt), floatAt(core, rightAt)));
    core.setFsr(1, static_cast<uint16_t>((sp - 4) & 0xFFF));
    spoilOpen(core);
  };
}

// 0 or 1 in W; both operands removed.
NativeRoutine floatCompare(FCmp cmp) {
  return [cmp](Core &core) {
    const uint16_t sp = stackPointer(core);
    const bool v = floatHolds(cmp, floatAt(core, (sp - 4) & 0xFFF), floatAt(core, (sp - 8) & 0xFFF));
    spoilOpen(core);
    // W is set after spoilOpen so that the result is the last value written to it.
    core.setW(v ? 1 : 0);
    core.setFsr(1, static_cast<uint16_t>((sp - 8) & 0xFFF));
  };
}

// An n-byte integer to a float in its place.
NativeRoutine floatFromInteger(int n, bool isSigned) {
  return [n, isSigned](Core &core) {
    const uint16_t sp = stackPointer(core);
    const uint32_t at = (sp - n) & 0xFFF;
    writeFloat(core, at, floatOfInteger(readBytes(core, at, n), n, isSigned));
    // The stack grows when the integer is narrower than a float: a single byte at 0x100 becomes
    // four, moving FSR1 from 0x101 to 0x104.
    core.setFsr(1, static_cast<uint16_t>((at + 4) & 0xFFF));
    spoilOpen(core);
  };
}

// A float to an n-byte integer in its place.
NativeRoutine integerFromFloat(const std::string &name, int n) {
  return [name, n](Core &core) {
    const uint16_t sp = stackPointer(core);
    const uint32_t at = (sp - 4) & 0xFFF;
    writeBytes(core, at, n, integerOfFloat(name, floatAt(core, at), n));
    // The reverse adjustment: FSR1 drops by 4 - n, and stays put for a four-byte integer.
    core.setFsr(1, static_cast<uint16_t>((at + n) & 0xFFF));
    spoilOpen(core);
  };
}

HelperTable makeTable() {
  HelperTable t;
  struct Row {
    const char *name;
    Op op;
    int n;
    bool isSigned;
  };
  // The multiply rows pass false for isSigned, which compute ignores for Op::Mul.
  static const Row rows[] = {
      {"__div08u", Op::Div, 1, false}, {"__div08s", Op::Div, 1, true}, {"__mod08u", Op::Mod, 1, false},
      {"__mod08s", Op::Mod, 1, true},  {"__div16u", Op::Div, 2, false}, {"__div16s", Op::Div, 2, true},
      {"__mod16u", Op::Mod, 2, false}, {"__mod16s", Op::Mod, 2, true},  {"__div24u", Op::Div, 3, false},
      {"__div24s", Op::Div, 3, true},  {"__mod24u", Op::Mod, 3, false}, {"__mod24s", Op::Mod, 3, true},
      {"__div32u", Op::Div, 4, false}, {"__div32s", Op::Div, 4, true},  {"__mod32u", Op::Mod, 4, false},
      {"__mod32s", Op::Mod, 4, true},  {"__mul16", Op::Mul, 2, false},  {"__mul24", Op::Mul, 3, false},
      {"__mul32", Op::Mul, 4, false},
  };
  for (const Row &r : rows)
    t[r.name] = integerRoutine(r.name, r.op, r.n, r.isSigned);
  t["__addFP"] = floatArithmetic(FOp::Add);
  t["__subFP"] = floatArithmetic(FOp::Sub);
  t["__mulFP"] = floatArithmetic(FOp::Mul);
  t["__divFP"] = floatArithmetic(FOp::Div);
  t["__ltFP"] = floatCompare(FCmp::Lt);
  t["__gtFP"] = floatCompare(FCmp::Gt);
  t["__eqFP"] = floatCompare(FCmp::Eq);
  static const char *const widths[] = {"08", "16", "24", "32"};
  for (int n = 1; n <= 4; ++n) {
    const std::string w = widths[n - 1];
    t["__cast" + w + "sFP"] = floatFromInteger(n, true);
    t["__cast" + w + "uFP"] = floatFromInteger(n, false);
    t["__castFP" + w] = integerFromFloat("__castFP" + w, n);
  }
  // 1 << W in PRODH:PRODL; the software stack is not touched.
  t["__pow2x16"] = [](Core &core) {
    const unsigned count = core.w();
    // Counts of 16 and up give 0, which also keeps the host shift within its width. A count of 9
    // gives 0x0200: PRODL 0, PRODH 2.
    const uint16_t v = count < 16 ? static_cast<uint16_t>(1u << count) : 0;
    core.setReg("PRODL", static_cast<uint8_t>(v));
    core.setReg("PRODH", static_cast<uint8_t>(v >> 8));
    spoilOpen(core, true);
  };
  return t;
}

} // namespace

// The reference is to the one shared table, so a caller's change to an entry is seen by later
// callers.
HelperTable &helperRoutines() {
  static HelperTable table = makeTable();
  return table;
}

// Kept by hand apart from makeTable, with the same names in another order; a routine added to one
// must be added to the other.
const std::vector<std::string> &helperRoutineNames() {
  static const std::vector<std::string> names = {
      "__div08u",    "__div08s",    "__mod08u",    "__mod08s",    "__div16u",    "__div16s",
      "__mod16u",    "__mod16s",    "__div24u",    "__div24s",    "__mod24u",    "__mod24s",
      "__div32u",    "__div32s",    "__mod32u",    "__mod32s",    "__mul16",     "__mul24",
      "__mul32",     "__addFP",     "__subFP",     "__mulFP",     "__divFP",     "__castFP32",
      "__castFP24",  "__castFP16",  "__castFP08",  "__cast32sFP", "__cast24sFP", "__cast16sFP",
      "__cast08sFP", "__cast32uFP", "__cast24uFP", "__cast16uFP", "__cast08uFP", "__ltFP",
      "__gtFP",      "__eqFP",      "__pow2x16",
  };
  return names;
}

} // namespace ostra

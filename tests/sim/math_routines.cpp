#include "math_routines.h"

#include "simulator.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "routine_bytes.h"

namespace ostra {

namespace {

// The junk of every return (see the header).
void spoilMath(Core &core, const MathRegisters &regs, bool prodIsResult = false) {
  spoilOpen(core, prodIsResult);
  core.setReg("BSR", 0x0E);
  for (int i = 0; i < 4; ++i)
    core.poke(regs.barg(i), static_cast<uint8_t>(0xB0 + i));
  core.poke(core.fsr(1), 0xE7);
}

// The 24- and 32-bit and the float routines also leave every A and
// remainder register outside their results (n bytes from each `keep`
// register) holding these values, so generated code that relies on any of
// them surviving a call fails.
void spoilWide(Core &core, const MathRegisters &regs, std::initializer_list<std::pair<uint32_t, int>> keep) {
  auto kept = [&](uint32_t at) {
    for (const auto &[from, n] : keep)
      if (at >= from && at < from + static_cast<uint32_t>(n))
        return true;
    return false;
  };
  auto spoil = [&](uint32_t at, int i) {
    if (!kept(at))
      core.poke(at, static_cast<uint8_t>(0xD1 + 0x13 * i));
  };
  for (int i = 0; i < 8; ++i)
    spoil(regs.aarg(i), i);
  for (int i = 0; i < 4; ++i)
    spoil(regs.rem(i), 12 + i);
}

NativeRoutine divide(const MathRegisters &regs, const std::string &name, int n, bool isSigned) {
  return [regs, name, n, isSigned](Core &core) {
    const uint32_t a = regs.aarg(n - 1), b = regs.barg(n - 1), r = regs.rem(n - 1);
    const uint64_t mask = maskOf(n);
    const uint64_t left = readBytes(core, a, n), right = readBytes(core, b, n);
    uint64_t quotient, remainder;
    if (right == 0) {
      std::fprintf(stderr, "ostra-sim: %s: division by zero (dividend 0x%llX)\n", name.c_str(),
                   static_cast<unsigned long long>(left));
      quotient = mask;
      remainder = left;
    } else if (!isSigned) {
      quotient = left / right;
      remainder = left % right;
    } else {
      // At most 32 bits, so the most negative value divided by -1 fits in
      // 64 bits and wraps back to itself when cut to n bytes.
      const int64_t l = signExtend(left, n), d = signExtend(right, n);
      quotient = static_cast<uint64_t>(l / d);
      // C's remainder has the dividend's sign; the library's that of the
      // quotient, the product of the operands' signs.
      const int64_t rem = l % d;
      remainder = static_cast<uint64_t>(d < 0 ? -rem : rem);
    }
    writeBytes(core, a, n, quotient & mask);
    writeBytes(core, r, n, remainder & mask);
    spoilMath(core, regs);
    if (n >= 3)
      spoilWide(core, regs, {{a, n}, {r, n}});
  };
}

NativeRoutine multiply(const MathRegisters &regs, int n, bool isSigned) {
  return [regs, n, isSigned](Core &core) {
    const uint64_t left = readBytes(core, regs.aarg(n - 1), n), right = readBytes(core, regs.barg(n - 1), n);
    const uint64_t product = isSigned ? static_cast<uint64_t>(signExtend(left, n) * signExtend(right, n))
                                      : left * right;
    writeBytes(core, regs.aarg(2 * n - 1), 2 * n, product & maskOf(2 * n));
    spoilMath(core, regs);
    if (n >= 3)
      spoilWide(core, regs, {{regs.aarg(2 * n - 1), 2 * n}});
  };
}

// ---- floating point ------------------------------------------------------

// A float routine leaves the junk of a wide one; its result is written
// over it.
void spoilFloatCall(Core &core, const MathRegisters &regs) {
  spoilMath(core, regs);
  spoilWide(core, regs, {});
}

// A op B, the float result in A.
NativeRoutine floatArithmetic(const MathRegisters &regs, FOp op) {
  return [regs, op](Core &core) {
    const float v = floatResult(op, floatAt(core, regs.aarg(2)), floatAt(core, regs.barg(2)));
    spoilFloatCall(core, regs);
    writeFloat(core, regs.aarg(2), v);
  };
}

// W = 1 when A cmp B holds, else 0.
NativeRoutine floatCompare(const MathRegisters &regs, FCmp cmp) {
  return [regs, cmp](Core &core) {
    const bool v = floatHolds(cmp, floatAt(core, regs.aarg(2)), floatAt(core, regs.barg(2)));
    spoilFloatCall(core, regs);
    core.setW(v ? 1 : 0);
  };
}

// The n-byte integer from __AARGB<n-1> to a float in A.
NativeRoutine floatFromInteger(const MathRegisters &regs, int n, bool isSigned) {
  return [regs, n, isSigned](Core &core) {
    const float v = floatOfInteger(readBytes(core, regs.aarg(n - 1), n), n, isSigned);
    spoilFloatCall(core, regs);
    writeFloat(core, regs.aarg(2), v);
  };
}

// The float in A to an n-byte integer from __AARGB<n-1>.
NativeRoutine integerFromFloat(const MathRegisters &regs, const std::string &name, int n) {
  return [regs, name, n](Core &core) {
    const uint64_t v = integerOfFloat(name, floatAt(core, regs.aarg(2)), n);
    spoilFloatCall(core, regs);
    writeBytes(core, regs.aarg(n - 1), n, v);
  };
}

} // namespace

HelperTable mathRoutines(const MathRegisters &regs) {
  HelperTable t;
  for (int n = 1; n <= 4; ++n) {
    const std::string w = "0" + std::to_string(8 * n);
    const std::string width = w.substr(w.size() - 2) + w.substr(w.size() - 2);
    for (bool s : {true, false}) {
      const std::string suffix = s ? "S" : "U";
      t["FXD" + width + suffix] = divide(regs, "FXD" + width + suffix, n, s);
      t["FXM" + width + suffix] = multiply(regs, n, s);
    }
  }
  t["FXM3232"] = multiply(regs, 4, false);
  t["FPA32"] = floatArithmetic(regs, FOp::Add);
  t["FPS32"] = floatArithmetic(regs, FOp::Sub);
  t["FPM32"] = floatArithmetic(regs, FOp::Mul);
  t["FPD32"] = floatArithmetic(regs, FOp::Div);
  t["TALTB32"] = floatCompare(regs, FCmp::Lt);
  t["TAGTB32"] = floatCompare(regs, FCmp::Gt);
  t["TAEQB32"] = floatCompare(regs, FCmp::Eq);
  for (int n = 1; n <= 4; ++n) {
    const std::string w = n == 1 ? "08" : std::to_string(8 * n);
    t["FLO" + w + "32S"] = floatFromInteger(regs, n, true);
    t["FLO" + w + "32U"] = floatFromInteger(regs, n, false);
    t["INT32" + w] = integerFromFloat(regs, "INT32" + w, n);
  }
  // The same convention as the extended build's routine: the count in W,
  // 1 << W in PRODH:PRODL.
  t["pow2x16"] = [regs, shift = helperRoutines().at("__pow2x16")](Core &core) {
    shift(core);
    spoilMath(core, regs, true);
  };
  return t;
}

const std::vector<std::string> &mathDataRegisters() {
  static const std::vector<std::string> names = {
      "__AARGB7", "__AARGB6", "__AARGB5", "__AARGB4", "__AARGB3", "__AARGB2", "__AARGB1", "__AARGB0",
      "",         "__BARGB3", "__BARGB2", "__BARGB1", "__BARGB0", "__REMB3",  "__REMB2",  "__REMB1",
      "__REMB0",  "",         "__AEXP",   "__BEXP",   "__TEMP",   "__TEMPB3", "__TEMPB2", "__TEMPB1",
      "__TEMPB0", "__FPFLAGS"};
  return names;
}

const std::vector<std::string> &mathRoutineNames() {
  static const std::vector<std::string> names = {
      "FXD0808U", "FXD0808S", "FXD1616U", "FXD1616S", "FXD2424U", "FXD2424S", "FXD3232U", "FXD3232S",
      "FXM0808U", "FXM0808S", "FXM1616U", "FXM1616S", "FXM2424U", "FXM2424S", "FXM3232U", "FXM3232S",
      "FXM3232",  "FPA32",    "FPS32",    "FPM32",    "FPD32",    "INT3232",  "INT3224",  "INT3216",
      "INT3208",  "FLO3232S", "FLO2432S", "FLO1632S", "FLO0832S", "FLO3232U", "FLO2432U", "FLO1632U",
      "FLO0832U", "TALTB32",  "TALEB32",  "TAGTB32",  "TAGEB32",  "TAEQB32",  "pow2x16"};
  return names;
}

std::optional<MathRegisters> mathRegistersOf(const LinkedProgram &program) {
  const Symbol *a7 = program.findSymbol("__AARGB7");
  if (!a7)
    return std::nullopt;
  auto at = [&](const std::string &name) {
    const Symbol *s = program.findSymbol(name);
    if (!s || s->program)
      throw SetupError("the math-library register " + name + " is not defined in data memory");
    return s->value;
  };
  MathRegisters regs;
  regs.aargb7 = at("__AARGB7");
  regs.bargb3 = at("__BARGB3");
  regs.remb3 = at("__REMB3");
  // The routines and the generated code reach a value's bytes as offsets
  // from its lowest register, so each group must ascend without gaps.
  for (int i = 0; i < 8; ++i)
    if (at("__AARGB" + std::to_string(i)) != regs.aarg(i))
      throw SetupError("__AARGB" + std::to_string(i) + " does not follow __AARGB7 at offset " +
                       std::to_string(7 - i));
  for (int i = 0; i < 4; ++i) {
    if (at("__BARGB" + std::to_string(i)) != regs.barg(i))
      throw SetupError("__BARGB" + std::to_string(i) + " does not follow __BARGB3 at offset " +
                       std::to_string(3 - i));
    if (at("__REMB" + std::to_string(i)) != regs.rem(i))
      throw SetupError("__REMB" + std::to_string(i) + " does not follow __REMB3 at offset " +
                       std::to_string(3 - i));
  }
  return regs;
}

} // namespace ostra

#include "math_routines.h"

#include <cstdio>
#include <string>

#include "routine_bytes.h"

namespace ostra {

namespace {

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
    spoilOpen(core);
  };
}

NativeRoutine multiply(const MathRegisters &regs, int n, bool isSigned) {
  return [regs, n, isSigned](Core &core) {
    const uint64_t left = readBytes(core, regs.aarg(n - 1), n), right = readBytes(core, regs.barg(n - 1), n);
    const uint64_t product = isSigned ? static_cast<uint64_t>(signExtend(left, n) * signExtend(right, n))
                                      : left * right;
    writeBytes(core, regs.aarg(2 * n - 1), 2 * n, product & maskOf(2 * n));
    spoilOpen(core);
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
  return t;
}

} // namespace ostra

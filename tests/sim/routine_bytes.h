// What the natively served helper routines share: values of n bytes in data
// memory, and the registers their convention leaves open.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ostra_core.h"

namespace ostra {

// The n bytes at address a, little-endian (addresses wrap in the 12-bit
// data space, as FSR1 does).
inline uint64_t readBytes(const Core &core, uint32_t a, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i)
    v |= static_cast<uint64_t>(core.peek((a + i) & 0xFFF)) << (8 * i);
  return v;
}

inline void writeBytes(Core &core, uint32_t a, int n, uint64_t v) {
  for (int i = 0; i < n; ++i)
    core.poke((a + i) & 0xFFF, static_cast<uint8_t>(v >> (8 * i)));
}

// The low n bytes of a value (all of it from 8 on).
inline uint64_t maskOf(int n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1; }

// The value of n bytes read as a signed number.
inline int64_t signExtend(uint64_t v, int n) {
  const uint64_t sign = uint64_t{1} << (8 * n - 1), mask = maskOf(n);
  v &= mask;
  return (v & sign) ? static_cast<int64_t>(v | ~mask) : static_cast<int64_t>(v);
}

// What the convention leaves open gets these values on every return, so a
// caller that relies on W, STATUS or PROD surviving a routine fails. TABLAT
// and the FSRs are kept: generated code keeps a divisor's sign and its
// pointers there.
inline void spoilOpen(Core &core, bool prodIsResult = false) {
  core.setW(0xA5);
  core.setReg("STATUS", 0x1F);
  if (!prodIsResult) {
    core.setReg("PRODL", 0x5A);
    core.setReg("PRODH", 0xC3);
  }
}

// The floating-point routines of both builds compute on host floats:
// IEEE-754 single precision with round-to-nearest-even, the reference the
// generated code is checked against.
inline float floatAt(const Core &core, uint32_t a) {
  return std::bit_cast<float>(static_cast<uint32_t>(readBytes(core, a, 4)));
}
inline void writeFloat(Core &core, uint32_t a, float f) { writeBytes(core, a, 4, std::bit_cast<uint32_t>(f)); }

enum class FOp { Add, Sub, Mul, Div };

inline float floatResult(FOp op, float left, float right) {
  // volatile keeps the host from evaluating in a wider format.
  volatile float l = left, r = right, v = 0;
  switch (op) {
  case FOp::Add: v = l + r; break;
  case FOp::Sub: v = l - r; break;
  case FOp::Mul: v = l * r; break;
  case FOp::Div: v = l / r; break;
  }
  return v;
}

enum class FCmp { Lt, Gt, Eq };

// The host's compares give -0 == +0 and false for every compare with a NaN.
inline bool floatHolds(FCmp cmp, float l, float r) { return cmp == FCmp::Lt ? l < r : cmp == FCmp::Gt ? l > r : l == r; }

// An n-byte integer as a float.
inline float floatOfInteger(uint64_t raw, int n, bool isSigned) {
  volatile float v = isSigned ? static_cast<float>(signExtend(raw, n)) : static_cast<float>(raw & maskOf(n));
  return v;
}

// A float as an n-byte integer, truncated toward zero with the low 8n bits
// kept, so in-range values of either signedness come out right. What fits
// neither signedness (an infinity and a NaN too) becomes 0 and is logged
// under the routine's name.
inline uint64_t integerOfFloat(const std::string &routine, float f, int n) {
  const double t = std::trunc(static_cast<double>(f));
  const double lo = -std::ldexp(1.0, 8 * n - 1), hi = std::ldexp(1.0, 8 * n) - 1;
  if (std::isfinite(t) && t >= lo && t <= hi)
    return static_cast<uint64_t>(static_cast<int64_t>(t)) & maskOf(n);
  std::fprintf(stderr, "ostra-sim: %s: %g does not fit %d bytes, result 0\n", routine.c_str(), static_cast<double>(f),
               n);
  return 0;
}

} // namespace ostra

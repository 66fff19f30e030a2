// What the natively served helper routines share: values of n bytes in data
// memory, and the registers their convention leaves open.
#pragma once

#include <cstdint>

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

} // namespace ostra

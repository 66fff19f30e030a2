// The math library of the traditional build lies outside this system. The
// simulator serves its integer routines natively, keyed by symbol: the
// operands in the A and B data registers, the results in the A registers
// (quotients, products) or the remainder registers.
//
// The data registers lie at consecutive ascending addresses, each group
// from its highest-numbered register down: __AARGB7 .. __AARGB0, __BARGB3 ..
// __BARGB0, __REMB3 .. __REMB0. A value of n bytes held from register X
// lies at X, X+1, ... lowest byte first, so an n-byte operand starts at
// __AARGB<n-1> and ends at __AARGB0. The byte after __AARGB0 and the byte
// after __REMB0 are spare: the 8-bit code uses them as scratch.
//
// Divide: quotient from __AARGB<n-1>, remainder from __REMB<n-1>; the signed
// routines give the remainder the sign of the quotient (the generated code
// negates it when the divisor is negative, which yields C's remainder).
// By zero: all ones and the dividend as remainder, logged.
// Multiply: the 2n-byte product from __AARGB<2n-1>; FXM3232 is the
// unsigned one (its low 32 bits serve either sign). pow2x16: 1 << W in
// PRODH:PRODL, 0 from 16 on.
//
// Every routine returns with fixed junk in W, BSR, STATUS, PROD (but where
// it is the result), the B registers and the byte at FSR1, so code that
// relies on them across a call fails; FSR0, FSR2, TBLPTR, TABLAT, the
// software stack and the program's variables are kept. The 24- and 32-bit
// routines also leave junk in the A and remainder registers outside their
// results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helper_routines.h"

namespace ostra {

struct MathRegisters {
  uint32_t aargb7 = 0x20; // __AARGB7; __AARGB0 at +7, a spare byte at +8
  uint32_t bargb3 = 0x29; // __BARGB3; __BARGB0 at +3
  uint32_t remb3 = 0x2D;  // __REMB3; __REMB0 at +3, a spare byte at +4

  uint32_t aarg(int i) const { return aargb7 + 7 - i; }
  uint32_t barg(int i) const { return bargb3 + 3 - i; }
  uint32_t rem(int i) const { return remb3 + 3 - i; }
};

// FXD0808S/U ... FXD3232S/U, FXM0808S/U ... FXM3232S/U and FXM3232 over
// the registers given, and pow2x16 (1 << W in PRODH:PRODL, 0 for 16 and
// more).
//
// Floating point, on host floats (IEEE single, round to nearest even): a
// float lies at __AARGB2 (A) or __BARGB2 (B) and its three following bytes.
// FPA32, FPS32, FPM32, FPD32: A op B into A. TALTB32, TAGTB32, TAEQB32:
// W = 1 when A < B, A > B, A == B holds, else 0 (-0 equals +0, a NaN
// compares false). FLO0832U/S ... FLO3232U/S: the n-byte integer from
// __AARGB<n-1> to a float in A. INT3208 ... INT3232: A truncated toward
// zero, its low 8n bits from __AARGB<n-1>; what fits neither signedness
// (NaN and the infinities too) gives 0 and is logged. Besides the junk of
// every routine they leave junk in the A and remainder registers outside
// their results.
HelperTable mathRoutines(const MathRegisters &regs = MathRegisters{});

// The definitions object of linked runs of the traditional build: the data
// registers in the access section MATH_DATA, in the order below from its
// first byte (an empty name is a spare byte; __FPFLAGSbits shares the byte
// of __FPFLAGS), and an entry
// point in the code section kMathStubSection for each of the 39 routines,
// whose words decode to nothing, so a run reaching an unserved one fails.
inline constexpr const char *kMathDataSection = "MATH_DATA";
inline constexpr const char *kMathStubSection = ".mathlib";
inline constexpr const char *kMathDefinitionsObject = "simmath.o";
const std::vector<std::string> &mathDataRegisters();
const std::vector<std::string> &mathRoutineNames();

// The registers as a linked program places them, from its symbols; nullopt
// when it has no __AARGB7 (no definitions object linked). A program whose
// registers do not lie as MathRegisters describes them throws SetupError.
class LinkedProgram;
std::optional<MathRegisters> mathRegistersOf(const LinkedProgram &program);

} // namespace ostra

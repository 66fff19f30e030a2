// The host model of the compiler's C rules, for the programs of c/every/
// compiled as C++: each value carries its C type, and every operator
// applies this compiler's conversions rather than the host's:
// - integer promotion only when `promote` is set (-Oi+), so char arithmetic
//   is 8-bit by default;
// - the usual arithmetic conversions without promotion: signed char with
//   unsigned char gives unsigned char, and a signed operand meets an
//   unsigned one of at least its size in the unsigned type;
// - comparisons and logical operators give plain (signed) char, int with
//   promotion; <=, >= and != are the negations of >, < and ==;
// - every >> is a logical shift of the promoted left operand's width;
// - a compound assignment converts its (promoted) value to the target's
//   type and operates in that type, except that /= and %= of a char
//   target by a value other than one of its own char type compute in int
//   (wider where the value is) and convert the result, an integer target
//   with a float value, and /= and %= of a wider target by a still wider
//   integer value, compute in the usual conversions' type as C does, and
//   /= and %= of a wider signed target by an unsigned value at least as
//   wide divide unsigned;
// - an integer constant takes the smallest kind that holds it (decimal
//   without suffix: signed kinds only, so the programs write decimal
//   constants in expressions);
// - floats are host single precision, as the simulator's routines compute
//   them; a float converts to an integer truncated toward zero with the low
//   bytes kept, and to 0 when it fits neither signedness.
// Wrapping, division of the most negative value by -1 and shifts are
// computed on unsigned 64-bit values, never with host overflow.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace every {

enum Kind { S8, U8, S16, U16, S24, U24, S32, U32, F32 };

inline bool promote = false;

constexpr int size(Kind k) { return k == F32 ? 4 : k / 2 + 1; }
constexpr bool isSigned(Kind k) { return k != F32 && k % 2 == 0; }
constexpr bool isFloat(Kind k) { return k == F32; }
constexpr uint64_t mask(Kind k) { return (uint64_t{1} << 8 * size(k)) - 1; }
constexpr Kind unsignedOf(Kind k) { return isSigned(k) ? static_cast<Kind>(k + 1) : k; }
inline Kind boolean() { return promote ? S16 : S8; }
inline Kind promoted(Kind k) { return promote && size(k) == 1 && !isFloat(k) ? S16 : k; }

// The values a program keeps, in order: "<bytes>:<value> <where>" each.
struct Kept {
  std::vector<std::string> lines;
};
inline Kept kept;

// A case the programs must not contain stops the build's run.
[[noreturn]] inline void fail(const char *why) {
  std::fprintf(stderr, "every: %s, after %zu values\n", why, kept.lines.size());
  std::exit(2);
}

// The kind an integer constant of this value takes (a long constant, with
// an L suffix or beyond 32 bits on the host, is long).
inline Kind literalKind(uint64_t v, bool isUnsigned) {
  if (isUnsigned)
    return v <= 255 ? U8 : v <= 65535 ? U16 : v <= 16777215 ? U24 : U32;
  return v <= 127 ? S8 : v <= 32767 ? S16 : v <= 8388607 ? S24 : S32;
}

struct Val {
  Kind k = S8;
  uint64_t u = 0; // the integer's bits, cut to its size
  float f = 0;

  Val() = default;
  Val(Kind kind, uint64_t bits) : k(kind), u(bits & mask(kind)) {}
  static Val ofFloat(float v) {
    Val r;
    r.k = F32;
    r.f = v;
    return r;
  }
  // Decimal constants (a negative one is the negation of its magnitude's
  // constant, of that constant's kind).
  Val(int v) : Val(literalKind(v < 0 ? -int64_t{v} : v, false), static_cast<uint64_t>(v)) {}
  Val(unsigned v) : Val(literalKind(v, true), v) {}
  Val(long v) : Val(S32, static_cast<uint64_t>(v)) {}
  Val(unsigned long v) : Val(U32, v) {}
  Val(double v) : Val(ofFloat(static_cast<float>(v))) {}
  Val(bool b) : Val(boolean(), b) {}

  int64_t s() const { // the value, sign-extended by its kind
    const int bits = 8 * size(k);
    return isSigned(k) && (u >> (bits - 1)) ? static_cast<int64_t>(u | ~mask(k)) : static_cast<int64_t>(u);
  }
  explicit operator bool() const { return isFloat(k) ? f != 0 : u != 0; }
  uint32_t bytes() const { return isFloat(k) ? std::bit_cast<uint32_t>(f) : static_cast<uint32_t>(u); }
};

inline Val convert(const Val &v, Kind to) {
  if (v.k == to)
    return v;
  if (isFloat(to)) {
    volatile float f = isSigned(v.k) ? static_cast<float>(v.s()) : static_cast<float>(v.u);
    return Val::ofFloat(f);
  }
  if (isFloat(v.k)) {
    const double t = std::trunc(static_cast<double>(v.f));
    const double lo = -std::ldexp(1.0, 8 * size(to) - 1), hi = std::ldexp(1.0, 8 * size(to)) - 1;
    if (!(std::isfinite(t) && t >= lo && t <= hi))
      fail("a float converted to an integer it fits neither signedness of");
    return Val(to, static_cast<uint64_t>(static_cast<int64_t>(t)));
  }
  return Val(to, static_cast<uint64_t>(v.s()));
}

inline Kind usual(Kind a, Kind b) {
  if (isFloat(a) || isFloat(b))
    return F32;
  a = promoted(a);
  b = promoted(b);
  if (isSigned(a) == isSigned(b))
    return size(a) > size(b) ? a : b;
  const Kind uns = isSigned(a) ? b : a, sig = isSigned(a) ? a : b;
  return size(uns) < size(sig) ? sig : uns;
}

enum class Op { Add, Sub, Mul, Div, Mod, And, Or, Xor };

// a op b, both of kind k.
inline Val compute(Op op, Kind k, const Val &a, const Val &b) {
  if (isFloat(k)) {
    volatile float l = a.f, r = b.f, v = 0;
    switch (op) {
    case Op::Add: v = l + r; break;
    case Op::Sub: v = l - r; break;
    case Op::Mul: v = l * r; break;
    case Op::Div: v = l / r; break;
    default: fail("no such float operator");
    }
    return Val::ofFloat(v);
  }
  if ((op == Op::Div || op == Op::Mod) && b.u == 0)
    fail("division by zero");
  const bool sig = isSigned(k);
  switch (op) {
  case Op::Add: return Val(k, a.u + b.u);
  case Op::Sub: return Val(k, a.u - b.u);
  case Op::Mul: return Val(k, a.u * b.u);
  case Op::Div: return Val(k, sig ? static_cast<uint64_t>(a.s() / b.s()) : a.u / b.u);
  case Op::Mod: return Val(k, sig ? static_cast<uint64_t>(a.s() % b.s()) : a.u % b.u);
  case Op::And: return Val(k, a.u & b.u);
  case Op::Or: return Val(k, a.u | b.u);
  case Op::Xor: return Val(k, a.u ^ b.u);
  }
  return a;
}

inline Val binary(Op op, const Val &a, const Val &b) {
  const Kind k = usual(a.k, b.k);
  if (isFloat(k) && op >= Op::Mod)
    fail("integer operator on a float");
  return compute(op, k, convert(a, k), convert(b, k));
}

inline Val operator+(const Val &a, const Val &b) { return binary(Op::Add, a, b); }
inline Val operator-(const Val &a, const Val &b) { return binary(Op::Sub, a, b); }
inline Val operator*(const Val &a, const Val &b) { return binary(Op::Mul, a, b); }
inline Val operator/(const Val &a, const Val &b) { return binary(Op::Div, a, b); }
inline Val operator%(const Val &a, const Val &b) { return binary(Op::Mod, a, b); }
inline Val operator&(const Val &a, const Val &b) { return binary(Op::And, a, b); }
inline Val operator|(const Val &a, const Val &b) { return binary(Op::Or, a, b); }
inline Val operator^(const Val &a, const Val &b) { return binary(Op::Xor, a, b); }

// Shifts: the left operand promoted, the count a byte, the shift logical.
inline Val shift(const Val &a, const Val &count, bool left) {
  const Kind k = promoted(a.k);
  const uint64_t n = convert(count, U8).u;
  if (isFloat(k) || n >= 8 * static_cast<unsigned>(size(k)))
    fail("shift of a float or by the width or more");
  const Val v = convert(a, k);
  return Val(k, left ? v.u << n : v.u >> n);
}
inline Val operator<<(const Val &a, const Val &n) { return shift(a, n, true); }
inline Val operator>>(const Val &a, const Val &n) { return shift(a, n, false); }

inline bool less(const Val &a, const Val &b) {
  const Kind k = usual(a.k, b.k);
  const Val l = convert(a, k), r = convert(b, k);
  return isFloat(k) ? l.f < r.f : isSigned(k) ? l.s() < r.s() : l.u < r.u;
}
inline bool equal(const Val &a, const Val &b) {
  const Kind k = usual(a.k, b.k);
  const Val l = convert(a, k), r = convert(b, k);
  return isFloat(k) ? l.f == r.f : l.u == r.u;
}
inline Val operator<(const Val &a, const Val &b) { return Val(less(a, b)); }
inline Val operator>(const Val &a, const Val &b) { return Val(less(b, a)); }
inline Val operator<=(const Val &a, const Val &b) { return Val(!less(b, a)); }
inline Val operator>=(const Val &a, const Val &b) { return Val(!less(a, b)); }
inline Val operator==(const Val &a, const Val &b) { return Val(equal(a, b)); }
inline Val operator!=(const Val &a, const Val &b) { return Val(!equal(a, b)); }

// -x is the promoted operand times the constant -1.
inline Val operator-(const Val &a) { return binary(Op::Mul, convert(a, promoted(a.k)), Val(-1)); }
inline Val operator~(const Val &a) {
  const Kind k = promoted(a.k);
  if (isFloat(k))
    fail("~ of a float");
  return Val(k, ~convert(a, k).u);
}

// A variable of kind K: assignment converts to K; the compound
// assignments, increments and decrements operate in K.
template <Kind K> struct V : Val {
  static constexpr Kind kind = K;
  V() : Val(K, 0) {}
  V(const Val &v) : Val(convert(v, K)) {}
  template <class T>
    requires std::is_arithmetic_v<T>
  V(T v) : Val(convert(Val(v), K)) {}
  template <class T> V &operator=(const T &v) {
    Val::operator=(convert(Val(v), K));
    return *this;
  }
  V &apply(Op op, const Val &v) {
    // A char target divided by a value other than one of its own char
    // type: C's division in int, the result converted back.
    if ((op == Op::Div || op == Op::Mod) && size(K) == 1 && !isFloat(K) &&
        (isFloat(v.k) || size(v.k) != 1 || isSigned(v.k) != isSigned(K)))
      return *this = binary(op, convert(*this, S16), v);
    // A value that converted to the target's type first would compute
    // otherwise: the operation as C reads it, the result converted back.
    const bool divides = op == Op::Div || op == Op::Mod;
    if (!isFloat(K) && (isFloat(v.k) || (divides && size(promoted(v.k)) > size(K))))
      return *this = binary(op, *this, v);
    Kind k = K;
    // A signed target divided by an unsigned value at least as wide: an
    // unsigned division in the target's width. The value is an rvalue,
    // promoted first: with promotion an unsigned char is an int.
    const Kind vk = promoted(v.k);
    if ((op == Op::Div || op == Op::Mod) && isSigned(K) && !isFloat(vk) && !isSigned(vk) && size(vk) >= size(K))
      k = unsignedOf(K);
    if (isFloat(K) && op >= Op::Mod)
      fail("integer operator on a float");
    const Val t = convert(*this, k);
    return *this = compute(op, k, t, convert(convert(v, K), k));
  }
  V &operator+=(const Val &v) { return apply(Op::Add, v); }
  V &operator-=(const Val &v) { return apply(Op::Sub, v); }
  V &operator*=(const Val &v) { return apply(Op::Mul, v); }
  V &operator/=(const Val &v) { return apply(Op::Div, v); }
  V &operator%=(const Val &v) { return apply(Op::Mod, v); }
  V &operator&=(const Val &v) { return apply(Op::And, v); }
  V &operator|=(const Val &v) { return apply(Op::Or, v); }
  V &operator^=(const Val &v) { return apply(Op::Xor, v); }
  V &shiftBy(const Val &count, bool left) {
    const uint64_t n = convert(count, U8).u;
    if (isFloat(K) || n >= 8 * static_cast<unsigned>(size(K)))
      fail("shift of a float or by the width or more");
    return *this = Val(K, left ? u << n : u >> n);
  }
  V &operator<<=(const Val &n) { return shiftBy(n, true); }
  V &operator>>=(const Val &n) { return shiftBy(n, false); }
  // A float decrement subtracts 1.0, as the routine call does.
  V &step(int by) {
    if (isFloat(K))
      return *this = compute(by > 0 ? Op::Add : Op::Sub, K, *this, Val::ofFloat(1.0f));
    return *this = Val(K, u + static_cast<uint64_t>(by));
  }
  V &operator++() { return step(1); }
  V &operator--() { return step(-1); }
  V operator++(int) {
    V old = *this;
    step(1);
    return old;
  }
  V operator--(int) {
    V old = *this;
    step(-1);
    return old;
  }
};

// c ? a : b with arms of different types: both take the usual
// conversions' type (arms of one type are left to the host's ?:).
template <class A, class B, class FA, class FB> Val choose(bool c, FA a, FB b) {
  const Kind k = usual(std::remove_cvref_t<A>::kind, std::remove_cvref_t<B>::kind);
  return c ? convert(a(), k) : convert(b(), k);
}

inline void keep(const Val &v, const char *file, int line, const char *text) {
  const char *base = std::strrchr(file, '/');
  char head[32];
  std::snprintf(head, sizeof head, "%d:0x%0*X", size(v.k), 2 * size(v.k), v.bytes());
  kept.lines.push_back(std::string(head) + " " + (base ? base + 1 : file) + ":" + std::to_string(line) + " " + text);
}

} // namespace every

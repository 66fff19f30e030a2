/* Shared by the programs of this folder, which apply every operator to
   every type in every storage place. They name their types by the names
   below, so that the same source also compiles on the host against the
   model of this compiler's rules (tests/sim/every_model.h), which gives the
   values the simulated run must hand over.

   KEEP(T, e) hands the value of e, converted to T, to kept(): the
   simulator records kbuf's klen bytes at every call, in order. OPS_INT and
   OPS_FLOAT apply the operators to operands a and b and a variable d of
   one type T and place; d is also the target of the compound assignments,
   increments and decrements. Constants in expressions are written in
   decimal (a hexadecimal constant takes other kinds). */
#ifndef EVERY_H
#define EVERY_H

#ifdef EVERY_HOST
typedef every::V<every::S8> s8;
typedef every::V<every::U8> u8;
typedef every::V<every::S16> s16;
typedef every::V<every::U16> u16;
typedef every::V<every::S24> s24;
typedef every::V<every::U24> u24;
typedef every::V<every::S32> s32;
typedef every::V<every::U32> u32;
typedef every::V<every::F32> f32;
#define near
#define rom
#define KEEP(T, e) every::keep(T(e), __FILE__, __LINE__, #T ": " #e)
#define KEPT(T, d, s) every::keep(T(d), __FILE__, __LINE__, #T ": " #d " after " #s)
#define COND(c, a, b) every::choose<decltype(a), decltype(b)>((c) ? true : false, [&] { return every::Val(a); }, [&] { return every::Val(b); })
#else
typedef signed char s8;
typedef unsigned char u8;
typedef int s16;
typedef unsigned int u16;
typedef short long s24;
typedef unsigned short long u24;
typedef long s32;
typedef unsigned long u32;
typedef float f32;

u8 kbuf[4];
u8 klen;

void kept(void)
{
}

void keep(u8 *p, u8 n)
{
  u8 i;
  for (i = 0; i < n; ++i)
    kbuf[i] = p[i];
  klen = n;
  kept();
}

void keep_s8(s8 v) { keep((u8 *)&v, 1); }
void keep_u8(u8 v) { keep((u8 *)&v, 1); }
void keep_s16(s16 v) { keep((u8 *)&v, 2); }
void keep_u16(u16 v) { keep((u8 *)&v, 2); }
void keep_s24(s24 v) { keep((u8 *)&v, 3); }
void keep_u24(u24 v) { keep((u8 *)&v, 3); }
void keep_s32(s32 v) { keep((u8 *)&v, 4); }
void keep_u32(u32 v) { keep((u8 *)&v, 4); }
void keep_f32(f32 v) { keep((u8 *)&v, 4); }

#define KEEP(T, e) keep_##T(e)
#define KEPT(T, d, s) keep_##T(d)
#define COND(c, a, b) ((c) ? (a) : (b))
#endif

/* AFTER(T, d, s): the statement s, then d handed over. */
#define AFTER(T, d, s) s; KEPT(T, d, s)

/* The compares and logic as conditions (branches) rather than values. */
#define CONDITIONS(a, b) \
  KEEP(s8, a > b ? 1 : 2); KEEP(s8, a <= b ? 3 : 4); KEEP(s8, a >= b ? 5 : 6); \
  KEEP(s8, a == b ? 7 : 8); KEEP(s8, a != b ? 9 : 10); KEEP(s8, a && b ? 11 : 12); \
  KEEP(s8, a || !b ? 13 : 14)

/* Binary operators, shifts by the constants k1 and k2 and by the variable
   n, compares, logic, ?: and the unary operators, their values kept as R
   (a wider type shows what integer promotion changes). */
#define OPS_VALUES(T, R, a, b, d, n, k1, k2) \
  KEEP(R, a + b); KEEP(R, a - b); KEEP(R, a * b); KEEP(R, a / b); KEEP(R, a % b); \
  KEEP(R, a & b); KEEP(R, a | b); KEEP(R, a ^ b); \
  KEEP(R, a << k1); KEEP(R, a >> k1); KEEP(R, a << k2); KEEP(R, a >> k2); \
  KEEP(R, a << n); KEEP(R, a >> n); \
  KEEP(s8, a < b); KEEP(s8, a > b); KEEP(s8, a <= b); KEEP(s8, a >= b); \
  KEEP(s8, a == b); KEEP(s8, a != b); KEEP(s8, a == a); \
  KEEP(s8, !a); KEEP(s8, a && b); KEEP(s8, a || b); CONDITIONS(a, b); \
  KEEP(R, a < b ? a : b); KEEP(R, -a); KEEP(R, ~a); \
  AFTER(T, d, d = a + b); AFTER(T, d, d = b & a); AFTER(T, d, d = (a > b))

/* The compound assignments, each on a fresh copy of a in d. */
#define OPS_ASSIGN(T, a, b, d, n, k1) \
  d = a; AFTER(T, d, d += b); d = a; AFTER(T, d, d -= b); \
  d = a; AFTER(T, d, d *= b); d = a; AFTER(T, d, d /= b); d = a; AFTER(T, d, d %= b); \
  d = a; AFTER(T, d, d &= b); d = a; AFTER(T, d, d |= b); d = a; AFTER(T, d, d ^= b); \
  d = a; AFTER(T, d, d <<= k1); d = a; AFTER(T, d, d >>= k1); \
  d = a; AFTER(T, d, d <<= n); d = b; AFTER(T, d, d >>= n); \
  d = a; KEEP(T, d *= 3); KEEP(T, d)

/* ++ and --: as statements, then as values. */
#define OPS_STEP(T, a, d) \
  d = a; AFTER(T, d, ++d); AFTER(T, d, (d)++); --d; AFTER(T, d, --d); AFTER(T, d, (d)--); \
  KEEP(T, ++d); KEEP(T, (d)++); KEEP(T, d); KEEP(T, --d); KEEP(T, (d)--); KEEP(T, d)

#define OPS_INT(T, R, a, b, d, n, k1, k2) \
  OPS_VALUES(T, R, a, b, d, n, k1, k2); OPS_ASSIGN(T, a, b, d, n, k1); OPS_STEP(T, a, d)

#define OPS_FLOAT(a, b, d) \
  KEEP(f32, a + b); KEEP(f32, a - b); KEEP(f32, a * b); KEEP(f32, a / b); \
  KEEP(s8, a < b); KEEP(s8, a > b); KEEP(s8, a <= b); KEEP(s8, a >= b); \
  KEEP(s8, a == b); KEEP(s8, a != b); KEEP(s8, a == a); \
  KEEP(s8, !a); KEEP(s8, a && b); KEEP(s8, a || b); CONDITIONS(a, b); \
  KEEP(f32, a < b ? a : b); KEEP(f32, -a); AFTER(f32, d, d = a * b); \
  d = a; AFTER(f32, d, d += b); d = a; AFTER(f32, d, d -= b); \
  d = a; AFTER(f32, d, d *= b); d = a; AFTER(f32, d, d /= b); \
  d = a; KEEP(f32, d += 2.5); KEEP(f32, d); \
  OPS_STEP(f32, a, d)

#endif

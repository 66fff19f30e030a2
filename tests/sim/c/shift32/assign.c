// long and short long <<= and >>= on every lvalue kind, signed and
// unsigned: access and banked RAM, a stack variable and a variable through
// a data pointer (both reached through FSR0), in program
// memory through a rom pointer; every constant count of the cases and the
// counts in W, in access and banked RAM and on the stack. A constant count
// of 0 or of the width and more leaves the object; W and RAM counts are
// taken modulo 32; stack counts whole. The pointer stays on byte 0: a
// value read back through it, and the value of *p <<= 8 itself, are the
// object's.
// expect checks:2=4080
#include "check.inc"

#pragma udata access fast
near unsigned long na;
near long ns;
near unsigned short long n3;
near unsigned char nw;
#pragma udata
unsigned long ba, cell, y;
long bs;
short long b3;
unsigned short long cell3;
unsigned short long y3;
unsigned char bw;
unsigned long *p;
unsigned short long *p3;
rom unsigned long rcell;
rom unsigned long *rp;
rom unsigned short long rcell3;
rom unsigned short long *rp3;

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  na = v;                                        \
  na <<= n;                                      \
  check(na, shl_const(v, n, 32), TAG(n));        \
  ns = v;                                        \
  ns >>= n;                                      \
  check(ns, shr_const(v, n, 32), TAG(n));        \
  ba = v;                                        \
  ba >>= n;                                      \
  check(ba, shr_const(v, n, 32), TAG(n));        \
  bs = v;                                        \
  bs <<= n;                                      \
  check(bs, shl_const(v, n, 32), TAG(n));        \
  n3 = v;                                        \
  n3 >>= n;                                      \
  check(n3, shr_const(v, n, 24), TAG(n));        \
  b3 = v;                                        \
  b3 <<= n;                                      \
  check(b3 & 0xFFFFFF, shl_const(v, n, 24), TAG(n)); \
  cell = v;                                      \
  y = (*p <<= n);                                \
  check(cell, shl_const(v, n, 32), TAG(n));      \
  check(y, cell, TAG(n));                        \
  cell = v;                                      \
  *p >>= n;                                      \
  check(*p, shr_const(v, n, 32), TAG(n));        \
  cell3 = v;                                     \
  y3 = (*p3 <<= n);                              \
  check(y3, shl_const(v, n, 24), TAG(n));        \
  cell3 = v;                                     \
  *p3 >>= n;                                     \
  check(*p3, shr_const(v, n, 24), TAG(n));       \
  *rp = v;                                       \
  y = (*rp <<= n);                               \
  check(y, shl_const(v, n, 32), TAG(n));         \
  *rp = v;                                       \
  *rp >>= n;                                     \
  check(*rp, shr_const(v, n, 32), TAG(n));       \
  *rp3 = v;                                      \
  y3 = (*rp3 <<= n);                             \
  check(y3, shl_const(v, n, 24), TAG(n));        \
  *rp3 = v;                                      \
  *rp3 >>= n;                                    \
  check(*rp3, shr_const(v, n, 24), TAG(n));

void main(void)
{
  unsigned char i, k, n, sc;
  unsigned long v, t;
  p = &cell;
  p3 = &cell3;
  rp = &rcell;
  rp3 = &rcell3;
  for (i = 0; i < 6; ++i) {
    v = vals[i];
    COUNTS(CONSTANT)
    for (k = 0; k < 20; ++k) {
      n = counts[k];
      nw = n;
      bw = n;
      sc = n;
      na = v;
      na <<= bw;
      check(na, shl_mod(v, n, 32), TAG(0));
      bs = v;
      bs >>= nw;
      check(bs, shr_mod(v, n, 32), TAG(0));
      n3 = v;
      n3 <<= nw;
      check(n3, shl_mod(v, n, 24), TAG(0));
      b3 = v;
      b3 >>= bw;
      check(b3 & 0xFFFFFF, shr_mod(v, n, 24), TAG(0));
      t = v;
      t <<= bw;
      check(t, shl_ref(v, n, 32), TAG(0));
      t = v;
      t >>= nw;
      check(t, shr_mod(v, n, 32), TAG(0));
      cell = v;
      *p <<= nw;
      check(cell, shl_ref(v, n, 32), TAG(0));
      cell = v;
      *p <<= bw;
      check(cell, shl_ref(v, n, 32), TAG(0));
      cell = v;
      *p >>= nw;
      check(*p, shr_mod(v, n, 32), TAG(0));
      cell = v;
      *p >>= sc;
      check(*p, shr_ref(v, n, 32), TAG(0));
      cell3 = v;
      *p3 <<= bw;
      check(*p3, shl_mod(v, n, 24), TAG(0));
      cell3 = v;
      *p3 <<= sc;
      check(*p3, shl_ref(v, n, 24), TAG(0));
      cell3 = v;
      *p3 >>= sc;
      check(*p3, shr_ref(v, n, 24), TAG(0));
      *rp = v;
      *rp <<= nw;
      check(*rp, shl_ref(v, n, 32), TAG(0));
      *rp = v;
      *rp <<= sc;
      check(*rp, shl_ref(v, n, 32), TAG(0));
      *rp = v;
      *rp >>= bw;
      check(*rp, shr_mod(v, n, 32), TAG(0));
      *rp = v;
      *rp >>= sc;
      check(*rp, shr_ref(v, n, 32), TAG(0));
      *rp3 = v;
      *rp3 <<= sc;
      check(*rp3, shl_ref(v, n, 24), TAG(0));
      *rp3 = v;
      *rp3 >>= nw;
      check(*rp3, shr_mod(v, n, 24), TAG(0));
    }
  }
}

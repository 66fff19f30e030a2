// int <<= and >>= on every lvalue kind, signed and unsigned: access and
// banked RAM, a stack variable, through a data pointer, in program memory
// through a rom pointer; every constant count 0-17 and 255 and the counts
// in a variable. By a variable count, >>= of a RAM lvalue (by name or
// through a pointer) takes the count modulo 16; <<= runs it whole (16 and
// more give 0); the stack forms make no pass for 129-255.
// expect checks:2=3280
#include "check.inc"

#pragma udata access fast
near unsigned int na;
near int ns;
near unsigned char nw;
#pragma udata
unsigned int ba, cell;
int bs;
unsigned char bw;
unsigned int *p;
rom unsigned int rcell;
rom unsigned int *rp;

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  na = v;                                        \
  na <<= n;                                      \
  check(na, shl_ref(v, n), TAG(n));              \
  ns = v;                                        \
  ns >>= n;                                      \
  check(ns, shr_ref(v, n), TAG(n));              \
  ba = v;                                        \
  ba >>= n;                                      \
  check(ba, shr_ref(v, n), TAG(n));              \
  bs = v;                                        \
  bs <<= n;                                      \
  check(bs, shl_ref(v, n), TAG(n));              \
  s = v;                                         \
  s <<= n;                                       \
  check(s, shl_ref(v, n), TAG(n));               \
  u = v;                                         \
  u >>= n;                                       \
  check(u, shr_ref(v, n), TAG(n));               \
  cell = v;                                      \
  *p <<= n;                                      \
  check(cell, shl_ref(v, n), TAG(n));            \
  cell = v;                                      \
  *p >>= n;                                      \
  check(cell, shr_ref(v, n), TAG(n));            \
  *rp = v;                                       \
  *rp <<= n;                                     \
  check(*rp, shl_ref(v, n), TAG(n));             \
  *rp = v;                                       \
  *rp >>= n;                                     \
  check(*rp, shr_ref(v, n), TAG(n));

void main(void)
{
  unsigned char i, k, n;
  unsigned int v, u;
  int s;
  p = &cell;
  rp = &rcell;
  for (i = 0; i < 8; ++i) {
    v = vals[i];
    COUNTS(CONSTANT)
    for (k = 0; k < 22; ++k) {
      n = wcounts[k];
      nw = n;
      bw = n;
      na = v;
      na <<= bw;
      check(na, shl_ref(v, n), TAG(0));
      bs = v;
      bs >>= nw;
      check(bs, shr_ref(v, n & 15), TAG(0));
      ns = v;
      ns >>= bw;
      check(ns, shr_ref(v, n & 15), TAG(0));
      ba = v;
      ba <<= nw;
      check(ba, shl_ref(v, n), TAG(0));
      s = v;
      s <<= bw;
      check(s, shl_plain(v, n), TAG(0));
      u = v;
      u >>= nw;
      check(u, shr_plain(v, n), TAG(0));
      cell = v;
      *p <<= bw;
      check(cell, shl_ref(v, n), TAG(0));
      cell = v;
      *p >>= nw;
      check(cell, shr_ref(v, n & 15), TAG(0));
      *rp = v;
      *rp <<= nw;
      check(*rp, shl_ref(v, n), TAG(0));
      *rp = v;
      *rp >>= bw;
      check(*rp, shr_ref(v, n & 15), TAG(0));
    }
  }
}

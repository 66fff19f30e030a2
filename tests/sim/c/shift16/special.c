// int << and >> of operands that are not variables: a zero-extended char, a
// product by helper routine ((a * b) << n), a product of two chars in PROD,
// a constant shifted by W, and (unsigned int)1 << W (the routine
// __pow2x16), into stack variables and RAM temporaries.
// expect checks:2=2120
#include "check.inc"

unsigned int a, one, r;
unsigned char c, c1, bw;
#pragma udata access fast
near unsigned int nr;
#pragma udata

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  t = (unsigned int)c << n;                      \
  check(t, shl_ref(z, n), TAG(n));               \
  r = (unsigned int)c >> n;                      \
  check(r, shr_ref(z, n), TAG(n));               \
  t = (a * one) << n;                            \
  check(t, shl_ref(v, n), TAG(n));               \
  t = (a * one) >> n;                            \
  check(t, shr_ref(v, n), TAG(n));               \
  r = (a * one) << n;                            \
  check(r, shl_ref(v, n), TAG(n));               \
  t = ((unsigned int)c * c1) << n;               \
  check(t, shl_ref(z, n), TAG(n));               \
  nr = ((unsigned int)c * c1) >> n;              \
  check(nr, shr_ref(z, n), TAG(n));

void main(void)
{
  unsigned char i, k, n;
  unsigned int v, z, t;
  one = 1;
  c1 = 1;
  for (i = 0; i < 8; ++i) {
    v = vals[i];
    z = v & 0xFF;
    a = v;
    c = z;
    COUNTS(CONSTANT)
    for (k = 0; k < 22; ++k) {
      n = wcounts[k];
      bw = n;
      t = 0x1234 << bw;
      check(t, shl_plain(0x1234, n), TAG(0));
      t = 0x80FF >> bw;
      check(t, shr_plain(0x80FF, n), TAG(0));
      r = (unsigned int)1 << bw;
      check(r, shl_ref(1, n), TAG(0));
      r = (unsigned int)c << bw;
      check(r, shl_ref(z, n), TAG(0));
      t = (a * one) << bw;
      check(t, shl_plain(v, n), TAG(0));
      t = (a * one) >> bw;
      check(t, shr_plain(v, n), TAG(0));
    }
  }
}

// int << and >> of stack variables, signed and unsigned: shifted into
// themselves, into another stack variable and into RAM temporaries, every
// constant count 0-17 and 255 and the counts in W (whose loops, entered at
// the decrement, make no pass for 129-255).
// expect checks:2=2472
#include "check.inc"

#pragma udata access fast
near unsigned int nr;
#pragma udata
unsigned int r;
unsigned char bw;

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  s = v;                                         \
  s = s << n;                                    \
  check(s, shl_ref(v, n), TAG(n));               \
  u = v;                                         \
  u = u >> n;                                    \
  check(u, shr_ref(v, n), TAG(n));               \
  t = u0 << n;                                   \
  check(t, shl_ref(v, n), TAG(n));               \
  s = s0 >> n;                                   \
  check(s, shr_ref(v, n), TAG(n));               \
  r = s0 << n;                                   \
  check(r, shl_ref(v, n), TAG(n));               \
  nr = u0 >> n;                                  \
  check(nr, shr_ref(v, n), TAG(n));              \
  r = u0 >> n;                                   \
  check(r, shr_ref(v, n), TAG(n));

void main(void)
{
  unsigned char i, k, n;
  unsigned int v, t, u, u0;
  int s, s0;
  for (i = 0; i < 8; ++i) {
    v = vals[i];
    u0 = v;
    s0 = v;
    COUNTS(CONSTANT)
    for (k = 0; k < 22; ++k) {
      n = wcounts[k];
      bw = n;
      s = v;
      s = s << bw;
      check(s, shl_plain(v, n), TAG(0));
      u = v;
      u = u >> bw;
      check(u, shr_plain(v, n), TAG(0));
      t = s0 << bw;
      check(t, shl_plain(v, n), TAG(0));
      t = u0 >> bw;
      check(t, shr_plain(v, n), TAG(0));
      r = u0 << bw;
      check(r, shl_plain(v, n), TAG(0));
      nr = s0 << bw;
      check(nr, shl_plain(v, n), TAG(0));
      r = s0 >> bw;
      check(r, shr_plain(v, n), TAG(0));
      nr = u0 >> bw;
      check(nr, shr_plain(v, n), TAG(0));
    }
  }
}

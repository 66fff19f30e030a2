// int << and >> of variables in access and banked RAM, signed and unsigned,
// into RAM temporaries (a banked and an access result) and into a stack
// variable: every constant count 0-17 and 255, and the counts in W. Into RAM
// the W loops test the count first and run it whole (129-255 give 0); into
// a stack variable they enter at the decrement and make no pass for
// 129-255.
// expect checks:2=2472
#include "check.inc"

#pragma udata access fast
near unsigned int na, nr;
near int ns;
near unsigned char nw;
#pragma udata
unsigned int ba, r;
int bs;
unsigned char bw;

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  r = na << n;                                   \
  check(r, shl_ref(v, n), TAG(n));               \
  nr = bs << n;                                  \
  check(nr, shl_ref(v, n), TAG(n));              \
  t = ba << n;                                   \
  check(t, shl_ref(v, n), TAG(n));               \
  r = ns >> n;                                   \
  check(r, shr_ref(v, n), TAG(n));               \
  nr = ba >> n;                                  \
  check(nr, shr_ref(v, n), TAG(n));              \
  t = na >> n;                                   \
  check(t, shr_ref(v, n), TAG(n));               \
  s = bs >> n;                                   \
  check(s, shr_ref(v, n), TAG(n));

void main(void)
{
  unsigned char i, k, n;
  unsigned int v, t;
  int s;
  for (i = 0; i < 8; ++i) {
    v = vals[i];
    na = v;
    ns = v;
    ba = v;
    bs = v;
    COUNTS(CONSTANT)
    for (k = 0; k < 22; ++k) {
      n = wcounts[k];
      nw = n;
      bw = n;
      r = ba << nw;
      check(r, shl_ref(v, n), TAG(0));
      nr = ns << bw;
      check(nr, shl_ref(v, n), TAG(0));
      r = bs >> bw;
      check(r, shr_ref(v, n), TAG(0));
      nr = na >> nw;
      check(nr, shr_ref(v, n), TAG(0));
      t = na << bw;
      check(t, shl_plain(v, n), TAG(0));
      s = bs << nw;
      check(s, shl_plain(v, n), TAG(0));
      t = ba >> nw;
      check(t, shr_plain(v, n), TAG(0));
      s = ns >> bw;
      check(s, shr_plain(v, n), TAG(0));
    }
  }
}

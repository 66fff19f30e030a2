// int << and >> of values read through a data pointer (FSR0) and a rom
// pointer (TBLPTR), into a stack variable and into RAM temporaries: every
// constant count 0-17 and 255, and the counts in W.
// expect checks:2=1616
#include "check.inc"

unsigned int cells[8], r;
unsigned int *p;
rom unsigned int *rp;
unsigned char bw;
#pragma udata access fast
near unsigned int nr;
#pragma udata

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  t = *p << n;                                   \
  check(t, shl_ref(v, n), TAG(n));               \
  t = *p >> n;                                   \
  check(t, shr_ref(v, n), TAG(n));               \
  t = *rp << n;                                  \
  check(t, shl_ref(v, n), TAG(n));               \
  t = *rp >> n;                                  \
  check(t, shr_ref(v, n), TAG(n));               \
  r = *p << n;                                   \
  check(r, shl_ref(v, n), TAG(n));               \
  nr = *rp >> n;                                 \
  check(nr, shr_ref(v, n), TAG(n));

void main(void)
{
  unsigned char i, k, n;
  unsigned int v, t;
  for (i = 0; i < 8; ++i) {
    v = vals[i];
    cells[i] = v;
    p = &cells[i];
    rp = &vals[i];
    COUNTS(CONSTANT)
    for (k = 0; k < 22; ++k) {
      n = wcounts[k];
      bw = n;
      t = *p << bw;
      check(t, shl_plain(v, n), TAG(0));
      t = *rp >> bw;
      check(t, shr_plain(v, n), TAG(0));
      r = *p >> bw;
      check(r, shr_ref(v, n), TAG(0));
      nr = *rp << bw;
      check(nr, shl_ref(v, n), TAG(0));
    }
  }
}

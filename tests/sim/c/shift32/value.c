// long and short long << and >> into access and banked RAM results, and ~:
// operands in access and banked RAM (count in W, constants through W: both
// modulo 32), through a data pointer and a rom pointer (counts in RAM
// modulo 32, on the stack whole, and the whole access-RAM count of the rom
// long left shift into access RAM); the byte moves of a banked long >> 16
// and >> 8; signed operands shifted logically; and ~ of variables, of
// computed values and of rom values.
// expect checks:2=2606
#include "check.inc"

#pragma udata access fast
near unsigned long na, nr;
near long ns;
near unsigned short long n3, nr3;
near unsigned char nw;
#pragma udata
unsigned long ba, r, cell;
long bs;
unsigned short long b3, r3, cell3;
unsigned char bw;
unsigned long *p;
unsigned short long *p3;
rom unsigned long rcell;
rom unsigned long *rp;
rom unsigned short long rcell3;
rom unsigned short long *rp3;

#define TAG(n) (__LINE__ * 256 + n)
#define CONSTANT(n)                              \
  r = na << n;                                   \
  check(r, shl_mod(v, n, 32), TAG(n));           \
  nr = ba >> n;                                  \
  check(nr, shr_mod(v, n, 32), TAG(n));          \
  r = bs >> n;                                   \
  check(r, shr_mod(v, n, 32), TAG(n));           \
  nr3 = b3 << n;                                 \
  check(nr3, shl_mod(v, n, 24), TAG(n));         \
  r3 = n3 >> n;                                  \
  check(r3, shr_mod(v, n, 24), TAG(n));

void main(void)
{
  unsigned char i, k, n, sc;
  unsigned long v;
  p = &cell;
  p3 = &cell3;
  rp = &rcell;
  rp3 = &rcell3;
  for (i = 0; i < 6; ++i) {
    v = vals[i];
    na = v;
    ba = v;
    ns = v;
    bs = v;
    n3 = v;
    b3 = v;
    cell = v;
    cell3 = v;
    *rp = v;
    *rp3 = v;
    COUNTS(CONSTANT)
    nr = ba >> 16;
    check(nr, shr_ref(v, 16, 32), TAG(16));
    nr = ba >> 8;
    check(nr, shr_ref(v, 8, 32), TAG(8));
    nr = ba >> 15;
    check(nr, shr_ref(v, 15, 32), TAG(15));
    r = ba >> 16;
    check(r, shr_ref(v, 16, 32), TAG(16));
    for (k = 0; k < 20; ++k) {
      n = counts[k];
      nw = n;
      bw = n;
      sc = n;
      r = na << bw;
      check(r, shl_mod(v, n, 32), TAG(0));
      nr = bs >> nw;
      check(nr, shr_mod(v, n, 32), TAG(0));
      nr3 = b3 >> bw;
      check(nr3, shr_mod(v, n, 24), TAG(0));
      r3 = n3 << nw;
      check(r3, shl_mod(v, n, 24), TAG(0));
      r = *p << nw;
      check(r, shl_mod(v, n, 32), TAG(0));
      nr = *p >> bw;
      check(nr, shr_mod(v, n, 32), TAG(0));
      r = *p << sc;
      check(r, shl_ref(v, n, 32), TAG(0));
      nr = *p >> sc;
      check(nr, shr_ref(v, n, 32), TAG(0));
      nr = *rp << nw;
      check(nr, shl_ref(v, n, 32), TAG(0));
      r = *rp << nw;
      check(r, shl_mod(v, n, 32), TAG(0));
      r = *rp >> bw;
      check(r, shr_mod(v, n, 32), TAG(0));
      nr = *rp >> sc;
      check(nr, shr_ref(v, n, 32), TAG(0));
      r3 = *p3 << sc;
      check(r3, shl_ref(v, n, 24), TAG(0));
      nr3 = *p3 >> nw;
      check(nr3, shr_mod(v, n, 24), TAG(0));
      r3 = *rp3 >> sc;
      check(r3, shr_ref(v, n, 24), TAG(0));
      nr3 = *rp3 << bw;
      check(nr3, shl_mod(v, n, 24), TAG(0));
    }
    r = ~na;
    check(r, v ^ 0xFFFFFFFF, TAG(1));
    nr = ~ba;
    check(nr, v ^ 0xFFFFFFFF, TAG(2));
    nr = ~na;
    check(nr, v ^ 0xFFFFFFFF, TAG(3));
    r = ~ba;
    check(r, v ^ 0xFFFFFFFF, TAG(4));
    r = ~(na + ba);
    check(r, (v + v) ^ 0xFFFFFFFF, TAG(5));
    nr = ~(na - ba);
    check(nr, 0xFFFFFFFF, TAG(6));
    nr = ~*rp;
    check(nr, v ^ 0xFFFFFFFF, TAG(7));
    r = ~*rp;
    check(r, v ^ 0xFFFFFFFF, TAG(8));
    r3 = ~(n3 + b3);
    check(r3, ((v + v) ^ 0xFFFFFFFF) & 0xFFFFFF, TAG(9));
    nr3 = ~(n3 | b3);
    check(nr3, (v ^ 0xFFFFFFFF) & 0xFFFFFF, TAG(10));
  }
  // Right shifts are logical for signed values.
  ns = -2;
  bw = 1;
  r = ns >> bw;
  check(r, 0x7FFFFFFF, TAG(11));
  bs = -2;
  bs >>= 1;
  check(bs, 0x7FFFFFFF, TAG(12));
}

// int ~ of every operand kind, into RAM temporaries and stack variables:
// access and banked variables, a stack variable into itself and into
// another, through a data pointer and a rom pointer, a product by helper
// routine, a zero-extended and a sign-extended char, a 9-bit sum of two
// chars; and the low byte of ~x into a char.
// expect checks:2=152
#include "check.inc"

#pragma udata access fast
near unsigned int na, nr;
#pragma udata
unsigned int ba, r, a, one;
unsigned char c, d, lo;
signed char sc;
unsigned int *p;
rom unsigned int *rp;

#define TAG (__LINE__)

void main(void)
{
  unsigned char i;
  unsigned int v, z, t, u;
  int s;
  one = 1;
  d = 0;
  for (i = 0; i < 8; ++i) {
    v = vals[i];
    z = v & 0xFF;
    na = v;
    ba = v;
    a = v;
    c = z;
    sc = z;
    p = &ba;
    rp = &vals[i];
    r = ~na;
    check(r, v ^ 0xFFFF, TAG);
    nr = ~ba;
    check(nr, v ^ 0xFFFF, TAG);
    t = ~na;
    check(t, v ^ 0xFFFF, TAG);
    t = ~ba;
    check(t, v ^ 0xFFFF, TAG);
    s = v;
    s = ~s;
    check(s, v ^ 0xFFFF, TAG);
    u = v;
    t = ~u;
    check(t, v ^ 0xFFFF, TAG);
    r = ~u;
    check(r, v ^ 0xFFFF, TAG);
    nr = ~u;
    check(nr, v ^ 0xFFFF, TAG);
    t = ~*p;
    check(t, v ^ 0xFFFF, TAG);
    t = ~*rp;
    check(t, v ^ 0xFFFF, TAG);
    t = ~(a * one);
    check(t, v ^ 0xFFFF, TAG);
    t = ~(unsigned int)c;
    check(t, z ^ 0xFFFF, TAG);
    t = ~(int)sc;
    check(t, (z >= 0x80 ? z | 0xFF00 : z) ^ 0xFFFF, TAG);
    t = ~((unsigned int)c + c);
    check(t, (z + z) ^ 0xFFFF, TAG);
    lo = (unsigned char)~na;
    check(lo, z ^ 0xFF, TAG);
    lo = (unsigned char)~ba;
    check(lo, z ^ 0xFF, TAG);
    u = v;
    lo = (unsigned char)~u;
    check(lo, z ^ 0xFF, TAG);
    r = ~((unsigned int)c * d);
    check(r, 0xFFFF, TAG);
    t = ~((unsigned int)c * d);
    check(t, 0xFFFF, TAG);
  }
}

/* The int ?: with each kind of arm (constants, access and banked RAM, stack
   slots at frame offsets 0 and k, through a pointer, rom, chars zero- and
   sign-extended, a shift, a complement, a compare's 0/1, 1 << n, another
   ?:), each condition flag (C set or clear, Z set or clear) both ways, into
   access and banked RAM, a stack slot, through a pointer, an argument and
   a return value; int conditions of while, do and for; a switch on an int
   through a pointer, and a pointed-to int compared and read again. Every
   check counts; a wrong one leaves its number in first. */
// expect fails=0
// expect first=0
// expect checks=46
#pragma udata access fast
near unsigned int nu, nv, nr;
near unsigned char nc, n;
#pragma udata
unsigned int bu, bv, br, zero16;
signed char bsc;
int bs;
unsigned int *p;
rom unsigned int r77 = 0x7707;
unsigned char checks, fails, first;

#include "check16.inc"

/* dst = c ? a : b with the condition true, then false. */
#define BOTH(dst, yes, no, a, b, wa, wb) \
  dst = (yes) ? (a) : (b);               \
  expect16(dst, (wa));                   \
  dst = (no) ? (a) : (b);                \
  expect16(dst, (wb))

unsigned int pick(unsigned int x)
{
  return x;
}

unsigned int choose(unsigned char c, unsigned int x, unsigned int y)
{
  return c ? x : y;
}

void arms(void)
{
  unsigned int s0, s1;
  s0 = 0x5000; s1 = 0x5101;
  nu = 0x1111; bu = 0x2222; bv = 0x3333; p = &bv; nc = 0x44; bsc = -5;
  /* C clear (unsigned <), Z set (==), Z clear (a test), C set (! of <). */
  BOTH(nr, nu < bv, bv < nu, 0x1234, nu, 0x1234, 0x1111);
  BOTH(br, nu == 0x1111, nu == 0, bu, s0, 0x2222, 0x5000);
  BOTH(nr, bu, zero16, s1, *p, 0x5101, 0x3333);
  BOTH(br, !(bv < nu), !(nu < bv), r77, nc, 0x7707, 0x0044);
  BOTH(nr, !(bv < nu), !(nu < bv), 0x0A0A, s1, 0x0A0A, 0x5101);
  BOTH(nr, bu > nu, bu < nu, bsc, nu << 4, 0xFFFB, 0x1110);
  BOTH(br, bu != nu, bu == nu, ~bu, nu < bv, 0xDDDD, 0x0001);
  BOTH(nr, nc, nc == 0, (unsigned int)1 << 9, (unsigned int)1 << nc, 0x0200, 0x0000);
  BOTH(s0, nu < bv, bv < nu, bu, 0xFFFF, 0x2222, 0xFFFF);
  BOTH(*p, nu == 0x1111, bu == 0x1111, s1, 0x0102, 0x5101, 0x0102);
  BOTH(nr, (int)bsc < 0, (int)bsc > 0, 0x8000, 0x0001, 0x8000, 0x0001);
  expect16(pick(nu < bu ? bu : nu), 0x2222);
  expect16(pick(nu > bu ? bu : nu), 0x1111);
  expect16(choose(1, 0x0A0B, nu), 0x0A0B);
  expect16(choose(0, 0x0A0B, nu), 0x1111);
  /* A ?: in an arm of another shares its destination. */
  s0 = 0x5000; bv = 0x3333; nv = 2;
  br = (nu < bv) ? ((bu == 0x2222) ? s0 : s1) : (nv ? 0x0001 : 0x0002);
  expect16(br, 0x5000);
  br = (nu < bv) ? ((bu == 0x1111) ? s0 : s1) : (nv ? 0x0001 : 0x0002);
  expect16(br, 0x5101);
  br = (bv < nu) ? ((bu == 0x2222) ? s0 : s1) : (nv ? 0x0001 : 0x0002);
  expect16(br, 0x0001);
  nr = (bv < nu) ? ((bu == 0x2222) ? s0 : s1) : (zero16 ? 0x0001 : (nv == 2 ? 0x0003 : 0x0004));
  expect16(nr, 0x0003);
}

/* Loops on int conditions, counted in n. */
void loops(void)
{
  unsigned int s0;
  nu = 1; n = 0;
  while (nu < 0x1000) {
    nu <<= 1;
    ++n;
  }
  expect16(n, 12);
  bs = (int)0xF000; n = 0;
  while (bs < 0) { /* the shift is logical: one pass */
    bs >>= 1;
    ++n;
  }
  expect16(n, 1);
  expect16(bs, 0x7800);
  s0 = 0x1234; n = 0;
  do {
    s0 >>= 4;
    ++n;
  } while (s0);
  expect16(n, 4);
  n = 0;
  for (bu = 0x8000; bu != 1; bu >>= 1)
    ++n;
  expect16(n, 15);
  n = 0;
  for (nu = 0x0003; !(nu & 0x8000); nu <<= 1)
    ++n;
  expect16(n, 14);
}

unsigned char sw(unsigned int *ptr)
{
  switch (*ptr) {
  case 0: return 1;
  case 0x0034: return 2;
  case 0x1200: return 3;
  case 0x1234: return 4;
  case 0xFFFF: return 5;
  }
  return 6;
}

void through_pointer(void)
{
  p = &bu;
  bu = 0x0000; expect16(sw(p), 1);
  bu = 0x0034; expect16(sw(p), 2);
  bu = 0x1200; expect16(sw(p), 3);
  bu = 0x1234; expect16(sw(p), 4);
  bu = 0xFFFF; expect16(sw(p), 5);
  bu = 0x1235; expect16(sw(p), 6);
  bu = 0x3412; expect16(sw(p), 6);
  /* Each read loads the pointer again, after a compare that stopped at
     the low byte too. */
  bu = 0x1235; n = 0;
  if (*p == 0x1234 || *p == 0x1235)
    n = 1;
  expect16(n, 1);
  nr = 0;
  if (*p == 0x0034)
    nr = 1;
  expect16(*p, 0x1235);
  expect16(nr, 0);
}

void main(void)
{
  arms();
  loops();
  through_pointer();
}

/* int tests of a mask with no zero byte (x & 0x1234, computed by the
   16-bit and first) in access and banked RAM, a stack slot, through a
   pointer and in rom, as branches and as values, and int compares as the
   conditions of loops with int counters. Every check counts; a wrong one
   leaves its number in first. */
// expect fails=0
// expect first=0
// expect checks=26
#pragma udata access fast
near unsigned int nu;
#pragma udata
unsigned int bu, i, j, sum, *p;
int si;
rom unsigned int r1004 = 0x1004, redcb = 0xEDCB;
unsigned char checks, fails, first;

#include "check16.inc"

/* x & 0x1234 on a value that shares one bit with the mask in each byte,
   in the low byte alone, in the high byte alone, and none. */
void masks(unsigned int x, unsigned int want)
{
  unsigned int s0, s1;
  s0 = x; s1 = x;
  nu = x; bu = x; p = &bu;
  if (nu & 0x1234) expect16(1, want); else expect16(0, want);
  if (bu & 0x1234) expect16(1, want); else expect16(0, want);
  expect16((s1 & 0x1234) ? 1 : 0, want);
  expect16(!(*p & 0x1234), !want);
  expect16((s0 & 0x1234) != 0, want);
}

void main(void)
{
  masks(0x1004, 1);
  masks(0x0030, 1);
  masks(0x0200, 1);
  masks(0xEDCB, 0);
  expect16((r1004 & 0x1234) ? 1 : 0, 1);
  expect16((redcb & 0x1234) ? 1 : 0, 0);
  sum = 0;
  for (i = 0; i < 300; i++)
    sum++;
  expect16(sum, 300);
  sum = 0;
  for (si = -200; si < 200; si += 8)
    ++sum;
  expect16(sum, 50);
  i = 0x8000; j = 0;
  while (i != 0) {
    i >>= 1;
    j = j + 1;
  }
  expect16(j, 16);
  sum = 0;
  i = 1000;
  do {
    i -= 100;
    ++sum;
  } while (i >= 100);
  expect16(sum, 10);
}

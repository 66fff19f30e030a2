/* Constant indexes into a program-memory table of 40000 bytes, past the
   32767 that a relocation's addend reaches: each reads its own element,
   and the zeros around the marked ones show a read beside it. Read
   directly, through an address taken at a constant index, below an
   address past the end of the marks, in a sum and in a condition. */
#include "zeros.inc"

// expect b0=1 b32764=0x11 b32766=0x33 b32767=0x44 b32768=0x55 b32771=0x88 b39999=0x99
// expect b39998=0 b32772=0 through=0x55 through_end=0x99 below=0x55 sum:2=0x99 cond=1
const rom unsigned char big[40000] = {
  1, 0, 0, 0,
  Z16K, Z4K, Z4K, Z4K, Z1K, Z1K, Z1K, Z256, Z256, Z256, Z64, Z64, Z64, Z16, Z16, Z16, Z4, Z4,
  0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
  Z4K, Z1K, Z1K, Z1K, Z16, Z16, Z16, Z4, Z4,
  0, 0, 0, 0x99};

unsigned char b0, b32764, b32766, b32767, b32768, b32771, b39999, b39998, b32772;
unsigned char through, through_end, below, cond;
unsigned int sum;
const rom unsigned char *p, *q;

void main(void)
{
  b0 = big[0];
  b32764 = big[32764];
  b32766 = big[32766];
  b32767 = big[32767];
  b32768 = big[32768];
  b32771 = big[32771];
  b39998 = big[39998];
  b39999 = big[39999];
  b32772 = big[32772];
  p = &big[32768];
  through = *p;
  q = big + 39999;
  through_end = *q;
  below = (&big[39999])[-7231];
  sum = big[32767] + big[32768];
  cond = 0;
  if (big[32768] == 0x55 && big[39999] != 0)
    cond = 1;
}

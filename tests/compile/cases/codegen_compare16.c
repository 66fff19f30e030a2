// run: zqv18-extended -p TQ2210 -O- -x -s
/* int == and the truth test: a zero byte of a constant tested with MOVF
   alone, 0xFFFF by COMF, two non-zero bytes by the earlier gcnst rule, a
   stack value against a byte constant in W; a test through FSR0; an AND
   with a mask of one byte. Signed < and >: x < 0 as the sign bit, constants
   of known sign on both sides, a banked pair, 0 > x on the stack. */
#pragma udata access fast
near int n;
#pragma udata
int b, c;
int *p;
unsigned char r;

void main(void)
{
  int s;

  if (b == 0) r = 1;
  if (n == 0xFFFF) r = 2;
  if (s == 0xFFFF) r = 3;
  if (*p == 0xFFFF) r = 4;
  if (n == 0x1200) r = 5;
  if (n == 0x0034) r = 6;
  if (b == 0x1234) r = 7;
  if (s == 0x1234) r = 8;
  if (s == 0x0012) r = 9;
  if (s == 0) r = 10;
  if (*p) r = 11;
  if (n & 0x0080) r = 12;
  if (n & 0x8000) r = 13;
  if (b < 0) r = 14;
  if (s < 0) r = 15;
  if (n < -1) r = 16;
  if (n > 5) r = 17;
  if (n > -1) r = 18;
  if (b < c) r = 19;
  if (0 > s) r = 20;
  if (s > b) r = 21;
}

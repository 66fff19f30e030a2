// run: zqv18-traditional -p TQ2210 -O- -x -s
/* int compares, tests and ?: of the traditional build. == 0 is a truth
   test; == 0x1200 and == 0x0034 skip the zero byte's XORLW; == -1 is COMF,
   with a BANKSEL for an access variable too; unsigned a < 0 is the general
   form (never true); signed a < 100 on a banked a takes the high byte's
   sign first, a < 300 and a < &sym test the constant's sign in the code;
   a < 0 is the sign bit alone; *p == k reads through FSR0 (one byte on
   when the low bytes differ), *p < k copies *p first. Truth tests are
   MOVF; IORWF, tests of one byte's mask ANDLW, a stack slot's high byte by
   MOVLW 1; PLUSW2; a rom value's high byte by TBLRD+*. ?: computes both
   arms into the same place. */
#pragma udata access fast
near int a, r;
near unsigned int u;
#pragma udata
int g, h;
unsigned int gu;
unsigned char sym;
rom unsigned int k = 0x1234;
unsigned int *p;

void f(void)
{
  unsigned int s0, s1;
  s0 = u; s1 = gu;
  if (u == 0) r = 1;
  if (gu == 0) r = 2;
  if (u == 0x1200) r = 3;
  if (u == 0x0034) r = 4;
  if (gu == 0x1234) r = 5;
  if (u == 0xFFFF) r = 6;
  if (gu == 0xFFFF) r = 7;
  if (gu < 0) r = 8;
  if (g < 100) r = 9;
  if (g < 300) r = 10;
  if (a < (int)&sym) r = 11;
  if (a < 0) r = 12;
  r = g < 0;
  if (*p == 0x1234) r = 13;
  if (*p < 0x1234) r = 14;
  if (a < g) r = 15;
  if (gu >= u) r = 16;
  if (s1 > s0) r = 17;
  if (u) r = 18;
  if (u & 0x0080) r = 19;
  if (u & 0x8000) r = 20;
  if (u & 0) r = 21;
  if (s0 & 0xFF00) r = 22;
  if (k & 0x8000) r = 23;
  if (!gu) r = 24;
  if (u && gu) r = 25;
  r = u < gu ? a : g;
  r = u ? (gu ? 1 : s1) : k;
}

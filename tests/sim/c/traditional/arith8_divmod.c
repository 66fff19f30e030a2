/* char / and % by a variable: 7 / 2, -7 / 2, 7 / -2 and -7 / -2 give 3, -3,
   -3, 3 with remainders 1, -1, 1, -1, the divisor in banked RAM, on the
   stack at frame offsets 0 and k, through a RAM pointer and in rom, and
   the dividend on the stack; -128 / -1 is -128; unsigned by a variable and
   by 2^n; by the constants that need no call, x % 1 and signed x % -1
   keeping their operand's side effects. */
// expect q0=3
// expect q1=253
// expect q2=253
// expect q3=3
// expect r0=1
// expect r1=255
// expect r2=1
// expect r3=255
// expect q4=3
// expect q5=253
// expect r4=1
// expect r5=255
// expect q6=253
// expect q7=3
// expect r6=1
// expect r7=255
// expect r8=1
// expect r9=255
// expect r10=1
// expect r11=255
// expect r12=1
// expect r13=255
// expect r14=1
// expect r15=255
// expect q8=3
// expect q9=3
// expect r16=255
// expect q10=128
// expect q11=128
// expect u0=28
// expect u1=4
// expect u2=91
// expect u3=45
// expect u4=22
// expect u5=11
// expect u6=5
// expect u7=2
// expect u8=1
// expect u9=7
// expect u10=0
// expect u11=183
// expect c0=0
// expect c1=0
// expect c2=0
// expect c3=7
// expect c4=249
// expect c5=1
// expect c6=255
// expect r17=255
// expect r18=1
signed char x7 = 7, xm7 = -7, d2 = 2, dm2 = -2, xmin = -128, dm1 = -1;
unsigned char x200 = 200, d7 = 7, xb7 = 0xB7;
rom signed char rd2 = 2, rdm2 = -2;
signed char q0, q1, q2, q3, q4, q5, q6, q7, q8, q9, q10, q11;
signed char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18;
unsigned char u0, u1, u2, u3, u4, u5, u6, u7, u8, u9, u10, u11;
signed char c0, c1, c2, c3, c4, c5, c6;

/* The divisor a parameter, the dividend a local. */
void by_param(auto signed char d)
{
  signed char n;
  n = -7;
  q8 = n / d;
  r16 = n % d;
}

void main(void)
{
  signed char s0, sk;
  signed char *p;
  rom signed char *rp;
  unsigned char w;

  /* Banked divisor. */
  q0 = x7 / d2;   r0 = x7 % d2;
  q1 = xm7 / d2;  r1 = xm7 % d2;
  q2 = x7 / dm2;  r2 = x7 % dm2;
  q3 = xm7 / dm2; r3 = xm7 % dm2;

  /* Stack divisors at frame offsets 0 and k. */
  s0 = 2; sk = -2;
  q4 = x7 / s0;   r4 = x7 % s0;
  q5 = xm7 / s0;  r5 = xm7 % s0;
  q6 = x7 / sk;   r6 = x7 % sk;
  q7 = xm7 / sk;  r7 = xm7 % sk;

  /* Through a RAM pointer, and in rom by name and by pointer. */
  p = &d2;  r8 = x7 % *p;   r9 = xm7 % *p;
  p = &dm2; r10 = x7 % *p;  r11 = xm7 % *p;
  r12 = x7 % rd2; r13 = xm7 % rdm2;
  rp = &rdm2; r14 = x7 % *rp; r15 = xm7 % *rp;

  by_param(-2);
  sk = -7;
  q9 = sk / dm2;

  /* The most negative value by -1, by variable and by constant. */
  q10 = xmin / dm1;
  q11 = xmin / -1;

  /* Unsigned by a variable, by 2^n in W, % 8, % 1, / 1. */
  u0 = x200 / d7;
  u1 = x200 % d7;
  w = xb7;
  u2 = w / 2;
  u3 = w / 4;
  u4 = w / 8;
  u5 = w / 16;
  u6 = w / 32;
  u7 = w / 64;
  u8 = w / (unsigned char)128;
  u9 = w % 8;
  u10 = w % 1;
  u11 = w / 1;

  /* x % 1 and signed x % -1 are 0; (x++) % 1 still increments x. */
  c0 = x7 % 1;
  c1 = xm7 % -1;
  sk = 6;
  c2 = (sk++) % 1;
  c3 = sk;
  c4 = xm7 / 1;
  c5 = x7 % -3;   /* the fix-up decided at compile time */
  c6 = xm7 % -3;
  r17 = xm7 % 3;
  r18 = x7 % -3;
}

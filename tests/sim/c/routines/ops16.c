// int * / % by helper routine, signed and unsigned, with operands in
// access and banked RAM, stack slots, through a pointer, in rom data, as
// constants, zero-extended from W and the address of a local: truncation
// toward zero, the remainder's sign, -32768 by -1, 1 and itself, all-ones
// unsigned dividends and products that overflow. The frame of main starts
// at 0x0E00 in the simulator: s is at FSR2 + 0 and pad[2] at FSR2 + 7.
#pragma idata access fasti
near int na = -7, nb = 2;
#pragma idata
int a = -7, b = 2, seven = 7, mtwo = -2, m = -32768, mone = -1, one = 1, big = 300;
unsigned int ua = 65535, ub = 16, uc = 0x1234;
unsigned char cw = 200;
rom int ra = -7, rb = -2;
int *pa = &a;
int q0, q1, q2, q3, q4, q5, q6, q7, q8, q9, q10, q11, q12, q13, q14;
unsigned int u0, u1, u2, u3, u4, u5, u6;

void main(void) {
  int s = -7, t = 2;
  char pad[3];
  unsigned int us = 1000;
  q0 = na / nb;      // expect q0:2=0xFFFD
  q1 = a % b;        // expect q1:2=0xFFFF
  q2 = seven / mtwo; // expect q2:2=0xFFFD
  q3 = seven % mtwo; // expect q3:2=1
  q4 = a % mtwo;     // expect q4:2=0xFFFF
  q5 = m / mone;     // expect q5:2=0x8000
  q6 = m % mone;     // expect q6:2=0
  q7 = m / one;      // expect q7:2=0x8000
  q8 = m / m;        // expect q8:2=1
  q9 = s / t;        // expect q9:2=0xFFFD
  q10 = *pa / b;     // expect q10:2=0xFFFD
  q11 = ra / rb;     // expect q11:2=3
  q12 = ra % rb;     // expect q12:2=0xFFFF
  q13 = big * big;   // expect q13:2=0x5F90
  q14 = a * mtwo;    // expect q14:2=14
  u0 = ua / ub;      // expect u0:2=0x0FFF
  u1 = ua % 7;       // expect u1:2=1
  u2 = ua * ua;      // expect u2:2=1
  u3 = uc * 0x100;   // expect u3:2=0x3400
  u4 = us / cw;      // expect u4:2=5
  u5 = (unsigned int)&pad[2] % 256; // expect u5:2=7
  u6 = (unsigned int)&s / 2;        // expect u6:2=0x0700
  pad[0] = 0;
}

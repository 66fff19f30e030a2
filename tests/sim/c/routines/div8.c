// char / and % by helper routine, signed and unsigned, with operands in
// access and banked RAM, stack slots, through a pointer, in rom data, as
// constants and in W: C's truncation toward zero, the remainder taking the
// dividend's sign, -128 by -1, 1 and itself, and all-ones unsigned.
#pragma idata access fasti
near signed char na = -7, nb = 2;
near unsigned char nu = 255;
#pragma idata
signed char a = -7, b = 2, seven = 7, mtwo = -2, m = -128, mone = -1, one = 1;
unsigned char ua = 255, ub = 16;
rom signed char ra = -7, rb = -2;
signed char *pa = &a;
signed char q0, q1, q2, q3, q4, q5, q6, q7, q8, q9, q10, q11, q12, q13, q14, q15;
unsigned char u0, u1, u2, u3, u4;

void main(void) {
  signed char s = -7, t = 2;
  unsigned char us = 200;
  q0 = na / nb;    // expect q0=0xFD
  q1 = a % b;      // expect q1=0xFF
  q2 = seven / mtwo; // expect q2=0xFD
  q3 = seven % mtwo; // expect q3=1
  q4 = a % mtwo;   // expect q4=0xFF
  q5 = m / mone;   // expect q5=0x80
  q6 = m % mone;   // expect q6=0
  q7 = m / one;    // expect q7=0x80
  q8 = m / m;      // expect q8=1
  q9 = s / t;      // expect q9=0xFD
  q10 = *pa / b;   // expect q10=0xFD
  q11 = ra / rb;   // expect q11=3
  q12 = ra % rb;   // expect q12=0xFF
  q13 = (a + b) / b; // expect q13=0xFE
  q14 = a / 3;     // expect q14=0xFE
  q15 = 100 % s;   // expect q15=2
  u0 = ua / ub;    // expect u0=0x0F
  u1 = ua % ub;    // expect u1=0x0F
  u2 = nu / 3;     // expect u2=0x55
  u3 = us % nu;    // expect u3=200
  u4 = nu / us;    // expect u4=1
}

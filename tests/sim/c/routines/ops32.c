// short long and long * / % by helper routine, signed and unsigned, with
// operands in RAM, stack slots, through a pointer, in rom data, as
// constants and widened without sign from narrower values: truncation
// toward zero, the remainder's sign, the most negative value by -1, 1 and
// itself, all-ones unsigned dividends and products that overflow.
short long a = -7, b = 2, mtwo = -2, m = -8388608, mone = -1, one = 1, big = 5000;
unsigned short long ua = 0xFFFFFF, ub = 0x10;
long la = -7, lb = 2, lseven = 7, lmtwo = -2, lm = -2147483647 - 1, lmone = -1, lone = 1;
unsigned long lua = 0xFFFFFFFF, lub = 0x10000, luc = 0x12345678;
unsigned char c8 = 200;
unsigned int c16 = 50000;
unsigned short long c24 = 0x800000;
rom long rla = -7, rlb = -2;
rom short long ra = 100000;
long *pl = &la;
short long *ps = &a;
short long q0, q1, q2, q3, q4, q5, q6, q7, q8;
unsigned short long u0, u1, u2, u3, u4;
long l0, l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11;
unsigned long v0, v1, v2, v3, v4, v5, v6;

void main(void) {
  short long s = -7;
  long ls = 100000, lt = -3;
  q0 = a / b;        // expect q0:3=0xFFFFFD
  q1 = a % mtwo;     // expect q1:3=0xFFFFFF
  q2 = m / mone;     // expect q2:3=0x800000
  q3 = m % mone;     // expect q3:3=0
  q4 = m / one;      // expect q4:3=0x800000
  q5 = m / m;        // expect q5:3=1
  q6 = big * big;    // expect q6:3=0x7D7840
  q7 = s * ra;       // expect q7:3=0xF551A0
  q8 = *ps / mtwo;  // expect q8:3=3
  u0 = ua / ub;      // expect u0:3=0x0FFFFF
  u1 = ua % 1000;    // expect u1:3=215
  u2 = ua * ua;      // expect u2:3=1
  u3 = c8 * ub;      // expect u3:3=0xC80
  u4 = c16 * ub;    // expect u4:3=0x0C3500
  l0 = la / lb;      // expect l0:4=0xFFFFFFFD
  l1 = la % lb;      // expect l1:4=0xFFFFFFFF
  l2 = lseven / lmtwo; // expect l2:4=0xFFFFFFFD
  l3 = lseven % lmtwo; // expect l3:4=1
  l4 = la % lmtwo;   // expect l4:4=0xFFFFFFFF
  l5 = lm / lmone;   // expect l5:4=0x80000000
  l6 = lm % lmone;   // expect l6:4=0
  l7 = lm / lone;    // expect l7:4=0x80000000
  l8 = lm / lm;      // expect l8:4=1
  l9 = ls * lt;      // expect l9:4=0xFFFB6C20
  l10 = rla / rlb;   // expect l10:4=3
  l11 = *pl % rlb;   // expect l11:4=0xFFFFFFFF
  v0 = lua / lub;    // expect v0:4=0xFFFF
  v1 = lua % 10;     // expect v1:4=5
  v2 = luc * luc;    // expect v2:4=0x1DF4D840
  v3 = lua / c16;    // expect v3:4=85899
  v4 = c8 * lub;     // expect v4:4=0xC80000
  v5 = c24 * 512ul;  // expect v5:4=0
  v6 = lua / ls;     // expect v6:4=42949
}

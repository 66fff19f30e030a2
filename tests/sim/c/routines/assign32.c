// short long and long *=, /= and %= by helper routine on every target
// form (access and banked RAM, stack slots, through a RAM pointer, rom
// data), with negative operands: truncation toward zero, the remainder's
// sign, the most negative value by -1; the value of a compound assignment
// through a pointer is read back through it. The multiplications by -1
// and 256 and the division by 256 of the in-line rules are compared with
// their routine forms.
#pragma idata access fasti
near short long na = -7;
near long nl = -7;
#pragma idata
short long a = -7, b = 7, two = 2, mtwo = -2, m = -8388608, mone = -1;
unsigned short long ua = 0xFFFFFF, ub = 1000;
long la = -7, lb = 7, ltwo = 2, lmtwo = -2, lm = -2147483647 - 1, lmone = -1;
unsigned long lua = 0xFFFFFFFF, lub = 0x12345678, luc = 0x12345678;
long lneg = -300, lneg2 = -300;
unsigned long lu256 = 0x12345678, lu256b = 0x12345678;
rom short long ra = -100000;
rom long rl = -1000000;
short long *ps = &b;
long *pl = &lb;
short long q0, q1, q2, q3, q4, q5, q6, q7;
unsigned short long u0, u1;
long l0, l1, l2, l3, l4, l5, l6, l7, l8;
unsigned long v0, v1, v2, v3;

void main(void) {
  short long ls = -7;
  long ll = 7;
  na /= two;            // expect na:3=0xFFFFFD
  a %= two;             // expect a:3=0xFFFFFF
  m /= mone;            // expect m:3=0x800000
  ua /= ub;             // expect ua:3=16777
  ls %= mtwo;           // expect q0:3=0xFFFFFF
  q0 = ls;
  ls *= mtwo;           // expect q1:3=2
  q1 = ls;
  q2 = (*ps %= mtwo);   // expect q2:3=1
  q3 = (*ps *= m);      // expect q3:3=0x800000
  ra /= two;            // expect q4:3=0xFF3CB0
  q4 = ra;
  q5 = (ra %= 7);       // expect q5:3=0xFFFFFA
  u0 = (ub *= ub);      // expect u0:3=1000000
  nl /= ltwo;           // expect nl:4=0xFFFFFFFD
  la %= lmtwo;          // expect la:4=0xFFFFFFFF
  lm /= lmone;          // expect lm:4=0x80000000
  lb %= lmtwo;          // expect lb:4=1
  ll = -7;
  ll %= lmtwo;          // expect l0:4=0xFFFFFFFF
  l0 = ll;
  ll = 7;
  ll /= lmtwo;          // expect l1:4=0xFFFFFFFD
  l1 = ll;
  l2 = (*pl *= lmtwo);  // expect l2:4=0xFFFFFFFE
  l3 = (*pl /= lmtwo);  // expect l3:4=1
  rl /= lmtwo;          // expect l4:4=500000
  l4 = rl;
  l5 = (rl %= 7);       // expect l5:4=4
  lua /= lub;           // expect lua:4=14
  luc %= 0x10000;       // expect luc:4=0x5678
  lneg *= -1;           // expect lneg:4=300
  lneg2 *= lmone;       // expect lneg2:4=300
  lu256 *= 256;         // expect lu256:4=0x34567800
  lu256b /= 256;        // expect lu256b:4=0x123456
  v0 = (lub *= 256);    // expect v0:4=0x34567800
}

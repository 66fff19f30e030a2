// The compound /= and %= of char and *=, /= and %= of int by helper
// routine on every target form: access and banked RAM, stack slots,
// through a RAM pointer (FSR0) and in rom data (TBLPTR, written back by
// table writes). The value of a compound assignment through a pointer is
// read back through the pointer, so it must be left at the target's first
// byte.
#pragma idata access fasti
near signed char nc = -7;
near int ni = -7;
#pragma idata
signed char c = 100, two = 2, three = 3, mtwo = -2, e = 90;
unsigned char uc = 255, pc = 250;
int i = 1000, j = -32768, k = 7, mone = -1, f = 3000;
unsigned int ui = 65535, pi = 60000;
rom signed char rc = -100;
rom unsigned int ri = 40000;
rom int rj = -300;
signed char *pcp = &c;
unsigned char *pup = &pc;
int *pip = &i;
unsigned int *pui = &pi;
signed char r0, r1, r2, r3, r4, r5, r6, r7;
unsigned char s0, s1;
int t0, t1, t2, t3, t4, t5, t6, t7, t8;
unsigned int w0, w1, w2, w3;

void main(void) {
  signed char lc = -100;
  unsigned char luc = 201;
  int li = -1000;
  unsigned int lui = 50000;
  nc /= two;             // expect nc=0xFD
  c %= three;            // expect r5=1
  r5 = c;
  uc /= three;           // expect uc=0x55
  lc /= mtwo;            // expect r0=50
  r0 = lc;
  lc %= three;           // expect r1=2
  r1 = lc;
  luc %= pc;             // expect s0=201
  s0 = luc;
  r2 = (*pcp /= mtwo);   // expect r2=0 c=0
  *pup %= three;         // expect r6=1
  r6 = pc;
  s1 = (*pup /= two);    // expect s1=0 pc=0
  rc /= three;           // expect r3=0xDF
  r3 = rc;
  r4 = (rc %= mtwo);     // expect r4=0xFF
  ni *= k;               // expect ni:2=0xFFCF
  i /= k;                // expect t5:2=142
  t5 = i;
  j /= mone;             // expect j:2=0x8000
  ui %= 1000;            // expect ui:2=535
  li *= k;               // expect t0:2=0xE4A8
  t0 = li;
  lui /= k;              // expect w0:2=7142
  w0 = lui;
  lui %= 100;            // expect w1:2=42
  w1 = lui;
  t1 = (*pip *= mone);   // expect t1:2=0xFF72 i:2=0xFF72
  *pui /= k;             // expect t6:2=8571
  t6 = pi;
  w2 = (*pui %= 1000);   // expect w2:2=571 pi:2=571
  ri /= 3;               // expect w3:2=13333
  w3 = ri;
  t2 = (rj *= k);        // expect t2:2=0xF7CC
  t3 = rj;               // expect t3:2=0xF7CC
  t4 = (rj %= 1000);     // expect t4:2=0xFF9C
  // A right operand that a routine left on the stack is used where it lies.
  e /= (mtwo / two);     // expect e=0xA6
  f %= (k * 100);        // expect f:2=200
}

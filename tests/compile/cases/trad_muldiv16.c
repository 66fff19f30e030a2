// run: zqv18-traditional -p TQ2210 -O- -x -s
/* int * / % and *= /= %= of the traditional build. Products: two RAM ints
   signed by MULWF into another int, into either operand and into PRODL:PRODH
   (built on the software stack), unsigned by FXM1616U; a stack operand at
   FSR2+0 by POSTINC2/POSTDEC2, at FSR2+k with W reloaded; by constants in
   place in the destination: 0 clears, 256 moves a byte, signed 2 and 4
   rotate, unsigned 2 and signed 8 loop, -1 negates, -2 negates and shifts,
   3, 0x0101 and 0x0300 by the multiplier, the product in PRODL worked in
   __AARGB1; a zero-extended char times a byte by MULLW, doubled and halved
   in W. Quotients and remainders by FXD1616S and FXD1616U: a signed
   remainder negated when the divisor is negative, its sign read after the
   call from the divisor in RAM, on the stack at FSR2+0 (FSR2 stepped back)
   and FSR2+5 (W 6), or from TABLAT for a divisor in __BARGB1; a quotient
   divided again in __AARGB1; by constants in place: 0 leaves the dividend,
   -1 negates, 1 and -1 clear a remainder, unsigned 8 and 256 shift or mask,
   signed 8 calls with no fix-up, 3 calls. An unsigned quotient by 256
   narrowed to a char is its high byte with no code; a signed one is divided.
   *= /= %=: by a variable in __BARGB1 (the target copied to __AARGB1) or a
   quotient in __AARGB1 (the target copied to __BARGB1), signed and unsigned
   alike for *=; %= keeping the divisor's high byte in TABLAT; through FSR0
   and TBLPTR copied out and back; by constants: 0, 8, -1, -4, 3, 0x0300,
   0x0101, signed *= 2 and *= 4 of a banked int rotating, unsigned *= 2
   looping, unsigned /= 256 moving a byte, signed /= 256 calling, /= 0 and %=
   0 nothing, unsigned /= 0xFFFF and 0xFFFE calling, %= 1 and signed %= -1
   clearing, unsigned %= 16 masking, unsigned %= 0xFFFF, signed %= 16 and %=
   -16 calling (the last negating always). (The front end folds * 1 and / 1
   away.) */
#pragma udata access fast
near int a, b, n;
near unsigned int ua, ub, un;
near unsigned char nc;
#pragma udata
int g, h, r;
unsigned int ug, uh, ur;
unsigned char uc;
char sc;
int *p;
rom int rk = 5;

int product_in_prod(void) { return g * h; }
int thrice_in_prod(void) { return g * 3; }

void products(void)
{
  int s0, s1;
  s0 = a; s1 = b;
  r = g * h;
  g = g * h;
  h = g * h;
  a = a * a;
  ur = ug * uh;
  r = s0 * a;
  r = s1 * a;
  r = (a + b) * 0;
  n = (a + b) * 0;
  n = (a + b) * 256;
  n = (a + b) * 2;
  un = (ua + ub) * 2;
  n = (a + b) * 4;
  n = (a + b) * 8;
  n = (a + b) * -1;
  un = (ua + ub) * 0xFFFF;
  n = (a + b) * -2;
  n = (a + b) * 3;
  n = (a + b) * 0x0101;
  n = (a + b) * 0x0300;
  n = s0 * -1;
  ur = (unsigned int)uc * 200;
  ur = (unsigned int)uc * 0x0100;
  ur = (int)uc * 2;
}

void quotients(void)
{
  int s0, s1;
  unsigned char c;
  int s2;
  s0 = b; s1 = a; s2 = b;
  r = a / b;
  ur = ua / ub;
  r = a % b;
  r = a % h;
  ur = ua % ub;
  r = a % s0;
  r = a % s2;
  r = s0 % h;
  r = (a / b) / g;
  nc = (unsigned char)(ug / 256);
  nc = (unsigned char)(ua / 256);
  c = (unsigned char)(ug / 256);
  nc = (char)(g / 256);
  ur = ug / 256;
  n = (a + b) / 256;
  ur = (int)uc / 2;
  ur = (unsigned int)uc / 2;
  ur = (unsigned int)uc / 3;
  n = (a + b) / -1;
  n = (a + b) / 0;
  n = (a + b) % 0;
  n = (a + b) % 1;
  n = (a + b) % -1;
  un = (ua + ub) % 8;
  un = (ua + ub) % 256;
  n = (a + b) % 8;
  n = (a + b) % 3;
}

void assignments(void)
{
  a *= b;
  ua *= ub;
  g *= a / b;
  a %= b;
  g /= h;
  *p *= h;
  *p %= h;
  rk *= g;
  rk *= 3;
  a *= 0;
  a *= 8;
  a *= -1;
  a *= -4;
  a *= 3;
  a *= 0x0300;
  a *= 0x0101;
  g *= 2;
  g *= 4;
  ug *= 2;
  ug /= 256;
  g /= 256;
  a /= 0;
  a %= 0;
  a /= -1;
  ua /= 0xFFFF;
  ua /= 0xFFFE;
  a %= 1;
  a %= -1;
  ua %= 16;
  ua %= 0xFFFF;
  a %= 16;
  a %= -16;
}

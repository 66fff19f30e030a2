// run: zqv18-extended -p TQ2210 -O- -x -s
/* In-line int products and quotients: a sum computed into a banked or an
   access temporary times 2, 4 (shifts), -1 (negation) and 3 (the in-place
   product); an unsigned product by 2 takes the in-place product too; a
   stack int times -1; a byte in W times 200 into PROD (300 does not fit);
   W times and divided by 2; the high byte of an unsigned x / 256 (a signed
   one calls the routine, as does a * b of two RAM ints); x *= 2, 4 and 3 on
   a signed banked int, x /= 256 on an unsigned one. */
#pragma udata access fast
near int n;
#pragma udata
int a, b, r, x;
unsigned int ua, ub, ur, ux;
unsigned char c, lo;

void main(void)
{
  int s;
  r = (a + b) * 2;
  r = (a + b) * 4;
  r = (a + b) * -1;
  r = (a + b) * 3;
  n = (a + b) * 2;
  n = (a + b) * 4;
  n = (a + b) * 3;
  ur = (ua + ub) * 2;
  n = s * -1;
  r = (int)c * 200;
  r = (int)c * 300;
  r = (int)c * 2;
  r = (int)c / 2;
  lo = (unsigned char)(ux / 256);
  lo = (unsigned char)(x / 256);
  r = a * b;
  x *= 2;
  x *= 4;
  x *= 3;
  ux /= 256;
}

// run: zqv18-traditional -p TQ2210 -O- -x -s
/* char operators of the traditional build. A stack byte at a non-zero
   frame offset is reached by MOVLW k then PLUSW2, and parked on the
   software stack when W already holds the other operand; x + 1, x + 0xFF
   and x ^ 0xFF are one instruction into W, the identities none; 5 - x goes
   through W and SUBFWB, W - 7 is ADDLW 0xF9; x++ keeps the old value in W
   (through PRODL for a stack byte); ++ and -- of a rom byte go through
   TABLAT; W * 4 is MULLW, W * 2 ADDWF WREG and W * 0 CLRF WREG; division by
   a variable calls the routine, a signed remainder reads the divisor again
   after it; signed compares test the signs' exclusive or first; x < 0,
   x == 1 and truth tests are one instruction. */
#pragma udata access fast
near unsigned char a, b;
near signed char sa;
#pragma udata
unsigned char g, h, r;
signed char sg, sh;
rom unsigned char k = 5;
rom unsigned char *rp;
unsigned char *p;

void ops(auto unsigned char x, auto unsigned char y)
{
  unsigned char s0, s1, s2, s3;
  s0 = x; s1 = y; s2 = 1; s3 = 2;
  r = s3 + 1;          /* MOVLW 3; INCF PLUSW2,W */
  r = a + 0xFF;        /* DECF */
  r = g ^ 0xFF;        /* BANKSEL; COMF */
  r = a & 0xFF;        /* the operand itself */
  r = (a + b) + s3;    /* s3 parked before W is computed */
  r = 5 - a;
  r = (a + b) - 7;
  r = a - 1;
  r = 0xFF - s0;
  r = s1++;            /* old value through PRODL */
  r = a++;
  ++g;
  if (++a) r = 1;      /* no test of its own */
  if (a + b) r = 2;
  r = (a + b) * 4;
  r = (a + b) * 2;
  r = (a + b) * 0;
  r = 3 * a;
  r = a * s2;
  r = s2 * 1;
  r = a * s3;
}

void rom_incdec(void)
{
  rp = &k;
  ++*rp;
  r = (*rp)--;
}

void divide(auto signed char d)
{
  signed char s;
  s = 3;
  sg = sa % sh;        /* the banked divisor's bank selected again */
  sg = sa % d;         /* MOVLW k again before the test */
  sg = sa % -3;        /* NEGF after the call, always */
  sg = sa % 3;
  sg = sa / sh;
  g = h / b;
  g = h % b;
  g = (a + b) / (unsigned char)16;
  g = (a + b) % 8;
  sg = (sa + sh) / -1;
  sg = sa % 1;
  sg = sa % -1;
  sg = s / 1;
}

void compare(void)
{
  if (sa < 0) r = 1;
  if (sg < 0) r = 2;
  if (sa < 5) r = 3;
  if (sg > sh) r = 4;
  if (a < b) r = 5;
  if (g > h) r = 6;
  if (a == 1) r = 7;
  if (a == 2) r = 8;
  if (g) r = 9;
  r = (a < b) ? a : b;
  g = (a == b) ? h : 7;
}

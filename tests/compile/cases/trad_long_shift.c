// run: zqv18-traditional -p TQ2210 -O- -x -s
/* long and short long shifts of the traditional build whose cover is a
   choice. A long in RAM >> 16 or >> 8 into access RAM moves bytes and
   clears the rest (an access long too, as a banked one), cheaper than the
   loop, which other counts take. >>= 8 of a banked long moves bytes (the
   earlier of two rules of equal cost), of an access long too, without a
   bank select; >>= 8 of a short long loops 8 times. <<= 8 of the short long
   at FSR2+0 as a statement moves bytes through W and PRODH; by 9 it loops.
   A long in program memory << an access count into access RAM is the
   in-line loop on the whole count, into banked RAM the routine (count
   masked to 5 bits). A compound shift by 1 is one pass; by 0, by 24 on a
   short long or 32 on a long nothing. ~ of a computed long is complemented
   where it is computed. */
#pragma udata access fast
near unsigned long a, r;
near unsigned short long e;
near unsigned char n;
#pragma udata
unsigned long x, y;
unsigned short long g;
rom unsigned long k;

void moves(void)
{
  r = x >> 16;
  r = x >> 8;
  r = a >> 16;
  r = x >> 4;
  x >>= 8;
  a >>= 8;
  g >>= 8;
}

void frame(void)
{
  unsigned short long s;
  s <<= 8;
  s <<= 9;
}

void rom_counts(void)
{
  r = k << n;
  y = k << n;
}

void constants(void)
{
  a <<= 1;
  x >>= 1;
  a <<= 0;
  e <<= 24;
  x >>= 32;
  r = ~(a + x);
}

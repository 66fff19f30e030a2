// run: zqv18-traditional -p TQ2210 -O- -x -s
/* short long and long += -= &= |= ^= of the traditional build. A constant
   works byte by byte: += 1 is INCF, then ADDWFC of 0 with the carry; a 1
   above a byte that set the carry is no INCF; a zero byte below the first
   one changed is skipped, the next uses ADDWF; -= 0x100 of a banked short
   long is DECF of byte 1 (a bank select before each byte changed); &= -256
   is one CLRF, &= -129 one BCF; +0, -0, |0, ^0 and &-1 emit nothing; ^= -1
   is COMF of every byte. Through FSR0 a statement ^= 0x80 is one BTG, the
   steps over the unchanged bytes removed; a value is copied byte by byte
   right after each byte is computed (SETF of the copy first, a bank select
   before it for a banked destination). In program memory each byte is read,
   changed and written back (a byte &= 0 is CLRF TABLAT and a write, without
   a read); the trailing reads that change nothing go. An operand at FSR2+0
   is INDF2, further bytes PLUSW2; a banked operand gets a bank select of
   each byte; the long at FSR2+0 is changed through POSTINC2 and comes back
   by POSTDEC2; an unsigned char or int in banked RAM widened is used in
   place, its upper bytes from W = 0. The value of a banked long -= an
   access long read as a computed long is the long copied (the earlier of
   two covers of equal cost). */
#pragma udata access fast
near unsigned short long x, y, v;
near unsigned long l, V;
#pragma udata
unsigned short long b, bv, by;
unsigned long T, B;
unsigned int I;
unsigned char S8;
unsigned short long *p;
rom unsigned short long r;

void constants(void)
{
  x += 1;
  x += 0x101;
  x += 0x200;
  b -= 0x100;
  l -= 1;
  x &= -256;
  x &= -129;
  x += 0;
  x -= 0;
  x |= 0;
  x ^= 0;
  x &= -1;
  l ^= -1;
}

void pointers(void)
{
  *p ^= 0x80;
  by = (*p += 5);
  by = (*p |= -65536);
  y = (*p |= -65536);
  by = (*p -= v);
  r += v;
  r &= 0xFF;
  r |= 1;
}

void frame24(void)
{
  unsigned short long s;
  x += s;
  b += s;
  x += bv;
}

void frame32(void)
{
  unsigned long t;
  t |= V;
}

void widened(void)
{
  T += I;
  T &= S8;
  B = ~(T -= V);
}

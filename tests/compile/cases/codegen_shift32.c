// run: zqv18-extended -p TQ2210 -O- -x -s
/* long and short long shifts whose code is worth seeing whole: >>= 8 of a
   banked long (the byte moves of the tied rule met first) and of an access
   long; a banked long >> 16 and >> 8 into an access result (byte moves,
   the bank of the result selected) and >> 15 (the count through W); <<= 8
   of access short long and long (MOVFF from the top byte down, CLRF of
   byte 0); the rom long >>= an access count (the TBLPTR loop, up to the top
   byte and down); <<= 8 through a data and a rom pointer used as a value
   (the byte moves, then the step back to byte 0); the rom long shifted left
   into access RAM by an access count (loaded first, not masked); ~ in place
   of a sum and from rom. */
#pragma udata access fast
near unsigned long n, nr;
near unsigned short long n3;
near unsigned char nc;
#pragma udata
unsigned long x, y;
unsigned short long y3;
unsigned long *p;
unsigned short long *p3;
rom unsigned long *rp;
rom unsigned short long *rp3;

void main(void)
{
  x >>= 8;
  n >>= 8;
  nr = x >> 16;
  nr = x >> 8;
  nr = x >> 15;
  n3 <<= 8;
  n <<= 8;
  *rp >>= nc;
  y = (*p <<= 8);
  y3 = (*rp3 <<= 8);
  nr = *rp << nc;
  nr = ~(n + x);
  y = ~*rp;
}

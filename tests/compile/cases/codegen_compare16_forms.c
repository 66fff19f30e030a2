// run: zqv18-extended -p TQ2210 -O- -x -s
/* Ordered 16-bit compares. Unsigned: two stack values both ways; against 0
   (never below it: BCF; above it when not zero: MOVF/IORWF); x < 5 and
   5 > x, where the earlier gcnst rule wins the tie with the byte constant
   in W; a value through FSR0 above 1000; a rom value through TBLPTR, read
   with TBLRD*+ and TBLRD*-, and a zero-extended rom char with one TBLRD*;
   a pointer against the address of a variable; a sum of two chars with bit
   8 in the carry. Signed: x < -1 with an access-RAM x; an int against an
   address (its sign tested at run time); a byte constant in W against a
   stack int (the W rule is cheaper than the constant rule); a sum with bit
   8 in the carry, rebuilt in PRODH; 0 > x as the sign bit. */
#pragma udata access fast
near int n;
#pragma udata
int v;
int *p;
unsigned int *pu;
rom unsigned int ru;
rom unsigned char rc;
unsigned char r;

void main(void)
{
  unsigned int x, y;
  int i;
  unsigned char c, d;

  if (x < y) r = 1;
  if (x > y) r = 2;
  if (x < 0) r = 3;
  if (0 > x) r = 4;
  if (0 < x) r = 5;
  if (x > 0) r = 6;
  if (x < 5) r = 7;
  if (5 > x) r = 8;
  if (*pu > 1000) r = 9;
  if (ru < x) r = 10;
  if (rc < x) r = 11;
  if (pu < &x) r = 12;
  if ((unsigned int)c + d < x) r = 13;
  if (n < -1) r = 14;
  if (i < (int)&v) r = 15;
  if (i < 5) r = 16;
  if ((int)((unsigned int)c + d) < i) r = 17;
  if (0 > i) r = 18;
}

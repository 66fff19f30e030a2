// run: zqv18-extended -p TQ2210 -O- -x -s
/* int -: a stack value minus 1 is one DECF and the borrow, minus 2 the
   general constant form; (a + b) - 1 and 0x1234 - (a + b) work in the
   computed destination; 5 - x moves x there first; x = x - y writes back
   into x (stack slots, and an access variable minus a slot), x = y - x and
   two access variables do not; a destination with the left operand's
   symbol but another offset gets the separate form; an address constant as
   minuend; two banked operands into a slot select three times; a
   difference computed into FSR0 or TBLPTR while that pointer still reads an
   operand holds its low byte until the last read; the 9-bit sum of two
   bytes as minuend, also into its own stack operand. */
#pragma udata access fast
near unsigned int x, y, n, narr[2];
#pragma udata
unsigned int a, b, r;
unsigned char c, arr[4];
unsigned char *ptrs[1];
unsigned char **pp;
rom unsigned char *rom rptrs[1];

void main(void)
{
  unsigned int s, t;
  unsigned char u, v;
  t = s - 1;
  t = s - 2;
  n = (x + y) - 1;
  n = (x + y) - 2;
  n = 0x1234 - (x + y);
  r = 5 - a;
  s = s - t;
  s = t - s;
  s = s - 1;
  s = s - 0x0203;
  n = n - s;
  x = x - y;
  narr[1] = narr[0] - s;
  t = (unsigned int)arr - s;
  t = a - b;
  c = *(*pp - n);
  c = *(rptrs[0] - n);
  t = ((unsigned int)u + (unsigned int)v) - s;
  s = ((unsigned int)u + (unsigned int)v) - s;
}

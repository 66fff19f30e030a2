// run: zqv18-extended -p TQ2210 -O- -x -s -sa
/* 16-bit ordered compares with a value the helper routines leave on the
   stack, each record the change of FSR1 at its instruction: the call's
   record what the routine takes off the stack (-2 for a product of two
   ints); unsigned, the low byte read at FSR1-2 in place (no record), the
   pop of the high byte (-1 on SUBFSR, -1 on the POSTDEC1 read); signed, -1
   on the first SUBFSR, none on the read through PLUSW1, -1 on the last
   SUBFSR, which both paths reach; a one-byte quotient zero- or
   sign-extended, -1 on its SUBFSR. */
unsigned char r;

void main(void)
{
  unsigned int x, y;
  int i, j;
  unsigned char c, d;
  signed char s, t;

  if (x * y < x) r = 1;
  if (x > x * y) r = 2;
  if (i * j < i) r = 3;
  if (i < i * j) r = 4;
  if (i * j > i) r = 5;
  if ((unsigned char)(c / d) < x) r = 6;
  if ((signed char)(s / t) < i) r = 7;
}

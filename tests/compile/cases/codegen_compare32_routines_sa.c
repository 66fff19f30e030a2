// run: zqv18-extended -p TQ2210 -O- -x -s -sa
/* 24- and 32-bit compares with a product the multiply routines leave on the
   stack, and the stack-analysis records of the call, the reads and the
   pops (the call's record what the routine takes off the stack). Unsigned
   ordered (either side): the four bytes read through PLUSW1 in place (no
   record), then SUBFSR 1,4 (-4). Signed ordered: SUBFSR 1,1 to the top
   byte (-1), the three lower bytes through PLUSW1 (none), SUBFSR 1,3 (-3),
   which both paths of the sign test reach. Long ==: SUBFSR 1,1 and three POSTDEC1
   reads (-1 each), the low byte through INDF1, the differences ORed in
   PRODL.
   Short long == (either side): SUBFSR 1,1, two POSTDEC1 reads, the last
   byte through POSTINC1 (+1) and SUBFSR 1,1, every exit at the pop's end
   (-3 in all). */
unsigned char r;

void main(void)
{
  unsigned long x, y;
  long i, j;
  short long a, b;

  if (x * y < x) r = 1;
  if (x > x * y) r = 2;
  if (i * j < i) r = 3;
  if (i < i * j) r = 4;
  if (x * y == x) r = 5;
  if (a * b == a) r = 6;
  if (a == a * b) r = 7;
}

// run: zqv18-traditional -p TQ2210 -O- -s
/* ++ and -- of a signed one-bit field of a structure behind a pointer in
   RAM and in program memory: the prefix forms toggle the bit, then set W
   to 0 or 0xFF by a test of it; the postfix forms whose value is used put
   the old value into __AARGB0 first (CLRF, the test, SETF). A condition
   keeps the toggle's own test (MOVF, BTG, ANDLW), and the value of an
   unsigned field is that test made 0 or 1. */
struct R { signed char lo:1; unsigned char one:1; unsigned char mid:5; signed char hi:1; };
struct R *q;
far rom struct R *fq;
signed char s;
int wide;

void main(void)
{
  wide = --q->hi;
  s = q->hi++ + 2;
  if (q->lo--)
    s = 3;
  s = ++q->one;
  wide = fq->hi--;
  s = ++fq->lo;
}

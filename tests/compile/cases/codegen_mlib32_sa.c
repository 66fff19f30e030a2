// run: zqv18-extended -p TQ2210 -O- -s -sa
/* Stack-analysis records of the 24- and 32-bit compound assignments by
   routine: after the right operand's pushes (with their +1), a short long
   target adds three +1, the call record (-3: two operands give way to one)
   and three -1, a long target four, the call record (-4) and four. */
short long s, t;
unsigned long u, v;

void assign(void) {
  s /= t;
  u %= v;
}

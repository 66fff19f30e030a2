// run: zqv18-extended -p TQ2210 -O- -s -sa
/* With stack-analysis records: +1 for each push, the call record naming the
   routine with what it takes off the stack (-n for two n-byte operands and
   an n-byte result), -1 for each pop through POSTDEC1 and -n for SUBFSR
   FSR1,n; the reads through INDF1 have none. The code is the same as
   without them. */
int a, b, d;
signed char c, e;
unsigned int x;

void routines(void) {
  unsigned int slot = 1000;
  d = a / b;
  a / b;
  e = c % e;
  c /= e;
  slot /= x;
  x = slot;
}

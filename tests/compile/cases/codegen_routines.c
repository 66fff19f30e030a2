// run: zqv18-extended -p TQ2210 -O- -s
/* Multiply, divide and modulo by helper routine: the right operand pushed
   first, the call, the result popped into its destination or dropped;
   constants pushed with CLRF, SETF or MOVLW/MOVWF; the address of a local
   pushed from FSR2; compound assignments writing their target back. */
int a, b, d;
unsigned int x, y;
long la, lb;
int g;
rom far char rc;
unsigned long lu;

void values(void) {
  d = a / b;
  a / b;
  d = a / 0x00FF;
  d = a / 0xFF00;
  la = lb / (long)&g;
  la = lb % 0x12FF0001;
  lu = lu / (unsigned long)&rc;
}

void addresses(char p1, char p2) {
  char first;
  char pad[4];
  x = (unsigned int)&first / y;
  x = (unsigned int)&pad[2] / y;
  x = (unsigned int)&p1 / y;
  x = (unsigned int)&p2 / y;
  first = pad[0];
}

void compound(void) {
  unsigned int slot = 1000;
  x /= y;
  slot /= y;
  x = slot;
}

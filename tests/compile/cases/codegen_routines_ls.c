// run: zqv18-extended -p TQ2210 -O- -s -ls
/* A stack that may span banks: the address of a local pushed for a helper
   routine adds the high byte with the carry, even for an offset below 256;
   offset 0 is still copied from FSR2. */
unsigned int x, y;

void addresses(char p0) {
  char first;
  x = (unsigned int)&first / y;
  x = (unsigned int)&p0 / y;
  first = 0;
}

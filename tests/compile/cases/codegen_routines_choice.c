// run: zqv18-extended -p TQ2210 -O- -x
/* Compound assignments that no in-line rule serves call the routine of
   their target form: unsigned char /= 3, signed char %= 5, signed int *= 3
   and /= 256, and an unsigned int *= 2 (unsigned products always call). */
unsigned char x;
signed char c;
int i;
unsigned int u;

void choices(void) {
  x /= 3;
  c %= 5;
  i *= 3;
  i /= 256;
  u *= 2;
}

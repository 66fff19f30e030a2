// run: zqv18-extended -p TQ2210 -O- -Oi+ -x -s
/* With integer promotion a float compare's value is an int, taken as the
   wregZE form: the compare itself writes no high byte. A float reached
   through a pointer, a banked one and an automatic one, is incremented and
   decremented through FSR0 (no near, far or stack row applies): prefix
   and postfix statements, and postfix values, where FSR0 again holds the
   pointer after the routine. */
float a, b, g, y;
unsigned int w;
float *q;

void forms(void) {
  float lf;
  float *lq;
  w = a < b;
  q = &g;
  ++*q;
  (*q)--;
  y = (*q)++;
  lq = &lf;
  (*lq)++;
  y = (*lq)--;
  g = lf;
}

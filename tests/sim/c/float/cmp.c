// Floating-point compares by helper routine, as values and as conditions:
// equal operands, -0.0 against 0.0, a NaN (false for < > ==, true for !=),
// and the test against zero of 0.0, -0.0, a NaN and the smallest
// denormal. <= and >= are the negations of > and <, so with a NaN they
// are true, unlike the host: c18 and c19 expect 1.
float zero = 0.0, negzero = -0.0, one = 1.0, two = 2.0, tiny = 1e-45, nan;
rom float rtwo = 2.0;
float *pone = &one;
unsigned char c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15;
unsigned char c16, c17, c18, c19, c20, c21, c22, c23, c24, c25, c26, c27, c28, c29, c30, c31;

void main(void) {
  float l = 1.0;
  nan = zero / zero;
  c0 = one < two;
  c1 = rtwo < one;
  c2 = *pone < l;
  c3 = one > l;
  c4 = two > *pone;
  c5 = one <= l;
  c6 = one >= l;
  c7 = one == l;
  c8 = one != l;
  c9 = zero == negzero;
  c10 = zero < negzero;
  c11 = negzero < zero;
  c12 = zero != negzero;
  c13 = zero <= negzero;
  c14 = nan < one;
  c15 = nan > one;
  c16 = nan == nan;
  c17 = nan != nan;
  c18 = nan <= one;
  c19 = nan >= one;
  if (zero)
    c20 = 1;
  if (negzero)
    c21 = 1;
  if (nan)
    c22 = 1;
  if (tiny)
    c23 = 1;
  if (one < rtwo)
    c24 = 1;
  else
    c24 = 2;
  if (l == 1.0)
    c25 = 3;
  c26 = !one;
  c27 = !zero;
  c28 = one && zero;
  c29 = one || zero;
  c30 = l > 0.5 ? 7 : 9;
  c31 = (two > one) + (one > two);
}

// Host results (c18 and c19 as the compiler defines them):
// expect c0:1=0x1 c1:1=0x0 c2:1=0x0 c3:1=0x0 c4:1=0x1 c5:1=0x1 c6:1=0x1 c7:1=0x1
// expect c8:1=0x0 c9:1=0x1 c10:1=0x0 c11:1=0x0 c12:1=0x0 c13:1=0x1 c14:1=0x0
// expect c15:1=0x0 c16:1=0x0 c17:1=0x1 c18:1=0x1 c19:1=0x1 c20:1=0x0 c21:1=0x0
// expect c22:1=0x1 c23:1=0x1 c24:1=0x1 c25:1=0x3 c26:1=0x0 c27:1=0x1 c28:1=0x0
// expect c29:1=0x1 c30:1=0x7 c31:1=0x1

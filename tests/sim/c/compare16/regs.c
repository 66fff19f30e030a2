// Where FSR0, TBLPTR and FSR1 stand after 16-bit compares of a value read
// through them: each case records, on the path taken, the pointer register
// less where it stood before (0x55 marks a path never taken). A value at
// FSR0 or TBLPTR is left where it was, except by the signed compare of such
// a left value when the signs differ: it leaves the pointer on the high
// byte. A value that the multiply routine stacked is popped on both paths.
// expect u0=0
// expect u1=0
// expect u2=0
// expect u3=0
// expect s0=0
// expect s1=1
// expect s2=1
// expect s3=0
// expect s4=1
// expect s5=0
// expect s6=0
// expect s7=1
// expect t0=0
// expect t1=1
// expect t2=0
// expect p0=0
// expect p1=0
// expect p2=0
// expect p3=0
extern near unsigned char FSR0L, FSR1L;
extern volatile near unsigned char TBLPTRL;

unsigned char u0 = 0x55, u1 = 0x55, u2 = 0x55, u3 = 0x55;
unsigned char s0 = 0x55, s1 = 0x55, s2 = 0x55, s3 = 0x55, s4 = 0x55, s5 = 0x55, s6 = 0x55, s7 = 0x55;
unsigned char t0 = 0x55, t1 = 0x55, t2 = 0x55;
unsigned char p0 = 0x55, p1 = 0x55, p2 = 0x55, p3 = 0x55;
unsigned int ux;
int bx;
unsigned int *pu = &ux;
int *px = &bx;
rom unsigned int ru = 0x8000;
rom int rk[2] = {-2, 1};
rom unsigned int *rpu = &ru;
rom int *rpx = rk;

void main(void)
{
  unsigned int x;
  int y, i, j;
  signed char c;
  unsigned char lo, at;

  /* Unsigned, the value at FSR0 on each side, both outcomes. */
  lo = (unsigned char)(unsigned int)pu;
  ux = 0x8000;
  x = 0x7FFF;
  if (*pu < x) u0 = 0x77; else u0 = FSR0L - lo;
  x = 0x9000;
  if (*pu < x) u1 = FSR0L - lo; else u1 = 0x77;
  if (x > *pu) u2 = FSR0L - lo; else u2 = 0x77;
  if (x < *pu) u3 = 0x77; else u3 = FSR0L - lo;

  /* Signed through FSR0: equal signs subtract, different ones leave. */
  lo = (unsigned char)(unsigned int)px;
  bx = 1; y = 2;
  if (*px < y) s0 = FSR0L - lo; else s0 = 0x77;
  bx = -2; y = 1;
  if (*px < y) s1 = FSR0L - lo; else s1 = 0x77;
  if (y > *px) s2 = FSR0L - lo; else s2 = 0x77;
  if (y < *px) s3 = 0x77; else s3 = FSR0L - lo;
  bx = 1; y = -2;
  if (*px < y) s4 = 0x77; else s4 = FSR0L - lo;
  c = -2;
  if (c < *px) s5 = FSR0L - lo; else s5 = 0x77;
  c = 0;
  if (c < *px) s6 = FSR0L - lo; else s6 = 0x77;
  c = -2;
  if (*px < c) s7 = 0x77; else s7 = FSR0L - lo;

  /* Through TBLPTR. */
  lo = (unsigned char)(unsigned int)rpu;
  x = 0x9000;
  if (*rpu < x) t0 = TBLPTRL - lo; else t0 = 0x77;
  lo = (unsigned char)(unsigned int)rpx;
  y = 1;
  if (*rpx < y) t1 = TBLPTRL - lo; else t1 = 0x77;
  y = -1;
  if (*rpx < y) t2 = TBLPTRL - lo; else t2 = 0x77;

  /* The multiply routine's product. */
  i = -50; j = 2; y = 1; x = 100;
  at = FSR1L;
  if (i * j < y) p0 = FSR1L - at; else p0 = 0x77;
  if (y < i * j) p1 = 0x77; else p1 = FSR1L - at;
  if ((unsigned int)i * j < x) p2 = 0x77; else p2 = FSR1L - at;
  if (x < (unsigned int)i * j) p3 = FSR1L - at; else p3 = 0x77;
}

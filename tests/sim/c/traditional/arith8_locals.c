/* Compiled with -sco: locals in the activation records the linker
   overlays, parameters static; and static locals. + - & | ^, ++/--, * by
   the constants and by a variable, / %, compares and ?: on them. */
// expect a0=2
// expect a1=254
// expect a2=1
// expect a3=127
// expect a4=126
// expect a5=128
// expect a6=1
// expect a7=129
// expect a8=130
// expect a9=0
// expect p0=0
// expect p1=7
// expect p2=14
// expect p3=28
// expect p4=35
// expect p5=112
// expect p6=249
// expect p7=242
// expect p8=144
// expect p9=128
// expect p10=1
// expect p11=56
// expect d0=254
// expect d1=255
// expect d2=1
// expect d3=42
// expect s0=3
// expect s1=3
unsigned char a0, a1, a2, a3, a4, a5, a6, a7, a8, a9;
unsigned char p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11;
signed char d0, d1, d2, d3;
unsigned char s0, s1;

void ops(unsigned char x, unsigned char y)
{
  unsigned char t, old;
  signed char sx, sy;
  t = x;
  a0 = t + y;        /* 0x7F + 0x83 */
  a1 = t - 0x81;
  a2 = t & 0x81;
  a3 = t | y & 0;
  a4 = t ^ 1;
  old = t++;
  a5 = t;
  a6 = old - 0x7E;
  a7 = ++t;
  a8 = ++t;
  a9 = 0xFF - x + 0x80;
  sx = -7; sy = 2;
  d0 = sx / sy + 1;
  d1 = sx % sy;
  d2 = (sx < sy) ? 1 : 2;
  d3 = (sx > sy) ? 41 : 42;
}

void products(signed char v, signed char w)
{
  signed char z;
  z = v;
  p0 = z * 0;
  p1 = z * 1;
  p2 = z * 2;
  p3 = z * 4;
  p4 = z * 5;
  p5 = z * 16;
  p6 = z * -1;
  p7 = z * -2;
  p8 = z * -16;
  p9 = z * (signed char)-128;
  p10 = w * w;       /* 0xFF * 0xFF */
  p11 = z * (w + 9); /* 7 * 8 */
}

unsigned char counter(void)
{
  static unsigned char n;
  n++;
  return n;
}

void main(void)
{
  ops(0x7F, 0x83);
  products(7, -1);
  counter();
  counter();
  s0 = counter();
  s1 = counter() - 1;
}

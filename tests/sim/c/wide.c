/* Short long, long and float statics, locals and constants. */
short long s24, t24;
long s32, t32;
float f, g;
long addr_of;
short long u24;

void main(void)
{
  short long l24;
  long l32;
  float lf;
  s24 = 0x123456;
  t24 = s24;
  l24 = 0x00FF00;
  u24 = l24;
  s32 = 0x89ABCDEF;
  l32 = s32;
  t32 = l32;
  f = 1.0;
  lf = f;
  g = lf;
  addr_of = (long)&s24;
}

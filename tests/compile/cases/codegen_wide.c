// run: zqv18-extended -p TQ2210 -O- -x -s
/* Short long, long and float statics, locals and constants, and addresses
   widened to long: a far program-memory address keeps its upper byte and
   clears byte 3. */
short long s24, t24;
long s32, t32;
float f, g;
long addr_of;
short long u24;
far rom char tab[2] = { 1, 2 };
long far_addr;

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
  far_addr = (long)&tab;
}

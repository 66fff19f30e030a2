// run: zqv18-extended -p TQ2210 -O- -x -s
/* Switches of 8 to 32 bits whose cases return, with and without default,
   and one-bit tests on static and stack bytes. */
unsigned char flags = 0x0C;
char r8, r16, r24, r32, none, bit_s, bit_l;

char sw8(unsigned char v)
{
  switch (v) {
  case 1: return 10;
  case 3: return 30;
  case 0: return 5;
  }
  return 99;
}

char sw16(int v)
{
  switch (v) {
  case 0x100: return 1;
  case -1: return 2;
  default: return 3;
  }
}

char sw24(short long v)
{
  switch (v) {
  case 0x10000: return 4;
  default: return 5;
  }
}

char sw32(long v)
{
  switch (v) {
  case 0x12345678: return 6;
  case 7: return 8;
  }
  return 9;
}

void main(void)
{
  unsigned char local = 0x80;
  r8 = sw8(3) + sw8(0) + sw8(2);
  r16 = sw16(-1) + sw16(5);
  r24 = sw24(0x10000);
  r32 = sw32(7) + sw32(8);
  if (flags & 0x08)
    bit_s = 1;
  if (local & 0x80)
    bit_l = 2;
  if (!(flags & 0x01))
    none = 3;
}

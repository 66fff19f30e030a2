// The long *= -1, *= 256 and /= 256 done in line: a signed banked long
// negated, an unsigned banked long moved one byte up, unsigned banked and
// access-RAM longs moved one byte down; as statements and as values.
// expect n0:4=0x00000000
// expect n1:4=0xFFFFFFFF
// expect n2:4=0x80000000
// expect n3:4=0xEDCBA988
// expect n4:4=0x00000100
// expect m0:4=0x34567800
// expect m1:4=0xFFFFFF00
// expect d0:4=0x00123456
// expect d1:4=0x00FFFFFF
// expect d2:4=0x00800000
// expect d3:4=0x00000000
// expect y0:4=0x00123456
#pragma udata access fast
near unsigned long d2, d3;
#pragma udata
long n0, n1, n2, n3, n4;
unsigned long m0, m1, d0, d1, y0;

void main(void)
{
  n0 = 0;
  n0 *= -1;
  n1 = 1;
  n1 *= -1;
  n2 = 0x80000000;
  n2 *= -1;
  n3 = 0x12345678;
  n3 *= -1;
  n4 = -256;
  n4 *= -1;
  m0 = 0x12345678;
  m0 *= 256;
  m1 = 0xFFFFFFFF;
  m1 *= 256;
  d0 = 0x12345678;
  y0 = (d0 /= 256);
  d1 = 0xFFFFFFFF;
  d1 /= 256;
  d2 = 0x80000000;
  d2 /= 256;
  d3 = 0xFF;
  d3 /= 256;
}

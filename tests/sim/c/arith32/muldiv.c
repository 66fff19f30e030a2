// The long multiplications by -1 and 256 and the unsigned division by 256
// that move bytes, in place and into other variables, beside the products
// and quotients that go to the helper routines (other constants, the
// constant on the other side, the signed forms); and the low byte of a long
// and-ed with a constant.
// expect l0:4=0xEDCBA988
// expect l1:4=0x00000000
// expect l2:4=0x80000000
// expect l3:4=0xEDCBA988
// expect l4:4=0x34567800
// expect l5:4=0x00123456
// expect l6:4=0x00000000
// expect u0:4=0xABCDEF00
// expect u1:4=0x0089ABCD
// expect u2:4=0x79BCEF00
// expect u3:4=0x00008922
// expect u4:4=0x00FFFFFF
// expect n0:4=0x00010203
// expect a:4=0x0089ABCD
// expect a2:4=0xABCDEF00
// expect na:4=0x00010203
// expect u5:4=0x00FFFFFF
// expect b0=0xFF
// expect b1=0x78
// expect b2=0xFF
// expect b3=0x78
long c = 0x12345678, cz = 0, cm = -2147483647L - 1;
unsigned long a = 0x89ABCDEF, a2 = 0x89ABCDEF, a3 = 0xFFFFFFFF;
#pragma udata access fast
near unsigned long na;
near long nc;
#pragma udata
long l0, l1, l2, l3, l4, l5, l6;
unsigned long u0, u1, u2, u3, u4, u5, u6;
#pragma udata access fast
near unsigned long n0;
#pragma udata
unsigned char b0, b1, b2, b3;

void main(void)
{
  nc = -5;
  na = 0x01020304;
  l0 = -1 * c;
  l1 = -1 * cz;
  l2 = -1 * cm;
  l3 = c * -1;
  l4 = c * 256;
  l5 = c / 256;
  l6 = nc / 256;
  u0 = a * 256u;
  u1 = a / 256u;
  u2 = a * 65792u;
  u3 = a / 65792UL;
  u4 = a3 / 256u;
  n0 = na / 256u;
  a = a / 256u;
  a2 = a2 * 256u;
  na = na / 256u;
  u5 = (a3 * 256u) / 256u;
  b0 = (unsigned char)(a3 & 0x1FF);
  b1 = (unsigned char)(c & 0xFFFF00FF);
  b2 = (unsigned char)(c | 0xFF);
  b3 = (unsigned char)(c & 0xFE);
}

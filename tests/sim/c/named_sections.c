/* Variables of named data sections, each udata section too large to share
   a bank with the other: at -O- and -O+ every value lands where C puts
   it. */
// expect a2=1 b2=2 i1=7 i2=15 ra=3 rb=4 rsum=25
#pragma udata first
unsigned char a1[200];
unsigned char a2;
#pragma udata second
unsigned char b1[200];
unsigned char b2;
#pragma idata third
unsigned char i1 = 7, i2 = 8;
#pragma udata
#pragma idata
unsigned char ra, rb, rsum;

void main(void)
{
  a2 = 1;
  a1[199] = 3;
  b2 = 2;
  b1[199] = 4;
  i2 += i1;
  ra = a1[199];
  rb = b1[199];
  rsum = a2 + b2 + ra + rb + i2;
}

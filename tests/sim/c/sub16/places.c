// int - into stack slots and pointer registers, and on the operand forms the
// shared body does not reach: a function's parameters and locals computed
// into a local (x = x - y and x = y - x in place), rom data by name and
// through a rom pointer, zero-extended bytes, the 9-bit sum of two unsigned
// chars, address constants, and a difference used at once as a data pointer
// (FSR0) or as a pointer into a rom table (TBLPTR), also while that pointer
// supplies an operand.
// expect s0:2=0xFFFF
// expect s1:2=0x7FFF
// expect s2:2=0x00FF
// expect s3:2=0x8000
// expect s4:2=0x0000
// expect s5:2=0x0FFF
// expect s6:2=0xFFFF
// expect s7:2=0x0FFF
// expect s8:2=0x0001
// expect s9:2=0xFFFE
// expect s10:2=0x1134
// expect k0:2=0x7FFF
// expect k1:2=0x1233
// expect k2:2=0x0001
// expect k3:2=0xEDCC
// expect k4:2=0x0000
// expect w0:2=0x00FE
// expect w1:2=0x0001
// expect w2:2=0xFFFF
// expect w3:2=0x1134
// expect w4:2=0x00FF
// expect w5:2=0x0002
// expect w6:2=0x01FD
// expect w7:2=0x1134
// expect w8:2=0xFFFF
// expect w9:2=0x1034
// expect w10:2=0xF0CC
// expect a0:2=0x0003
// expect a1:2=0x0000
// expect p0:1=0x33
// expect p1:1=0x22
// expect p2:1=0x55
// expect p3:1=0x44
// expect p4:1=0x44
// expect p5:1=0x22
// expect p6:1=0x44
// expect p7:1=0x44
// expect q0:2=0x0000
// expect q1:2=0x0000
rom unsigned int k0001 = 0x0001, k8000 = 0x8000, k1234 = 0x1234;
rom unsigned char tab[6] = { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 };
rom unsigned int *rp;
unsigned char buf[6] = { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 };
unsigned char *bp;
unsigned int s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10;
unsigned int k0, k1, k2, k3, k4;
unsigned int w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10;
unsigned int a0, a1;
unsigned char p0, p1, p2, p3, p4, p5, p6, p7;
// Pointers and offsets read through FSR0 and TBLPTR while the difference
// itself becomes the pointer.
unsigned char *ptrs[1] = { &buf[5] };
unsigned char **pp = ptrs;
unsigned int offs[1] = { 4 };
unsigned int *po = offs;
rom unsigned char *rom rptrs[1] = { &tab[5] };
rom unsigned int roffs[1] = { 2 };
rom unsigned int *rpo;
#pragma udata access pointers
near unsigned int nj, naddr;
#pragma udata
unsigned int q0, q1;
unsigned char u, v;
unsigned int x;

unsigned int diff(unsigned int m, unsigned int n)
{
  unsigned int t;
  t = m - n;
  return t;
}

unsigned int back(unsigned int m, unsigned int n)
{
  m = m - n;
  return m;
}

unsigned int turn(unsigned int m, unsigned int n)
{
  n = m - n;
  return n;
}

unsigned int less_one(unsigned int m)
{
  unsigned int t;
  t = m - 1;
  t = t - 1;
  return t;
}

unsigned int from_const(unsigned int m)
{
  unsigned int t;
  t = 0x1234 - m;
  return t;
}

// The 9-bit sum of two bytes (bit 8 in the carry) on either side of a
// stack operand, also written back into that operand.
unsigned int wide_right(unsigned int m)
{
  unsigned int t;
  t = m - ((unsigned int)u + (unsigned int)v);
  return t;
}

unsigned int wide_left(unsigned int m)
{
  unsigned int t;
  t = ((unsigned int)u + (unsigned int)v) - m;
  return t;
}

unsigned int wide_back(unsigned int m)
{
  m = m - ((unsigned int)u + (unsigned int)v);
  return m;
}

unsigned int wide_turn(unsigned int m)
{
  m = ((unsigned int)u + (unsigned int)v) - m;
  return m;
}

void main(void)
{
  unsigned int i, j;
  s0 = diff(0x0000, 0x0001);
  s1 = diff(0x8000, 0x0001);
  s2 = diff(0x0100, 0x0001);
  s3 = diff(0x0000, 0x8000);
  s4 = diff(0x1234, 0x1234);
  s5 = from_const(0x0235);
  s6 = less_one(0x0001);
  s7 = back(0x1000, 0x0001);
  s8 = turn(0x1001, 0x1000);
  s9 = less_one(0x0000);
  s10 = from_const(0x0100);

  k0 = k8000 - k0001;
  k1 = k1234 - 1;
  k2 = k1234 - 0x1233;
  k3 = 0 - k1234;
  rp = &k1234;
  k4 = *rp - k1234;

  u = 0xFF; v = 0x01;
  w0 = u - v;
  x = 0x0100;
  w1 = x - (unsigned int)u;
  w2 = (unsigned int)u - x;
  x = 0x1234;
  w3 = x - ((unsigned int)u + (unsigned int)v);
  x = 0x0001;
  w4 = ((unsigned int)u + (unsigned int)v) - x;
  i = 0x0200;
  w5 = i - ((unsigned int)u + (unsigned int)u);
  i = 0x0001;
  w6 = ((unsigned int)u + (unsigned int)u) - i;
  w7 = wide_right(0x1234);
  w8 = wide_left(0x0101);
  w9 = wide_back(0x1134);
  w10 = wide_turn(0x1034);

  a0 = (unsigned int)&buf[3] - (unsigned int)buf;
  a1 = (unsigned int)buf - (unsigned int)&buf[0];

  i = 3; j = 1;
  bp = buf + 5;
  p0 = *(bp - i);
  p1 = *(bp - 4);
  p2 = tab[5 - j];
  p3 = *(&tab[5] - j - 1 + 1 - 1);

  nj = 1;
  p4 = *(*pp - nj - 1);
  naddr = (unsigned int)&buf[5];
  p5 = *(unsigned char *)(naddr - *po);
  p6 = *(rptrs[0] - nj - 1);
  rpo = roffs;
  naddr = (unsigned int)&tab[5];
  p7 = *(rom unsigned char *)(naddr - *rpo - 1 + 1);

  i = 0x0004;
  bp = buf;
  q0 = (unsigned int)(bp + 2) - (unsigned int)(bp + 2);
  q1 = i - 4;
}

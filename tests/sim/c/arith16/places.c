// int + & | ^ into every kind of destination: access and banked RAM, a
// stack slot, FSR0 and TBLPTR for a pointer used at once (also while the
// pointer itself supplies an operand), rom data as an operand; the sum of two
// unsigned chars reaching 9 bits; the low byte of an int sum into a char.
// expect n0:2=0x0100
// expect n1:2=0x8000
// expect n2:2=0x0000
// expect b0:2=0x0100
// expect b1:2=0x1233
// expect s0:2=0x0100
// expect s1:2=0x0000
// expect s2:2=0x0102
// expect s3:2=0xFF01
// expect e0:1=0x33
// expect e1:1=0x44
// expect e2:1=0x44
// expect e3:1=0x22
// expect e4:1=0x55
// expect e5:1=0x33
// expect w0:2=0x01FE
// expect w1:2=0x0100
// expect w2:2=0x00F0
// expect w3:2=0x0010
// expect w4:2=0x01FF
// expect l0:1=0x00
// expect l1:1=0x34
// expect m0:2=0x0100
// expect m1:2=0x1334
// expect m2:2=0xFE00
// expect m3:2=0x1234
// expect k0:2=0x8000
// expect k1:2=0x0101
// expect k2:2=0x0000
// expect k3:2=0x1201
#pragma udata access fast
near unsigned int n0, n1, n2, na, nb;
#pragma udata
unsigned int b0, b1, x, y;
unsigned char arr[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
unsigned char *p = arr;
int idx = 2;
int *pi = &idx;
rom unsigned char tab[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
rom int rk = 0x7FFF, rl = 0x0001, ri = 1;
rom int *rpi = &ri;
rom unsigned char *btab = tab + 1; /* banked: the sum reaches TBLPTR from banked RAM */
unsigned char e0, e1, e2, e3, e4, e5, l0, l1, u = 0xFF, v = 0xFF, z = 0x01;
unsigned int w0, w1, w2, w3, w4, m0, m1, m2, m3, k0, k1, k2, k3;
unsigned int s0, s1, s2, s3;

void main(void)
{
  unsigned int t, q;
  unsigned char cu = 0xF0, cv = 0x10;
  x = 0x00FF; y = 0x0001;
  na = 0x7FFF; nb = 0x0001;
  n0 = x + y;            /* access destination */
  n1 = na + nb;
  n2 = 0xFFFF + y;
  b0 = na & 0x00FF;      /* banked destination */
  b0 = x + y;
  b1 = x + 0x1134;
  t = x + y;             /* stack destination */
  s0 = t;
  t = t + 0xFF00;        /* in place on the stack slot */
  s1 = t;
  q = x;
  q = q + 0x0002;
  q = q + y;
  s2 = q;
  s3 = x ^ 0xFFFE;
  e0 = *(p + idx);       /* an address computed into FSR0 */
  e1 = *(p + 3);
  e2 = *(p + *pi + 1);   /* FSR0 still reads the index while the sum goes there */
  e3 = tab[ri];          /* an address computed into TBLPTR */
  e4 = *(tab + *rpi + 3); /* TBLPTR reads the index while the sum goes there */
  e5 = *(btab + *rpi);
  w0 = (unsigned int)u + (unsigned int)v;   /* 9 bits: the carry reaches bit 8 */
  w1 = (unsigned int)u + (unsigned int)z;
  w2 = (unsigned int)cu | (unsigned int)cv;
  w3 = (unsigned int)cu & (unsigned int)cv;
  w4 = ((unsigned int)u + (unsigned int)z) + x;
  l0 = x + y;            /* the low byte of an int sum */
  l1 = (unsigned char)(0x1234 & x);
  m0 = x + y;
  m1 = m0 + 0x1234;
  m2 = m0 ^ 0xFE00 ^ 0x0100;
  m3 = 0x1234 | m0 & 0x1000;
  k0 = rk + rl;          /* rom operands through TBLPTR */
  k1 = rl + 0x0100;
  k2 = rk & 0x8000;
  k3 = rl | 0x1200;
}

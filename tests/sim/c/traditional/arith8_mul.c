/* char * by 0, 1, 2, 4, 5, 16, -1, -2, -16, -128 and by a variable, the
   operand 0x5B in banked and near RAM, on the stack, through a RAM pointer
   and in rom; 0xFF * 0xFF is 1 signed and unsigned. */
// expect b0=0
// expect b1=91
// expect b2=182
// expect b3=108
// expect b4=199
// expect b5=176
// expect b6=165
// expect b7=74
// expect b8=80
// expect b9=128
// expect bv=165
// expect bw=1
// expect n0=0
// expect n1=91
// expect n2=182
// expect n3=108
// expect n4=199
// expect n5=176
// expect n6=165
// expect n7=74
// expect n8=80
// expect n9=128
// expect nv=165
// expect nw=1
// expect k0=0
// expect k1=91
// expect k2=182
// expect k3=108
// expect k4=199
// expect k5=176
// expect k6=165
// expect k7=74
// expect k8=80
// expect k9=128
// expect kv=165
// expect kw=1
// expect p0=0
// expect p1=91
// expect p2=182
// expect p3=108
// expect p4=199
// expect p5=176
// expect p6=165
// expect p7=74
// expect p8=80
// expect p9=128
// expect pv=165
// expect pw=1
// expect r0=0
// expect r1=91
// expect r2=182
// expect r3=108
// expect r4=199
// expect r5=176
// expect r6=165
// expect r7=74
// expect r8=80
// expect r9=128
// expect rv=165
// expect rw=1
signed char bx = 0x5B, bm = -1;
unsigned char bu = 0xFF;
#pragma udata access fast
near signed char nx, nm;
near unsigned char nu;
#pragma udata
rom signed char rx = 0x5B, rm = -1;
rom unsigned char ru = 0xFF;
unsigned char b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, bv, bw, n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, nv, nw, k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, kv, kw, p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, pv, pw, r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, rv, rw;

#define PRODUCTS(x, m, u, t) \
  t##0 = x * 0; \
  t##1 = x * 1; \
  t##2 = x * 2; \
  t##3 = x * 4; \
  t##4 = x * 5; \
  t##5 = x * 16; \
  t##6 = x * (signed char)-1; \
  t##7 = x * (signed char)-2; \
  t##8 = x * (signed char)-16; \
  t##9 = x * (signed char)-128; \
  t##v = x * m; \
  t##w = u * u;

void main(void)
{
  signed char kx, km;
  unsigned char ku;
  signed char *p;
  unsigned char *pu;
  nx = 0x5B; nm = -1; nu = 0xFF;
  kx = 0x5B; km = -1; ku = 0xFF;
  p = &bx; pu = &bu;
  PRODUCTS(bx, bm, bu, b)
  PRODUCTS(nx, nm, nu, n)
  PRODUCTS(kx, km, ku, k)
  PRODUCTS(*p, bm, *pu, p)
  PRODUCTS(rx, rm, ru, r)
}

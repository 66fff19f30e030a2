/* int and pointer compares < > <= >= == != and truth tests, signed and
   unsigned, as values and as branches: variables in access and banked RAM,
   on the stack (at frame offsets 0 and k), through a pointer and in rom,
   against each other and against constants (either side), a char
   zero-extended against an int, pointers against addresses, a value in
   PRODH:PRODL. Every check
   counts (checks, pages the carries); a wrong one leaves its number in
   first, firstpage. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=196
// expect pages=7
#pragma udata access fast
near unsigned int nu, nv;
near int ns, nt;
near unsigned char nc;
#pragma udata
unsigned int bu, bv;
int bs, bt;
unsigned char bc;
unsigned int *p;
int *q;
unsigned int arr[3];
rom unsigned int r1234 = 0x1234;
rom int rneg = -2;
unsigned char checks, pages, fails, first, firstpage, t;

void expect(unsigned char got, unsigned char want)
{
  if (++checks == 0)
    ++pages;
  if (got != want) {
    ++fails;
    if (fails == 1) {
      first = checks;
      firstpage = pages;
    }
  }
}

/* The value of c, and c as a branch. */
#define V(c, w) expect((c), (w))
#define B(c, w) t = 0; if (c) t = 1; expect(t, (w))

/* x against K: the variable on either side, access and banked RAM, through
   a pointer; lt, eq, gt say how x relates to K. */
#define VS_U(name, K)                                                         \
  void name(unsigned int x, unsigned char lt, unsigned char eq, unsigned char gt) \
  {                                                                           \
    nu = x; bu = x; p = &bu;                                                  \
    V(nu < K, lt); V(bu < K, lt); V(K > nu, lt); V(K > bu, lt);               \
    V(nu > K, gt); V(bu > K, gt); V(K < nu, gt); V(K < bu, gt);               \
    V(*p > K, gt); V(*p < K, lt); V(nu <= K, lt | eq); V(bu >= K, gt | eq);   \
    V(nu == K, eq); V(bu == K, eq); V(K == nu, eq); V(K == bu, eq);           \
    V(*p == K, eq); V(*p != K, !eq); V(nu != K, !eq);                         \
    B(nu < K, lt); B(bu > K, gt); B(K < bu, gt); B(bu == K, eq); B(*p != K, !eq); \
  }
#define VS_S(name, K)                                                         \
  void name(int x, unsigned char lt, unsigned char eq, unsigned char gt)      \
  {                                                                           \
    ns = x; bs = x; q = &bs;                                                  \
    V(ns < K, lt); V(bs < K, lt); V(K > ns, lt); V(K > bs, lt);               \
    V(ns > K, gt); V(bs > K, gt); V(K < ns, gt); V(K < bs, gt);               \
    V(*q > K, gt); V(*q < K, lt); V(ns <= K, lt | eq); V(bs >= K, gt | eq);   \
    B(ns < K, lt); B(bs < K, lt); B(bs > K, gt); B(K > ns, lt); B(K < bs, gt); \
  }
VS_U(u_0000, 0x0000)
VS_U(u_0001, 0x0001)
VS_U(u_0064, 0x0064)
VS_U(u_012c, 0x012C)
VS_U(u_1200, 0x1200)
VS_U(u_0034, 0x0034)
VS_U(u_1234, 0x1234)
VS_U(u_7fff, 0x7FFF)
VS_U(u_8000, 0x8000)
VS_U(u_ffff, 0xFFFF)
VS_S(s_0000, 0x0000)
VS_S(s_0001, 0x0001)
VS_S(s_0064, 0x0064)
VS_S(s_012c, 0x012C)
VS_S(s_1200, 0x1200)
VS_S(s_0034, 0x0034)
VS_S(s_1234, 0x1234)
VS_S(s_7fff, 0x7FFF)
VS_S(s_8000, (int)0x8000)
VS_S(s_ffff, (int)0xFFFF)

/* x against y in every pair of places. */
void pairs_u(unsigned int x, unsigned int y, unsigned char lt, unsigned char eq, unsigned char gt)
{
  unsigned int s0, s1;
  s0 = x; s1 = y;
  nu = x; nv = y; bu = x; bv = y; p = &bv;
  V(nu < nv, lt); V(bu < nv, lt); V(nu < bv, lt); V(bu < bv, lt);
  V(nu > nv, gt); V(bu > nv, gt); V(nu > bv, gt); V(bu > bv, gt);
  V(nu <= bv, lt | eq); V(bu >= nv, gt | eq);
  V(nu == nv, eq); V(bu == nv, eq); V(nu == bv, eq); V(bu == bv, eq); V(nu != bv, !eq);
  V(s0 == nv, eq); V(nu == s1, eq); V(s0 == s1, eq); V(nv == s0, eq); V(x == y, eq);
  V(s0 < s1, lt); V(x > y, gt); V(s1 > nu, lt);
  V(*p > nu, lt); V(nu < *p, lt); V(*p == nu, eq);
  B(nu < bv, lt); B(bu > nv, gt); B(bu == bv, eq); B(s0 != s1, !eq); B(s0 == nv, eq);
}

void pairs_s(int x, int y, unsigned char lt, unsigned char eq, unsigned char gt)
{
  int s0, s1;
  s0 = x; s1 = y;
  ns = x; nt = y; bs = x; bt = y; q = &bt;
  V(ns < nt, lt); V(bs < nt, lt); V(ns < bt, lt); V(bs < bt, lt);
  V(ns > nt, gt); V(bs > nt, gt); V(ns > bt, gt); V(bs > bt, gt);
  V(ns <= bt, lt | eq); V(bs >= nt, gt | eq); V(bs == bt, eq);
  V(s0 < s1, lt); V(x > y, gt); V(s1 > ns, lt);
  V(*q > ns, lt); V(ns < *q, lt);
  B(ns < bt, lt); B(bs > nt, gt); B(bs < bt, lt); B(s0 > s1, gt);
}

/* A char zero-extended against an unsigned int. */
void zext(unsigned char c, unsigned int y, unsigned char lt, unsigned char eq, unsigned char gt)
{
  nc = c; bc = c; nu = y; bu = y;
  V(nc < nu, lt); V(bc < nu, lt); V(nc < bu, lt); V(bc < bu, lt);
  V(nc > nu, gt); V(bc > nu, gt); V(nc > bu, gt); V(bc > bu, gt);
  B(bc < bu, lt); B(nc > bu, gt); B(nc == nu, eq);
}

/* x as a condition, and x & K with one byte of K zero; nz: x is not 0;
   lo, hi: its low, high byte is not 0; b7, b15: those bits. */
void tests(unsigned int x, unsigned char nz, unsigned char lo, unsigned char hi, unsigned char b7, unsigned char b15)
{
  unsigned int s0, s1;
  s0 = x; s1 = x;
  nu = x; bu = x; p = &bu; nc = 7;
  V(!nu, !nz); V(!bu, !nz); V(!*p, !nz); V(!s1, !nz);
  B(nu, nz); B(bu, nz); B(*p, nz); B(s0, nz); B(!bu, !nz);
  V(nu && bu, nz); V(nu || bu, nz); V(bu && nc, nz); V(nu && !bu, 0);
  B(nu & 0x0080, b7); B(nu & 0x8000, b15); B(bu & 0x0080, b7); B(bu & 0x8000, b15);
  B(0x0080 & nu, b7); B(0x8000 & bu, b15); B(0x8000 & nu, b15); B(0x0080 & bu, b7); B(nu & 0x00FF, lo); B(bu & 0xFF00, hi);
  B(nu & 0, 0); B(!(nu & 0x8000), !b15);
  B(s0 & 0x0080, b7); B(s0 & 0x8000, b15); B(s1 & 0x0080, b7); B(s1 & 0x8000, b15);
  B(0x8000 & s0, b15); B(0x00FF & s0, lo); B(0xFF00 & s1, hi); B(0x0080 & s1, b7);
  V((nu & 0x0080) != 0, b7); V((bu & 0x8000) == 0, !b15);
}

/* Pointers against addresses (relocated constants), unsigned and, cast to
   int, signed; values in rom. */
void addresses(void)
{
  p = &arr[1];
  V(p == &arr[1], 1); V(p == &arr[0], 0); V(&arr[1] == p, 1); V(p != &arr[2], 1);
  V(p < &arr[2], 1); V(p > &arr[0], 1); V(p < &arr[1], 0); V(&arr[0] < p, 1); V(&arr[2] > p, 1);
  V(p >= &arr[1], 1); V(p <= &arr[0], 0);
  q = (int *)&arr[1];
  V((int)q < (int)&arr[2], 1); V((int)q > (int)&arr[0], 1); V((int)q < (int)&arr[1], 0);
  V((int)&arr[0] < (int)q, 1); V((int)&arr[2] > (int)q, 1); V((int)&arr[0] > (int)q, 0);
  B(p == &arr[1], 1); B((int)q < (int)&arr[0], 0);
  nu = 0x1234; ns = -2;
  V(r1234 == 0x1234, 1); V(r1234 == nu, 1); V(r1234 > 0x1233, 1); V(rneg < 0, 1); V(rneg < ns, 0);
  V(rneg == ns, 1); B(r1234 & 0x0030, 1); B(r1234 & 0x0100, 0); B(r1234 & 0x1000, 1);
  B(0x0004 & r1234, 1); B(0x0800 & r1234, 0); B(r1234, 1);
  /* The value left in PRODH:PRODL by pow2x16, tested there. */
  nc = 7;
  B(((unsigned int)1 << nc) & 0x0080, 1); B(((unsigned int)1 << nc) & 0xFF00, 0);
  B(0x0080 & ((unsigned int)1 << nc), 1); B(0xFF00 & ((unsigned int)1 << nc), 0);
  nc = 9;
  B(((unsigned int)1 << nc) & 0x00FF, 0); B(((unsigned int)1 << nc) & 0x0200, 1);
  B(0x0001 & ((unsigned int)1 << nc), 0); B(0x0200 & ((unsigned int)1 << nc), 1);
}

void main(void)
{
u_0000(0xFFFF, 0, 0, 1);
  u_0000(0x0000, 0, 1, 0);
  u_0000(0x0001, 0, 0, 1);
  u_0001(0x0000, 1, 0, 0);
  u_0001(0x0001, 0, 1, 0);
  u_0001(0x0002, 0, 0, 1);
  u_0064(0x0063, 1, 0, 0);
  u_0064(0x0064, 0, 1, 0);
  u_0064(0x0065, 0, 0, 1);
  u_012c(0x012B, 1, 0, 0);
  u_012c(0x012C, 0, 1, 0);
  u_012c(0x012D, 0, 0, 1);
  u_1200(0x11FF, 1, 0, 0);
  u_1200(0x1200, 0, 1, 0);
  u_1200(0x1201, 0, 0, 1);
  u_0034(0x0033, 1, 0, 0);
  u_0034(0x0034, 0, 1, 0);
  u_0034(0x0035, 0, 0, 1);
  u_1234(0x1233, 1, 0, 0);
  u_1234(0x1234, 0, 1, 0);
  u_1234(0x1235, 0, 0, 1);
  u_7fff(0x7FFE, 1, 0, 0);
  u_7fff(0x7FFF, 0, 1, 0);
  u_7fff(0x8000, 0, 0, 1);
  u_8000(0x7FFF, 1, 0, 0);
  u_8000(0x8000, 0, 1, 0);
  u_8000(0x8001, 0, 0, 1);
  u_ffff(0xFFFE, 1, 0, 0);
  u_ffff(0xFFFF, 0, 1, 0);
  u_ffff(0x0000, 1, 0, 0);
  s_0000((int)0xFFFF, 1, 0, 0);
  s_0000(0x0000, 0, 1, 0);
  s_0000(0x0001, 0, 0, 1);
  s_0001(0x0000, 1, 0, 0);
  s_0001(0x0001, 0, 1, 0);
  s_0001(0x0002, 0, 0, 1);
  s_0064(0x0063, 1, 0, 0);
  s_0064(0x0064, 0, 1, 0);
  s_0064(0x0065, 0, 0, 1);
  s_012c(0x012B, 1, 0, 0);
  s_012c(0x012C, 0, 1, 0);
  s_012c(0x012D, 0, 0, 1);
  s_1200(0x11FF, 1, 0, 0);
  s_1200(0x1200, 0, 1, 0);
  s_1200(0x1201, 0, 0, 1);
  s_0034(0x0033, 1, 0, 0);
  s_0034(0x0034, 0, 1, 0);
  s_0034(0x0035, 0, 0, 1);
  s_1234(0x1233, 1, 0, 0);
  s_1234(0x1234, 0, 1, 0);
  s_1234(0x1235, 0, 0, 1);
  s_7fff(0x7FFE, 1, 0, 0);
  s_7fff(0x7FFF, 0, 1, 0);
  s_7fff((int)0x8000, 1, 0, 0);
  s_8000(0x7FFF, 0, 0, 1);
  s_8000((int)0x8000, 0, 1, 0);
  s_8000((int)0x8001, 0, 0, 1);
  s_ffff((int)0xFFFE, 1, 0, 0);
  s_ffff((int)0xFFFF, 0, 1, 0);
  s_ffff(0x0000, 0, 0, 1);

  pairs_u(0x7FFF, 0x8000, 1, 0, 0);
  pairs_u(0x8000, 0x7FFF, 0, 0, 1);
  pairs_u(0xFFFF, 0x0000, 0, 0, 1);
  pairs_u(0x0000, 0xFFFF, 1, 0, 0);
  pairs_u(0x1234, 0x1234, 0, 1, 0);
  pairs_u(0x1234, 0x1235, 1, 0, 0);
  pairs_u(0x1334, 0x1234, 0, 0, 1);
  pairs_u(0x00FF, 0x0100, 1, 0, 0);
  pairs_s(0x7FFF, (int)0x8000, 0, 0, 1);
  pairs_s((int)0x8000, 0x7FFF, 1, 0, 0);
  pairs_s((int)0xFFFF, 0x0000, 1, 0, 0);
  pairs_s(0x0000, (int)0xFFFF, 0, 0, 1);
  pairs_s((int)0xFFFE, (int)0xFFFF, 1, 0, 0);
  pairs_s(0x0005, 0x0005, 0, 1, 0);
  pairs_s(0x0100, 0x00FF, 0, 0, 1);
  pairs_s((int)0x8000, (int)0x8001, 1, 0, 0);

  zext(0x00, 0x0000, 0, 1, 0);
  zext(0xFF, 0x00FF, 0, 1, 0);
  zext(0xFF, 0x0100, 1, 0, 0);
  zext(0x80, 0x007F, 0, 0, 1);
  zext(0x01, 0x8001, 1, 0, 0);
  zext(0x34, 0x1234, 1, 0, 0);

  tests(0x0000, 0, 0, 0, 0, 0);
  tests(0x0001, 1, 1, 0, 0, 0);
  tests(0x0080, 1, 1, 0, 1, 0);
  tests(0x0100, 1, 0, 1, 0, 0);
  tests(0x8000, 1, 0, 1, 0, 1);
  tests(0x80FF, 1, 1, 1, 1, 1);
  tests(0xFF7F, 1, 1, 1, 0, 1);
  addresses();
}

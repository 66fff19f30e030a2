/* char compares < > <= >= == != of signed and unsigned operands in banked
   and near globals, stack locals and parameters, on the edge pairs both
   ways and on equal operands: each pair's six outcomes are bits 0-5 of
   one result (< > <= >= == !=). Then x < 0, x == 1, x == 2, x < 5, x != 1
   and the truth of x against constants, and ?: into W and into a banked
   byte. */
// expect sb0=37
// expect sb1=42
// expect sb2=37
// expect sb3=42
// expect sb4=42
// expect sb5=37
// expect sb6=28
// expect sb7=28
// expect ub0=37
// expect ub1=42
// expect ub2=42
// expect ub3=37
// expect ub4=42
// expect ub5=28
// expect sn0=37
// expect sn1=42
// expect sn2=37
// expect sn3=42
// expect sn4=42
// expect sn5=37
// expect sn6=28
// expect sn7=28
// expect un0=37
// expect un1=42
// expect un2=42
// expect un3=37
// expect un4=42
// expect un5=28
// expect sk0=37
// expect sk1=42
// expect sk2=37
// expect sk3=42
// expect sk4=42
// expect sk5=37
// expect sk6=28
// expect sk7=28
// expect uk0=37
// expect uk1=42
// expect uk2=42
// expect uk3=37
// expect uk4=42
// expect uk5=28
// expect sp0=37
// expect sp1=42
// expect sp2=37
// expect sp3=42
// expect sp4=42
// expect sp5=37
// expect sp6=28
// expect sp7=28
// expect up0=37
// expect up1=42
// expect up2=42
// expect up3=37
// expect up4=42
// expect up5=28
// expect z0=57
// expect z1=57
// expect z2=24
// expect z3=42
// expect z4=60
// expect z5=48
// expect t0=4
// expect t1=9
// expect t2=7
// expect t3=3
// expect t4=1
// expect t5=3
// expect t6=0
// expect t7=1
signed char sa, sb;
unsigned char ua, ub;
#pragma udata access fast
near signed char nsa, nsb;
near unsigned char nua, nub;
#pragma udata
unsigned char sb0, sb1, sb2, sb3, sb4, sb5, sb6, sb7, ub0, ub1, ub2, ub3, ub4, ub5, sn0, sn1, sn2, sn3, sn4, sn5, sn6, sn7, un0, un1, un2, un3, un4, un5, sk0, sk1, sk2, sk3, sk4, sk5, sk6, sk7, uk0, uk1, uk2, uk3, uk4, uk5, sp0, sp1, sp2, sp3, sp4, sp5, sp6, sp7, up0, up1, up2, up3, up4, up5, z0, z1, z2, z3, z4, z5;
unsigned char t0, t1, t2, t3, t4, t5, t6, t7;

#define SIX(x, y, r) \
  r = 0; \
  if (x < y) r = r | 1; \
  if (x > y) r = r | 2; \
  if (x <= y) r = r | 4; \
  if (x >= y) r = r | 8; \
  if (x == y) r = r | 16; \
  if (x != y) r = r | 32;

unsigned char six_s(auto signed char x, auto signed char y)
{
  unsigned char r;
  SIX(x, y, r)
  return r;
}

unsigned char six_u(auto unsigned char x, auto unsigned char y)
{
  unsigned char r;
  SIX(x, y, r)
  return r;
}

unsigned char consts(auto signed char x)
{
  unsigned char r;
  r = 0;
  if (x < 0) r = r | 1;
  if (x == 1) r = r | 2;
  if (x == 2) r = r | 4;
  if (x < 5) r = r | 8;
  if (x != 1) r = r | 16;
  if (x) r = r | 32;
  return r;
}

void main(void)
{
  signed char ka, kb;
  unsigned char kua, kub;
  sa = -128; sb = 127; SIX(sa, sb, sb0)
  nsa = -128; nsb = 127; SIX(nsa, nsb, sn0)
  ka = -128; kb = 127; SIX(ka, kb, sk0)
  sp0 = six_s(-128, 127);
  sa = 127; sb = -128; SIX(sa, sb, sb1)
  nsa = 127; nsb = -128; SIX(nsa, nsb, sn1)
  ka = 127; kb = -128; SIX(ka, kb, sk1)
  sp1 = six_s(127, -128);
  sa = -1; sb = 0; SIX(sa, sb, sb2)
  nsa = -1; nsb = 0; SIX(nsa, nsb, sn2)
  ka = -1; kb = 0; SIX(ka, kb, sk2)
  sp2 = six_s(-1, 0);
  sa = 0; sb = -1; SIX(sa, sb, sb3)
  nsa = 0; nsb = -1; SIX(nsa, nsb, sn3)
  ka = 0; kb = -1; SIX(ka, kb, sk3)
  sp3 = six_s(0, -1);
  sa = 1; sb = -1; SIX(sa, sb, sb4)
  nsa = 1; nsb = -1; SIX(nsa, nsb, sn4)
  ka = 1; kb = -1; SIX(ka, kb, sk4)
  sp4 = six_s(1, -1);
  sa = -1; sb = 1; SIX(sa, sb, sb5)
  nsa = -1; nsb = 1; SIX(nsa, nsb, sn5)
  ka = -1; kb = 1; SIX(ka, kb, sk5)
  sp5 = six_s(-1, 1);
  sa = 5; sb = 5; SIX(sa, sb, sb6)
  nsa = 5; nsb = 5; SIX(nsa, nsb, sn6)
  ka = 5; kb = 5; SIX(ka, kb, sk6)
  sp6 = six_s(5, 5);
  sa = -128; sb = -128; SIX(sa, sb, sb7)
  nsa = -128; nsb = -128; SIX(nsa, nsb, sn7)
  ka = -128; kb = -128; SIX(ka, kb, sk7)
  sp7 = six_s(-128, -128);
  ua = 0; ub = 255; SIX(ua, ub, ub0)
  nua = 0; nub = 255; SIX(nua, nub, un0)
  kua = 0; kub = 255; SIX(kua, kub, uk0)
  up0 = six_u(0, 255);
  ua = 255; ub = 0; SIX(ua, ub, ub1)
  nua = 255; nub = 0; SIX(nua, nub, un1)
  kua = 255; kub = 0; SIX(kua, kub, uk1)
  up1 = six_u(255, 0);
  ua = 128; ub = 127; SIX(ua, ub, ub2)
  nua = 128; nub = 127; SIX(nua, nub, un2)
  kua = 128; kub = 127; SIX(kua, kub, uk2)
  up2 = six_u(128, 127);
  ua = 127; ub = 128; SIX(ua, ub, ub3)
  nua = 127; nub = 128; SIX(nua, nub, un3)
  kua = 127; kub = 128; SIX(kua, kub, uk3)
  up3 = six_u(127, 128);
  ua = 1; ub = 0; SIX(ua, ub, ub4)
  nua = 1; nub = 0; SIX(nua, nub, un4)
  kua = 1; kub = 0; SIX(kua, kub, uk4)
  up4 = six_u(1, 0);
  ua = 9; ub = 9; SIX(ua, ub, ub5)
  nua = 9; nub = 9; SIX(nua, nub, un5)
  kua = 9; kub = 9; SIX(kua, kub, uk5)
  up5 = six_u(9, 9);
  z0 = consts(-128);
  z1 = consts(-1);
  z2 = consts(0);
  z3 = consts(1);
  z4 = consts(2);
  z5 = consts(127);
  sa = -1; sb = 1;
  t0 = (sa < sb) ? 4 : 5;          /* into W, then stored */
  ua = 9; ub = 3;
  t1 = (ua == ub) ? ub : ua;       /* straight into the banked byte */
  t2 = (ua != ub) ? 7 : 8;
  nua = 3;
  t3 = (nua > ub) ? 6 : nua;
  ka = 0; if (++ka) t4 = 1;        /* Z of the increment itself */
  kua = 1; kub = 2; t5 = 2; if (kua + kub) t5 = 3;
  ka = -1; if (++ka) t6 = 1;
  nsa = 4; nsb = -4; if (nsa + nsb) t7 = 5; else t7 = 1;
}

/* Bit-field operations and char shift assignments of the traditional
   build: ++ and -- wrap within the width (unsigned 3-bit 7 + 1 is 0, signed
   -4 - 1 is 3) and leave the new or the old value; a one-bit field toggles,
   tested as the new or the old bit; ~ of a signed one-bit field swaps 0 and
   -1, of an unsigned one gives 0xFE or 0xFF, ! gives 0 or 1; copies within
   a byte, across bytes and from a volatile source; 8-bit wide fields;
   a field of a structure a call returns, with the value used; fields shifted by
   a count variable through a pointer, one-bit fields by constants; and
   <<=, >>= with their value used on every target. Every check records its
   number in fail when it goes wrong. */
#define CHECK(id, got, want) if ((unsigned char)(got) != (unsigned char)(want)) fail = (id)

struct F { unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1; };
union B { unsigned char raw; struct F f; };
struct T { unsigned char pad; struct F f; unsigned char tail; };
struct W { unsigned char pad; unsigned u8:8; signed s8:8; };
union V { unsigned char raw[3]; struct W w; };
union D { unsigned char raw; struct { unsigned u2:2; signed s2:2; unsigned k:4; } f; };

// expect fail=0
// expect done=90
unsigned char fail, done;
#pragma udata access fast
near union B n;
near unsigned char a;
#pragma udata
union B g, h;
volatile union B v;
union B *p;
struct T t[4];
union V wv;
union D d;
union V *wp;
unsigned char b;
unsigned char *bp;
unsigned char cnt;
unsigned char *pc;
rom unsigned char rc = 2;

union B *get(void) { return &g; }

void fields(void)
{
  unsigned char x, r;
  p = &g;
  /* ++ and -- through a pointer, before and after use. */
  g.raw = 0x0E; r = p->f.u3++; CHECK(1, r, 7); CHECK(2, g.raw, 0x00);
  g.raw = 0x0E; r = ++p->f.u3; CHECK(3, r, 0); CHECK(4, g.raw, 0x00);
  g.raw = 0x41; r = --p->f.s3; CHECK(5, r, 3); CHECK(6, g.raw, 0x31);
  g.raw = 0x41; r = p->f.s3--; CHECK(7, r, 0xFC); CHECK(8, g.raw, 0x31);
  g.raw = 0x30; r = ++p->f.s3; CHECK(9, r, 0xFC); CHECK(10, g.raw, 0x40);
  g.raw = 0x81; r = p->f.u3--; CHECK(11, r, 0); CHECK(12, g.raw, 0x8F);
  g.raw = 0x80; p->f.u3--; CHECK(13, g.raw, 0x8E); p->f.u3++; CHECK(14, g.raw, 0x80);
  g.raw = 0x7E; p->f.one++; CHECK(15, g.raw, 0x7F); --p->f.one; CHECK(16, g.raw, 0x7E);
  g.raw = 0x00; if (++p->f.one) x = 1; else x = 2; CHECK(17, x, 1);
  if (p->f.one++) x = 3; else x = 4; CHECK(18, x, 3); CHECK(19, g.raw, 0x00);
  if (p->f.one--) x = 5; else x = 6; CHECK(20, x, 6);
  if (--p->f.one) x = 7; else x = 8; CHECK(21, x, 8); CHECK(22, g.raw, 0x00);
  /* Tests, negation and complement. */
  n.raw = 0x80;
  r = 0; if (n.f.neg) r = 1; CHECK(23, r, 1);
  r = 0; if (!n.f.one) r = 1; CHECK(24, r, 1);
  r = 0; if (n.f.one) r = 1; CHECK(25, r, 0);
  r = ~n.f.neg; CHECK(26, r, 0);
  r = ~n.f.one; CHECK(27, r, 0xFF);
  r = !n.f.neg; CHECK(28, r, 0);
  r = !n.f.one; CHECK(29, r, 1);
  r = 0; if (~n.f.one) r = 1; CHECK(30, r, 1);
  r = 0; if (~n.f.neg) r = 1; CHECK(31, r, 0);
  n.raw = 0x01; r = ~n.f.one; CHECK(32, r, 0xFE);
  r = ~!n.f.one; CHECK(33, r, 0xFF);
  r = ~n.f.neg; CHECK(34, r, 0xFF);
  h.raw = 0x80; r = ~h.f.neg; CHECK(35, r, 0); r = !h.f.neg; CHECK(36, r, 0);
  r = 0; if (!h.f.one) r = 1; CHECK(37, r, 1);
  g.raw = 0x01; r = ~p->f.one; CHECK(38, r, 0xFE); r = !p->f.one; CHECK(39, r, 0);
  n.raw = 0x80; n.f.neg = ~n.f.neg; CHECK(40, n.raw, 0x00);
  n.f.one = !n.f.one; CHECK(41, n.raw, 0x01);
  n.f.one = ~n.f.one; CHECK(42, n.raw, 0x00);
  /* Copies: same byte, another byte, a volatile destination or source. */
  n.raw = 0x01; n.f.neg = n.f.one; CHECK(43, n.raw, 0x81);
  n.f.neg = n.f.neg; CHECK(44, n.raw, 0x81);
  n.f.one = !n.f.one; CHECK(45, n.raw, 0x80);
  g.raw = 0x00; g.f.one = n.f.neg; CHECK(46, g.raw, 0x01);
  v.raw = 0x80; g.f.one = v.f.neg; CHECK(47, g.raw, 0x01);
  v.raw = 0x00; g.f.one = v.f.neg; CHECK(48, g.raw, 0x00);
  v.raw = 0x01; v.f.neg = g.f.one; CHECK(49, v.raw, 0x01);
  v.f.neg = n.f.neg; CHECK(50, v.raw, 0x81);
  g.raw = 0x00; h.raw = 0x80; g.f.one = !h.f.neg; CHECK(51, g.raw, 0x00);
  r = (g.f.neg = n.f.neg); CHECK(52, r, 0xFF); CHECK(53, g.raw, 0x80);
  r = (g.f.one = n.f.neg); CHECK(54, r, 1);
  r = (g.f.one = 3); CHECK(55, r, 1); CHECK(56, g.raw, 0x81);
  r = (g.f.neg = 2); CHECK(57, r, 0); CHECK(58, g.raw, 0x01);
  r = (g.f.neg = 1); CHECK(59, r, 0xFF);
  n.raw = 0x00; x = 6; r = (n.f.one = x); CHECK(60, r, 0); x = 7; r = (n.f.neg = x); CHECK(61, r, 0xFF);
  CHECK(62, n.raw, 0x80);
  g.raw = 0x01; r = (n.f.one = p->f.one); CHECK(63, r, 1); CHECK(64, n.raw, 0x81);
  g.raw = 0x00; p->f.neg = n.f.one; CHECK(65, g.raw, 0x80); p->f.one = !n.f.one; CHECK(66, g.raw, 0x80);
  /* Constants cut to the width: 5 into an unsigned 2-bit field is 1, 3
     into a signed one is -1. */
  d.raw = 0xFF; r = (d.f.u2 = 5); CHECK(67, r, 1); CHECK(68, d.raw, 0xFD);
  r = (d.f.s2 = 3); CHECK(69, r, 0xFF); CHECK(70, d.raw, 0xFD);
  /* 8-bit wide fields, by name and through a pointer. */
  wp = &wv;
  x = 0xA5;
  wv.w.u8 = x; CHECK(71, wv.raw[1], 0xA5);
  r = wv.w.u8; CHECK(72, r, 0xA5);
  wv.w.s8 = 0x81; CHECK(73, wv.raw[2], 0x81);
  r = (wp->w.s8 = x); CHECK(74, r, 0xA5);
  wp->w.u8 = 0x3C; r = wp->w.u8; CHECK(75, r, 0x3C); CHECK(76, wv.raw[2], 0xA5);
  r = wp->w.u8++; CHECK(77, r, 0x3C); CHECK(78, wv.raw[1], 0x3D);
  /* A member of a 3-byte structure reached through a call that returns
     its address (the call's result passes through PRODL), with the value
     used, and of array elements. */
  t[1].pad = 0xFF; t[1].tail = 0xFF; *(unsigned char *)&t[1].f = 0xFF;
  t[2].pad = 0xFF; t[2].tail = 0xFF; *(unsigned char *)&t[2].f = 0xFF;
  x = 0x0A;
  t[2].f.u3 = x;
  CHECK(79, *(unsigned char *)&t[2].f, 0xF5);
  CHECK(80, t[2].pad, 0xFF);
  CHECK(81, t[2].tail, 0xFF);
  CHECK(82, *(unsigned char *)&t[1].f, 0xFF);
  r = (t[1].f.s3 = x);
  CHECK(83, r, 2);
  CHECK(84, *(unsigned char *)&t[1].f, 0xAF);
  g.raw = 0xFF; r = (get()->f.u3 = x); CHECK(85, r, 2); CHECK(86, g.raw, 0xF5);
  /* Fields shifted by a count variable through a pointer; one-bit fields
     by constants (<<= 0 keeps the bit, any other count clears it; >>=
     clears an unsigned bit and keeps a signed one). */
  x = 1;
  g.raw = 0x8A; r = (p->f.u3 <<= x); CHECK(87, r, 2); CHECK(88, g.raw, 0x84);
  g.raw = 0x46; r = (p->f.s3 >>= x); CHECK(89, r, 0xFE); CHECK(90, g.raw, 0x66);
  g.raw = 0x60; r = (p->f.s3 >>= x); CHECK(91, r, 0xFF); CHECK(92, g.raw, 0x70);
  x = 9; g.raw = 0xFF; p->f.u3 <<= x; CHECK(93, g.raw, 0xF1);
  x = 0; g.raw = 0x0A; p->f.u3 >>= x; CHECK(94, g.raw, 0x0A);
  g.raw = 0x81; g.f.one <<= 0; CHECK(95, g.raw, 0x81);
  g.f.one <<= 3; CHECK(96, g.raw, 0x80);
  g.f.neg >>= 1; CHECK(97, g.raw, 0x80);
  g.raw = 0x01; g.f.one >>= 1; CHECK(98, g.raw, 0x00);
  n.raw = 0x81; n.f.one <<= 1; CHECK(99, n.raw, 0x80);
  n.f.neg >>= 2; CHECK(100, n.raw, 0x80);
}

/* <<= and >>= with their value used, on every target. */
void shifts(unsigned char s0)
{
  unsigned char s1, r, k;
  s1 = 0x5A;
  a = 0x5A; r = (a <<= 3); CHECK(101, r, 0xD0); CHECK(102, a, 0xD0);
  b = 0x5A; r = (b >>= 2); CHECK(103, r, 0x16); CHECK(104, b, 0x16);
  r = (s0 <<= 2); CHECK(105, r, 0x68); CHECK(106, s0, 0x68);
  r = (s1 >>= 3); CHECK(107, r, 0x0B); CHECK(108, s1, 0x0B);
  s1 = 0x5A; r = (s1 >>= 4); CHECK(109, r, 0x05);
  s1 = 0x5A; r = (s1 <<= 2); CHECK(110, r, 0x68);
  s1 = 0x5A; r = (s1 >>= 1); CHECK(111, r, 0x2D);
  bp = &b; b = 0x5A; r = (*bp <<= 1); CHECK(112, r, 0xB4); CHECK(113, b, 0xB4);
  k = 3; b = 0x5A; r = (*bp >>= k); CHECK(114, r, 0x0B);
  k = 9; a = 0x5A; a <<= k; CHECK(115, a, 0);
  k = 8; b = 0x5A; r = (b >>= (unsigned char)(k + 0)); CHECK(116, r, 0);
  k = 0; b = 0x5A; b <<= k; CHECK(117, b, 0x5A);
  s1 = 0x80; r = (s1 >>= 1); CHECK(118, r, 0x40);
  /* The stack byte at frame offset k: >>= 3, >>= 4 and << 2 have forms of
     their own, the other counts go through a copy in PRODL. */
  r = (s0 >>= 3); CHECK(119, r, 0x0D); CHECK(120, s0, 0x0D);
  s0 = 0x5A; s0 >>= 4; CHECK(121, s0, 0x05);
  s0 = 0x5A; r = (s0 >>= 1); CHECK(122, r, 0x2D);
  s0 = 0x5A; s0 <<= 1; CHECK(123, s0, 0xB4);
  s0 = 0x5A; s0 <<= 8; CHECK(124, s0, 0);
  /* A count through FSR0, in program memory, in access RAM and in the math
     library's register; the count's byte keeps its value, the shifted
     byte too. */
  cnt = 3; pc = &cnt;
  a = 0x5A; r = a << *pc; CHECK(125, r, 0xD0); CHECK(126, cnt, 3); CHECK(127, a, 0x5A);
  b = 0x5A; r = b >> *pc; CHECK(128, r, 0x0B);
  s0 = 0x5A; r = s0 << *pc; CHECK(129, r, 0xD0);
  s1 = 0x5A; r = s1 >> *pc; CHECK(130, r, 0x0B); CHECK(131, cnt, 3);
  r = a << rc; CHECK(132, r, 0x68); r = b >> rc; CHECK(133, r, 0x16);
  r = s1 << rc; CHECK(134, r, 0x68); r = s0 >> rc; CHECK(135, r, 0x16);
  a = 2; r = (unsigned char)(b + 1) << a; CHECK(136, r, 0x6C);
  bp = &b; b = 0x5A; *bp <<= a; CHECK(137, b, 0x68); *bp >>= cnt; CHECK(138, b, 0x0D);
  k = 6; b = 0x5A; r = b << (unsigned char)(k / a); CHECK(139, r, 0xD0); CHECK(140, k, 6);
  r = a >> (unsigned char)(k / a); CHECK(141, r, 0);
}

void main(void)
{
  fields();
  shifts(0x5A);
  done = 90;
}

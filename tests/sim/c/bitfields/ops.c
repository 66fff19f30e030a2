/* ++ -- += -= *= <<= >>= on fields wrap within the width (unsigned 3-bit
   7 + 1 is 0, signed 3 + 1 is -4); one-bit fields toggle. ~ of a signed
   one-bit field swaps 0 and -1, of an unsigned one gives 0xFE or 0xFF; !
   gives 0 or 1. Fields copied within a byte, across bytes and from a
   volatile one-bit source, the value of a copy read as the destination's
   type; a[i].f = x over 3-byte structures. */
#define CHECK(id, got, want) if ((unsigned char)(got) != (unsigned char)(want)) fail = (id)

struct F { unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1; };
union B { unsigned char raw; struct F f; };
struct T { unsigned char pad; struct F f; unsigned char tail; };

// expect fail=0
// expect done=90
unsigned char fail, done;
#pragma udata access fast
near union B n;
#pragma udata
union B g, h;
volatile union B v;
union B *p;
struct T a[4];

void main(void)
{
  unsigned char x, r, i;
  p = &g;
  /* ++ and -- before and after use, through a pointer and in place. */
  g.raw = 0x0E; r = p->f.u3++; CHECK(1, r, 7); CHECK(2, g.raw, 0x00);
  g.raw = 0x30; r = ++p->f.s3; CHECK(3, r, 0xFC); CHECK(4, g.raw, 0x40);
  g.raw = 0x30; r = p->f.s3++; CHECK(5, r, 3); CHECK(6, g.raw, 0x40);
  g.raw = 0x41; r = --p->f.s3; CHECK(7, r, 3); CHECK(8, g.raw, 0x31);
  g.raw = 0x81; r = p->f.u3--; CHECK(9, r, 0); CHECK(10, g.raw, 0x8F);
  g.raw = 0x80; p->f.u3--; CHECK(11, g.raw, 0x8E); p->f.u3++; CHECK(12, g.raw, 0x80);
  g.raw = 0x7E; p->f.one++; CHECK(13, g.raw, 0x7F); p->f.one--; CHECK(14, g.raw, 0x7E);
  g.raw = 0x00; if (++p->f.one) x = 1; else x = 2; CHECK(15, x, 1);
  if (p->f.one++) x = 3; else x = 4; CHECK(16, x, 3); CHECK(17, g.raw, 0x00);
  n.raw = 0x0E; n.f.u3++; CHECK(18, n.raw, 0x00);
  h.raw = 0xB1; h.f.s3--; CHECK(19, h.raw, 0xA1); h.f.s3 += 4; CHECK(20, h.raw, 0xE1);
  /* Compound assignments. */
  x = 3;
  g.raw = 0x8A; p->f.u3 += x; CHECK(21, g.raw, 0x80);
  g.raw = 0x01; p->f.u3 -= x; CHECK(22, g.raw, 0x0B);
  g.raw = 0x86; p->f.u3 *= x; CHECK(23, g.raw, 0x82);
  g.raw = 0x06; p->f.u3 <<= x; CHECK(24, g.raw, 0x00);
  x = 1;
  g.raw = 0x46; p->f.s3 >>= x; CHECK(25, g.raw, 0x66);
  g.raw = 0x0E; p->f.u3 <<= x; CHECK(26, g.raw, 0x0C);
  g.raw = 0x0B; p->f.one += 1; CHECK(27, g.raw, 0x0A);
  g.raw = 0x0B; p->f.one |= 1; CHECK(28, g.raw, 0x0B);
  g.raw = 0x0B; p->f.one &= 0; CHECK(29, g.raw, 0x0A);
  /* Tests, negation and complement. */
  n.raw = 0x80;
  r = 0; if (n.f.neg) r = 1; CHECK(30, r, 1);
  r = 0; if (!n.f.one) r = 1; CHECK(31, r, 1);
  r = ~n.f.neg; CHECK(32, r, 0);
  r = ~n.f.one; CHECK(33, r, 0xFF);
  r = !n.f.neg; CHECK(34, r, 0);
  r = !n.f.one; CHECK(35, r, 1);
  r = 0; if (~n.f.one) r = 1; CHECK(36, r, 1);
  r = 0; if (~n.f.neg) r = 1; CHECK(37, r, 0);
  n.raw = 0x01; r = ~n.f.one; CHECK(38, r, 0xFE);
  r = ~~n.f.one; CHECK(39, r, 1);
  r = n.f.neg; CHECK(40, r, 0);
  n.raw = 0x80; n.f.neg = ~n.f.neg; CHECK(41, n.raw, 0x00);
  n.f.one = !n.f.one; CHECK(42, n.raw, 0x01);
  n.f.one = ~n.f.one; CHECK(43, n.raw, 0x00);
  /* Copies: same byte, another byte, a volatile one-bit source. */
  n.raw = 0x01; n.f.neg = n.f.one; CHECK(44, n.raw, 0x81);
  n.f.neg = n.f.neg; CHECK(45, n.raw, 0x81);
  g.raw = 0x00; g.f.one = n.f.neg; CHECK(46, g.raw, 0x01);
  v.raw = 0x80; g.f.one = v.f.neg; CHECK(47, g.raw, 0x01);
  v.raw = 0x00; g.f.one = v.f.neg; CHECK(48, g.raw, 0x00);
  v.f.one = g.f.one; CHECK(49, v.raw, 0x00);
  v.f.neg = n.f.one; CHECK(50, v.raw, 0x80);
  r = (g.f.neg = n.f.one); CHECK(51, r, 0xFF);
  r = (g.f.one = 3); CHECK(52, r, 1); CHECK(53, g.raw, 0x81);
  r = (g.f.neg = 2); CHECK(54, r, 0); CHECK(55, g.raw, 0x01);
  /* The value of a copy is read as the destination's type. */
  g.raw = 0x01; r = (n.f.neg = p->f.one); CHECK(62, r, 0xFF);
  g.raw = 0x00; r = (n.f.neg = !g.f.one); CHECK(63, r, 0xFF);
  g.raw = 0x80; r = (p->f.one = n.f.neg); CHECK(64, r, 1);
  /* A multi-bit field shifted by 9 is cleared. */
  x = 9; g.raw = 0xFF; p->f.u3 <<= x; CHECK(65, g.raw, 0xF1);
  /* A member of an indexed array of 3-byte structures. */
  for (i = 0; i < 4; i++) {
    a[i].pad = 0xFF;
    a[i].tail = 0xFF;
    *(unsigned char *)&a[i].f = 0xFF;
  }
  x = 0x0A;
  i = 2;
  a[i].f.u3 = x;
  CHECK(56, *(unsigned char *)&a[2].f, 0xF5);
  CHECK(57, a[2].pad, 0xFF);
  CHECK(58, a[2].tail, 0xFF);
  CHECK(59, *(unsigned char *)&a[1].f, 0xFF);
  i = 3;
  r = (a[i].f.s3 = x);
  CHECK(60, r, 2);
  CHECK(61, *(unsigned char *)&a[3].f, 0xAF);
  done = 90;
}

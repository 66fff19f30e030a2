/* The value of every store into a field that has one is the value stored,
   read as the destination's type: a one-bit field from W, from a constant,
   from another one-bit field and from a negated one, with the destination
   and the source in access RAM, banked RAM, on the stack, behind a RAM
   pointer and in program memory; a field negated into itself (toggled) and
   stores through a pointer to the source's own byte; wider fields stored
   into program memory. Each case checks the value, then the byte. */
#define CHECK(id, got, want) if ((unsigned char)(got) != (unsigned char)(want)) fail = (id)

struct F { unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1; };
union B { unsigned char raw; struct F f; };

// expect fail=0
// expect done=90
unsigned char fail, done;
#pragma udata access fast
near union B n, m;
#pragma udata
union B g, h;
union B *p;
near rom struct F nr = {0, 0, 0, 0};
far rom struct F fr = {0, 0, 0, 0};
near rom unsigned char *nrb = (near rom unsigned char *)&nr;
far rom unsigned char *frb = (far rom unsigned char *)&fr;

void one_bit(void)
{
  unsigned char r, x;
  /* A field negated into itself: the value is the new bit. */
  n.raw = 0x00; r = (n.f.one = !n.f.one); CHECK(1, r, 1); CHECK(2, n.raw, 0x01);
  r = (n.f.one = !n.f.one); CHECK(3, r, 0); CHECK(4, n.raw, 0x00);
  g.raw = 0x00; r = (g.f.one = !g.f.one); CHECK(5, r, 1); CHECK(6, g.raw, 0x01);
  r = (g.f.one = !g.f.one); CHECK(7, r, 0); CHECK(8, g.raw, 0x00);
  n.raw = 0x00; r = (n.f.neg = ~n.f.neg); CHECK(9, r, 0xFF); CHECK(10, n.raw, 0x80);
  g.raw = 0x80; r = (g.f.neg = !g.f.neg); CHECK(11, r, 0); CHECK(12, g.raw, 0x00);
  /* Negated across bits and bytes. */
  n.raw = 0x01; r = (n.f.neg = !n.f.one); CHECK(13, r, 0); CHECK(14, n.raw, 0x01);
  n.raw = 0x00; r = (n.f.neg = !n.f.one); CHECK(15, r, 0xFF); CHECK(16, n.raw, 0x80);
  g.raw = 0x00; n.raw = 0x01; r = (n.f.one = !g.f.one); CHECK(17, r, 1); CHECK(18, n.raw, 0x01);
  n.raw = 0x80; r = (g.f.one = !n.f.neg); CHECK(19, r, 0); CHECK(20, g.raw, 0x00);
  h.raw = 0x00; r = (g.f.neg = !h.f.one); CHECK(21, r, 0xFF); CHECK(22, g.raw, 0x80);
  m.raw = 0x80; n.raw = 0x00; r = (n.f.one = !m.f.neg); CHECK(23, r, 0); CHECK(24, n.raw, 0x00);
  /* Through a pointer to another byte and to the source's own byte. */
  p = &g;
  n.raw = 0x00; g.raw = 0x00; r = (p->f.one = !n.f.one); CHECK(25, r, 1); CHECK(26, g.raw, 0x01);
  h.raw = 0x01; r = (p->f.neg = !h.f.one); CHECK(27, r, 0); CHECK(28, g.raw, 0x01);
  g.raw = 0x00; r = (n.f.one = !p->f.one); CHECK(29, r, 1); CHECK(30, n.raw, 0x01);
  g.raw = 0x80; r = (h.f.one = !p->f.neg); CHECK(31, r, 0); CHECK(32, h.raw, 0x00);
  p = &n;
  n.raw = 0x00; r = (p->f.one = !n.f.one); CHECK(33, r, 1); CHECK(34, n.raw, 0x01);
  r = (n.f.one = !p->f.one); CHECK(35, r, 0); CHECK(36, n.raw, 0x00);
  p = &g;
  g.raw = 0x80; r = (p->f.neg = !g.f.neg); CHECK(37, r, 0); CHECK(38, g.raw, 0x00);
  r = (g.f.neg = !p->f.neg); CHECK(39, r, 0xFF); CHECK(40, g.raw, 0x80);
  /* Copies of the same sense. */
  n.raw = 0x01; r = (n.f.neg = n.f.one); CHECK(41, r, 0xFF); CHECK(42, n.raw, 0x81);
  g.raw = 0x80; r = (n.f.one = g.f.neg); CHECK(43, r, 1); CHECK(44, n.raw, 0x81);
  n.raw = 0x00; r = (g.f.one = n.f.one); CHECK(45, r, 0); CHECK(46, g.raw, 0x80);
  h.raw = 0x01; r = (g.f.neg = h.f.one); CHECK(47, r, 0xFF); CHECK(48, g.raw, 0x80);
  p = &n;
  n.raw = 0x01; r = (p->f.neg = n.f.one); CHECK(49, r, 0xFF); CHECK(50, n.raw, 0x81);
  g.raw = 0x00; r = (g.f.one = p->f.one); CHECK(51, r, 1); CHECK(52, g.raw, 0x01);
  /* From W and from constants. */
  x = 3;
  n.raw = 0x00; r = (n.f.one = x); CHECK(53, r, 1); CHECK(54, n.raw, 0x01);
  x = 2;
  g.raw = 0x81; r = (g.f.neg = x); CHECK(55, r, 0); CHECK(56, g.raw, 0x01);
  r = (p->f.neg = 3); CHECK(57, r, 0xFF); CHECK(58, n.raw, 0x81);
  r = (p->f.one = 2); CHECK(59, r, 0); CHECK(60, n.raw, 0x80);
}

void on_stack(void)
{
  union B l, k;
  unsigned char r, x;
  l.raw = 0x00; r = (l.f.one = !l.f.one); CHECK(61, r, 1); CHECK(62, l.raw, 0x01);
  r = (l.f.one = !l.f.one); CHECK(63, r, 0); CHECK(64, l.raw, 0x00);
  n.raw = 0x01; r = (l.f.neg = n.f.one); CHECK(65, r, 0xFF); CHECK(66, l.raw, 0x80);
  k.raw = 0x00; r = (n.f.one = !k.f.one); CHECK(67, r, 1); CHECK(68, n.raw, 0x01);
  k.raw = 0x80; r = (g.f.neg = !k.f.neg); CHECK(69, r, 0); CHECK(70, g.raw & 0x80, 0x00);
  r = (l.f.one = !l.f.neg); CHECK(71, r, 0); CHECK(72, l.raw, 0x80);
  x = 5;
  r = (l.f.one = x); CHECK(73, r, 1); CHECK(74, l.raw, 0x81);
  r = (l.f.neg = 0); CHECK(75, r, 0); CHECK(76, l.raw, 0x01);
}

void in_rom(void)
{
  unsigned char r, x;
  /* One-bit fields in program memory, stored and negated. */
  n.raw = 0x00; r = (nr.one = !n.f.one); CHECK(81, r, 1); CHECK(82, *nrb, 0x01);
  g.raw = 0x80; r = (fr.neg = !g.f.neg); CHECK(83, r, 0); CHECK(84, *frb, 0x00);
  n.raw = 0x01; r = (fr.neg = n.f.one); CHECK(85, r, 0xFF); CHECK(86, *frb, 0x80);
  r = (n.f.one = !nr.one); CHECK(87, r, 0); CHECK(88, n.raw, 0x00);
  r = (g.f.one = fr.neg); CHECK(89, r, 1); CHECK(90, g.raw, 0x81);
  r = (nr.neg = 3); CHECK(91, r, 0xFF); CHECK(92, *nrb, 0x81);
  /* Wider fields from constants and from W. */
  r = (nr.u3 = 9); CHECK(93, r, 1); CHECK(94, *nrb, 0x83);
  r = (fr.s3 = 5); CHECK(95, r, 0xFD); CHECK(96, *frb, 0xD0);
  x = 0x0E;
  r = (nr.s3 = x); CHECK(97, r, 0xFE); CHECK(98, *nrb, 0xE3);
  r = (fr.u3 = x); CHECK(99, r, 6); CHECK(100, *frb, 0xDC);
}

void main(void)
{
  one_bit();
  on_stack();
  in_rom();
  done = 90;
}

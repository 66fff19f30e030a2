// Signed int < > <= >= of an int against a sign-extended signed char (on
// the stack, in access and banked RAM, through a pointer, in rom), a byte
// in W, values in W that are never negative (a byte constant included), and
// a product that the multiply routine leaves on the stack. Every group
// compares q both ways with x = q + 1 (weights 1..8), q (0x10..0x80),
// q - 1 (0x100..0x800), all of q's sign, and with f of the other sign
// (0x1000..0x8000): 0x9609 for a negative q, 0x6609 for a positive one.
// expect h0:2=0x9609
// expect h1:2=0x9609
// expect h2:2=0x9609
// expect h3:2=0x9609
// expect h4:2=0x9609
// expect h5:2=0x9609
// expect h6:2=0x9609
// expect h7:2=0x9609
// expect h8:2=0x9609
// expect h9:2=0x9609
// expect h10:2=0x9609
// expect h11:2=0x6609
// expect h12:2=0x6609
// expect h13:2=0x9609
// expect h14:2=0x6609
// expect h15:2=0x9609
// expect h16:2=0x6609
// expect h17:2=0x6609
#pragma udata access fast
near signed char nc;
near int nx;
#pragma udata
signed char bc, c8;
int bx;
int h0, h1, h2, h3, h4, h5, h6, h7, h8, h9, h10, h11, h12, h13, h14, h15, h16, h17;
rom signed char rc = -128;
rom int rx[4] = {-127, -128, -129, 0x0100};
signed char *pc = &c8;
int *px = &bx;
rom int *rpx;

#define T(r, bit, cond) if (cond) r = r + bit;
#define Q4(r, w, q, x) T(r, w, q < x) T(r, 2 * w, x < q) T(r, 4 * w, q > x) T(r, 8 * w, x > q)
// The values of x spelt out: a sum of two byte constants would be folded
// in 8 bits.
#define Q16(r, q, x, SET, above, v, below, f) \
  SET(above) Q4(r, 0x001, q, x) SET(v) Q4(r, 0x010, q, x) SET(below) Q4(r, 0x100, q, x) SET(f) Q4(r, 0x1000, q, x)
#define Q16N(r, q, x, SET) Q16(r, q, x, SET, -127, -128, -129, 0x0100)

#define SETX(v) x = v;
#define SETC(v) s = v;
#define SETN(v) nx = v;
#define SETB(v) bx = v;
#define SETR(v) rpx = &rx[v == 0x0100 ? 3 : v == -127 ? 0 : v == -128 ? 1 : 2];

void main(void)
{
  signed char s, t;
  unsigned char c, d;
  int x, i, j;

  s = -128; nc = -128; bc = -128; c8 = -128;
  Q16N(h0, s, x, SETX)
  Q16N(h1, nc, x, SETX)
  Q16N(h2, bc, x, SETX)
  Q16N(h3, *pc, x, SETX)
  Q16N(h4, rc, x, SETX)
  Q16N(h5, s, nx, SETN)
  Q16N(h6, s, bx, SETB)
  Q16N(h7, s, *px, SETB)
  Q16N(h8, s, *rpx, SETR)

  /* The product against a stacked char and a stacked int. */
  i = -50; j = 2;
  Q16(h9, i * j, s, SETC, -99, -100, -101, 100)
  Q16(h10, i * j, x, SETX, -99, -100, -101, 0x0100)

  /* Never negative: a masked byte, and a sum of two chars with bit 8. */
  i = 0x12FF;
  Q16(h11, (i & 0x00FF), x, SETX, 0x0100, 0x00FF, 0x00FE, -1)
  c = 0xFF; d = 1;
  Q16(h12, (int)((unsigned int)c + d), x, SETX, 0x0101, 0x0100, 0x00FF, -1)

  /* A char sum in W, sign-extended. */
  s = -100; t = -28;
  Q16N(h13, (signed char)(s + t), x, SETX)

  /* A positive char. */
  s = 127;
  Q16(h14, s, x, SETX, 128, 127, 126, -1)

  /* A quotient of the divide routine, one byte on the stack. */
  s = -128; t = 1;
  Q16N(h15, (signed char)(s / t), x, SETX)

  /* A byte constant, loaded into W, against a stacked and a banked int. */
  Q16(h16, 5, x, SETX, 6, 5, 4, -1)
  Q16(h17, 5, bx, SETB, 6, 5, 4, -1)
}

// Unsigned int < > <= >= of a 16-bit value against a zero-extended unsigned
// char (on the stack, in access and banked RAM, through a pointer, in rom),
// a 9-bit sum of two chars, a masked byte, and values that a helper routine
// leaves on the stack. Every group compares q both ways with q + 1 (weights
// 1..8), q (0x10..0x80) and q - 1 (0x100..0x800), and so sums to 0x0609.
// expect g0:2=0x0609
// expect g1:2=0x0609
// expect g2:2=0x0609
// expect g3:2=0x0609
// expect g4:2=0x0609
// expect g5:2=0x0609
// expect g6:2=0x0609
// expect g7:2=0x0609
// expect g8:2=0x0609
// expect g9:2=0x0609
// expect g10:2=0x0609
// expect g11:2=0x0609
// expect g12:2=0x0609
// expect g13:2=0x0609
// expect g14:2=0x0609
// expect g15:2=0x0609
// expect g16:2=0x0609
// expect g17:2=0x0609
#pragma udata access fast
near unsigned char nc;
near unsigned int nx;
#pragma udata
unsigned char bc, c8;
unsigned int bx;
unsigned int g0, g1, g2, g3, g4, g5, g6, g7, g8, g9, g10, g11, g12, g13, g14, g15, g16, g17;
rom unsigned char rc = 0xFF;
rom unsigned int rx[3] = {0x0100, 0x00FF, 0x00FE};
unsigned char *pc = &c8;
unsigned int *px = &bx;
rom unsigned int *rpx;

#define T(r, bit, cond) if (cond) r = r + bit;
#define Q4(r, w, q, x) T(r, w, q < x) T(r, 2 * w, x < q) T(r, 4 * w, q > x) T(r, 8 * w, x > q)
// x = q + 1, q, q - 1 in turn, spelt out: a sum of two byte constants
// would be folded in 8 bits. SET stores into x.
#define Q12V(r, q, x, SET, above, v, below) \
  SET(above) Q4(r, 0x001, q, x) SET(v) Q4(r, 0x010, q, x) SET(below) Q4(r, 0x100, q, x)
#define Q12(r, q, x, SET) Q12V(r, q, x, SET, 0x0100, 0x00FF, 0x00FE)

#define SETX(v) x = v;
#define SETN(v) nx = v;
#define SETB(v) bx = v;
#define SETR(v) rpx = &rx[0x0100 - (v)];

void main(void)
{
  unsigned char c, d;
  unsigned int x, i, j;

  c = 0xFF; nc = 0xFF; bc = 0xFF; c8 = 0xFF;
  Q12(g0, c, x, SETX)
  Q12(g1, nc, x, SETX)
  Q12(g2, bc, x, SETX)
  Q12(g3, *pc, x, SETX)
  Q12(g4, rc, x, SETX)
  Q12(g5, c, nx, SETN)
  Q12(g6, c, bx, SETB)
  Q12(g7, c, *px, SETB)
  Q12(g8, c, *rpx, SETR)
  Q12(g9, nc, nx, SETN)
  Q12(g10, bc, bx, SETB)
  Q12(g11, nc, bx, SETB)
  Q12(g12, bc, nx, SETN)

  /* Sums of two chars with bit 8 clear and set. */
  d = 0x0F; c = 0xF0;
  Q12(g13, (unsigned int)c + d, x, SETX)
  d = 0x01; c = 0xFF;
  Q12V(g16, (unsigned int)c + d, x, SETX, 0x0101, 0x0100, 0x00FF)

  /* A product by the multiply routine, popped on both paths. */
  i = 0x55; j = 3;
  Q12(g14, i * j, x, SETX)

  /* The masked low byte of a value. */
  i = 0x12FF;
  Q12(g15, (i & 0x00FF), x, SETX)

  /* A quotient of the divide routine, one byte on the stack. */
  c = 0xFF; d = 1;
  Q12(g17, (unsigned char)(c / d), x, SETX)
}

/* Compound assignments on bit-fields in access and banked RAM and through
   a RAM pointer: a one-bit field at bit 1, signed 3-bit fields at bits 0
   and 2, an unsigned 4-bit field at bit 4 and an 8-bit field, under every
   operator by variables in access and banked RAM and by constants, as
   statements and as values; the byte's other bits are kept. One-bit
   fields, also on the stack, by odd and even constants: f -= 2 leaves the
   field as it is. The reference stores the plainly computed value into a
   second union. */
// expect checks:2=2656
// expect fails:2=0
// expect bad:2=0
unsigned int fails, bad, checks;
rom unsigned char vals[4] = {0x00, 0xFF, 0x5A, 0xA5};
rom unsigned char ys[5] = {3, 1, 0x82, 0xFE, 5};
unsigned char i, j, v0, r, a1;

union U {
  unsigned char raw;
  struct { unsigned lo : 1; unsigned one : 1; signed s2 : 3; unsigned hi : 3; } a;
  struct { signed s0 : 3; unsigned gap : 1; unsigned u4 : 4; } b;
  struct { unsigned all : 8; } c;
};
#pragma udata access fast
near union U nx;
near signed char nsy;
near unsigned char nuy;
#pragma udata
union U bx, px, ref;
signed char bsy;
unsigned char buy;
union U *pp;

void got(unsigned char x, unsigned char raw, unsigned char val)
{
  ++checks;
  if (x != raw || a1 != raw || r != val) {
    if (fails == 0)
      bad = checks;
    ++fails;
  }
}

/* X.F op= Y as a statement and as a value against the reference. */
#define FC(X, F, OP, BOP, Y) \
  ref.raw = v0; ref.F = ref.F BOP Y; \
  X.raw = v0; X.F OP Y; a1 = X.raw; X.raw = v0; r = (X.F OP Y); got(X.raw, ref.raw, ref.F);
#define F8(X, F, Y) \
  FC(X, F, +=, +, Y) FC(X, F, -=, -, Y) FC(X, F, &=, &, Y) FC(X, F, |=, |, Y) FC(X, F, ^=, ^, Y) \
  FC(X, F, *=, *, Y) FC(X, F, /=, /, Y) FC(X, F, %=, %, Y)
/* The fields by signed and unsigned variables in access and banked RAM. */
#define FIELDS(X) \
  F8(X, a.s2, nsy) F8(X, b.s0, bsy) F8(X, b.u4, nuy) F8(X, c.all, buy) F8(X, a.one, nuy)
/* One-bit fields by constants, odd and even. */
#define ONE(X, F) \
  FC(X, F, +=, +, 1) FC(X, F, +=, +, 2) FC(X, F, +=, +, 3) FC(X, F, -=, -, 1) FC(X, F, -=, -, 2) \
  FC(X, F, -=, -, 3) FC(X, F, &=, &, 1) FC(X, F, &=, &, 2) FC(X, F, |=, |, 4) FC(X, F, |=, |, 5) \
  FC(X, F, ^=, ^, 1) FC(X, F, ^=, ^, 2)

void main(void)
{
  unsigned char k0;
  union U sx;
  pp = &px;
  for (i = 0; i != 4; ++i) {
    v0 = vals[i];
    for (j = 0; j != 5; ++j) {
      nuy = buy = ys[j];
      nsy = bsy = (signed char)ys[j];
      FIELDS(nx)
      FIELDS(bx)
      FIELDS((*pp))
    }
    ONE(nx, a.one) ONE(bx, a.one) ONE((*pp), a.one) ONE(sx, a.one) ONE(sx, a.lo)
    FC(nx, a.s2, +=, +, 3) FC(bx, b.s0, -=, -, 3) FC((*pp), b.u4, *=, *, 3) FC((*pp), c.all, %=, %, 7)
  }
  k0 = 0;
}

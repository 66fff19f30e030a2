/* int * / % of the traditional build, checked inside the program. Products
   of two variables signed by MULWF (access and banked RAM, the result at
   either operand, into PRODL:PRODH for a return) and by the math library
   (stack slots at frame offsets 0 and k, parameters, through a pointer),
   unsigned by the library; x = x * x; products by constants in place; a
   zero-extended char doubled, times 200 by MULLW, halved. Quotients and
   remainders signed and unsigned over a sign table by variables in every
   place (a signed remainder's sign fixed after the call from the divisor on
   the stack, in RAM or kept in TABLAT) and by constants, a quotient divided
   again, the high byte of a quotient by 256 as a char. The wanted values
   were computed with C's rules for 16-bit ints (a constant divisor 0 leaves
   the dividend). Every check counts; a wrong one leaves its number in
   first. */
// expect fails=0
// expect first:2=0
// expect checks:2=1131
#pragma udata access fast
near int na, nb, nr;
// The leading letter of a global tells its place: n for access RAM, b for banked RAM. nw takes
// stored unsigned results, so that nu and nv survive the check.
near unsigned int nu, nv, nw;
// Serves zext as a source in access RAM, and narrow and unarrow as the char that the cut quotient
// is stored in.
near unsigned char nc;
#pragma udata
int ba, bb, br;
unsigned int bu, bv, bw;
unsigned char bc;
// Aimed at bb in products, where it supplies the second operand y, but at ba in by_constants,
// divides and div_constants, where it supplies x.
int *pa;
unsigned int *pu;
unsigned char *pc;
// Both are ints because the run makes 1131 checks, more than an unsigned char can hold.
unsigned int checks, first;
unsigned char fails;

// Rows are x = 4660 and x = -5; columns are the factors -1, 0, 1, 2, 3, 4, 8, 256, 257, 768, -8,
// -2, in the order of the lines of by_constants. Entries are the low 16 bits of the product: -5 *
// 257 = -1285 is 0xFAFB.
rom const int mulwant[2][12] = {
  {0xEDCC, 0x0000, 0x1234, 0x2468, 0x369C, 0x48D0, 0x91A0, 0x3400, 0x4634, 0x9C00, 0x6E60, 0xDB98},
  {0x0005, 0x0000, 0xFFFB, 0xFFF6, 0xFFF1, 0xFFEC, 0xFFD8, 0xFB00, 0xFAFB, 0xF100, 0x0028, 0x000A}
};

// The same bits as mulwant, since the low 16 bits of a product do not depend on the sign of its
// operands: the factors 0xFFFF, 0xFFF8 and 0xFFFE stand where -1, -8 and -2 stand there.
rom const unsigned int umulwant[2][12] = {
  {0xEDCC, 0x0000, 0x1234, 0x2468, 0x369C, 0x48D0, 0x91A0, 0x3400, 0x4634, 0x9C00, 0x6E60, 0xDB98},
  {0x0005, 0x0000, 0xFFFB, 0xFFF6, 0xFFF1, 0xFFEC, 0xFFD8, 0xFB00, 0xFAFB, 0xF100, 0x0028, 0x000A}
};

// Rows are x = 7, -7, -32768, 32767. Columns go in pairs, quotient then remainder, for the
// divisors 0, 1, -1, 2, 8, 16, -16, 256, -2, 7. Row 1 for divisor 2 holds 0xFFFD, 0xFFFF: -7 / 2 =
// -3, remainder -1.
rom const int divwant[4][20] = {
  {0x0007, 0x0007, 0x0007, 0x0000, 0xFFF9, 0x0000, 0x0003, 0x0001, 0x0000, 0x0007, 0x0000, 0x0007, 0x0000, 0x0007, 0x0000, 0x0007, 0xFFFD, 0x0001, 0x0001, 0x0000},
  {0xFFF9, 0xFFF9, 0xFFF9, 0x0000, 0x0007, 0x0000, 0xFFFD, 0xFFFF, 0x0000, 0xFFF9, 0x0000, 0xFFF9, 0x0000, 0xFFF9, 0x0000, 0xFFF9, 0x0003, 0xFFFF, 0xFFFF, 0x0000},
  {0x8000, 0x8000, 0x8000, 0x0000, 0x8000, 0x0000, 0xC000, 0x0000, 0xF000, 0x0000, 0xF800, 0x0000, 0x0800, 0x0000, 0xFF80, 0x0000, 0x4000, 0x0000, 0xEDB7, 0xFFFF},
  {0x7FFF, 0x7FFF, 0x7FFF, 0x0000, 0x8001, 0x0000, 0x3FFF, 0x0001, 0x0FFF, 0x0007, 0x07FF, 0x000F, 0xF801, 0x000F, 0x007F, 0x00FF, 0xC001, 0x0001, 0x1249, 0x0000}
};

// Rows are x = 0x0007, 0xFFF9, 0x8000, with quotient and remainder pairs for 0, 1, 0xFFFF, 2, 8,
// 0x10, 0xFFF0, 0x100, 0xFFFE, 7. Unlike products, these differ from the signed table for the same
// bits: 0xFFF9 / 2 is 0x7FFC, while -7 / 2 is 0xFFFD.
rom const unsigned int udivwant[3][20] = {
  {0x0007, 0x0007, 0x0007, 0x0000, 0x0000, 0x0007, 0x0003, 0x0001, 0x0000, 0x0007, 0x0000, 0x0007, 0x0000, 0x0007, 0x0000, 0x0007, 0x0000, 0x0007, 0x0001, 0x0000},
  {0xFFF9, 0xFFF9, 0xFFF9, 0x0000, 0x0000, 0xFFF9, 0x7FFC, 0x0001, 0x1FFF, 0x0001, 0x0FFF, 0x0009, 0x0001, 0x0009, 0x00FF, 0x00F9, 0x0000, 0xFFF9, 0x2491, 0x0002},
  {0x8000, 0x8000, 0x8000, 0x0000, 0x0000, 0x8000, 0x4000, 0x0000, 0x1000, 0x0000, 0x0800, 0x0000, 0x0000, 0x8000, 0x0080, 0x0000, 0x0000, 0x8000, 0x1249, 0x0001}
};


#include "check16.inc"
// One use is one check, so adding or removing a line with E, or a call in main, changes the
// expected total and the numbers of the checks after it.
#define E(v, w) expect16((v), (w))

/* Returned in PRODL:PRODH: the product built on the software stack, the
   constant's worked in __AARGB1. */
int product_in_prod(void) { return ba * bb; }
// Takes its operand from ba, so the caller has to load ba first.
int thrice_in_prod(void) { return ba * 3; }

// Puts x and y in every kind of place and wants the same low 16 bits from each pairing. Steps that
// store into an operand destroy it, so the order of the reloads between them matters.
void products(int x, int y, int want)
{
  int s0, s1;
  s0 = x; s1 = y;
  // pa points at bb, so *pa reads y below; bb must keep y to the end of the function.
  na = x; nb = y; ba = x; bb = y; pa = &bb;
  E(na * nb, want); E(ba * bb, want); E(na * bb, want); E(bb * na, want);
  nr = ba * nb; E(nr, want);
  br = na * bb; E(br, want);
  // The target is also the left operand, so na holds the product afterwards and has to be reloaded
  // before the next line uses it as a factor.
  na = na * nb; E(na, want);
  // Now the right operand is the target. nb keeps the product from here on, which is harmless
  // because no later line reads nb.
  na = x; nb = na * nb; E(nb, want);
  ba = ba * bb; E(ba, want);
  // ba was overwritten by the step before, and product_in_prod multiplies whatever ba and bb hold;
  // without the reload it would return x * y * y.
  ba = x; E(product_in_prod(), want);
  // Both orders of the two stack slots are tried, as well as a slot on either side of a RAM
  // operand.
  E(s0 * s1, want); E(s1 * na, want); E(ba * s1, want); E(s1 * s0, want);
  E(x * y, want); E(*pa * na, want); E(na * *pa, want);
}

// Follows products without the in-place steps: results go to nw and bw, so the operands stay
// loaded throughout. Overflow is dropped: 0xFFFF * 0xFFFF = 0xFFFE0001 wants 0x0001.
void uproducts(unsigned int x, unsigned int y, unsigned int want)
{
  unsigned int s0, s1;
  s0 = x; s1 = y;
  nu = x; nv = y; bu = x; bv = y; pu = &bv;
  E(nu * nv, want); E(bu * bv, want); E(nu * bv, want);
  nw = bu * nv; E(nw, want);
  bw = nu * bv; E(bw, want);
  E(s0 * s1, want); E(s1 * nu, want); E(bu * s1, want);
  E(x * y, want); E(*pu * nu, want); E(nu * *pu, want);
}

/* x = x * x: the square in place. */
void squares(int x, int want)
{
  int s0;
  // Both factors and the target are one variable, so the result is right only if no byte of na is
  // overwritten while it is still needed as a factor.
  na = x; na = na * na; E(na, want);
  ba = x; ba = ba * ba; E(ba, want);
  s0 = x; s0 = s0 * s0; E(s0, want);
  // A negative x becomes a large unsigned one, but its square has the same low 16 bits: -3 is
  // 0xFFFD, and its square again ends in 0x0009.
  nu = x; nu = nu * nu; E(nu, want);
}

/* Products by constants, the wanted ones by the row of x. */

void by_constants(int x, unsigned char row)
{
  int s0;
  // Results go to nr and br or straight into the check, so na, ba, s0 and *pa keep x for all the
  // lines below. Each line tries one factor in these four places and must use the column of that
  // factor.
  s0 = x; na = x; ba = x; pa = &ba;
  nr = na * (-1); E(nr, mulwant[row][0]); br = ba * (-1); E(br, mulwant[row][0]); E(s0 * (-1), mulwant[row][0]); E(*pa * (-1), mulwant[row][0]);
  nr = na * 0; E(nr, mulwant[row][1]); br = ba * 0; E(br, mulwant[row][1]); E(s0 * 0, mulwant[row][1]); E(*pa * 0, mulwant[row][1]);
  nr = na * 1; E(nr, mulwant[row][2]); br = ba * 1; E(br, mulwant[row][2]); E(s0 * 1, mulwant[row][2]); E(*pa * 1, mulwant[row][2]);
  nr = na * 2; E(nr, mulwant[row][3]); br = ba * 2; E(br, mulwant[row][3]); E(s0 * 2, mulwant[row][3]); E(*pa * 2, mulwant[row][3]);
  nr = na * 3; E(nr, mulwant[row][4]); br = ba * 3; E(br, mulwant[row][4]); E(s0 * 3, mulwant[row][4]); E(*pa * 3, mulwant[row][4]);
  nr = na * 4; E(nr, mulwant[row][5]); br = ba * 4; E(br, mulwant[row][5]); E(s0 * 4, mulwant[row][5]); E(*pa * 4, mulwant[row][5]);
  nr = na * 8; E(nr, mulwant[row][6]); br = ba * 8; E(br, mulwant[row][6]); E(s0 * 8, mulwant[row][6]); E(*pa * 8, mulwant[row][6]);
  // The low byte moves to the high one and zero fills the low: 0x1234 gives 0x3400.
  nr = na * 256; E(nr, mulwant[row][7]); br = ba * 256; E(br, mulwant[row][7]); E(s0 * 256, mulwant[row][7]); E(*pa * 256, mulwant[row][7]);
  // 257 is 256 + 1, so x is added to its shifted self: 0x3400 + 0x1234 = 0x4634.
  nr = na * 257; E(nr, mulwant[row][8]); br = ba * 257; E(br, mulwant[row][8]); E(s0 * 257, mulwant[row][8]); E(*pa * 257, mulwant[row][8]);
  // 768 is 3 * 256, so just the low byte of x counts: 0x34 * 3 = 0x9C gives 0x9C00.
  nr = na * 768; E(nr, mulwant[row][9]); br = ba * 768; E(br, mulwant[row][9]); E(s0 * 768, mulwant[row][9]); E(*pa * 768, mulwant[row][9]);
  // The negated product by 8: 0x91A0 becomes 0x6E60.
  nr = na * (-8); E(nr, mulwant[row][10]); br = ba * (-8); E(br, mulwant[row][10]); E(s0 * (-8), mulwant[row][10]); E(*pa * (-8), mulwant[row][10]);
  nr = na * (-2); E(nr, mulwant[row][11]); br = ba * (-2); E(br, mulwant[row][11]); E(s0 * (-2), mulwant[row][11]); E(*pa * (-2), mulwant[row][11]);
}

// The unsigned twin of by_constants, with large factors in place of the negative ones: 0x1234 *
// 0xFFFF wants 0xEDCC, the same bits as -0x1234.
void uby_constants(unsigned int x, unsigned char row)
{
  unsigned int s0;
  s0 = x; nu = x; bu = x; pu = &bu;
  nw = nu * 0xFFFF; E(nw, umulwant[row][0]); bw = bu * 0xFFFF; E(bw, umulwant[row][0]); E(s0 * 0xFFFF, umulwant[row][0]); E(*pu * 0xFFFF, umulwant[row][0]);
  nw = nu * 0x0000; E(nw, umulwant[row][1]); bw = bu * 0x0000; E(bw, umulwant[row][1]); E(s0 * 0x0000, umulwant[row][1]); E(*pu * 0x0000, umulwant[row][1]);
  nw = nu * 0x0001; E(nw, umulwant[row][2]); bw = bu * 0x0001; E(bw, umulwant[row][2]); E(s0 * 0x0001, umulwant[row][2]); E(*pu * 0x0001, umulwant[row][2]);
  nw = nu * 0x0002; E(nw, umulwant[row][3]); bw = bu * 0x0002; E(bw, umulwant[row][3]); E(s0 * 0x0002, umulwant[row][3]); E(*pu * 0x0002, umulwant[row][3]);
  nw = nu * 0x0003; E(nw, umulwant[row][4]); bw = bu * 0x0003; E(bw, umulwant[row][4]); E(s0 * 0x0003, umulwant[row][4]); E(*pu * 0x0003, umulwant[row][4]);
  nw = nu * 0x0004; E(nw, umulwant[row][5]); bw = bu * 0x0004; E(bw, umulwant[row][5]); E(s0 * 0x0004, umulwant[row][5]); E(*pu * 0x0004, umulwant[row][5]);
  nw = nu * 0x0008; E(nw, umulwant[row][6]); bw = bu * 0x0008; E(bw, umulwant[row][6]); E(s0 * 0x0008, umulwant[row][6]); E(*pu * 0x0008, umulwant[row][6]);
  nw = nu * 0x0100; E(nw, umulwant[row][7]); bw = bu * 0x0100; E(bw, umulwant[row][7]); E(s0 * 0x0100, umulwant[row][7]); E(*pu * 0x0100, umulwant[row][7]);
  nw = nu * 0x0101; E(nw, umulwant[row][8]); bw = bu * 0x0101; E(bw, umulwant[row][8]); E(s0 * 0x0101, umulwant[row][8]); E(*pu * 0x0101, umulwant[row][8]);
  nw = nu * 0x0300; E(nw, umulwant[row][9]); bw = bu * 0x0300; E(bw, umulwant[row][9]); E(s0 * 0x0300, umulwant[row][9]); E(*pu * 0x0300, umulwant[row][9]);
  nw = nu * 0xFFF8; E(nw, umulwant[row][10]); bw = bu * 0xFFF8; E(bw, umulwant[row][10]); E(s0 * 0xFFF8, umulwant[row][10]); E(*pu * 0xFFF8, umulwant[row][10]);
  nw = nu * 0xFFFE; E(nw, umulwant[row][11]); bw = bu * 0xFFFE; E(bw, umulwant[row][11]); E(s0 * 0xFFFE, umulwant[row][11]); E(*pu * 0xFFFE, umulwant[row][11]);
}

/* A zero-extended char: doubled in W, on the stack at frame offsets 0 and
   1 and through FSR0; times 200 into PRODL:PRODH by MULLW; halved in W. */
void zext(unsigned char c, unsigned int times200, unsigned int twice, unsigned int half)
{
  unsigned char l0, l1;
  l0 = c; l1 = c;
  nc = c; bc = c; pc = &bc;
  // The cast widens the char before the multiplication. Both casts want the same bits, even where
  // the product passes 32767: 255 * 200 = 51000 is 0xC738.
  E((unsigned int)bc * 200, times200); E((int)nc * 200, times200);
  // The bit shifted out of the low byte must reach the high one: 200 doubled is 0x0190, not 0x90.
  E((int)bc * 2, twice); E((unsigned int)nc * 2, twice);
  E((int)l0 * 2, twice); E((int)l1 * 2, twice); E((int)*pc * 2, twice);
  nw = (int)bc * 2; E(nw, twice);
  // A zero-extended char is never negative, so signed and unsigned halving agree: 255 / 2 = 127
  // for both casts.
  E((int)bc / 2, half); E((unsigned int)nc / 2, half);
  nw = (unsigned int)bc / 2; E(nw, half);
  bw = (int)nc / 2; E(bw, half);
}

// q is rounded toward zero and r takes the sign of x, so that q * y + r = x: -7 by 2 gives -3 and
// -1, while 7 by -2 gives -3 and 1. y must not be 0, as only the constant tests define a result
// for that.
void divides(int x, int y, int q, int r)
{
  int s0, s1, s2;
  // The divisor lies in two slots, s0 and s2, with the dividend s1 between them in declaration
  // order, so a divisor is read from more than one frame offset.
  s0 = y; s1 = x; s2 = y;
  na = x; nb = y; ba = x; bb = y; pa = &ba;
  E(na / nb, q); E(na % nb, r); E(ba / bb, q); E(ba % bb, r);
  E(na / bb, q); E(ba % nb, r);
  nr = na / nb; E(nr, q);
  br = ba % bb; E(br, r);
  E(na / s0, q); E(na % s0, r);
  E(na / s2, q); E(na % s2, r);
  E(s1 / nb, q); E(s1 % nb, r); E(s1 / bb, q); E(s1 % bb, r);
  E(s1 / s0, q); E(s1 % s2, r);
  E(x / y, q); E(x % y, r);
  E(*pa / nb, q); E(*pa % bb, r);
}

// The same places as divides, but the top bit counts as magnitude: 0x8000 / 0xFFFF is 0, remainder
// 0x8000, while the same bits as ints, -32768 / -1, want 0x8000 and 0.
void udivides(unsigned int x, unsigned int y, unsigned int q, unsigned int r)
{
  unsigned int s0, s1, s2;
  s0 = y; s1 = x; s2 = y;
  nu = x; nv = y; bu = x; bv = y; pu = &bu;
  E(nu / nv, q); E(nu % nv, r); E(bu / bv, q); E(bu % bv, r);
  nw = nu / bv; E(nw, q);
  bw = bu % nv; E(bw, r);
  E(nu / s0, q); E(nu % s0, r); E(nu / s2, q); E(nu % s2, r);
  E(s1 / nv, q); E(s1 % bv, r); E(s1 / s0, q); E(s1 % s2, r);
  E(x / y, q); E(x % y, r);
  E(*pu / nv, q); E(*pu % bv, r);
}

/* Quotients and remainders by constants, the wanted ones by the row of x. */

void div_constants(int x, unsigned char row)
{
  na = x; ba = x; pa = &ba;
  // C gives no meaning to a division by zero; the wanted x for both quotient and remainder is the
  // rule of this build for a constant divisor.
  nr = na / 0; E(nr, divwant[row][0]); br = ba % 0; E(br, divwant[row][1]); E(na % 0, divwant[row][1]); E(*pa / 0, divwant[row][0]);
  nr = na / 1; E(nr, divwant[row][2]); br = ba % 1; E(br, divwant[row][3]); E(na % 1, divwant[row][3]); E(*pa / 1, divwant[row][2]);
  // For x = -32768 the true quotient 32768 does not fit an int and wraps to 0x8000; the remainder
  // is 0.
  nr = na / (-1); E(nr, divwant[row][4]); br = ba % (-1); E(br, divwant[row][5]); E(na % (-1), divwant[row][5]); E(*pa / (-1), divwant[row][4]);
  // An arithmetic shift alone would round down: -7 >> 1 is -4, but the wanted quotient is -3, with
  // remainder -1.
  nr = na / 2; E(nr, divwant[row][6]); br = ba % 2; E(br, divwant[row][7]); E(na % 2, divwant[row][7]); E(*pa / 2, divwant[row][6]);
  // Masking the low bits is not enough for a negative x: -7 & 7 is 1, while -7 % 8 is -7.
  nr = na / 8; E(nr, divwant[row][8]); br = ba % 8; E(br, divwant[row][9]); E(na % 8, divwant[row][9]); E(*pa / 8, divwant[row][8]);
  nr = na / 16; E(nr, divwant[row][10]); br = ba % 16; E(br, divwant[row][11]); E(na % 16, divwant[row][11]); E(*pa / 16, divwant[row][10]);
  // The sign of the divisor changes the quotient only: the remainder columns for 16 and -16 are
  // equal.
  nr = na / (-16); E(nr, divwant[row][12]); br = ba % (-16); E(br, divwant[row][13]); E(na % (-16), divwant[row][13]); E(*pa / (-16), divwant[row][12]);
  nr = na / 256; E(nr, divwant[row][14]); br = ba % 256; E(br, divwant[row][15]); E(na % 256, divwant[row][15]); E(*pa / 256, divwant[row][14]);
  nr = na / (-2); E(nr, divwant[row][16]); br = ba % (-2); E(br, divwant[row][17]); E(na % (-2), divwant[row][17]); E(*pa / (-2), divwant[row][16]);
  // 7 is no power of two: -32768 / 7 = -4681 (0xEDB7), remainder -1.
  nr = na / 7; E(nr, divwant[row][18]); br = ba % 7; E(br, divwant[row][19]); E(na % 7, divwant[row][19]); E(*pa / 7, divwant[row][18]);
}

void udiv_constants(unsigned int x, unsigned char row)
{
  nu = x; bu = x; pu = &bu;
  nw = nu / 0x0000; E(nw, udivwant[row][0]); bw = bu % 0x0000; E(bw, udivwant[row][1]); E(nu % 0x0000, udivwant[row][1]); E(*pu / 0x0000, udivwant[row][0]);
  nw = nu / 0x0001; E(nw, udivwant[row][2]); bw = bu % 0x0001; E(bw, udivwant[row][3]); E(nu % 0x0001, udivwant[row][3]); E(*pu / 0x0001, udivwant[row][2]);
  // No row holds x = 0xFFFF, so the quotient is 0 and the remainder is x itself.
  nw = nu / 0xFFFF; E(nw, udivwant[row][4]); bw = bu % 0xFFFF; E(bw, udivwant[row][5]); E(nu % 0xFFFF, udivwant[row][5]); E(*pu / 0xFFFF, udivwant[row][4]);
  nw = nu / 0x0002; E(nw, udivwant[row][6]); bw = bu % 0x0002; E(bw, udivwant[row][7]); E(nu % 0x0002, udivwant[row][7]); E(*pu / 0x0002, udivwant[row][6]);
  nw = nu / 0x0008; E(nw, udivwant[row][8]); bw = bu % 0x0008; E(bw, udivwant[row][9]); E(nu % 0x0008, udivwant[row][9]); E(*pu / 0x0008, udivwant[row][8]);
  nw = nu / 0x0010; E(nw, udivwant[row][10]); bw = bu % 0x0010; E(bw, udivwant[row][11]); E(nu % 0x0010, udivwant[row][11]); E(*pu / 0x0010, udivwant[row][10]);
  // 0xFFF0 is a large divisor here, not -16: 0xFFF9 holds it once, with 9 left over.
  nw = nu / 0xFFF0; E(nw, udivwant[row][12]); bw = bu % 0xFFF0; E(bw, udivwant[row][13]); E(nu % 0xFFF0, udivwant[row][13]); E(*pu / 0xFFF0, udivwant[row][12]);
  nw = nu / 0x0100; E(nw, udivwant[row][14]); bw = bu % 0x0100; E(bw, udivwant[row][15]); E(nu % 0x0100, udivwant[row][15]); E(*pu / 0x0100, udivwant[row][14]);
  nw = nu / 0xFFFE; E(nw, udivwant[row][16]); bw = bu % 0xFFFE; E(bw, udivwant[row][17]); E(nu % 0xFFFE, udivwant[row][17]); E(*pu / 0xFFFE, udivwant[row][16]);
  nw = nu / 0x0007; E(nw, udivwant[row][18]); bw = bu % 0x0007; E(bw, udivwant[row][19]); E(nu % 0x0007, udivwant[row][19]); E(*pu / 0x0007, udivwant[row][18]);
}

/* A quotient divided again stays in __AARGB1. */
void nested(int a, int b, int c, int want)
{
  // The three operands lie in different variables, and the inner quotient is cut to an int before
  // the second division: 1000 / -7 = -142, then -142 / -3 = 47.
  na = a; nb = b; bb = c;
  E((na / nb) / bb, want);
  br = (na / nb) / bb; E(br, want);
}
// Both divisions are unsigned: 0xFFFF / 3 = 0x5555, then 0x5555 / 5 = 0x1111.
void unested(unsigned int a, unsigned int b, unsigned int c, unsigned int want)
{
  nu = a; nv = b; bv = c;
  E((nu / nv) / bv, want);
}

/* (char)(x / 256): the high byte of an unsigned x where it lies; a signed x
   is divided, since its high byte is the floor of the quotient. */
void narrow(int x, unsigned char want)
{
  int s0;
  s0 = x; na = x; ba = x;
  // The high byte alone would be wrong for a negative x that is not a multiple of 256: -1 is
  // 0xFFFF, but -1 / 256 is 0. For -257 the quotient is -1, so 0xFF is wanted although the high
  // byte is 0xFE.
  nc = (char)(ba / 256); E(nc, want);
  nc = (char)(na / 256); E(nc, want);
  nc = (char)(s0 / 256); E(nc, want);
}
// An unsigned quotient by 256 fits a char exactly, so nothing is lost in the cast: 0xFEFF gives
// 0xFE.
void unarrow(unsigned int x, unsigned char want)
{
  unsigned int s0;
  s0 = x; nu = x; bu = x;
  nc = (unsigned char)(bu / 256); E(nc, want);
  nc = (unsigned char)(nu / 256); E(nc, want);
  nc = (unsigned char)(s0 / 256); E(nc, want);
}

// Wanted values are 16-bit patterns, and each row number passed with an x has to name the table
// row worked out for that x.
void main(void)
{
  products(7, -3, 0xFFEB);
  // -60000 does not fit 16 bits: 65536 - 60000 = 5536 = 0x15A0.
  products(-300, 200, 0x15A0);
  products(4660, 257, 0x4634);
  products(32767, 2, 0xFFFE);
  products(-1, -1, 0x0001);
  products(0, 123, 0x0000);
  products(-32768, -1, 0x8000);
  // thrice_in_prod has no parameter, so ba is loaded before each call.
  ba = 0x1234; E(thrice_in_prod(), 0x369C);
  ba = -5; E(thrice_in_prod(), 0xFFF1);
  uproducts(0x0007, 0x0003, 0x0015);
  uproducts(0xFFFF, 0xFFFF, 0x0001);
  uproducts(0x1234, 0x0101, 0x4634);
  uproducts(0x8000, 0x0002, 0x0000);
  // 300 * 300 = 90000, less 65536, leaves 24464 = 0x5F90.
  uproducts(0x012C, 0x012C, 0x5F90);
  uproducts(0xFFF8, 0x0010, 0xFF80);
  squares(3, 0x0009);
  squares(-3, 0x0009);
  squares(255, 0xFE01);
  // 257 * 257 = 66049 passes 65535 by 514, so the low bits are 513 = 0x0201.
  squares(257, 0x0201);
  squares(-256, 0x0000);
  by_constants(4660, 0);
  by_constants(-5, 1);
  uby_constants(0x1234, 0);
  uby_constants(0xFFFB, 1);
  zext(0, 0x0000, 0x0000, 0x0000);
  zext(1, 0x00C8, 0x0002, 0x0000);
  zext(127, 0x6338, 0x00FE, 0x003F);
  zext(200, 0x9C40, 0x0190, 0x0064);
  zext(255, 0xC738, 0x01FE, 0x007F);
  divides(7, 2, 3, 1);
  divides(7, -2, -3, 1);
  divides(-7, 2, -3, -1);
  divides(-7, -2, 3, -1);
  // 32768 becomes 0x8000 as an int, the wrapped quotient of -32768 / -1.
  divides(-32768, -1, 32768, 0);
  divides(100, 7, 14, 2);
  divides(-100, 7, -14, -2);
  divides(3, -7, 0, 3);
  divides(0, -5, 0, 0);
  // The divisor is larger in magnitude than the dividend, so the quotient is 0 and x comes back
  // whole as the remainder.
  divides(32767, -32768, 0, 32767);
  udivides(0x0007, 0x0002, 0x0003, 0x0001);
  udivides(0xFFF9, 0x0002, 0x7FFC, 0x0001);
  udivides(0x8000, 0xFFFF, 0x0000, 0x8000);
  udivides(0xFFFF, 0x0100, 0x00FF, 0x00FF);
  udivides(0x1234, 0x0012, 0x0102, 0x0010);
  udivides(0x0005, 0x0009, 0x0000, 0x0005);
  udivides(0xFFFF, 0x0001, 0xFFFF, 0x0000);
  div_constants(7, 0);
  div_constants(-7, 1);
  div_constants(-32768, 2);
  div_constants(32767, 3);
  udiv_constants(0x0007, 0);
  udiv_constants(0xFFF9, 1);
  udiv_constants(0x8000, 2);
  nested(100, 3, 4, 8);
  nested(-100, 3, 4, -8);
  // The first quotient wraps to -32768, and it is this value that is halved to -16384.
  nested(-32768, -1, 2, -16384);
  nested(1000, -7, -3, 47);
  unested(0xFFFF, 0x0003, 0x0005, 0x1111);
  unested(0xEA60, 0x0007, 0x000B, 0x030B);
  narrow(-1, 0x00);
  narrow(-257, 0xFF);
  narrow(255, 0x00);
  narrow(4660, 0x12);
  narrow(-32768, 0x80);
  // -256 and -255 stand on either side of the step: the quotients are -1 and 0, so 0xFF and 0x00
  // are wanted although both high bytes are 0xFF.
  narrow(-256, 0xFF);
  narrow(-255, 0x00);
  narrow(256, 0x01);
  unarrow(0xFFFF, 0xFF);
  unarrow(0x00FF, 0x00);
  unarrow(0x1234, 0x12);
  unarrow(0xFEFF, 0xFE);
}

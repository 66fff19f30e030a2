/* int *= /= %= of the traditional build, checked inside the program: the
   target in access and banked RAM, on the stack at frame offsets 0 and k
   (reached through FSR0), through a RAM pointer and in rom through TBLPTR,
   the source a variable in access or banked RAM or on the stack, or a
   constant (by the library, shifts, masks, negation or the multiplier in
   place); the value of the assignment used too. The pointer still
   addresses the target after the routine returns. The wanted values were
   computed with C's rules for 16-bit ints (a constant divisor 0 leaves the
   target). Every check counts; a wrong one leaves its number in first. */
// expect fails=0
// expect first:2=0
// expect checks:2=1512
#pragma udata access fast
near int na, nb, nr;
// n marks access RAM and b banked RAM, as for the signed variables; nu serves as target in some
// steps and as source in others.
near unsigned int nu, nv, nw;
#pragma udata
// bb has two uses: the target that pa points at, and the variable that receives the value of an
// assignment to ba.
int ba, bb, br;
unsigned int bu, bv, bw;
int *pa;
unsigned int *pu;
// Not const, unlike the tables below, because rs is itself loaded with x and then changed by the
// compound assignments. ru is the unsigned counterpart.
rom int rs;
rom unsigned int ru;
// Ints, because the 1512 checks of the run do not fit an unsigned char.
unsigned int checks, first;
unsigned char fails;

// Rows are x = 4660, -5, -32768; columns are the factors 0, 1, 8, -1, -4, 3, 768, 257, 2, 4, -2,
// 256, 4660. In the last row an odd factor leaves 0x8000 and an even one gives 0, as only the
// lowest bit of the factor reaches bit 15.
rom const int wantmul[3][13] = {
  {0x0000, 0x1234, 0x91A0, 0xEDCC, 0xB730, 0x369C, 0x9C00, 0x4634, 0x2468, 0x48D0, 0xDB98, 0x3400, 0x5A90},
  {0x0000, 0xFFFB, 0xFFD8, 0x0005, 0x0014, 0xFFF1, 0xF100, 0xFAFB, 0xFFF6, 0xFFEC, 0x000A, 0xFB00, 0xA4FC},
  {0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000}
};
// Quotients for the same three rows, by the divisors 0, 1, -1, 2, 8, 256, -16, 7, -256. They round
// toward zero: 4660 / -16 = -291 is 0xFEDD.
rom const int wantdiv[3][9] = {
  {0x1234, 0x1234, 0xEDCC, 0x091A, 0x0246, 0x0012, 0xFEDD, 0x0299, 0xFFEE},
  {0xFFFB, 0xFFFB, 0x0005, 0xFFFE, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
  {0x8000, 0x8000, 0x8000, 0xC000, 0xF000, 0xFF80, 0x0800, 0xEDB7, 0x0080}
};
// Remainders by 0, 1, -1, 16, -16, 7, 256, -5. This is not the divisor list of wantdiv, so a
// column number of one table does not carry over to the other. The sign follows x: -32768 % -5 =
// -3 is 0xFFFD.
rom const int wantmod[3][8] = {
  {0x1234, 0x0000, 0x0000, 0x0004, 0x0004, 0x0005, 0x0034, 0x0000},
  {0xFFFB, 0x0000, 0x0000, 0xFFFB, 0xFFFB, 0xFFFB, 0xFFFB, 0x0000},
  {0x8000, 0x0000, 0x0000, 0x0000, 0x0000, 0xFFFF, 0x0000, 0xFFFD}
};

// Rows are x = 0x1234, 0xFFFB, 0x8000. The first ten columns hold the same bits as in wantmul, but
// there are none for -2 and 256, so the factor 0x1234 is column 10 here and column 12 there.
rom const unsigned int uwantmul[3][11] = {
  {0x0000, 0x1234, 0x91A0, 0xEDCC, 0xB730, 0x369C, 0x9C00, 0x4634, 0x2468, 0x48D0, 0x5A90},
  {0x0000, 0xFFFB, 0xFFD8, 0x0005, 0x0014, 0xFFF1, 0xF100, 0xFAFB, 0xFFF6, 0xFFEC, 0xA4FC},
  {0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x0000, 0x0000}
};
// Quotients by 0, 1, 0xFFFF, 0xFFFE, 2, 8, 0x100, 7, 0xFFF0. Divisors with the top bit set are
// large numbers: 0xFFFB / 0xFFF0 is 1, and the other two rows give 0.
rom const unsigned int uwantdiv[3][9] = {
  {0x1234, 0x1234, 0x0000, 0x0000, 0x091A, 0x0246, 0x0012, 0x0299, 0x0000},
  {0xFFFB, 0xFFFB, 0x0000, 0x0000, 0x7FFD, 0x1FFF, 0x00FF, 0x2491, 0x0001},
  {0x8000, 0x8000, 0x0000, 0x0000, 0x4000, 0x1000, 0x0080, 0x1249, 0x0000}
};
// Remainders by 0, 1, 0xFFFF, 0x10, 0xFFF0, 7, 0x100, 0x8000. Where the divisor is larger than x,
// the entry is x itself.
rom const unsigned int uwantmod[3][8] = {
  {0x1234, 0x0000, 0x1234, 0x0004, 0x1234, 0x0005, 0x0034, 0x1234},
  {0xFFFB, 0x0000, 0xFFFB, 0x000B, 0x000B, 0x0004, 0x00FB, 0x7FFB},
  {0x8000, 0x0000, 0x8000, 0x0000, 0x8000, 0x0001, 0x0000, 0x0000}
};


#include "check16.inc"
// v may be an assignment such as na *= nb, so the macro names it just once; a second evaluation
// would apply the operator twice.
#define E(v, w) expect16((v), (w))

// Wants x * y, x / y and x % y as 16-bit patterns from the same set of target and source places,
// one group for each operator. A compound assignment destroys its target, so every step loads x
// and y anew and depends on no result of the step before. y must not be 0.
void by_variables(int x, int y, int prod, int quot, int rem)
{
  int s0, s1;
  /* *= */
  na = x; nb = y; na *= nb; E(na, prod);
  // The places change roles: na now carries the source y, and the target lies in banked RAM.
  ba = x; na = y; ba *= na; E(ba, prod);
  na = x; ba = y; na *= ba; E(na, prod);
  // The change is made through pa but read back from bb by name, so a result written to a wrong
  // address fails the check.
  bb = x; ba = y; pa = &bb; *pa *= ba; E(bb, prod);
  // The target is a stack slot and the source lies in access RAM; the next line takes the other
  // slot and a banked source.
  s0 = x; nb = y; s0 *= nb; E(s0, prod);
  s1 = x; ba = y; s1 *= ba; E(s1, prod);
  // Now the stack slot is the source and must be read without harm to the RAM target.
  s1 = y; na = x; na *= s1; E(na, prod);
  s0 = y; ba = x; ba *= s0; E(ba, prod);
  // The first check takes the value of the assignment expression, the second what was stored in
  // na. They are separate statements, so the store is complete before na is read again.
  na = x; nb = y; E(na *= nb, prod); E(na, prod);
  // The value of the assignment goes on into bb, so two variables have to hold the product: the
  // target ba and the receiver bb.
  ba = x; nb = y; bb = (ba *= nb); E(bb, prod); E(ba, prod);
  // rs is read back by the check after the update, so the product must really have been stored in
  // its rom place.
  rs = x; na = y; rs *= na; E(rs, prod);
  /* /= */
  na = x; nb = y; na /= nb; E(na, quot);
  // From here the order of operands matters: ba is the dividend x and na the divisor y, and
  // swapping the loads would test y / x.
  ba = x; na = y; ba /= na; E(ba, quot);
  na = x; ba = y; na /= ba; E(na, quot);
  // The quotient must return to the place the dividend was read from, through the same pointer.
  bb = x; ba = y; pa = &bb; *pa /= ba; E(bb, quot);
  s0 = x; nb = y; s0 /= nb; E(s0, quot);
  s1 = x; ba = y; s1 /= ba; E(s1, quot);
  // The divisor is on the stack: for x = 300 and y = -200 the quotient is -1, wanted as 0xFFFF.
  s1 = y; na = x; na /= s1; E(na, quot);
  s0 = y; ba = x; ba /= s0; E(ba, quot);
  na = x; nb = y; E(na /= nb, quot); E(na, quot);
  // Checks that the quotient itself, not the old dividend or the remainder, is passed on as the
  // value of the assignment.
  ba = x; nb = y; bb = (ba /= nb); E(bb, quot); E(ba, quot);
  rs = x; na = y; rs /= na; E(rs, quot);
  /* %= */
  na = x; nb = y; na %= nb; E(na, rem);
  // The remainder replaces the dividend and keeps its sign: x = -7, y = 2 leaves -1, while x = 7,
  // y = -2 leaves 1.
  ba = x; na = y; ba %= na; E(ba, rem);
  na = x; ba = y; na %= ba; E(na, rem);
  // The sign of the remainder depends on the old value of bb, the very place that is overwritten
  // through pa.
  bb = x; ba = y; pa = &bb; *pa %= ba; E(bb, rem);
  s0 = x; nb = y; s0 %= nb; E(s0, rem);
  s1 = x; ba = y; s1 %= ba; E(s1, rem);
  s1 = y; na = x; na %= s1; E(na, rem);
  s0 = y; ba = x; ba %= s0; E(ba, rem);
  na = x; nb = y; E(na %= nb, rem); E(na, rem);
  ba = x; nb = y; bb = (ba %= nb); E(bb, rem); E(ba, rem);
  // Last of the signed groups: the remainder is stored back into rom.
  rs = x; na = y; rs %= na; E(rs, rem);
}

// Repeats the steps of by_variables with unsigned operands. Products agree with the signed ones
// bit for bit; quotients and remainders do not once a top bit is set, so they need their own
// wanted values.
void uby_variables(unsigned int x, unsigned int y, unsigned int prod, unsigned int quot, unsigned int rem)
{
  unsigned int s0, s1;
  /* *= */
  nu = x; nv = y; nu *= nv; E(nu, prod);
  bu = x; nu = y; bu *= nu; E(bu, prod);
  nu = x; bu = y; nu *= bu; E(nu, prod);
  // pu points at bv while bu holds the source, so target and source are different banked
  // variables.
  bv = x; bu = y; pu = &bv; *pu *= bu; E(bv, prod);
  s0 = x; nv = y; s0 *= nv; E(s0, prod);
  s1 = x; bu = y; s1 *= bu; E(s1, prod);
  s1 = y; nu = x; nu *= s1; E(nu, prod);
  s0 = y; bu = x; bu *= s0; E(bu, prod);
  nu = x; nv = y; E(nu *= nv, prod); E(nu, prod);
  bu = x; nv = y; bv = (bu *= nv); E(bv, prod); E(bu, prod);
  // The rom target again, with the unsigned counterpart ru.
  ru = x; nu = y; ru *= nu; E(ru, prod);
  /* /= */
  nu = x; nv = y; nu /= nv; E(nu, quot);
  // No sign has to be handled: 0xFFF9 / 2 = 0x7FFC, where the signed group would want 0xFFFD.
  bu = x; nu = y; bu /= nu; E(bu, quot);
  nu = x; bu = y; nu /= bu; E(nu, quot);
  bv = x; bu = y; pu = &bv; *pu /= bu; E(bv, quot);
  s0 = x; nv = y; s0 /= nv; E(s0, quot);
  s1 = x; bu = y; s1 /= bu; E(s1, quot);
  // A divisor with the top bit set is larger than most dividends: 0x8000 / 0xFFFF leaves 0 in the
  // target.
  s1 = y; nu = x; nu /= s1; E(nu, quot);
  s0 = y; bu = x; bu /= s0; E(bu, quot);
  nu = x; nv = y; E(nu /= nv, quot); E(nu, quot);
  bu = x; nv = y; bv = (bu /= nv); E(bv, quot); E(bu, quot);
  ru = x; nu = y; ru /= nu; E(ru, quot);
  /* %= */
  nu = x; nv = y; nu %= nv; E(nu, rem);
  // The remainder is below y and never negative: 0xEA60 % 0x012C is 60000 % 300 = 0.
  bu = x; nu = y; bu %= nu; E(bu, rem);
  nu = x; bu = y; nu %= bu; E(nu, rem);
  bv = x; bu = y; pu = &bv; *pu %= bu; E(bv, rem);
  s0 = x; nv = y; s0 %= nv; E(s0, rem);
  s1 = x; bu = y; s1 %= bu; E(s1, rem);
  s1 = y; nu = x; nu %= s1; E(nu, rem);
  s0 = y; bu = x; bu %= s0; E(bu, rem);
  nu = x; nv = y; E(nu %= nv, rem); E(nu, rem);
  // Both the receiver bv and the target bu must end with the remainder.
  bu = x; nv = y; bv = (bu %= nv); E(bv, rem); E(bu, rem);
  ru = x; nu = y; ru %= nu; E(ru, rem);
}

// Applies each constant to six targets: access RAM, banked RAM, two stack slots, a variable
// through pa, and, in a block after each operator, rom. row must be the table row worked out for
// x, and the column index has to follow the constant when a line is added or moved.
void by_constants(int x, unsigned char row)
{
  int s0, s1;
  /* *= */
  na = x; na *= 0; E(na, wantmul[row][0]); ba = x; ba *= 0; E(ba, wantmul[row][0]); s0 = x; s0 *= 0; E(s0, wantmul[row][0]);
  // ba was overwritten by the line before, so it is loaded with x again before it is changed
  // through pa.
  s1 = x; s1 *= 0; E(s1, wantmul[row][0]); ba = x; pa = &ba; *pa *= 0; E(ba, wantmul[row][0]);
  na = x; na *= 1; E(na, wantmul[row][1]); ba = x; ba *= 1; E(ba, wantmul[row][1]); s0 = x; s0 *= 1; E(s0, wantmul[row][1]);
  s1 = x; s1 *= 1; E(s1, wantmul[row][1]); ba = x; pa = &ba; *pa *= 1; E(ba, wantmul[row][1]);
  // A shift by three places, with the bits above 15 lost: 0x1234 gives 0x91A0, and 0x8000 gives 0.
  na = x; na *= 8; E(na, wantmul[row][2]); ba = x; ba *= 8; E(ba, wantmul[row][2]); s0 = x; s0 *= 8; E(s0, wantmul[row][2]);
  s1 = x; s1 *= 8; E(s1, wantmul[row][2]); ba = x; pa = &ba; *pa *= 8; E(ba, wantmul[row][2]);
  // Negation wraps for the last row: -(-32768) is 0x8000 again.
  na = x; na *= (-1); E(na, wantmul[row][3]); ba = x; ba *= (-1); E(ba, wantmul[row][3]); s0 = x; s0 *= (-1); E(s0, wantmul[row][3]);
  s1 = x; s1 *= (-1); E(s1, wantmul[row][3]); ba = x; pa = &ba; *pa *= (-1); E(ba, wantmul[row][3]);
  // Shift and negation together: 4660 * 4 = 0x48D0, whose negative is 0xB730.
  na = x; na *= (-4); E(na, wantmul[row][4]); ba = x; ba *= (-4); E(ba, wantmul[row][4]); s0 = x; s0 *= (-4); E(s0, wantmul[row][4]);
  s1 = x; s1 *= (-4); E(s1, wantmul[row][4]); ba = x; pa = &ba; *pa *= (-4); E(ba, wantmul[row][4]);
  na = x; na *= 3; E(na, wantmul[row][5]); ba = x; ba *= 3; E(ba, wantmul[row][5]); s0 = x; s0 *= 3; E(s0, wantmul[row][5]);
  s1 = x; s1 *= 3; E(s1, wantmul[row][5]); ba = x; pa = &ba; *pa *= 3; E(ba, wantmul[row][5]);
  // Only the low byte of x reaches the result: 0x34 * 3 = 0x9C becomes the high byte and the low
  // byte is 0.
  na = x; na *= 768; E(na, wantmul[row][6]); ba = x; ba *= 768; E(ba, wantmul[row][6]); s0 = x; s0 *= 768; E(s0, wantmul[row][6]);
  s1 = x; s1 *= 768; E(s1, wantmul[row][6]); ba = x; pa = &ba; *pa *= 768; E(ba, wantmul[row][6]);
  // The high byte becomes the sum of both bytes of x, 0x12 + 0x34 = 0x46, and the low byte stays,
  // so the old low byte is needed for both.
  na = x; na *= 257; E(na, wantmul[row][7]); ba = x; ba *= 257; E(ba, wantmul[row][7]); s0 = x; s0 *= 257; E(s0, wantmul[row][7]);
  s1 = x; s1 *= 257; E(s1, wantmul[row][7]); ba = x; pa = &ba; *pa *= 257; E(ba, wantmul[row][7]);
  na = x; na *= 2; E(na, wantmul[row][8]); ba = x; ba *= 2; E(ba, wantmul[row][8]); s0 = x; s0 *= 2; E(s0, wantmul[row][8]);
  s1 = x; s1 *= 2; E(s1, wantmul[row][8]); ba = x; pa = &ba; *pa *= 2; E(ba, wantmul[row][8]);
  na = x; na *= 4; E(na, wantmul[row][9]); ba = x; ba *= 4; E(ba, wantmul[row][9]); s0 = x; s0 *= 4; E(s0, wantmul[row][9]);
  s1 = x; s1 *= 4; E(s1, wantmul[row][9]); ba = x; pa = &ba; *pa *= 4; E(ba, wantmul[row][9]);
  na = x; na *= (-2); E(na, wantmul[row][10]); ba = x; ba *= (-2); E(ba, wantmul[row][10]); s0 = x; s0 *= (-2); E(s0, wantmul[row][10]);
  s1 = x; s1 *= (-2); E(s1, wantmul[row][10]); ba = x; pa = &ba; *pa *= (-2); E(ba, wantmul[row][10]);
  na = x; na *= 256; E(na, wantmul[row][11]); ba = x; ba *= 256; E(ba, wantmul[row][11]); s0 = x; s0 *= 256; E(s0, wantmul[row][11]);
  s1 = x; s1 *= 256; E(s1, wantmul[row][11]); ba = x; pa = &ba; *pa *= 256; E(ba, wantmul[row][11]);
  // Both bytes of this factor are nonzero and it is no simple shift: 4660 * 4660 = 21715600, whose
  // low 16 bits are 0x5A90.
  na = x; na *= 4660; E(na, wantmul[row][12]); ba = x; ba *= 4660; E(ba, wantmul[row][12]); s0 = x; s0 *= 4660; E(s0, wantmul[row][12]);
  s1 = x; s1 *= 4660; E(s1, wantmul[row][12]); ba = x; pa = &ba; *pa *= 4660; E(ba, wantmul[row][12]);
  // The rom block uses the same columns in the same order as the lines above, one check for each
  // constant.
  rs = x; rs *= 0; E(rs, wantmul[row][0]);
  rs = x; rs *= 1; E(rs, wantmul[row][1]);
  rs = x; rs *= 8; E(rs, wantmul[row][2]);
  rs = x; rs *= (-1); E(rs, wantmul[row][3]);
  rs = x; rs *= (-4); E(rs, wantmul[row][4]);
  rs = x; rs *= 3; E(rs, wantmul[row][5]);
  rs = x; rs *= 768; E(rs, wantmul[row][6]);
  rs = x; rs *= 257; E(rs, wantmul[row][7]);
  rs = x; rs *= 2; E(rs, wantmul[row][8]);
  rs = x; rs *= 4; E(rs, wantmul[row][9]);
  rs = x; rs *= (-2); E(rs, wantmul[row][10]);
  rs = x; rs *= 256; E(rs, wantmul[row][11]);
  rs = x; rs *= 4660; E(rs, wantmul[row][12]);
  /* /= */
  na = x; na /= 0; E(na, wantdiv[row][0]); ba = x; ba /= 0; E(ba, wantdiv[row][0]); s0 = x; s0 /= 0; E(s0, wantdiv[row][0]);
  // With a constant divisor 0 the target is expected to keep x, also when it is reached through
  // the pointer.
  s1 = x; s1 /= 0; E(s1, wantdiv[row][0]); ba = x; pa = &ba; *pa /= 0; E(ba, wantdiv[row][0]);
  na = x; na /= 1; E(na, wantdiv[row][1]); ba = x; ba /= 1; E(ba, wantdiv[row][1]); s0 = x; s0 /= 1; E(s0, wantdiv[row][1]);
  s1 = x; s1 /= 1; E(s1, wantdiv[row][1]); ba = x; pa = &ba; *pa /= 1; E(ba, wantdiv[row][1]);
  // The quotient of -32768 by -1 does not fit and wraps to 0x8000, the same bits as the dividend.
  na = x; na /= (-1); E(na, wantdiv[row][2]); ba = x; ba /= (-1); E(ba, wantdiv[row][2]); s0 = x; s0 /= (-1); E(s0, wantdiv[row][2]);
  s1 = x; s1 /= (-1); E(s1, wantdiv[row][2]); ba = x; pa = &ba; *pa /= (-1); E(ba, wantdiv[row][2]);
  // Rounding is toward zero: -5 / 2 wants -2 (0xFFFE), where a bare arithmetic shift would leave
  // -3.
  na = x; na /= 2; E(na, wantdiv[row][3]); ba = x; ba /= 2; E(ba, wantdiv[row][3]); s0 = x; s0 /= 2; E(s0, wantdiv[row][3]);
  s1 = x; s1 /= 2; E(s1, wantdiv[row][3]); ba = x; pa = &ba; *pa /= 2; E(ba, wantdiv[row][3]);
  // -5 is smaller in magnitude than 8, so 0 is wanted; a bare arithmetic shift would end at -1.
  na = x; na /= 8; E(na, wantdiv[row][4]); ba = x; ba /= 8; E(ba, wantdiv[row][4]); s0 = x; s0 /= 8; E(s0, wantdiv[row][4]);
  s1 = x; s1 /= 8; E(s1, wantdiv[row][4]); ba = x; pa = &ba; *pa /= 8; E(ba, wantdiv[row][4]);
  // For 4660 the quotient is the high byte, 0x12, but for -5 it is 0 and not the 0xFF of its high
  // byte.
  na = x; na /= 256; E(na, wantdiv[row][5]); ba = x; ba /= 256; E(ba, wantdiv[row][5]); s0 = x; s0 /= 256; E(s0, wantdiv[row][5]);
  s1 = x; s1 /= 256; E(s1, wantdiv[row][5]); ba = x; pa = &ba; *pa /= 256; E(ba, wantdiv[row][5]);
  // The quotient by 16 with its sign turned: -32768 / -16 = 2048 = 0x0800.
  na = x; na /= (-16); E(na, wantdiv[row][6]); ba = x; ba /= (-16); E(ba, wantdiv[row][6]); s0 = x; s0 /= (-16); E(s0, wantdiv[row][6]);
  s1 = x; s1 /= (-16); E(s1, wantdiv[row][6]); ba = x; pa = &ba; *pa /= (-16); E(ba, wantdiv[row][6]);
  // 7 is no power of two: 4660 / 7 = 665 = 0x0299.
  na = x; na /= 7; E(na, wantdiv[row][7]); ba = x; ba /= 7; E(ba, wantdiv[row][7]); s0 = x; s0 /= 7; E(s0, wantdiv[row][7]);
  s1 = x; s1 /= 7; E(s1, wantdiv[row][7]); ba = x; pa = &ba; *pa /= 7; E(ba, wantdiv[row][7]);
  // 4660 / -256 is -18 (0xFFEE), and -32768 / -256 is 128, which fits without wrapping.
  na = x; na /= (-256); E(na, wantdiv[row][8]); ba = x; ba /= (-256); E(ba, wantdiv[row][8]); s0 = x; s0 /= (-256); E(s0, wantdiv[row][8]);
  s1 = x; s1 /= (-256); E(s1, wantdiv[row][8]); ba = x; pa = &ba; *pa /= (-256); E(ba, wantdiv[row][8]);
  // Quotients into rom, with columns 0 to 8 of wantdiv.
  rs = x; rs /= 0; E(rs, wantdiv[row][0]);
  rs = x; rs /= 1; E(rs, wantdiv[row][1]);
  rs = x; rs /= (-1); E(rs, wantdiv[row][2]);
  rs = x; rs /= 2; E(rs, wantdiv[row][3]);
  rs = x; rs /= 8; E(rs, wantdiv[row][4]);
  rs = x; rs /= 256; E(rs, wantdiv[row][5]);
  rs = x; rs /= (-16); E(rs, wantdiv[row][6]);
  rs = x; rs /= 7; E(rs, wantdiv[row][7]);
  rs = x; rs /= (-256); E(rs, wantdiv[row][8]);
  /* %= */
  na = x; na %= 0; E(na, wantmod[row][0]); ba = x; ba %= 0; E(ba, wantmod[row][0]); s0 = x; s0 %= 0; E(s0, wantmod[row][0]);
  s1 = x; s1 %= 0; E(s1, wantmod[row][0]); ba = x; pa = &ba; *pa %= 0; E(ba, wantmod[row][0]);
  na = x; na %= 1; E(na, wantmod[row][1]); ba = x; ba %= 1; E(ba, wantmod[row][1]); s0 = x; s0 %= 1; E(s0, wantmod[row][1]);
  s1 = x; s1 %= 1; E(s1, wantmod[row][1]); ba = x; pa = &ba; *pa %= 1; E(ba, wantmod[row][1]);
  // The remainder is 0 for every x, also for -32768, whose quotient by -1 does not fit an int.
  na = x; na %= (-1); E(na, wantmod[row][2]); ba = x; ba %= (-1); E(ba, wantmod[row][2]); s0 = x; s0 %= (-1); E(s0, wantmod[row][2]);
  s1 = x; s1 %= (-1); E(s1, wantmod[row][2]); ba = x; pa = &ba; *pa %= (-1); E(ba, wantmod[row][2]);
  // A mask of the low four bits serves for 4660, which leaves 4, but not for -5: the wanted
  // remainder is -5, while -5 & 15 is 11.
  na = x; na %= 16; E(na, wantmod[row][3]); ba = x; ba %= 16; E(ba, wantmod[row][3]); s0 = x; s0 %= 16; E(s0, wantmod[row][3]);
  s1 = x; s1 %= 16; E(s1, wantmod[row][3]); ba = x; pa = &ba; *pa %= 16; E(ba, wantmod[row][3]);
  // The sign of the divisor has no effect on a remainder, so this column equals the one for 16.
  na = x; na %= (-16); E(na, wantmod[row][4]); ba = x; ba %= (-16); E(ba, wantmod[row][4]); s0 = x; s0 %= (-16); E(s0, wantmod[row][4]);
  s1 = x; s1 %= (-16); E(s1, wantmod[row][4]); ba = x; pa = &ba; *pa %= (-16); E(ba, wantmod[row][4]);
  na = x; na %= 7; E(na, wantmod[row][5]); ba = x; ba %= 7; E(ba, wantmod[row][5]); s0 = x; s0 %= 7; E(s0, wantmod[row][5]);
  s1 = x; s1 %= 7; E(s1, wantmod[row][5]); ba = x; pa = &ba; *pa %= 7; E(ba, wantmod[row][5]);
  // 4660 leaves its low byte, 0x34; -5 is smaller in magnitude than 256 and stays whole, with 0xFF
  // in its high byte.
  na = x; na %= 256; E(na, wantmod[row][6]); ba = x; ba %= 256; E(ba, wantmod[row][6]); s0 = x; s0 %= 256; E(s0, wantmod[row][6]);
  s1 = x; s1 %= 256; E(s1, wantmod[row][6]); ba = x; pa = &ba; *pa %= 256; E(ba, wantmod[row][6]);
  // A negative divisor that is no power of two: -5 leaves 0, and -32768 = -5 * 6553 - 3 leaves -3.
  na = x; na %= (-5); E(na, wantmod[row][7]); ba = x; ba %= (-5); E(ba, wantmod[row][7]); s0 = x; s0 %= (-5); E(s0, wantmod[row][7]);
  s1 = x; s1 %= (-5); E(s1, wantmod[row][7]); ba = x; pa = &ba; *pa %= (-5); E(ba, wantmod[row][7]);
  // Remainders into rom, with the columns of wantmod and not those of wantdiv.
  rs = x; rs %= 0; E(rs, wantmod[row][0]);
  rs = x; rs %= 1; E(rs, wantmod[row][1]);
  rs = x; rs %= (-1); E(rs, wantmod[row][2]);
  rs = x; rs %= 16; E(rs, wantmod[row][3]);
  rs = x; rs %= (-16); E(rs, wantmod[row][4]);
  rs = x; rs %= 7; E(rs, wantmod[row][5]);
  rs = x; rs %= 256; E(rs, wantmod[row][6]);
  rs = x; rs %= (-5); E(rs, wantmod[row][7]);
}

// The unsigned twin of by_constants, with the same six targets and reloads. Constants such as
// 0xFFFC act like -4 in a product, but as large numbers in a quotient or a remainder.
void uby_constants(unsigned int x, unsigned char row)
{
  unsigned int s0, s1;
  /* *= */
  nu = x; nu *= 0x0000; E(nu, uwantmul[row][0]); bu = x; bu *= 0x0000; E(bu, uwantmul[row][0]); s0 = x; s0 *= 0x0000; E(s0, uwantmul[row][0]);
  s1 = x; s1 *= 0x0000; E(s1, uwantmul[row][0]); bu = x; pu = &bu; *pu *= 0x0000; E(bu, uwantmul[row][0]);
  nu = x; nu *= 0x0001; E(nu, uwantmul[row][1]); bu = x; bu *= 0x0001; E(bu, uwantmul[row][1]); s0 = x; s0 *= 0x0001; E(s0, uwantmul[row][1]);
  s1 = x; s1 *= 0x0001; E(s1, uwantmul[row][1]); bu = x; pu = &bu; *pu *= 0x0001; E(bu, uwantmul[row][1]);
  nu = x; nu *= 0x0008; E(nu, uwantmul[row][2]); bu = x; bu *= 0x0008; E(bu, uwantmul[row][2]); s0 = x; s0 *= 0x0008; E(s0, uwantmul[row][2]);
  s1 = x; s1 *= 0x0008; E(s1, uwantmul[row][2]); bu = x; pu = &bu; *pu *= 0x0008; E(bu, uwantmul[row][2]);
  nu = x; nu *= 0xFFFF; E(nu, uwantmul[row][3]); bu = x; bu *= 0xFFFF; E(bu, uwantmul[row][3]); s0 = x; s0 *= 0xFFFF; E(s0, uwantmul[row][3]);
  s1 = x; s1 *= 0xFFFF; E(s1, uwantmul[row][3]); bu = x; pu = &bu; *pu *= 0xFFFF; E(bu, uwantmul[row][3]);
  // 0xFFFB * 0xFFFC wants 0x0014, the same bits as -5 * -4 = 20.
  nu = x; nu *= 0xFFFC; E(nu, uwantmul[row][4]); bu = x; bu *= 0xFFFC; E(bu, uwantmul[row][4]); s0 = x; s0 *= 0xFFFC; E(s0, uwantmul[row][4]);
  s1 = x; s1 *= 0xFFFC; E(s1, uwantmul[row][4]); bu = x; pu = &bu; *pu *= 0xFFFC; E(bu, uwantmul[row][4]);
  nu = x; nu *= 0x0003; E(nu, uwantmul[row][5]); bu = x; bu *= 0x0003; E(bu, uwantmul[row][5]); s0 = x; s0 *= 0x0003; E(s0, uwantmul[row][5]);
  s1 = x; s1 *= 0x0003; E(s1, uwantmul[row][5]); bu = x; pu = &bu; *pu *= 0x0003; E(bu, uwantmul[row][5]);
  nu = x; nu *= 0x0300; E(nu, uwantmul[row][6]); bu = x; bu *= 0x0300; E(bu, uwantmul[row][6]); s0 = x; s0 *= 0x0300; E(s0, uwantmul[row][6]);
  s1 = x; s1 *= 0x0300; E(s1, uwantmul[row][6]); bu = x; pu = &bu; *pu *= 0x0300; E(bu, uwantmul[row][6]);
  nu = x; nu *= 0x0101; E(nu, uwantmul[row][7]); bu = x; bu *= 0x0101; E(bu, uwantmul[row][7]); s0 = x; s0 *= 0x0101; E(s0, uwantmul[row][7]);
  s1 = x; s1 *= 0x0101; E(s1, uwantmul[row][7]); bu = x; pu = &bu; *pu *= 0x0101; E(bu, uwantmul[row][7]);
  nu = x; nu *= 0x0002; E(nu, uwantmul[row][8]); bu = x; bu *= 0x0002; E(bu, uwantmul[row][8]); s0 = x; s0 *= 0x0002; E(s0, uwantmul[row][8]);
  s1 = x; s1 *= 0x0002; E(s1, uwantmul[row][8]); bu = x; pu = &bu; *pu *= 0x0002; E(bu, uwantmul[row][8]);
  nu = x; nu *= 0x0004; E(nu, uwantmul[row][9]); bu = x; bu *= 0x0004; E(bu, uwantmul[row][9]); s0 = x; s0 *= 0x0004; E(s0, uwantmul[row][9]);
  s1 = x; s1 *= 0x0004; E(s1, uwantmul[row][9]); bu = x; pu = &bu; *pu *= 0x0004; E(bu, uwantmul[row][9]);
  // Column 10 of this table; the signed function takes the same factor from column 12.
  nu = x; nu *= 0x1234; E(nu, uwantmul[row][10]); bu = x; bu *= 0x1234; E(bu, uwantmul[row][10]); s0 = x; s0 *= 0x1234; E(s0, uwantmul[row][10]);
  s1 = x; s1 *= 0x1234; E(s1, uwantmul[row][10]); bu = x; pu = &bu; *pu *= 0x1234; E(bu, uwantmul[row][10]);
  // The rom products, with ru loaded anew each time because the multiplication replaces it.
  ru = x; ru *= 0x0000; E(ru, uwantmul[row][0]);
  ru = x; ru *= 0x0001; E(ru, uwantmul[row][1]);
  ru = x; ru *= 0x0008; E(ru, uwantmul[row][2]);
  ru = x; ru *= 0xFFFF; E(ru, uwantmul[row][3]);
  ru = x; ru *= 0xFFFC; E(ru, uwantmul[row][4]);
  ru = x; ru *= 0x0003; E(ru, uwantmul[row][5]);
  ru = x; ru *= 0x0300; E(ru, uwantmul[row][6]);
  ru = x; ru *= 0x0101; E(ru, uwantmul[row][7]);
  ru = x; ru *= 0x0002; E(ru, uwantmul[row][8]);
  ru = x; ru *= 0x0004; E(ru, uwantmul[row][9]);
  ru = x; ru *= 0x1234; E(ru, uwantmul[row][10]);
  /* /= */
  nu = x; nu /= 0x0000; E(nu, uwantdiv[row][0]); bu = x; bu /= 0x0000; E(bu, uwantdiv[row][0]); s0 = x; s0 /= 0x0000; E(s0, uwantdiv[row][0]);
  s1 = x; s1 /= 0x0000; E(s1, uwantdiv[row][0]); bu = x; pu = &bu; *pu /= 0x0000; E(bu, uwantdiv[row][0]);
  nu = x; nu /= 0x0001; E(nu, uwantdiv[row][1]); bu = x; bu /= 0x0001; E(bu, uwantdiv[row][1]); s0 = x; s0 /= 0x0001; E(s0, uwantdiv[row][1]);
  s1 = x; s1 /= 0x0001; E(s1, uwantdiv[row][1]); bu = x; pu = &bu; *pu /= 0x0001; E(bu, uwantdiv[row][1]);
  // None of the rows holds 0xFFFF, so the quotient is 0 in all of them.
  nu = x; nu /= 0xFFFF; E(nu, uwantdiv[row][2]); bu = x; bu /= 0xFFFF; E(bu, uwantdiv[row][2]); s0 = x; s0 /= 0xFFFF; E(s0, uwantdiv[row][2]);
  s1 = x; s1 /= 0xFFFF; E(s1, uwantdiv[row][2]); bu = x; pu = &bu; *pu /= 0xFFFF; E(bu, uwantdiv[row][2]);
  nu = x; nu /= 0xFFFE; E(nu, uwantdiv[row][3]); bu = x; bu /= 0xFFFE; E(bu, uwantdiv[row][3]); s0 = x; s0 /= 0xFFFE; E(s0, uwantdiv[row][3]);
  s1 = x; s1 /= 0xFFFE; E(s1, uwantdiv[row][3]); bu = x; pu = &bu; *pu /= 0xFFFE; E(bu, uwantdiv[row][3]);
  // A logical shift, with zero entering at the top: 0xFFFB gives 0x7FFD, 0x8000 gives 0x4000.
  nu = x; nu /= 0x0002; E(nu, uwantdiv[row][4]); bu = x; bu /= 0x0002; E(bu, uwantdiv[row][4]); s0 = x; s0 /= 0x0002; E(s0, uwantdiv[row][4]);
  s1 = x; s1 /= 0x0002; E(s1, uwantdiv[row][4]); bu = x; pu = &bu; *pu /= 0x0002; E(bu, uwantdiv[row][4]);
  nu = x; nu /= 0x0008; E(nu, uwantdiv[row][5]); bu = x; bu /= 0x0008; E(bu, uwantdiv[row][5]); s0 = x; s0 /= 0x0008; E(s0, uwantdiv[row][5]);
  s1 = x; s1 /= 0x0008; E(s1, uwantdiv[row][5]); bu = x; pu = &bu; *pu /= 0x0008; E(bu, uwantdiv[row][5]);
  // The high byte moves down and zero fills the upper one: 0xFFFB gives 0x00FF, where the signed
  // division of the same bits gives 0.
  nu = x; nu /= 0x0100; E(nu, uwantdiv[row][6]); bu = x; bu /= 0x0100; E(bu, uwantdiv[row][6]); s0 = x; s0 /= 0x0100; E(s0, uwantdiv[row][6]);
  s1 = x; s1 /= 0x0100; E(s1, uwantdiv[row][6]); bu = x; pu = &bu; *pu /= 0x0100; E(bu, uwantdiv[row][6]);
  nu = x; nu /= 0x0007; E(nu, uwantdiv[row][7]); bu = x; bu /= 0x0007; E(bu, uwantdiv[row][7]); s0 = x; s0 /= 0x0007; E(s0, uwantdiv[row][7]);
  s1 = x; s1 /= 0x0007; E(s1, uwantdiv[row][7]); bu = x; pu = &bu; *pu /= 0x0007; E(bu, uwantdiv[row][7]);
  // The rows fall on both sides of this divisor: 0xFFFB gives 1, while 0x1234 and 0x8000 give 0.
  nu = x; nu /= 0xFFF0; E(nu, uwantdiv[row][8]); bu = x; bu /= 0xFFF0; E(bu, uwantdiv[row][8]); s0 = x; s0 /= 0xFFF0; E(s0, uwantdiv[row][8]);
  s1 = x; s1 /= 0xFFF0; E(s1, uwantdiv[row][8]); bu = x; pu = &bu; *pu /= 0xFFF0; E(bu, uwantdiv[row][8]);
  ru = x; ru /= 0x0000; E(ru, uwantdiv[row][0]);
  ru = x; ru /= 0x0001; E(ru, uwantdiv[row][1]);
  ru = x; ru /= 0xFFFF; E(ru, uwantdiv[row][2]);
  ru = x; ru /= 0xFFFE; E(ru, uwantdiv[row][3]);
  ru = x; ru /= 0x0002; E(ru, uwantdiv[row][4]);
  ru = x; ru /= 0x0008; E(ru, uwantdiv[row][5]);
  ru = x; ru /= 0x0100; E(ru, uwantdiv[row][6]);
  ru = x; ru /= 0x0007; E(ru, uwantdiv[row][7]);
  ru = x; ru /= 0xFFF0; E(ru, uwantdiv[row][8]);
  /* %= */
  nu = x; nu %= 0x0000; E(nu, uwantmod[row][0]); bu = x; bu %= 0x0000; E(bu, uwantmod[row][0]); s0 = x; s0 %= 0x0000; E(s0, uwantmod[row][0]);
  s1 = x; s1 %= 0x0000; E(s1, uwantmod[row][0]); bu = x; pu = &bu; *pu %= 0x0000; E(bu, uwantmod[row][0]);
  nu = x; nu %= 0x0001; E(nu, uwantmod[row][1]); bu = x; bu %= 0x0001; E(bu, uwantmod[row][1]); s0 = x; s0 %= 0x0001; E(s0, uwantmod[row][1]);
  s1 = x; s1 %= 0x0001; E(s1, uwantmod[row][1]); bu = x; pu = &bu; *pu %= 0x0001; E(bu, uwantmod[row][1]);
  // Every row is below 0xFFFF, so the target has to come back unchanged.
  nu = x; nu %= 0xFFFF; E(nu, uwantmod[row][2]); bu = x; bu %= 0xFFFF; E(bu, uwantmod[row][2]); s0 = x; s0 %= 0xFFFF; E(s0, uwantmod[row][2]);
  s1 = x; s1 %= 0xFFFF; E(s1, uwantmod[row][2]); bu = x; pu = &bu; *pu %= 0xFFFF; E(bu, uwantmod[row][2]);
  // For unsigned values the mask of the low four bits is the whole answer: 0xFFFB leaves 0x000B.
  nu = x; nu %= 0x0010; E(nu, uwantmod[row][3]); bu = x; bu %= 0x0010; E(bu, uwantmod[row][3]); s0 = x; s0 %= 0x0010; E(s0, uwantmod[row][3]);
  s1 = x; s1 %= 0x0010; E(s1, uwantmod[row][3]); bu = x; pu = &bu; *pu %= 0x0010; E(bu, uwantmod[row][3]);
  // 0xFFF0 is not treated as -16: 0x1234 and 0x8000 are smaller and stay as they are, and 0xFFFB -
  // 0xFFF0 leaves 0x000B.
  nu = x; nu %= 0xFFF0; E(nu, uwantmod[row][4]); bu = x; bu %= 0xFFF0; E(bu, uwantmod[row][4]); s0 = x; s0 %= 0xFFF0; E(s0, uwantmod[row][4]);
  s1 = x; s1 %= 0xFFF0; E(s1, uwantmod[row][4]); bu = x; pu = &bu; *pu %= 0xFFF0; E(bu, uwantmod[row][4]);
  nu = x; nu %= 0x0007; E(nu, uwantmod[row][5]); bu = x; bu %= 0x0007; E(bu, uwantmod[row][5]); s0 = x; s0 %= 0x0007; E(s0, uwantmod[row][5]);
  s1 = x; s1 %= 0x0007; E(s1, uwantmod[row][5]); bu = x; pu = &bu; *pu %= 0x0007; E(bu, uwantmod[row][5]);
  nu = x; nu %= 0x0100; E(nu, uwantmod[row][6]); bu = x; bu %= 0x0100; E(bu, uwantmod[row][6]); s0 = x; s0 %= 0x0100; E(s0, uwantmod[row][6]);
  s1 = x; s1 %= 0x0100; E(s1, uwantmod[row][6]); bu = x; pu = &bu; *pu %= 0x0100; E(bu, uwantmod[row][6]);
  // Clears the top bit and keeps the rest: 0xFFFB leaves 0x7FFB, and 0x8000 leaves 0.
  nu = x; nu %= 0x8000; E(nu, uwantmod[row][7]); bu = x; bu %= 0x8000; E(bu, uwantmod[row][7]); s0 = x; s0 %= 0x8000; E(s0, uwantmod[row][7]);
  s1 = x; s1 %= 0x8000; E(s1, uwantmod[row][7]); bu = x; pu = &bu; *pu %= 0x8000; E(bu, uwantmod[row][7]);
  // The rom remainders close the function, again in the column order of uwantmod.
  ru = x; ru %= 0x0000; E(ru, uwantmod[row][0]);
  ru = x; ru %= 0x0001; E(ru, uwantmod[row][1]);
  ru = x; ru %= 0xFFFF; E(ru, uwantmod[row][2]);
  ru = x; ru %= 0x0010; E(ru, uwantmod[row][3]);
  ru = x; ru %= 0xFFF0; E(ru, uwantmod[row][4]);
  ru = x; ru %= 0x0007; E(ru, uwantmod[row][5]);
  ru = x; ru %= 0x0100; E(ru, uwantmod[row][6]);
  ru = x; ru %= 0x8000; E(ru, uwantmod[row][7]);
}

// Passes x and y with the wanted product, quotient and remainder in this order, then the constant
// tests with their table rows. The number of calls fixes the expected total: 39 checks for each
// call by variables, 180 for a signed and 168 for an unsigned call by constants.
void main(void)
{
  // These four calls cover every pairing of signs: the quotient is negative when the signs differ,
  // and the remainder is negative when x is.
  by_variables(7, 2, 0x000E, 0x0003, 0x0001);
  by_variables(7, -2, 0xFFF2, 0xFFFD, 0x0001);
  by_variables(-7, 2, 0xFFF2, 0xFFFD, 0xFFFF);
  by_variables(-7, -2, 0x000E, 0x0003, 0xFFFF);
  // Both the product and the quotient are 32768, which wraps to 0x8000; the remainder is 0.
  by_variables(-32768, -1, 0x8000, 0x8000, 0x0000);
  // 4660 = 257 * 18 + 34, hence 0x0012 and 0x0022.
  by_variables(4660, 257, 0x4634, 0x0012, 0x0022);
  // The product -60000 wraps to 0x15A0; 300 / -200 is -1 with 100 (0x0064) left over.
  by_variables(300, -200, 0x15A0, 0xFFFF, 0x0064);
  uby_variables(0x0007, 0x0002, 0x000E, 0x0003, 0x0001);
  uby_variables(0xFFF9, 0x0002, 0xFFF2, 0x7FFC, 0x0001);
  // The same bits as the signed call with -32768 and -1: the product agrees, but the quotient is
  // now 0 and the remainder 0x8000.
  uby_variables(0x8000, 0xFFFF, 0x8000, 0x0000, 0x8000);
  uby_variables(0x1234, 0x0101, 0x4634, 0x0012, 0x0022);
  // 60000 * 300 = 18000000 keeps 0xA880 in its low 16 bits; the division is exact, 200 with
  // remainder 0.
  uby_variables(0xEA60, 0x012C, 0xA880, 0x00C8, 0x0000);
  // The second argument picks the table row, so 4660, -5 and -32768 have to keep the rows 0, 1 and
  // 2.
  by_constants(4660, 0);
  by_constants(-5, 1);
  by_constants(-32768, 2);
  // The rows hold the same three bit patterns as the signed calls, so the two sets of tables
  // differ just where signedness or the list of constants does.
  uby_constants(0x1234, 0);
  uby_constants(0xFFFB, 1);
  uby_constants(0x8000, 2);
}

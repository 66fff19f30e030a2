// The traditional build's short long and long *, / and %, signed and
// unsigned. Each row of a table of long_muldiv.inc (a, b, a / b, a % b,
// a * b) is computed from every operand kind: access RAM (near), banked RAM,
// the frame (auto locals; static and overlaid with -scs and -sco), a RAM
// pointer (FSR0), the table itself in program memory (TBLPTR), a called
// function's result in the math library's registers, and as a product,
// quotient or remainder used in place by +. Then every constant of a list,
// on either side and into access and banked results, is checked against
// the same operation by a variable holding it (the tables check that one).
// expect fails:2=0 bad:2=0 checks:2=2431

#include "long_muldiv.inc"

// One row of a table through every operand kind.
#define ROWS(N, T, TABLE, NA, NB, NR, GA, GB, GR, LA, LB, PA, PB, RET, CHECK) \
  FOR_ROWS(N, T, TABLE, NA, NB, GA, GB, LA, LB)                              \
    NR = NA / NB;                                                             \
    CHECK(NR, T->q);                                                          \
    NR = NA % NB;                                                             \
    CHECK(NR, T->r);                                                          \
    NR = NA * NB;                                                             \
    CHECK(NR, T->p);                                                          \
    GR = GA / GB;                                                             \
    CHECK(GR, T->q);                                                          \
    GR = GA % GB;                                                             \
    CHECK(GR, T->r);                                                          \
    GR = GA * GB;                                                             \
    CHECK(GR, T->p);                                                          \
    GR = LA / LB;                                                             \
    CHECK(GR, T->q);                                                          \
    GR = LA % LB;                                                             \
    CHECK(GR, T->r);                                                          \
    GR = LA * LB;                                                             \
    CHECK(GR, T->p);                                                          \
    GR = GA * LB;                                                             \
    CHECK(GR, T->p);                                                          \
    GR = LA / GB;                                                             \
    CHECK(GR, T->q);                                                          \
    GR = *PA / LB;                                                            \
    CHECK(GR, T->q);                                                          \
    GR = LA % *PB;                                                            \
    CHECK(GR, T->r);                                                          \
    GR = *PA * *PB;                                                           \
    CHECK(GR, T->p);                                                          \
    GR = T->a / GB;                                                           \
    CHECK(GR, T->q);                                                          \
    GR = GA % T->b;                                                           \
    CHECK(GR, T->r);                                                          \
    GR = T->a * T->b;                                                         \
    CHECK(GR, T->p);                                                          \
    GR = RET() / GB;                                                          \
    CHECK(GR, T->q);                                                          \
    GR = RET() % NB;                                                          \
    CHECK(GR, T->r);                                                          \
    GR = GB * RET();                                                          \
    CHECK(GR, T->p);                                                          \
    GR = GA * GB + NB;                                                        \
    CHECK(GR, T->p + NB);                                                     \
    GR = GA / GB + NB;                                                        \
    CHECK(GR, T->q + NB);                                                     \
    GR = GA % GB + NB;                                                        \
    CHECK(GR, T->r + NB);                                                     \
  }

// X times K on either side, into access and banked results.
#define MULK(K, NX, GX, NR, GR, GK, CHECK) \
  GK = (K);                                \
  NR = NX * (K);                           \
  CHECK(NR, GX * GK);                      \
  GR = (K) * GX;                           \
  CHECK(GR, GX * GK);

// X divided by K, and its remainder, into access and banked results.
#define DIVK(K, NX, GX, NR, GR, GK, CHECK) \
  GK = (K);                                \
  NR = NX / (K);                           \
  CHECK(NR, GX / GK);                      \
  GR = GX / (K);                           \
  CHECK(GR, GX / GK);                      \
  NR = NX % (K);                           \
  CHECK(NR, GX % GK);                      \
  GR = GX % (K);                           \
  CHECK(GR, GX % GK);

// The total on the expect line is the sum of the parts of this function: 805 checks from the
// tables, then 450, 420, 408 and 348 from the four loops, which makes 2431. Adding or removing a
// row, a constant or a check changes that sum, so the expect line has to change with it.
void main(void)
{
  // These carry no storage class, so the build options decide where they live; writing static here
  // would take away the auto case. They serve the tables alone, and the loops over constants below
  // do not touch them.
  long la, lb;
  unsigned long ula, ulb;
  short long sla, slb;
  unsigned short long usla, uslb;

  // The four tables give 12 + 7 + 10 + 6 = 35 rows with 23 checks each. For a row with a = 7 and b
  // = 2 the expected values would be q = 3, r = 1 and p = 14. The function passed as RET has to
  // return the row's a, because RET() / GB is compared with q. ROWS ends with the brace that
  // closes the block opened by FOR_ROWS, so no semicolon follows a use.
  ROWS(12, ts32, rows_s32, na, nb, nr, ga, gb, gr, la, lb, pa, pb, ret_s32, check32)
  ROWS(7, tu32, rows_u32, nua, nub, nur, gua, gub, gur, ula, ulb, pua, pub, ret_u32, check32)
  ROWS(10, ts24, rows_s24, nsa, nsb, nsr, gsa, gsb, gsr, sla, slb, psa, psb, ret_s24, check24)
  ROWS(6, tu24, rows_u24, nusa, nusb, nusr, gusa, gusb, gusr, usla, uslb, pusa, pusb, ret_u24,
       check24)

  for (vs32 = v_s32, i = 0; i < 6; ++vs32, ++i) {
    na = *vs32;
    // The banked copy must stay equal to the access copy for the whole pass: MULK and DIVK compute
    // one result from na but take the expected value from ga. Nothing further down in the loop
    // body writes either of them.
    ga = na;
    // The addend for the in-place sums after the constant list. Its four bytes all differ and none
    // is zero, so an addition that drops or swaps a byte gives a different sum.
    nb = 0x01020304;
    // With x = 5 and K = 3, gk becomes 3, nr = 5 * 3 and gr = 3 * 5, and both must equal ga * gk =
    // 15. The macros put K in parentheses, which -2147483647 - 1 depends on: bare, x / K would
    // divide by -2147483647 and then subtract 1. One pass makes 13 * 2 + 11 * 4 + 5 = 75 checks.
    MULK(0, na, ga, nr, gr, gk, check32)
    MULK(1, na, ga, nr, gr, gk, check32)
    MULK(-1, na, ga, nr, gr, gk, check32)
    MULK(2, na, ga, nr, gr, gk, check32)
    MULK(3, na, ga, nr, gr, gk, check32)
    MULK(8, na, ga, nr, gr, gk, check32)
    MULK(-8, na, ga, nr, gr, gk, check32)
    MULK(256, na, ga, nr, gr, gk, check32)
    MULK(-256, na, ga, nr, gr, gk, check32)
    MULK(65536, na, ga, nr, gr, gk, check32)
    MULK(65792, na, ga, nr, gr, gk, check32)
    MULK(0x7FFFFFFF, na, ga, nr, gr, gk, check32)
    MULK(-2147483647 - 1, na, ga, nr, gr, gk, check32)
    DIVK(1, na, ga, nr, gr, gk, check32)
    DIVK(-1, na, ga, nr, gr, gk, check32)
    DIVK(2, na, ga, nr, gr, gk, check32)
    DIVK(3, na, ga, nr, gr, gk, check32)
    DIVK(8, na, ga, nr, gr, gk, check32)
    DIVK(-8, na, ga, nr, gr, gk, check32)
    DIVK(256, na, ga, nr, gr, gk, check32)
    DIVK(-256, na, ga, nr, gr, gk, check32)
    DIVK(4096, na, ga, nr, gr, gk, check32)
    DIVK(65792, na, ga, nr, gr, gk, check32)
    DIVK(-2147483647 - 1, na, ga, nr, gr, gk, check32)
    // In the registers: a product, a quotient and a remainder by a
    // constant used in place by +.
    gr = na * 3 + nb;
    // The expected value still multiplies by the literal 3, but from the banked operand. MULK(3)
    // above has already compared that product with the one by a variable, so what is new here is
    // the addition to a product not yet stored.
    check32(gr, ga * 3 + nb);
    gr = na / -3 + nb;
    // Until this line gk holds -2147483648 from the last DIVK, so the reference below would divide
    // by the wrong number without it. The value -3 then serves the remainder check as well.
    gk = -3;
    check32(gr, ga / gk + nb);
    gr = na % -3 + nb;
    // The test asks that constant and variable divisors agree on sign, not for a fixed number.
    // Where division truncates toward zero, 7 / -3 is -2 and 7 % -3 is 7 - 6 = 1.
    check32(gr, ga % gk + nb);
    gr = na % 7 + nb;
    gk = 7;
    check32(gr, ga % gk + nb);
    gr = -1 * ga;
    // The reference is a subtraction, so this check does not lean on another multiplication. The
    // most negative value is its own negation in 32 bits: 0 - 0x80000000 wraps to 0x80000000.
    check32(gr, 0 - ga);
  }

  for (vu32 = v_u32, i = 0; i < 6; ++vu32, ++i) {
    nua = *vu32;
    gua = nua;
    nub = 0x01020304;
    // Unsigned products wrap modulo 2 to the 32nd, so 2 * 0x80000000 is 0 and 2 * 0xFFFFFFFF is
    // 0xFFFFFFFE. The pass makes 10 * 2 + 11 * 4 + 6 = 70 checks.
    MULK(0, nua, gua, nur, gur, guk, check32)
    MULK(1, nua, gua, nur, gur, guk, check32)
    MULK(2, nua, gua, nur, gur, guk, check32)
    MULK(3, nua, gua, nur, gur, guk, check32)
    MULK(8, nua, gua, nur, gur, guk, check32)
    MULK(256, nua, gua, nur, gur, guk, check32)
    MULK(65792, nua, gua, nur, gur, guk, check32)
    MULK(0x80000000, nua, gua, nur, gur, guk, check32)
    MULK(0xFFFFFFFF, nua, gua, nur, gur, guk, check32)
    MULK(0xFFF, nua, gua, nur, gur, guk, check32)
    DIVK(1, nua, gua, nur, gur, guk, check32)
    DIVK(2, nua, gua, nur, gur, guk, check32)
    DIVK(3, nua, gua, nur, gur, guk, check32)
    DIVK(128, nua, gua, nur, gur, guk, check32)
    DIVK(256, nua, gua, nur, gur, guk, check32)
    DIVK(4096, nua, gua, nur, gur, guk, check32)
    DIVK(65536, nua, gua, nur, gur, guk, check32)
    DIVK(65792, nua, gua, nur, gur, guk, check32)
    DIVK(0x80000000, nua, gua, nur, gur, guk, check32)
    DIVK(0xFFFFFFFF, nua, gua, nur, gur, guk, check32)
    DIVK(0xFFF, nua, gua, nur, gur, guk, check32)
    // x * 256 and x / 256 by byte moves, into an access result from an
    // access operand too; in the registers with a constant on either side.
    nur = nua / 256;
    // guk was left at 0xFFF by the last DIVK and must be set before the reference reads it. As an
    // example, 0x12345678 / 256 is 0x00123456: three bytes move down by one and the top byte is
    // cleared.
    guk = 256;
    check32(nur, gua / guk);
    gur = nua * 3 + nub;
    check32(gur, gua * 3 + nub);
    gur = nua / 1000 + nub;
    // This value has to last through the remainder check as well. For 1234567 the quotient is 1234
    // and the remainder 567, each with nub added before it is compared.
    guk = 1000;
    check32(gur, gua / guk + nub);
    gur = nua % 1000 + nub;
    check32(gur, gua % guk + nub);
    // Here the loop's value is the divisor, so an entry of v_u32 that is zero would make this a
    // division by zero. When the entry is above 1000000 the remainder is 1000000 itself.
    gur = 1000000 % gua + nub;
    guk = 1000000;
    check32(gur, guk % gua + nub);
    // The divisor computed straight into the library's register.
    gur = 1000000 % (gua + nub) + nub;
    // The reference stores the sum first and divides by a plain variable, while guk still holds
    // 1000000. The sum must not wrap to zero, which an entry of 0xFEFDFCFC would cause.
    // Overwriting gub does no harm, since the tables have been run by now.
    gub = gua + nub;
    check32(gur, guk % gub + nub);
  }

  for (vs24 = v_s24, i = 0; i < 6; ++vs24, ++i) {
    nsa = *vs24;
    // As in the 32-bit loops, both copies must match while the constants run. No addend is set up,
    // because this loop has no sums after its list.
    gsa = nsa;
    // The casts on the large constants keep both operands at 24 bits; a long operand would widen
    // the operation to 32 bits and test other code. Results wrap at 24 bits, so 0x7FFFFF * 2 is
    // 0xFFFFFE, which reads as -2. One pass makes 12 * 2 + 11 * 4 = 68 checks.
    MULK(0, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(1, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(-1, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(2, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(3, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(8, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(-8, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(256, nsa, gsa, nsr, gsr, gsk, check24)
    MULK(-256, nsa, gsa, nsr, gsr, gsk, check24)
    MULK((short long)65792, nsa, gsa, nsr, gsr, gsk, check24)
    MULK((short long)0x7FFFFF, nsa, gsa, nsr, gsr, gsk, check24)
    MULK((short long)-8388608, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(1, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(-1, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(2, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(3, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(8, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(-8, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(256, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(-256, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK(4096, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK((short long)65792, nsa, gsa, nsr, gsr, gsk, check24)
    DIVK((short long)-8388608, nsa, gsa, nsr, gsr, gsk, check24)
  }

  for (vu24 = v_u24, i = 0; i < 6; ++vu24, ++i) {
    nusa = *vu24;
    gusa = nusa;
    // 0x800000 is plain 8388608 here, not the negative value of the signed loop: 0xFFFFFF /
    // 0x800000 is 1 with remainder 0x7FFFFF. One pass makes 9 * 2 + 10 * 4 = 58 checks.
    MULK(0, nusa, gusa, nusr, gusr, gusk, check24)
    MULK(1, nusa, gusa, nusr, gusr, gusk, check24)
    MULK(2, nusa, gusa, nusr, gusr, gusk, check24)
    MULK(3, nusa, gusa, nusr, gusr, gusk, check24)
    MULK(8, nusa, gusa, nusr, gusr, gusk, check24)
    MULK(256, nusa, gusa, nusr, gusr, gusk, check24)
    MULK((unsigned short long)65792, nusa, gusa, nusr, gusr, gusk, check24)
    MULK((unsigned short long)0x800000, nusa, gusa, nusr, gusr, gusk, check24)
    MULK((unsigned short long)0xFFFFFF, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK(1, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK(2, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK(3, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK(128, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK(256, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK(4096, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK((unsigned short long)65536, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK((unsigned short long)65792, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK((unsigned short long)0x800000, nusa, gusa, nusr, gusr, gusk, check24)
    DIVK((unsigned short long)0xFFFFFF, nusa, gusa, nusr, gusr, gusk, check24)
  }
}

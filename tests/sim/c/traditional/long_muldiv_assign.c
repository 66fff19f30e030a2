// The traditional build's short long and long *=, /= and %=, signed and
// unsigned. Each row of a table of long_muldiv.inc is applied to every
// target kind: access RAM (near), banked RAM, the frame (auto locals; static
// and overlaid with -scs and -sco), a RAM pointer (FSR0) and program memory
// (TBLPTR), by itself and through a pointer, with operands in RAM, in the
// frame and a called function's result; the value of an assignment is read
// back too. Then constants go through the pointers and on program memory,
// checked against the same operation by a variable holding the constant:
// the multiplications by 0, 256 and -256 leave the pointer on the target's
// first byte for the read that follows, the remainders copy the result from
// the routine's registers or mask the target in place. The constants on the
// other targets are in long_muldiv_assign_const.c.
// expect fails:2=0 bad:2=0 checks:2=1894

#include "long_muldiv.inc"

// The tests reach gt, gut, gst and gust through their pointers alone, so each pointer must go on
// holding the address it is given here. Nothing in main assigns to the pointers.
long gt, *pt = &gt;
unsigned long gut, *put = &gut;
short long gst, *pst = &gst;
unsigned short long gust, *pust = &gust;
// Both the target and the pointer to it are in program memory. rt and *prt name the same object,
// and the macros rely on that: after an assignment through *prt they read rt directly to see that
// the value was really stored there.
rom long rt, *rom prt = &rt;
rom unsigned long rut, *rom prut = &rut;
rom short long rst, *rom prst = &rst;
rom unsigned short long rust, *rom prust = &rust;

// These hand back the second operand of the current row, so a call is meaningful only while gb,
// gub, gsb and gusb still hold it. The loops over constants reuse those four variables for
// expected values, and from there on the functions would return something else. There is one per
// type so that the result has the width and sign of its target.
long retb_s32(void) { return gb; }
unsigned long retb_u32(void) { return gub; }
short long retb_s24(void) { return gsb; }
unsigned short long retb_u24(void) { return gusb; }

// One row of a table on every target kind.
#define ROWS(N, T, TABLE, NA, NB, NR, GA, GB, GR, LA, LB, LR, PT, RT, PRT, RET, CHECK) \
  FOR_ROWS(N, T, TABLE, NA, NB, GA, GB, LA, LB)                              \
    NR = NA;                                                                  \
    NR /= GB;                                                                 \
    CHECK(NR, T->q);                                                          \
    NR = NA;                                                                  \
    NR %= LB;                                                                 \
    CHECK(NR, T->r);                                                          \
    NR = NA;                                                                  \
    NR *= RET();                                                              \
    CHECK(NR, T->p);                                                          \
    GR = NA;                                                                  \
    GR /= RET();                                                              \
    CHECK(GR, T->q);                                                          \
    GR = NA;                                                                  \
    GR %= NB;                                                                 \
    CHECK(GR, T->r);                                                          \
    GR = NA;                                                                  \
    GR *= LB;                                                                 \
    CHECK(GR, T->p);                                                          \
    GR = NA;                                                                  \
    NR = (GR /= LB);                                                          \
    CHECK(NR, T->q);                                                          \
    CHECK(GR, T->q);                                                          \
    NR = NA;                                                                  \
    GR = (NR %= GB);                                                          \
    CHECK(GR, T->r);                                                          \
    CHECK(NR, T->r);                                                          \
    NR = NA;                                                                  \
    GR = (NR *= GB);                                                          \
    CHECK(GR, T->p);                                                          \
    LR = LA;                                                                  \
    LR /= GB;                                                                 \
    CHECK(LR, T->q);                                                          \
    LR = LA;                                                                  \
    LR %= LB;                                                                 \
    CHECK(LR, T->r);                                                          \
    LR = LA;                                                                  \
    GR = (LR *= GB);                                                          \
    CHECK(GR, T->p);                                                          \
    CHECK(LR, T->p);                                                          \
    *PT = NA;                                                                 \
    *PT /= LB;                                                                \
    CHECK(*PT, T->q);                                                         \
    *PT = NA;                                                                 \
    GR = (*PT %= GB);                                                         \
    CHECK(GR, T->r);                                                          \
    CHECK(*PT, T->r);                                                         \
    *PT = NA;                                                                 \
    *PT *= LB;                                                                \
    CHECK(*PT, T->p);                                                         \
    RT = NA;                                                                  \
    RT /= GB;                                                                 \
    CHECK(RT, T->q);                                                          \
    RT = NA;                                                                  \
    RT %= LB;                                                                 \
    CHECK(RT, T->r);                                                          \
    RT = NA;                                                                  \
    GR = (RT *= GB);                                                          \
    CHECK(GR, T->p);                                                          \
    CHECK(RT, T->p);                                                          \
    *PRT = NA;                                                                \
    GR = (*PRT /= LB);                                                        \
    CHECK(GR, T->q);                                                          \
    *PRT = NA;                                                                \
    *PRT %= GB;                                                               \
    CHECK(*PRT, T->r);                                                        \
    *PRT = NA;                                                                \
    *PRT *= LB;                                                               \
    CHECK(RT, T->p);                                                          \
  }

// X op= K through a RAM pointer, on program memory and through a pointer
// to it, the value read back through the pointer.
#define KP(ASG, OP, K, GX, GR, GK, GW, PT, RT, PRT, CHECK) \
  GK = (K);                                                \
  GW = GX OP GK;                                           \
  *PT = GX;                                                \
  GR = (*PT ASG(K));                                       \
  CHECK(GR, GW);                                           \
  RT = GX;                                                 \
  GR = (RT ASG(K));                                        \
  CHECK(GR, GW);                                           \
  *PRT = GX;                                               \
  GR = (*PRT ASG(K));                                      \
  CHECK(GR, GW);                                           \
  CHECK(RT, GW);

// The expect line adds up as 35 rows * 26 checks = 910 from the tables, then 408, 216, 216 and 144
// from the four loops, 1894 in all. A new row adds 26 checks and a new constant adds 24, four for
// each of six values.
void main(void)
{
  // The third variable of each type is a target of its own. The compound operation overwrites its
  // left side, so ROWS copies la into lr before each one and leaves la intact for the next.
  long la, lb, lr;
  unsigned long ula, ulb, ulr;
  short long sla, slb, slr;
  unsigned short long usla, uslb, uslr;

  // For a row with a = 7 and b = 2, nr is loaded with 7 and divided to 3, loaded again and reduced
  // to 1, then loaded again and multiplied to 14. Without the reloads each operation would start
  // from the previous result. Where an assignment is itself assigned, as in NR = (GR /= LB), both
  // variables are compared with q, so a result that is right in the registers but wrong in memory
  // is caught.
  ROWS(12, ts32, rows_s32, na, nb, nr, ga, gb, gr, la, lb, lr, pt, rt, prt, retb_s32, check32)
  ROWS(7, tu32, rows_u32, nua, nub, nur, gua, gub, gur, ula, ulb, ulr, put, rut, prut, retb_u32,
       check32)
  ROWS(10, ts24, rows_s24, nsa, nsb, nsr, gsa, gsb, gsr, sla, slb, slr, pst, rst, prst, retb_s24,
       check24)
  ROWS(6, tu24, rows_u24, nusa, nusb, nusr, gusa, gusb, gusr, usla, uslb, uslr, pust, rust, prust,
       retb_u24, check24)

#define P32(ASG, OP, K) KP(ASG, OP, K, ga, gr, gk, gb, pt, rt, prt, check32)
  for (vs32 = v_s32, i = 0; i < 6; ++vs32, ++i) {
    na = *vs32;
    // KP reloads its targets from ga before each operation and also takes the expected value from
    // it, so ga must not change during a pass. KP writes gk, gb, gr and the targets, never its
    // source.
    ga = na;
    // The operator is passed twice, as the assignment and as the plain form that computes the
    // reference, and the two must match. With ga = 7 and K = 3, gk is 3 and gb is 21; then gt and
    // rt are each set to 7 and multiplied, and rt once more through prt. Four comparisons follow,
    // the last reading rt by name. The 17 constants make 17 * 4 = 68 checks a pass.
    P32(*=, *, 0)
    P32(*=, *, -1)
    P32(*=, *, 3)
    P32(*=, *, 8)
    P32(*=, *, 256)
    P32(*=, *, -256)
    P32(*=, *, 65536)
    P32(/=, /, 1)
    P32(/=, /, 3)
    P32(/=, /, -8)
    P32(/=, /, 256)
    P32(%=, %, 1)
    P32(%=, %, -1)
    P32(%=, %, 7)
    P32(%=, %, -8)
    P32(%=, %, 4096)
    P32(%=, %, 65536)
  }

// The expected value goes into gub, which held the divisor during the tables. That is allowed only
// because ROWS, and with it retb_u32, is finished by this point.
#define PU32(ASG, OP, K) KP(ASG, OP, K, gua, gur, guk, gub, put, rut, prut, check32)
  for (vu32 = v_u32, i = 0; i < 6; ++vu32, ++i) {
    nua = *vu32;
    gua = nua;
    // Unsigned powers of two have simple results to compare by hand: 0x12345678 / 4096 is
    // 0x00012345, 0x12345678 % 4096 is 0x678, and a remainder by 0x80000000 keeps the low 31 bits,
    // so 0x80000005 gives 5.
    PU32(*=, *, 0)
    PU32(*=, *, 3)
    PU32(*=, *, 256)
    PU32(/=, /, 3)
    PU32(/=, /, 256)
    PU32(/=, /, 4096)
    PU32(%=, %, 7)
    PU32(%=, %, 4096)
    PU32(%=, %, 0x80000000)
  }

// The signed 24-bit binding, with gsb as the expected value. check24 compares results of the short
// long targets, so the pointers, targets and reference passed here must all be of that type.
#define P24(ASG, OP, K) KP(ASG, OP, K, gsa, gsr, gsk, gsb, pst, rst, prst, check24)
  for (vs24 = v_s24, i = 0; i < 6; ++vs24, ++i) {
    nsa = *vs24;
    gsa = nsa;
    // Multiplying by 256 loses the top byte: 0x010203 becomes 0x020300, and by -256 it becomes the
    // negation of that, 0xFDFD00. A signed remainder by 128 is not a bare mask for negative
    // values: with truncating division -200 % 128 is -72, while the low seven bits of -200 are 56.
    P24(*=, *, 0)
    P24(*=, *, -1)
    P24(*=, *, 256)
    P24(*=, *, -256)
    P24(/=, /, 3)
    P24(/=, /, -8)
    P24(%=, %, -1)
    P24(%=, %, 7)
    P24(%=, %, 128)
  }

// Same arrangement for unsigned short long: gusb takes the expected value, and pust, rust and
// prust are the targets, the last two being one object.
#define PU24(ASG, OP, K) KP(ASG, OP, K, gusa, gusr, gusk, gusb, pust, rust, prust, check24)
  for (vu24 = v_u24, i = 0; i < 6; ++vu24, ++i) {
    nusa = *vu24;
    // gusa is the source for every reload in the pass, so it is set before the first PU24 and left
    // alone until the next entry.
    gusa = nusa;
    // Here the remainder by 128 is just the low seven bits, so 200 gives 72, and 0x800001 * 256
    // wraps to 0x000100. Six constants with four checks each over six values make the last 144
    // checks.
    PU24(*=, *, 0)
    PU24(*=, *, 256)
    PU24(/=, /, 3)
    PU24(/=, /, 256)
    PU24(%=, %, 7)
    PU24(%=, %, 128)
  }
}

// The traditional build's short long and long *=, /= and %= by constants on
// access and banked RAM and in the frame (auto locals; static and overlaid
// with -scs and -sco), each checked against the same operation by a
// variable holding the constant (long_muldiv.c checks that one against the
// tables): 0, 1, -1, powers of two and their negatives (shifts and their
// negation, byte moves, unsigned masks in place, signed routine calls with
// the remainder negated for a negative constant), 65792, the most negative
// value and other constants by the math library's routines, on the
// dividends of long_muldiv.inc.
// expect fails:2=0 bad:2=0 checks:2=1620

#include "long_muldiv.inc"

// X op= K on access and banked RAM and in the frame; the reference is the
// operation by a variable holding K.
#define KD(ASG, OP, K, NX, GX, NR, GR, LR, GK, GW, CHECK) \
  GK = (K);                                               \
  GW = GX OP GK;                                          \
  NR = NX;                                                \
  NR ASG(K);                                              \
  CHECK(NR, GW);                                          \
  GR = GX;                                                \
  GR ASG(K);                                              \
  CHECK(GR, GW);                                          \
  LR = GX;                                                \
  LR ASG(K);                                              \
  CHECK(LR, GW);

void main(void)
{
  long lr;
  unsigned long ulr;
  short long slr;
  unsigned short long uslr;

#define D32(ASG, OP, K) KD(ASG, OP, K, na, ga, nr, gr, lr, gk, gb, check32)
  for (vs32 = v_s32, i = 0; i < 6; ++vs32, ++i) {
    na = *vs32;
    ga = na;
    D32(*=, *, 0)
    D32(*=, *, 1)
    D32(*=, *, -1)
    D32(*=, *, 2)
    D32(*=, *, 3)
    D32(*=, *, -8)
    D32(*=, *, 256)
    D32(*=, *, -256)
    D32(*=, *, 65536)
    D32(*=, *, 65792)
    D32(*=, *, -2147483647 - 1)
    D32(/=, /, 1)
    D32(/=, /, -1)
    D32(/=, /, 2)
    D32(/=, /, 3)
    D32(/=, /, -8)
    D32(/=, /, 256)
    D32(/=, /, 65792)
    D32(/=, /, -2147483647 - 1)
    D32(%=, %, 1)
    D32(%=, %, -1)
    D32(%=, %, 2)
    D32(%=, %, 7)
    D32(%=, %, -7)
    D32(%=, %, 8)
    D32(%=, %, -256)
    D32(%=, %, 4096)
    D32(%=, %, 65536)
    D32(%=, %, 65792)
    D32(%=, %, -2147483647 - 1)
  }

#define DU32(ASG, OP, K) KD(ASG, OP, K, nua, gua, nur, gur, ulr, guk, gub, check32)
  for (vu32 = v_u32, i = 0; i < 6; ++vu32, ++i) {
    nua = *vu32;
    gua = nua;
    DU32(*=, *, 0)
    DU32(*=, *, 1)
    DU32(*=, *, 3)
    DU32(*=, *, 8)
    DU32(*=, *, 256)
    DU32(*=, *, 65792)
    DU32(*=, *, 0x80000000)
    DU32(*=, *, 0xFFFFFFFF)
    DU32(/=, /, 1)
    DU32(/=, /, 3)
    DU32(/=, /, 128)
    DU32(/=, /, 256)
    DU32(/=, /, 65536)
    DU32(/=, /, 65792)
    DU32(/=, /, 0x80000000)
    DU32(/=, /, 0xFFFFFFFF)
    DU32(%=, %, 1)
    DU32(%=, %, 7)
    DU32(%=, %, 8)
    DU32(%=, %, 4096)
    DU32(%=, %, 65536)
    DU32(%=, %, 0x80000000)
    DU32(%=, %, 0xFFFFFFFF)
  }

#define D24(ASG, OP, K) KD(ASG, OP, K, nsa, gsa, nsr, gsr, slr, gsk, gsb, check24)
  for (vs24 = v_s24, i = 0; i < 6; ++vs24, ++i) {
    nsa = *vs24;
    gsa = nsa;
    D24(*=, *, 0)
    D24(*=, *, 1)
    D24(*=, *, -1)
    D24(*=, *, 3)
    D24(*=, *, -8)
    D24(*=, *, 256)
    D24(*=, *, -256)
    D24(*=, *, (short long)65792)
    D24(*=, *, (short long)-8388608)
    D24(/=, /, 1)
    D24(/=, /, -1)
    D24(/=, /, 3)
    D24(/=, /, -8)
    D24(/=, /, 256)
    D24(/=, /, (short long)-8388608)
    D24(%=, %, 1)
    D24(%=, %, -1)
    D24(%=, %, 7)
    D24(%=, %, -7)
    D24(%=, %, 128)
    D24(%=, %, -256)
    D24(%=, %, (short long)65536)
    D24(%=, %, (short long)-8388608)
  }

#define DU24(ASG, OP, K) KD(ASG, OP, K, nusa, gusa, nusr, gusr, uslr, gusk, gusb, check24)
  for (vu24 = v_u24, i = 0; i < 6; ++vu24, ++i) {
    nusa = *vu24;
    gusa = nusa;
    DU24(*=, *, 0)
    DU24(*=, *, 3)
    DU24(*=, *, 256)
    DU24(*=, *, (unsigned short long)0x800000)
    DU24(/=, /, 1)
    DU24(/=, /, 3)
    DU24(/=, /, 128)
    DU24(/=, /, 256)
    DU24(/=, /, (unsigned short long)0xFFFFFF)
    DU24(%=, %, 1)
    DU24(%=, %, 7)
    DU24(%=, %, 128)
    DU24(%=, %, (unsigned short long)65536)
    DU24(%=, %, (unsigned short long)0xFFFFFF)
  }

}

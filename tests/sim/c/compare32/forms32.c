// long compares of every operand kind against the others, on each pair of
// a table of values, both orders, signed and unsigned. A mask holds the
// outcomes a<b, a>b, a<=b, a>=b, a==b, a!=b and the truth test of a (bits
// 0 to 6). The masks of two stack longs holding the pair are the reference:
// checked against the table's masks (e_ref), and every other operand kind
// gives the same masks as they do (each e_<kinds> collects the bits that
// differed). Kinds: s a stack long, n access RAM, g banked RAM, t a sum in a
// banked temporary, p the long FSR0 points to, r a rom long read through
// TBLPTR, m a product that the multiply routine leaves on the stack, k a
// constant, w a char in W. The values (r = a < b ...) go to e_v; FSR1 must
// be back where it was after every compare of a product (e_sp).
// expect n=16
// expect w=80
// expect e_ref=0
// expect e_sn=0
// expect e_sg=0
// expect e_ng=0
// expect e_nn=0
// expect e_tt=0
// expect e_ps=0
// expect e_pn=0
// expect e_pg=0
// expect e_rs=0
// expect e_rn=0
// expect e_rg=0
// expect e_ms=0
// expect e_sp=0
// expect e_k0=0
// expect e_kp=0
// expect e_kr=0
// expect e_ks=0
// expect e_w=0
// expect e_v=0
extern near unsigned char FSR1L;

#define NP 16
rom long pa[NP] = {0, 0, 1, 0, (-1), (-1), 1, 2147483647, (-2147483647-1), 8388607, 305419896, 305419896, 305419896,
                   305419896, (-305419896), (-5)};
rom long pb[NP] = {0, 1, 0, (-1), 0, 1, (-1), (-2147483647-1), 2147483647, 8388608, 305419896, 305485432, 305420152,
                   305419897, 305419896, (-3)};
rom unsigned long upa[NP] = {0x00000000, 0x00000000, 0x00000001, 0x00000000, 0xFFFFFFFF, 0xFFFFFFFF, 0x00000001,
                             0x7FFFFFFF, 0x80000000, 0x007FFFFF, 0x12345678, 0x12345678, 0x12345678, 0x12345678,
                             0xEDCBA988, 0xFFFFFFFB};
rom unsigned long upb[NP] = {0x00000000, 0x00000001, 0x00000000, 0xFFFFFFFF, 0x00000000, 0x00000001, 0xFFFFFFFF,
                             0x80000000, 0x7FFFFFFF, 0x00800000, 0x12345678, 0x12355678, 0x12345778, 0x12345679,
                             0x12345678, 0xFFFFFFFD};
// The masks of (a, b) and of (b, a), signed and unsigned.
rom unsigned char want_s[NP] = {0x1C, 0x25, 0x6A, 0x2A, 0x65, 0x65, 0x6A, 0x6A, 0x65, 0x65, 0x5C, 0x65, 0x65, 0x65,
                                0x65, 0x65};
rom unsigned char wantx_s[NP] = {0x1C, 0x6A, 0x25, 0x65, 0x2A, 0x6A, 0x65, 0x65, 0x6A, 0x6A, 0x5C, 0x6A, 0x6A, 0x6A,
                                 0x6A, 0x6A};
rom unsigned char want_u[NP] = {0x1C, 0x25, 0x6A, 0x25, 0x6A, 0x6A, 0x65, 0x65, 0x6A, 0x65, 0x5C, 0x65, 0x65, 0x65,
                                0x6A, 0x65};
rom unsigned char wantx_u[NP] = {0x1C, 0x6A, 0x25, 0x6A, 0x25, 0x65, 0x6A, 0x6A, 0x65, 0x6A, 0x5C, 0x6A, 0x6A, 0x6A,
                                 0x65, 0x6A};
#define NC 5
rom unsigned char chars[NC] = {0, 1, 0x7F, 0x80, 0xFF};

#pragma udata access fast
near long na, nb;
near unsigned long una, unb;
#pragma udata
long ga, gb;
unsigned long uga, ugb;
long *p = &ga;
unsigned long *up = &uga;
unsigned char n = 0, w = 0, m, r1, r2, at;
unsigned char e_ref = 0, e_tt = 0, e_sn = 0, e_sg = 0, e_ng = 0, e_nn = 0, e_ps = 0, e_pn = 0, e_pg = 0, e_rs = 0;
unsigned char e_rn = 0, e_rg = 0;
unsigned char e_ms = 0, e_sp = 0, e_k0 = 0, e_kp = 0, e_kr = 0, e_ks = 0, e_w = 0, e_v = 0;

#include "forms.inc"

void main(void)
{
  long sa, sb, one = 1, zero = 0, ks;
  unsigned long usa, usb, uone = 1, uzero = 0, uks;
  signed char sc;
  unsigned char uc, i, j;

  for (i = 0; i < NP; ++i) {
    KINDS(sa, sb, na, nb, ga, gb, p, pa, pb, one, zero, want_s, wantx_s)
    KINDS(usa, usb, una, unb, uga, ugb, up, upa, upb, uone, uzero, want_u, wantx_u)

    /* Constants: 0 on every side of a stack or RAM long, others through
       the pointers and against the stack. */
    ks = 0; REF(sa, ks)
    F(e_k0, sa, 0) F(e_k0, na, 0) F(e_k0, ga, 0)
    V(m, sa, 0) e_v |= m ^ r1;
    ks = -3; REF(sa, ks)
    F(e_kp, *p, -3) F(e_kr, pa[i], -3) F(e_ks, sa, -3)
    ks = 0x800000; REF(sa, ks)
    F(e_kp, *p, 0x800000) F(e_kr, pa[i], 0x800000) F(e_ks, sa, 0x800000)
    uks = 0; REF(usa, uks)
    F(e_k0, usa, 0) F(e_k0, una, 0) F(e_k0, uga, 0)
    V(m, 0, usa) e_v |= m ^ r2;
    uks = 0xFFFFFFFD; REF(usa, uks)
    F(e_kp, *up, 0xFFFFFFFD) F(e_kr, upa[i], 0xFFFFFFFD) F(e_ks, usa, 0xFFFFFFFD)
    ++n;

    WCHARS
  }
}

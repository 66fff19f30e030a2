// short long compares of every operand kind against the others, on each
// pair of a table of values, both orders, signed and unsigned. A mask holds
// the outcomes a<b, a>b, a<=b, a>=b, a==b, a!=b and the truth test of a
// (bits 0 to 6). The masks of two stack values holding the pair are the
// reference: checked against the table's masks (e_ref), and every other
// operand kind gives the same masks as they do (each e_<kinds> collects the
// bits that differed). Kinds: s a stack value, n access RAM, g banked RAM,
// t a sum in a banked temporary, p the value FSR0 points to, r a rom value
// read through TBLPTR, m a product that the multiply routine leaves on the
// stack, k a constant (0 on each kind, then kp, kr, ks, kn, kg), ka the
// address of a rom value, w a char in W. The values (r = a < b ...) go to
// e_v; FSR1 must be back where it was after every compare of a product
// (e_sp).
// expect n=15
// expect w=75
// expect e_ref=0
// expect e_sn=0
// expect e_sg=0
// expect e_ng=0
// expect e_tt=0
// expect e_nn=0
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
// expect e_kn=0
// expect e_kg=0
// expect e_ka=0
// expect e_w=0
// expect e_v=0
extern near unsigned char FSR1L;

#define NP 15
rom short long pa[NP] = {0, 0, 1, 0, (-1), (-1), 1, 8388607, (-8388607-1), 1193046, 1193046, 1193046, 1193046,
                         (-1193046), (-5)};
rom short long pb[NP] = {0, 1, 0, (-1), 0, 1, (-1), (-8388607-1), 8388607, 1193046, 1258582, 1197142, 1193047,
                         1193046, (-3)};
rom unsigned short long upa[NP] = {0x000000, 0x000000, 0x000001, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000001, 0x7FFFFF,
                                   0x800000, 0x123456, 0x123456, 0x123456, 0x123456, 0xEDCBAA, 0xFFFFFB};
rom unsigned short long upb[NP] = {0x000000, 0x000001, 0x000000, 0xFFFFFF, 0x000000, 0x000001, 0xFFFFFF, 0x800000,
                                   0x7FFFFF, 0x123456, 0x133456, 0x124456, 0x123457, 0x123456, 0xFFFFFD};
// The masks of (a, b) and of (b, a), signed and unsigned.
rom unsigned char want_s[NP] = {0x1C, 0x25, 0x6A, 0x2A, 0x65, 0x65, 0x6A, 0x6A, 0x65, 0x5C, 0x65, 0x65, 0x65, 0x65,
                                0x65};
rom unsigned char wantx_s[NP] = {0x1C, 0x6A, 0x25, 0x65, 0x2A, 0x6A, 0x65, 0x65, 0x6A, 0x5C, 0x6A, 0x6A, 0x6A, 0x6A,
                                 0x6A};
rom unsigned char want_u[NP] = {0x1C, 0x25, 0x6A, 0x25, 0x6A, 0x6A, 0x65, 0x65, 0x6A, 0x5C, 0x65, 0x65, 0x65, 0x6A,
                                0x65};
rom unsigned char wantx_u[NP] = {0x1C, 0x6A, 0x25, 0x6A, 0x25, 0x65, 0x6A, 0x6A, 0x65, 0x5C, 0x6A, 0x6A, 0x6A, 0x65,
                                 0x6A};
// An address constant and values around it.
far rom short long frs = 7;
#define ND 5
rom short long deltas[ND] = {(-1), 0, 1, (-8388607-1), 8388607};
#define NC 5
rom unsigned char chars[NC] = {0, 1, 0x7F, 0x80, 0xFF};

#pragma udata access fast
near short long na, nb;
near unsigned short long una, unb;
#pragma udata
short long ga, gb;
unsigned short long uga, ugb;
short long *p = &ga;
unsigned short long *up = &uga;
unsigned char n = 0, w = 0, m, r1, r2, at;
unsigned char e_ref = 0, e_tt = 0, e_sn = 0, e_sg = 0, e_ng = 0, e_nn = 0, e_ps = 0, e_pn = 0, e_pg = 0, e_rs = 0;
unsigned char e_rn = 0, e_rg = 0;
unsigned char e_ms = 0, e_sp = 0, e_k0 = 0, e_kp = 0, e_kr = 0, e_ks = 0, e_kn = 0, e_kg = 0, e_ka = 0;
unsigned char e_w = 0, e_v = 0;

#include "forms.inc"

void main(void)
{
  short long sa, sb, one = 1, zero = 0, ks;
  unsigned short long usa, usb, uone = 1, uzero = 0, uks;
  signed char sc;
  unsigned char uc, i, j;

  for (i = 0; i < NP; ++i) {
    KINDS(sa, sb, na, nb, ga, gb, p, pa, pb, one, zero, want_s, wantx_s)
    KINDS(usa, usb, una, unb, uga, ugb, up, upa, upb, uone, uzero, want_u, wantx_u)

    /* Constants: 0 on every side of a stack or RAM value, others in
       every place. */
    ks = 0; REF(sa, ks)
    F(e_k0, sa, 0) F(e_k0, na, 0) F(e_k0, ga, 0) F(e_k0, *p, 0) F(e_k0, pa[i], 0)
    V(m, sa, 0) e_v |= m ^ r1;
    V(m, 0, sa) e_v |= m ^ r2;
    ks = -3; REF(sa, ks)
    F(e_kp, *p, -3) F(e_kr, pa[i], -3) F(e_ks, sa, -3) F(e_kn, na, -3) F(e_kg, ga, -3)
    ks = 0x123456; REF(sa, ks)
    F(e_kp, *p, 0x123456) F(e_kr, pa[i], 0x123456) F(e_ks, sa, 0x123456) F(e_kn, na, 0x123456)
    F(e_kg, ga, 0x123456)
    uks = 0; REF(usa, uks)
    F(e_k0, usa, 0) F(e_k0, una, 0) F(e_k0, uga, 0) F(e_k0, *up, 0) F(e_k0, upa[i], 0)
    V(m, 0, usa) e_v |= m ^ r2;
    V(m, usa, 0) e_v |= m ^ r1;
    uks = 0xFFFFFD; REF(usa, uks)
    F(e_kp, *up, 0xFFFFFD) F(e_kr, upa[i], 0xFFFFFD) F(e_ks, usa, 0xFFFFFD) F(e_kn, una, 0xFFFFFD)
    F(e_kg, uga, 0xFFFFFD)
    ++n;

    WCHARS
  }

  /* The address of a rom value, compared with values around it. */
  ks = (short long)&frs;
  uks = (unsigned short long)&frs;
  for (j = 0; j < ND; ++j) {
    sa = ks + deltas[j];
    usa = sa;
    REF(sa, ks)
    F(e_ka, sa, (short long)&frs)
    REF(usa, uks)
    F(e_ka, usa, (unsigned short long)&frs)
  }
}

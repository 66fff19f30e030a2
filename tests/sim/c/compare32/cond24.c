// The short long ?: on each kind of condition flag (the carry clear or set,
// Z set or clear), into access RAM and into banked RAM, over the pairs of a
// table; and the compares' values. Each result is checked against the same
// choice made by if and else (e_<flag> collects the misses).
// expect n=8
// expect e_nc=0
// expect e_c=0
// expect e_z=0
// expect e_nz=0
// expect e_v=0
#define NP 8
rom short long pa[NP] = {0, 1, (-1), 8388607, (-8388607-1), 1193046, (-5), 0};
rom short long pb[NP] = {0, 0, 1, (-8388607-1), 8388607, 1193046, (-3), (-1)};

#pragma udata access fast
near short long nd, na, nb;
#pragma udata
short long gd;
unsigned char n = 0, e_nc = 0, e_c = 0, e_z = 0, e_nz = 0, e_v = 0;

void main(void)
{
  short long sa, sb, ref;
  unsigned short long usa;
  unsigned char i, v, want;

  for (i = 0; i < NP; ++i) {
    sa = pa[i]; sb = pb[i];
    na = sa; nb = sb; usa = sa;

    /* C clear: a < b. */
    if (sa < sb) ref = na | nb; else ref = na & nb;
    nd = sa < sb ? (na | nb) : (na & nb);
    e_nc |= nd != ref;
    if (sa < sb) ref = sa; else ref = sb + 1;
    gd = sa < sb ? sa : sb + 1;
    e_nc |= gd != ref;

    /* C set: the sign of a signed value, never for an unsigned one. */
    if (sa < 0) ref = na | nb; else ref = na ^ nb;
    nd = sa < 0 ? (na | nb) : (na ^ nb);
    e_c |= nd != ref;
    gd = sa < 0 ? (na | nb) : (na ^ nb);
    e_c |= gd != ref;
    gd = usa < 0 ? sa : sb;
    e_c |= gd != sb;

    /* Z set: a == b. */
    if (sa == sb) ref = na + nb; else ref = na ^ nb;
    nd = sa == sb ? (na + nb) : (na ^ nb);
    e_z |= nd != ref;
    if (sa == sb) ref = 7; else ref = sa;
    gd = sa == sb ? 7 : sa;
    e_z |= gd != ref;

    /* Z clear: a is not 0. */
    if (sa) ref = na | nb; else ref = na ^ nb;
    nd = sa ? (na | nb) : (na ^ nb);
    e_nz |= nd != ref;
    if (sa) ref = sb; else ref = 5;
    gd = sa ? sb : 5;
    e_nz |= gd != ref;

    /* Values. */
    if (sa < sb) want = 1; else want = 0;
    v = sa < sb;
    e_v |= v ^ want;
    v = sb > sa;
    e_v |= v ^ want;
    if (sa == sb) want = 1; else want = 0;
    v = na == nb;
    e_v |= v ^ want;
    if (sa < 0) want = 1; else want = 0;
    v = sa < 0;
    e_v |= v ^ want;
    ++n;
  }
}

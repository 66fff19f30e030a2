/* Constant indexes into a program-memory table of 12000 three-byte
   structures (36000 bytes): the members of an element past the 32767 bytes
   that a relocation's addend reaches, and of the one whose int member lies
   across that line, read each alone, as a whole structure and through an
   address taken at a constant index. */
#include "zeros.inc"

struct R { unsigned char tag; int v; };

// expect t0=1 v0:2=0x0101 t10922=0x5A v10922:2=0x1234 t10923=0xA5 v10923:2=0x5678
// expect t11999=0x77 v11999:2=0x7FFF t10921=0 v10924:2=0 whole_tag=0xA5 whole_v:2=0x5678
// expect through_v:2=0x7FFF
const rom struct R recs[12000] = {
  {1, 0x0101},
  ZR4K, ZR4K, ZR1K, ZR1K, ZR256, ZR256, ZR64, ZR64, ZR16, ZR16, ZR4, ZR4, ZR1,
  {0x5A, 0x1234}, {0xA5, 0x5678},
  ZR1K, ZR16, ZR16, ZR16, ZR1, ZR1, ZR1,
  {0x77, 0x7FFF}};

unsigned char t0, t10922, t10923, t11999, t10921, whole_tag;
int v0, v10922, v10923, v11999, v10924, whole_v, through_v;
struct R whole;
const rom struct R *rp;

void main(void)
{
  t0 = recs[0].tag;
  v0 = recs[0].v;
  t10921 = recs[10921].tag;
  t10922 = recs[10922].tag;
  v10922 = recs[10922].v;
  t10923 = recs[10923].tag;
  v10923 = recs[10923].v;
  v10924 = recs[10924].v;
  t11999 = recs[11999].tag;
  v11999 = recs[11999].v;
  whole = recs[10923];
  whole_tag = whole.tag;
  whole_v = whole.v;
  rp = &recs[11999];
  through_v = rp->v;
}

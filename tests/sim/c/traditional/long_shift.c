/* long and short long << >> and ~ of the traditional build. Every right
   shift is logical whatever the type. A count through the shift routines is
   taken modulo 32 (a short long by 24 to 31 comes out 0, by 32 as it was);
   the in-line loops (a program-memory long into access RAM by an access-RAM
   count, the frame variable at FSR2+0 by a stack count) use the whole count,
   so 32 and 33 give 0. The operand in access and banked RAM, through a RAM
   pointer, in program memory (a rom variable, through a far rom pointer), a
   stack slot and the 32-bit temporary; the count a constant, in access RAM,
   banked RAM or a stack slot; the result into access and banked RAM. Each
   table row runs counts 0 to 33. Every check counts (checks, pages the
   carries); a wrong one leaves its number in first, firstpage. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=157
// expect pages=9
#pragma udata access fast
near unsigned long na, nz, nr;
near unsigned short long ne, nf;
near unsigned char nc;
#pragma udata
unsigned long ba, bz, br;
long bs, bt;
unsigned short long be, bf, bg;
short long bse;
unsigned char bc;
unsigned long *pl = &bt;
long *ps = &bs;
unsigned short long *pe = &bg;
rom unsigned long rk = 0x89ABCDEF;
rom unsigned short long rk3 = 0x9AC3E5;
far rom unsigned long *rp = &rk;
far rom unsigned short long *rp3 = &rk3;
#include "check32.inc"
#include "long_shift.inc"

void setup(void)
{
  na = 0x89ABCDEF; ba = 0x89ABCDEF; bt = 0x89ABCDEF; bs = 0x89ABCDEF;
  ne = 0x9AC3E5; be = 0x9AC3E5; bg = 0x9AC3E5;
  nz = 0; bz = 0;
}
/* Constant counts (through W) from every operand kind. */
void constants(void)
{
  unsigned long sl;
  unsigned short long s3;
  sl = na; s3 = ne;
  nr = na << 0; e32(nr, 0x89ABCDEF); br = ba >> 0; e32(br, 0x89ABCDEF);
  br = *ps << 0; e32(br, 0x89ABCDEF); nr = *pl >> 0; e32(nr, 0x89ABCDEF);
  nr = rk >> 0; e32(nr, 0x89ABCDEF); br = *rp << 0; e32(br, 0x89ABCDEF);
  nr = sl >> 0; e32(nr, 0x89ABCDEF); nr = ((na + nz) + bz) >> 0; e32(nr, 0x89ABCDEF);
  nf = ne >> 0; e32(nf, 0x9AC3E5); bf = be << 0; e32(bf, 0x9AC3E5);
  nf = *pe << 0; e32(nf, 0x9AC3E5); bf = rk3 >> 0; e32(bf, 0x9AC3E5);
  nf = *rp3 << 0; e32(nf, 0x9AC3E5); bf = s3 >> 0; e32(bf, 0x9AC3E5);
  nr = na << 1; e32(nr, 0x13579BDE); br = ba >> 1; e32(br, 0x44D5E6F7);
  br = *ps << 1; e32(br, 0x13579BDE); nr = *pl >> 1; e32(nr, 0x44D5E6F7);
  nr = rk >> 1; e32(nr, 0x44D5E6F7); br = *rp << 1; e32(br, 0x13579BDE);
  nr = sl >> 1; e32(nr, 0x44D5E6F7); nr = ((na + nz) + bz) >> 1; e32(nr, 0x44D5E6F7);
  nf = ne >> 1; e32(nf, 0x4D61F2); bf = be << 1; e32(bf, 0x3587CA);
  nf = *pe << 1; e32(nf, 0x3587CA); bf = rk3 >> 1; e32(bf, 0x4D61F2);
  nf = *rp3 << 1; e32(nf, 0x3587CA); bf = s3 >> 1; e32(bf, 0x4D61F2);
  nr = na << 7; e32(nr, 0xD5E6F780); br = ba >> 7; e32(br, 0x113579B);
  br = *ps << 7; e32(br, 0xD5E6F780); nr = *pl >> 7; e32(nr, 0x113579B);
  nr = rk >> 7; e32(nr, 0x113579B); br = *rp << 7; e32(br, 0xD5E6F780);
  nr = sl >> 7; e32(nr, 0x113579B); nr = ((na + nz) + bz) >> 7; e32(nr, 0x113579B);
  nf = ne >> 7; e32(nf, 0x13587); bf = be << 7; e32(bf, 0x61F280);
  nf = *pe << 7; e32(nf, 0x61F280); bf = rk3 >> 7; e32(bf, 0x13587);
  nf = *rp3 << 7; e32(nf, 0x61F280); bf = s3 >> 7; e32(bf, 0x13587);
  nr = na << 8; e32(nr, 0xABCDEF00); br = ba >> 8; e32(br, 0x89ABCD);
  br = *ps << 8; e32(br, 0xABCDEF00); nr = *pl >> 8; e32(nr, 0x89ABCD);
  nr = rk >> 8; e32(nr, 0x89ABCD); br = *rp << 8; e32(br, 0xABCDEF00);
  nr = sl >> 8; e32(nr, 0x89ABCD); nr = ((na + nz) + bz) >> 8; e32(nr, 0x89ABCD);
  nf = ne >> 8; e32(nf, 0x9AC3); bf = be << 8; e32(bf, 0xC3E500);
  nf = *pe << 8; e32(nf, 0xC3E500); bf = rk3 >> 8; e32(bf, 0x9AC3);
  nf = *rp3 << 8; e32(nf, 0xC3E500); bf = s3 >> 8; e32(bf, 0x9AC3);
  nr = na << 9; e32(nr, 0x579BDE00); br = ba >> 9; e32(br, 0x44D5E6);
  br = *ps << 9; e32(br, 0x579BDE00); nr = *pl >> 9; e32(nr, 0x44D5E6);
  nr = rk >> 9; e32(nr, 0x44D5E6); br = *rp << 9; e32(br, 0x579BDE00);
  nr = sl >> 9; e32(nr, 0x44D5E6); nr = ((na + nz) + bz) >> 9; e32(nr, 0x44D5E6);
  nf = ne >> 9; e32(nf, 0x4D61); bf = be << 9; e32(bf, 0x87CA00);
  nf = *pe << 9; e32(nf, 0x87CA00); bf = rk3 >> 9; e32(bf, 0x4D61);
  nf = *rp3 << 9; e32(nf, 0x87CA00); bf = s3 >> 9; e32(bf, 0x4D61);
  nr = na << 15; e32(nr, 0xE6F78000); br = ba >> 15; e32(br, 0x11357);
  br = *ps << 15; e32(br, 0xE6F78000); nr = *pl >> 15; e32(nr, 0x11357);
  nr = rk >> 15; e32(nr, 0x11357); br = *rp << 15; e32(br, 0xE6F78000);
  nr = sl >> 15; e32(nr, 0x11357); nr = ((na + nz) + bz) >> 15; e32(nr, 0x11357);
  nf = ne >> 15; e32(nf, 0x135); bf = be << 15; e32(bf, 0xF28000);
  nf = *pe << 15; e32(nf, 0xF28000); bf = rk3 >> 15; e32(bf, 0x135);
  nf = *rp3 << 15; e32(nf, 0xF28000); bf = s3 >> 15; e32(bf, 0x135);
  nr = na << 16; e32(nr, 0xCDEF0000); br = ba >> 16; e32(br, 0x89AB);
  br = *ps << 16; e32(br, 0xCDEF0000); nr = *pl >> 16; e32(nr, 0x89AB);
  nr = rk >> 16; e32(nr, 0x89AB); br = *rp << 16; e32(br, 0xCDEF0000);
  nr = sl >> 16; e32(nr, 0x89AB); nr = ((na + nz) + bz) >> 16; e32(nr, 0x89AB);
  nf = ne >> 16; e32(nf, 0x9A); bf = be << 16; e32(bf, 0xE50000);
  nf = *pe << 16; e32(nf, 0xE50000); bf = rk3 >> 16; e32(bf, 0x9A);
  nf = *rp3 << 16; e32(nf, 0xE50000); bf = s3 >> 16; e32(bf, 0x9A);
  nr = na << 17; e32(nr, 0x9BDE0000); br = ba >> 17; e32(br, 0x44D5);
  br = *ps << 17; e32(br, 0x9BDE0000); nr = *pl >> 17; e32(nr, 0x44D5);
  nr = rk >> 17; e32(nr, 0x44D5); br = *rp << 17; e32(br, 0x9BDE0000);
  nr = sl >> 17; e32(nr, 0x44D5); nr = ((na + nz) + bz) >> 17; e32(nr, 0x44D5);
  nf = ne >> 17; e32(nf, 0x4D); bf = be << 17; e32(bf, 0xCA0000);
  nf = *pe << 17; e32(nf, 0xCA0000); bf = rk3 >> 17; e32(bf, 0x4D);
  nf = *rp3 << 17; e32(nf, 0xCA0000); bf = s3 >> 17; e32(bf, 0x4D);
  nr = na << 23; e32(nr, 0xF7800000); br = ba >> 23; e32(br, 0x113);
  br = *ps << 23; e32(br, 0xF7800000); nr = *pl >> 23; e32(nr, 0x113);
  nr = rk >> 23; e32(nr, 0x113); br = *rp << 23; e32(br, 0xF7800000);
  nr = sl >> 23; e32(nr, 0x113); nr = ((na + nz) + bz) >> 23; e32(nr, 0x113);
  nf = ne >> 23; e32(nf, 0x1); bf = be << 23; e32(bf, 0x800000);
  nf = *pe << 23; e32(nf, 0x800000); bf = rk3 >> 23; e32(bf, 0x1);
  nf = *rp3 << 23; e32(nf, 0x800000); bf = s3 >> 23; e32(bf, 0x1);
  nr = na << 24; e32(nr, 0xEF000000); br = ba >> 24; e32(br, 0x89);
  br = *ps << 24; e32(br, 0xEF000000); nr = *pl >> 24; e32(nr, 0x89);
  nr = rk >> 24; e32(nr, 0x89); br = *rp << 24; e32(br, 0xEF000000);
  nr = sl >> 24; e32(nr, 0x89); nr = ((na + nz) + bz) >> 24; e32(nr, 0x89);
  nf = ne >> 24; e32(nf, 0x0); bf = be << 24; e32(bf, 0x0);
  nf = *pe << 24; e32(nf, 0x0); bf = rk3 >> 24; e32(bf, 0x0);
  nf = *rp3 << 24; e32(nf, 0x0); bf = s3 >> 24; e32(bf, 0x0);
  nr = na << 31; e32(nr, 0x80000000); br = ba >> 31; e32(br, 0x1);
  br = *ps << 31; e32(br, 0x80000000); nr = *pl >> 31; e32(nr, 0x1);
  nr = rk >> 31; e32(nr, 0x1); br = *rp << 31; e32(br, 0x80000000);
  nr = sl >> 31; e32(nr, 0x1); nr = ((na + nz) + bz) >> 31; e32(nr, 0x1);
  nf = ne >> 31; e32(nf, 0x0); bf = be << 31; e32(bf, 0x0);
  nf = *pe << 31; e32(nf, 0x0); bf = rk3 >> 31; e32(bf, 0x0);
  nf = *rp3 << 31; e32(nf, 0x0); bf = s3 >> 31; e32(bf, 0x0);
}

/* Run-time counts 0-33 from every count kind, a row of each table per
   count: W (loaded from access RAM, banked RAM or the stack), an access-RAM,
   a banked-RAM and a stack count beside an operand through FSR0 or TBLPTR.
   The program-memory long into access RAM by an access-RAM count is the
   in-line loop; into banked RAM the routine. */
void counts(void)
{
  unsigned char sc;
  unsigned long sl;
  unsigned short long s3;
  far rom unsigned long *l = shl32r, *r = shr32r, *i = shl32i;
  far rom unsigned short long *l3 = shl24r, *r3 = shr24r;
  sl = na; s3 = ne;
  for (nc = 0; nc != 34; ++nc) {
    bc = nc; sc = nc;
    nr = na << nc; e32(nr, *l); br = na << bc; e32(br, *l);
    nr = ba << sc; e32(nr, *l); br = ba << nc; e32(br, *l);
    nr = na >> sc; e32(nr, *r); br = na >> nc; e32(br, *r);
    nr = ba >> bc; e32(nr, *r); br = ba >> sc; e32(br, *r);
    nr = *pl << nc; e32(nr, *l); br = *ps << bc; e32(br, *l);
    nr = *pl << sc; e32(nr, *l); br = *pl >> nc; e32(br, *r);
    nr = *ps >> bc; e32(nr, *r); br = *pl >> sc; e32(br, *r);
    nr = sl << nc; e32(nr, *l); br = sl >> sc; e32(br, *r);
    nr = rk << nc; e32(nr, *i); br = rk << nc; e32(br, *l);
    nr = *rp << bc; e32(nr, *l); br = rk << sc; e32(br, *l);
    nr = *rp >> nc; e32(nr, *r); br = rk >> bc; e32(br, *r);
    nr = rk >> sc; e32(nr, *r);
    nr = ((na + nz) + bz) << nc; e32(nr, *l);
    nr = ((na + nz) + bz) << sc; e32(nr, *l);
    nf = ne << nc; e32(nf, *l3); bf = ne << bc; e32(bf, *l3);
    nf = be << sc; e32(nf, *l3); bf = be >> nc; e32(bf, *r3);
    nf = ne >> sc; e32(nf, *r3); bf = be >> bc; e32(bf, *r3);
    nf = *pe << nc; e32(nf, *l3); bf = *pe << bc; e32(bf, *l3);
    nf = *pe << sc; e32(nf, *l3); bf = *pe >> nc; e32(bf, *r3);
    nf = *pe >> bc; e32(nf, *r3); bf = *pe >> sc; e32(bf, *r3);
    nf = s3 << bc; e32(nf, *l3); bf = s3 >> sc; e32(bf, *r3);
    nf = rk3 << nc; e32(nf, *l3); bf = *rp3 << bc; e32(bf, *l3);
    nf = rk3 << sc; e32(nf, *l3); bf = rk3 >> nc; e32(bf, *r3);
    nf = *rp3 >> bc; e32(nf, *r3); bf = rk3 >> sc; e32(bf, *r3);
    nr = *pl << bc; e32(nr, *l); br = *pl << sc; e32(br, *l);
    br = rk << bc; e32(br, *l); nr = rk << sc; e32(nr, *l);
    br = *pl >> bc; e32(br, *r); nr = *pl >> sc; e32(nr, *r);
    br = rk >> nc; e32(br, *r); nr = rk >> bc; e32(nr, *r);
    br = rk >> sc; e32(br, *r);
    bf = *pe << nc; e32(bf, *l3); bf = *pe << sc; e32(bf, *l3);
    bf = rk3 << nc; e32(bf, *l3); nf = rk3 << bc; e32(nf, *l3);
    bf = rk3 << sc; e32(bf, *l3); bf = ne >> nc; e32(bf, *r3);
    nf = *pe >> nc; e32(nf, *r3); bf = *pe >> bc; e32(bf, *r3);
    nf = *pe >> sc; e32(nf, *r3); nf = rk3 >> nc; e32(nf, *r3);
    bf = rk3 >> bc; e32(bf, *r3); nf = rk3 >> sc; e32(nf, *r3);
    ++l; ++r; ++i; ++l3; ++r3;
  }
}

/* The frame variable at FSR2+0 shifted left by a stack count: the in-line
   loop on the whole count. */
void frame_base(void)
{
  unsigned long s0;
  unsigned char c;
  far rom unsigned long *i = shl32i;
  s0 = na;
  for (c = 0; c != 34; ++c) {
    br = s0 << c;
    e32(br, *i);
    ++i;
  }
  e32(s0, na);
}

/* Right shifts zero-fill: -2 >> 1 is the largest positive long; a short
   long with only bit 23 set, >> 4, has only bit 19. A banked long >> 16 and
   >> 8 into access RAM move bytes. */
void anchors(void)
{
  bs = -2;
  nr = bs >> 1; e32(nr, 0x7FFFFFFF);
  nc = 1; br = bs >> nc; e32(br, 0x7FFFFFFF);
  br = *ps >> nc; e32(br, 0x7FFFFFFF);
  bse = 0x800000;
  nf = bse >> 4; e32(nf, 0x080000);
  nc = 4; bf = bse >> nc; e32(bf, 0x080000);
  ba = 0x89ABCDEF;
  nr = ba >> 16; e32(nr, 0x89AB);
  nr = ba >> 8; e32(nr, 0x89ABCD);
  bs = 0x89ABCDEF;
  nr = bs >> 16; e32(nr, 0x89AB);
  nr = bs >> 8; e32(nr, 0x89ABCD);
}

/* ~ of a computed value (complemented where it is computed), of access,
   banked, stack, pointer and program-memory operands. */
void complements(void)
{
  unsigned long sl;
  unsigned short long s3;
  sl = 0x0F0F00FF; s3 = 0x00F00F;
  nr = ~na; e32(nr, 0x76543210); br = ~na; e32(br, 0x76543210);
  nr = ~ba; e32(nr, 0x76543210); br = ~ba; e32(br, 0x76543210);
  nr = ~(na + nz); e32(nr, 0x76543210); br = ~(ba + bz); e32(br, 0x76543210);
  nr = ~sl; e32(nr, 0xF0F0FF00); br = ~*pl; e32(br, 0x76543210);
  nr = ~rk; e32(nr, 0x76543210); br = ~*rp; e32(br, 0x76543210);
  nr = ~(rk + nz); e32(nr, 0x76543210);
  nf = ~ne; e32(nf, 0x653C1A); bf = ~be; e32(bf, 0x653C1A);
  nf = ~(ne + be); e32(nf, 0xCA7835); bf = ~(be - ne); e32(bf, 0xFFFFFF);
  nf = ~s3; e32(nf, 0xFF0FF0); bf = ~*pe; e32(bf, 0x653C1A);
  nf = ~rk3; e32(nf, 0x653C1A); bf = ~*rp3; e32(bf, 0x653C1A);
}

void main(void)
{
  setup();
  constants();
  counts();
  frame_base();
  setup();
  anchors();
  setup();
  complements();
}

/* long and short long <<= and >>= of the traditional build on an object in
   access and banked RAM, through a RAM pointer (also a stack slot, reached
   through FSR0), in program memory (a rom variable, through a far rom
   pointer) and the short long at FSR2+0; the count a constant, in access or
   banked RAM, a stack slot at FSR2+0 or further on. Right shifts are
   logical. Through the shift routines a run-time count is taken modulo 32;
   the in-line loops (left shifts through FSR0 of a long by any count and of
   a short long by a stack count, through TBLPTR of a long by an access-RAM
   or stack count) use the whole count. A constant count of 0 or of the
   width and more leaves the object as it was. The result of a <<= 8 through
   FSR0 or TBLPTR, whose byte moves leave the pointer past byte 0, used as a
   value and as a program-memory address. Every check counts (checks, pages
   the carries); a wrong one leaves its number in first, firstpage. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=134
// expect pages=6
#pragma udata access fast
near unsigned long na, nr;
// A short long is 24 bits wide, so bits shifted past bit 23 are lost: 0x9AC3E5 << 1 is 0x3587CA,
// not 0x13587CA.
near unsigned short long ne, nf;
// nc is both the loop variable of counts() and the access-RAM count, so nothing in that loop body
// may change it.
near unsigned char nc, c1;
#pragma udata
unsigned long ba, bt, br;
long bs;
// bg is shifted through pe and then checked by name, which shows that the result reached the
// object. page holds 0x20 until values() shifts it to 0x2000, the address of tab.
unsigned short long be, bg, page;
// Signed on purpose: with only bit 23 set, a sign-extending shift would show up at once.
short long bse;
unsigned char bc, c2, c3, c4;
// pl and ps reach an unsigned and a signed long through the same kind of RAM pointer. Expecting
// the same right-shift results from both shows that the sign is ignored.
unsigned long *pl = &bt;
long *ps = &bs;
unsigned short long *pe = &bg;
unsigned short long *pp = &page;
// No initial value is needed, because the tests store the operand just before shifting it. The
// checks read it back straight away, so the run depends on program-memory writes taking effect at
// once.
rom unsigned long rk;
rom unsigned short long rk3;
rom unsigned short long rpage;
// rp, rp3 and rpp name the same objects as rk, rk3 and rpage, so a shift can go through the
// pointer while the check reads the variable.
far rom unsigned long *rp = &rk;
far rom unsigned short long *rp3 = &rk3;
far rom unsigned short long *rpp = &rpage;
#pragma romdata tab=0x2000
// Four different bytes, so that a wrong address in values() gives a wrong byte: 0x2000 reads 0x5A
// and 0x2003 reads 0x8D. The section address must stay equal to 0x20 << 8.
far rom unsigned char tab[4] = {0x5A, 0x6B, 0x7C, 0x8D};
#pragma romdata
#include "check32.inc"
#include "long_shift.inc"

/* Constant counts on every target form. */
void constants(void)
{
  // sl comes first and so takes the start of the frame; s3 lies further on. The short long at the
  // frame base has its own test in frame_base().
  unsigned long sl;
  unsigned short long s3;
  // The operand is stored again before every shift because <<= and >>= overwrite it; without that,
  // an error in one check would carry into the next. The seventeen checks of this group repeat for
  // thirteen counts, picked around the byte boundaries and the two widths.
  na = 0x89ABCDEF; na <<= 0; e32(na, 0x89ABCDEF); ba = 0x89ABCDEF; ba >>= 0; e32(ba, 0x89ABCDEF);
  bt = 0x89ABCDEF; *pl <<= 0; e32(bt, 0x89ABCDEF); bs = 0x89ABCDEF; *ps >>= 0; e32(bs, 0x89ABCDEF);
  sl = 0x89ABCDEF; sl <<= 0; e32(sl, 0x89ABCDEF); rk = 0x89ABCDEF; rk >>= 0; e32(rk, 0x89ABCDEF);
  rk = 0x89ABCDEF; *rp <<= 0; e32(rk, 0x89ABCDEF); ba = 0x89ABCDEF; ba <<= 0; e32(ba, 0x89ABCDEF);
  na = 0x89ABCDEF; na >>= 0; e32(na, 0x89ABCDEF); ne = 0x9AC3E5; ne <<= 0; e32(ne, 0x9AC3E5);
  be = 0x9AC3E5; be >>= 0; e32(be, 0x9AC3E5);
  be = 0x9AC3E5; be <<= 0; e32(be, 0x9AC3E5); ne = 0x9AC3E5; ne >>= 0; e32(ne, 0x9AC3E5);
  bg = 0x9AC3E5; *pe >>= 0; e32(bg, 0x9AC3E5); s3 = 0x9AC3E5; s3 <<= 0; e32(s3, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 <<= 0; e32(rk3, 0x9AC3E5); rk3 = 0x9AC3E5; *rp3 >>= 0; e32(rk3, 0x9AC3E5);
  // One bit drops off the top: 0x89ABCDEF << 1 would be 0x113579BDE and is kept as 0x13579BDE. To
  // the right, the signed bs gives 0x44D5E6F7; copying the sign would give 0xC4D5E6F7.
  na = 0x89ABCDEF; na <<= 1; e32(na, 0x13579BDE); ba = 0x89ABCDEF; ba >>= 1; e32(ba, 0x44D5E6F7);
  bt = 0x89ABCDEF; *pl <<= 1; e32(bt, 0x13579BDE); bs = 0x89ABCDEF; *ps >>= 1; e32(bs, 0x44D5E6F7);
  sl = 0x89ABCDEF; sl <<= 1; e32(sl, 0x13579BDE); rk = 0x89ABCDEF; rk >>= 1; e32(rk, 0x44D5E6F7);
  rk = 0x89ABCDEF; *rp <<= 1; e32(rk, 0x13579BDE); ba = 0x89ABCDEF; ba <<= 1; e32(ba, 0x13579BDE);
  na = 0x89ABCDEF; na >>= 1; e32(na, 0x44D5E6F7); ne = 0x9AC3E5; ne <<= 1; e32(ne, 0x3587CA);
  be = 0x9AC3E5; be >>= 1; e32(be, 0x4D61F2);
  be = 0x9AC3E5; be <<= 1; e32(be, 0x3587CA); ne = 0x9AC3E5; ne >>= 1; e32(ne, 0x4D61F2);
  bg = 0x9AC3E5; *pe >>= 1; e32(bg, 0x4D61F2); s3 = 0x9AC3E5; s3 <<= 1; e32(s3, 0x3587CA);
  rk3 = 0x9AC3E5; rk3 <<= 1; e32(rk3, 0x3587CA); rk3 = 0x9AC3E5; *rp3 >>= 1; e32(rk3, 0x4D61F2);
  // One bit short of a whole byte. 0x89ABCDEF << 7 keeps the low 32 bits of 0x44D5E6F780, which is
  // 0xD5E6F780.
  na = 0x89ABCDEF; na <<= 7; e32(na, 0xD5E6F780); ba = 0x89ABCDEF; ba >>= 7; e32(ba, 0x113579B);
  bt = 0x89ABCDEF; *pl <<= 7; e32(bt, 0xD5E6F780); bs = 0x89ABCDEF; *ps >>= 7; e32(bs, 0x113579B);
  sl = 0x89ABCDEF; sl <<= 7; e32(sl, 0xD5E6F780); rk = 0x89ABCDEF; rk >>= 7; e32(rk, 0x113579B);
  rk = 0x89ABCDEF; *rp <<= 7; e32(rk, 0xD5E6F780); ba = 0x89ABCDEF; ba <<= 7; e32(ba, 0xD5E6F780);
  na = 0x89ABCDEF; na >>= 7; e32(na, 0x113579B); ne = 0x9AC3E5; ne <<= 7; e32(ne, 0x61F280);
  be = 0x9AC3E5; be >>= 7; e32(be, 0x13587);
  be = 0x9AC3E5; be <<= 7; e32(be, 0x61F280); ne = 0x9AC3E5; ne >>= 7; e32(ne, 0x13587);
  bg = 0x9AC3E5; *pe >>= 7; e32(bg, 0x13587); s3 = 0x9AC3E5; s3 <<= 7; e32(s3, 0x61F280);
  rk3 = 0x9AC3E5; rk3 <<= 7; e32(rk3, 0x61F280); rk3 = 0x9AC3E5; *rp3 >>= 7; e32(rk3, 0x13587);
  // A whole byte: 0xEF, 0xCD and 0xAB each move up one place, 0x89 is lost and byte 0 becomes 0.
  na = 0x89ABCDEF; na <<= 8; e32(na, 0xABCDEF00); ba = 0x89ABCDEF; ba >>= 8; e32(ba, 0x89ABCD);
  bt = 0x89ABCDEF; *pl <<= 8; e32(bt, 0xABCDEF00); bs = 0x89ABCDEF; *ps >>= 8; e32(bs, 0x89ABCD);
  sl = 0x89ABCDEF; sl <<= 8; e32(sl, 0xABCDEF00); rk = 0x89ABCDEF; rk >>= 8; e32(rk, 0x89ABCD);
  rk = 0x89ABCDEF; *rp <<= 8; e32(rk, 0xABCDEF00); ba = 0x89ABCDEF; ba <<= 8; e32(ba, 0xABCDEF00);
  na = 0x89ABCDEF; na >>= 8; e32(na, 0x89ABCD); ne = 0x9AC3E5; ne <<= 8; e32(ne, 0xC3E500);
  be = 0x9AC3E5; be >>= 8; e32(be, 0x9AC3);
  be = 0x9AC3E5; be <<= 8; e32(be, 0xC3E500); ne = 0x9AC3E5; ne >>= 8; e32(ne, 0x9AC3);
  bg = 0x9AC3E5; *pe >>= 8; e32(bg, 0x9AC3); s3 = 0x9AC3E5; s3 <<= 8; e32(s3, 0xC3E500);
  rk3 = 0x9AC3E5; rk3 <<= 8; e32(rk3, 0xC3E500); rk3 = 0x9AC3E5; *rp3 >>= 8; e32(rk3, 0x9AC3);
  // A byte and one more bit: 0xABCDEF00 shifted once more is 0x579BDE00, with the carry out of the
  // top lost.
  na = 0x89ABCDEF; na <<= 9; e32(na, 0x579BDE00); ba = 0x89ABCDEF; ba >>= 9; e32(ba, 0x44D5E6);
  bt = 0x89ABCDEF; *pl <<= 9; e32(bt, 0x579BDE00); bs = 0x89ABCDEF; *ps >>= 9; e32(bs, 0x44D5E6);
  sl = 0x89ABCDEF; sl <<= 9; e32(sl, 0x579BDE00); rk = 0x89ABCDEF; rk >>= 9; e32(rk, 0x44D5E6);
  rk = 0x89ABCDEF; *rp <<= 9; e32(rk, 0x579BDE00); ba = 0x89ABCDEF; ba <<= 9; e32(ba, 0x579BDE00);
  na = 0x89ABCDEF; na >>= 9; e32(na, 0x44D5E6); ne = 0x9AC3E5; ne <<= 9; e32(ne, 0x87CA00);
  be = 0x9AC3E5; be >>= 9; e32(be, 0x4D61);
  be = 0x9AC3E5; be <<= 9; e32(be, 0x87CA00); ne = 0x9AC3E5; ne >>= 9; e32(ne, 0x4D61);
  bg = 0x9AC3E5; *pe >>= 9; e32(bg, 0x4D61); s3 = 0x9AC3E5; s3 <<= 9; e32(s3, 0x87CA00);
  rk3 = 0x9AC3E5; rk3 <<= 9; e32(rk3, 0x87CA00); rk3 = 0x9AC3E5; *rp3 >>= 9; e32(rk3, 0x4D61);
  // Bits from two neighbouring bytes must meet: 0x9AC3E5 >> 15 is 0x9A doubled plus the top bit of
  // 0xC3, 0x134 + 1 = 0x135.
  na = 0x89ABCDEF; na <<= 15; e32(na, 0xE6F78000); ba = 0x89ABCDEF; ba >>= 15; e32(ba, 0x11357);
  bt = 0x89ABCDEF; *pl <<= 15; e32(bt, 0xE6F78000); bs = 0x89ABCDEF; *ps >>= 15; e32(bs, 0x11357);
  sl = 0x89ABCDEF; sl <<= 15; e32(sl, 0xE6F78000); rk = 0x89ABCDEF; rk >>= 15; e32(rk, 0x11357);
  rk = 0x89ABCDEF; *rp <<= 15; e32(rk, 0xE6F78000); ba = 0x89ABCDEF; ba <<= 15; e32(ba, 0xE6F78000);
  na = 0x89ABCDEF; na >>= 15; e32(na, 0x11357); ne = 0x9AC3E5; ne <<= 15; e32(ne, 0xF28000);
  be = 0x9AC3E5; be >>= 15; e32(be, 0x135);
  be = 0x9AC3E5; be <<= 15; e32(be, 0xF28000); ne = 0x9AC3E5; ne >>= 15; e32(ne, 0x135);
  bg = 0x9AC3E5; *pe >>= 15; e32(bg, 0x135); s3 = 0x9AC3E5; s3 <<= 15; e32(s3, 0xF28000);
  rk3 = 0x9AC3E5; rk3 <<= 15; e32(rk3, 0xF28000); rk3 = 0x9AC3E5; *rp3 >>= 15; e32(rk3, 0x135);
  na = 0x89ABCDEF; na <<= 16; e32(na, 0xCDEF0000); ba = 0x89ABCDEF; ba >>= 16; e32(ba, 0x89AB);
  bt = 0x89ABCDEF; *pl <<= 16; e32(bt, 0xCDEF0000); bs = 0x89ABCDEF; *ps >>= 16; e32(bs, 0x89AB);
  sl = 0x89ABCDEF; sl <<= 16; e32(sl, 0xCDEF0000); rk = 0x89ABCDEF; rk >>= 16; e32(rk, 0x89AB);
  rk = 0x89ABCDEF; *rp <<= 16; e32(rk, 0xCDEF0000); ba = 0x89ABCDEF; ba <<= 16; e32(ba, 0xCDEF0000);
  na = 0x89ABCDEF; na >>= 16; e32(na, 0x89AB); ne = 0x9AC3E5; ne <<= 16; e32(ne, 0xE50000);
  be = 0x9AC3E5; be >>= 16; e32(be, 0x9A);
  be = 0x9AC3E5; be <<= 16; e32(be, 0xE50000); ne = 0x9AC3E5; ne >>= 16; e32(ne, 0x9A);
  bg = 0x9AC3E5; *pe >>= 16; e32(bg, 0x9A); s3 = 0x9AC3E5; s3 <<= 16; e32(s3, 0xE50000);
  rk3 = 0x9AC3E5; rk3 <<= 16; e32(rk3, 0xE50000); rk3 = 0x9AC3E5; *rp3 >>= 16; e32(rk3, 0x9A);
  na = 0x89ABCDEF; na <<= 17; e32(na, 0x9BDE0000); ba = 0x89ABCDEF; ba >>= 17; e32(ba, 0x44D5);
  bt = 0x89ABCDEF; *pl <<= 17; e32(bt, 0x9BDE0000); bs = 0x89ABCDEF; *ps >>= 17; e32(bs, 0x44D5);
  sl = 0x89ABCDEF; sl <<= 17; e32(sl, 0x9BDE0000); rk = 0x89ABCDEF; rk >>= 17; e32(rk, 0x44D5);
  rk = 0x89ABCDEF; *rp <<= 17; e32(rk, 0x9BDE0000); ba = 0x89ABCDEF; ba <<= 17; e32(ba, 0x9BDE0000);
  na = 0x89ABCDEF; na >>= 17; e32(na, 0x44D5); ne = 0x9AC3E5; ne <<= 17; e32(ne, 0xCA0000);
  be = 0x9AC3E5; be >>= 17; e32(be, 0x4D);
  be = 0x9AC3E5; be <<= 17; e32(be, 0xCA0000); ne = 0x9AC3E5; ne >>= 17; e32(ne, 0x4D);
  bg = 0x9AC3E5; *pe >>= 17; e32(bg, 0x4D); s3 = 0x9AC3E5; s3 <<= 17; e32(s3, 0xCA0000);
  rk3 = 0x9AC3E5; rk3 <<= 17; e32(rk3, 0xCA0000); rk3 = 0x9AC3E5; *rp3 >>= 17; e32(rk3, 0x4D);
  // The largest count below the width of a short long. A single bit is left: bit 0 of 0xE5 becomes
  // 0x800000, and bit 23 comes down to 1.
  na = 0x89ABCDEF; na <<= 23; e32(na, 0xF7800000); ba = 0x89ABCDEF; ba >>= 23; e32(ba, 0x113);
  bt = 0x89ABCDEF; *pl <<= 23; e32(bt, 0xF7800000); bs = 0x89ABCDEF; *ps >>= 23; e32(bs, 0x113);
  sl = 0x89ABCDEF; sl <<= 23; e32(sl, 0xF7800000); rk = 0x89ABCDEF; rk >>= 23; e32(rk, 0x113);
  rk = 0x89ABCDEF; *rp <<= 23; e32(rk, 0xF7800000); ba = 0x89ABCDEF; ba <<= 23; e32(ba, 0xF7800000);
  na = 0x89ABCDEF; na >>= 23; e32(na, 0x113); ne = 0x9AC3E5; ne <<= 23; e32(ne, 0x800000);
  be = 0x9AC3E5; be >>= 23; e32(be, 0x1);
  be = 0x9AC3E5; be <<= 23; e32(be, 0x800000); ne = 0x9AC3E5; ne >>= 23; e32(ne, 0x1);
  bg = 0x9AC3E5; *pe >>= 23; e32(bg, 0x1); s3 = 0x9AC3E5; s3 <<= 23; e32(s3, 0x800000);
  rk3 = 0x9AC3E5; rk3 <<= 23; e32(rk3, 0x800000); rk3 = 0x9AC3E5; *rp3 >>= 23; e32(rk3, 0x1);
  // Here the two widths part. A long still shifts, to 0xEF000000 or 0x89, but 24 is the full width
  // of a short long, so the constant assignment leaves 0x9AC3E5 alone. The plain operators << and
  // >> give 0 for the same count, so expected values can't be copied between the two forms.
  na = 0x89ABCDEF; na <<= 24; e32(na, 0xEF000000); ba = 0x89ABCDEF; ba >>= 24; e32(ba, 0x89);
  bt = 0x89ABCDEF; *pl <<= 24; e32(bt, 0xEF000000); bs = 0x89ABCDEF; *ps >>= 24; e32(bs, 0x89);
  sl = 0x89ABCDEF; sl <<= 24; e32(sl, 0xEF000000); rk = 0x89ABCDEF; rk >>= 24; e32(rk, 0x89);
  rk = 0x89ABCDEF; *rp <<= 24; e32(rk, 0xEF000000); ba = 0x89ABCDEF; ba <<= 24; e32(ba, 0xEF000000);
  na = 0x89ABCDEF; na >>= 24; e32(na, 0x89); ne = 0x9AC3E5; ne <<= 24; e32(ne, 0x9AC3E5);
  be = 0x9AC3E5; be >>= 24; e32(be, 0x9AC3E5);
  be = 0x9AC3E5; be <<= 24; e32(be, 0x9AC3E5); ne = 0x9AC3E5; ne >>= 24; e32(ne, 0x9AC3E5);
  bg = 0x9AC3E5; *pe >>= 24; e32(bg, 0x9AC3E5); s3 = 0x9AC3E5; s3 <<= 24; e32(s3, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 <<= 24; e32(rk3, 0x9AC3E5); rk3 = 0x9AC3E5; *rp3 >>= 24; e32(rk3, 0x9AC3E5);
  // The largest count below the width of a long, which keeps one bit; the short long stays
  // unchanged.
  na = 0x89ABCDEF; na <<= 31; e32(na, 0x80000000); ba = 0x89ABCDEF; ba >>= 31; e32(ba, 0x1);
  bt = 0x89ABCDEF; *pl <<= 31; e32(bt, 0x80000000); bs = 0x89ABCDEF; *ps >>= 31; e32(bs, 0x1);
  sl = 0x89ABCDEF; sl <<= 31; e32(sl, 0x80000000); rk = 0x89ABCDEF; rk >>= 31; e32(rk, 0x1);
  rk = 0x89ABCDEF; *rp <<= 31; e32(rk, 0x80000000); ba = 0x89ABCDEF; ba <<= 31; e32(ba, 0x80000000);
  na = 0x89ABCDEF; na >>= 31; e32(na, 0x1); ne = 0x9AC3E5; ne <<= 31; e32(ne, 0x9AC3E5);
  be = 0x9AC3E5; be >>= 31; e32(be, 0x9AC3E5);
  be = 0x9AC3E5; be <<= 31; e32(be, 0x9AC3E5); ne = 0x9AC3E5; ne >>= 31; e32(ne, 0x9AC3E5);
  bg = 0x9AC3E5; *pe >>= 31; e32(bg, 0x9AC3E5); s3 = 0x9AC3E5; s3 <<= 31; e32(s3, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 <<= 31; e32(rk3, 0x9AC3E5); rk3 = 0x9AC3E5; *rp3 >>= 31; e32(rk3, 0x9AC3E5);
  // Now the long is unchanged as well. A count taken modulo 32 would give the same here, so this
  // group alone can't tell the two rules apart.
  na = 0x89ABCDEF; na <<= 32; e32(na, 0x89ABCDEF); ba = 0x89ABCDEF; ba >>= 32; e32(ba, 0x89ABCDEF);
  bt = 0x89ABCDEF; *pl <<= 32; e32(bt, 0x89ABCDEF); bs = 0x89ABCDEF; *ps >>= 32; e32(bs, 0x89ABCDEF);
  sl = 0x89ABCDEF; sl <<= 32; e32(sl, 0x89ABCDEF); rk = 0x89ABCDEF; rk >>= 32; e32(rk, 0x89ABCDEF);
  rk = 0x89ABCDEF; *rp <<= 32; e32(rk, 0x89ABCDEF); ba = 0x89ABCDEF; ba <<= 32; e32(ba, 0x89ABCDEF);
  na = 0x89ABCDEF; na >>= 32; e32(na, 0x89ABCDEF); ne = 0x9AC3E5; ne <<= 32; e32(ne, 0x9AC3E5);
  be = 0x9AC3E5; be >>= 32; e32(be, 0x9AC3E5);
  be = 0x9AC3E5; be <<= 32; e32(be, 0x9AC3E5); ne = 0x9AC3E5; ne >>= 32; e32(ne, 0x9AC3E5);
  bg = 0x9AC3E5; *pe >>= 32; e32(bg, 0x9AC3E5); s3 = 0x9AC3E5; s3 <<= 32; e32(s3, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 <<= 32; e32(rk3, 0x9AC3E5); rk3 = 0x9AC3E5; *rp3 >>= 32; e32(rk3, 0x9AC3E5);
  // Count 33 settles it: modulo 32 would shift by one and give 0x13579BDE, and the whole count
  // would give 0, but the object must still be 0x89ABCDEF.
  na = 0x89ABCDEF; na <<= 33; e32(na, 0x89ABCDEF); ba = 0x89ABCDEF; ba >>= 33; e32(ba, 0x89ABCDEF);
  bt = 0x89ABCDEF; *pl <<= 33; e32(bt, 0x89ABCDEF); bs = 0x89ABCDEF; *ps >>= 33; e32(bs, 0x89ABCDEF);
  sl = 0x89ABCDEF; sl <<= 33; e32(sl, 0x89ABCDEF); rk = 0x89ABCDEF; rk >>= 33; e32(rk, 0x89ABCDEF);
  rk = 0x89ABCDEF; *rp <<= 33; e32(rk, 0x89ABCDEF); ba = 0x89ABCDEF; ba <<= 33; e32(ba, 0x89ABCDEF);
  na = 0x89ABCDEF; na >>= 33; e32(na, 0x89ABCDEF); ne = 0x9AC3E5; ne <<= 33; e32(ne, 0x9AC3E5);
  be = 0x9AC3E5; be >>= 33; e32(be, 0x9AC3E5);
  be = 0x9AC3E5; be <<= 33; e32(be, 0x9AC3E5); ne = 0x9AC3E5; ne >>= 33; e32(ne, 0x9AC3E5);
  bg = 0x9AC3E5; *pe >>= 33; e32(bg, 0x9AC3E5); s3 = 0x9AC3E5; s3 <<= 33; e32(s3, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 <<= 33; e32(rk3, 0x9AC3E5); rk3 = 0x9AC3E5; *rp3 >>= 33; e32(rk3, 0x9AC3E5);
}

/* Run-time counts 0-33, a row of each table per count: the count in W
   (from access RAM, banked RAM or the stack) for an object at a known
   address, an access-RAM, banked-RAM or stack count beside an object
   through FSR0 or TBLPTR. */
void counts(void)
{
  // The order of declaration matters: sc0 gets the slot at FSR2+0 and sc1 a later one. Swapping
  // them would change which form of count the lines below exercise.
  unsigned char sc0, sc1;
  unsigned long sl;
  // l and i agree up to count 31. At 32 the modulo rule gives 0x89ABCDEF and at 33 0x13579BDE,
  // where the whole count gives 0 both times. Picking the wrong table therefore fails only in the
  // last two rows.
  far rom unsigned long *l = shl32r, *r = shr32r, *i = shl32i;
  // For a short long both left tables hold 0 from 24 to 31. They part at 32, 0x9AC3E5 against 0,
  // and at 33, 0x3587CA against 0.
  far rom unsigned short long *l3 = shl24r, *r3 = shr24r, *i3 = shl24i;
  // The last pass uses count 33, so the tables need 34 rows.
  for (nc = 0; nc != 34; ++nc) {
    // The same count goes into all storage forms, so one table row serves the whole pass.
    bc = nc; sc0 = nc; sc1 = nc;
    na = 0x89ABCDEF; na <<= nc; e32(na, *l); ba = 0x89ABCDEF; ba <<= bc; e32(ba, *l);
    na = 0x89ABCDEF; na >>= sc1; e32(na, *r); ba = 0x89ABCDEF; ba >>= nc; e32(ba, *r);
    // Left shifts through the pointer expect the whole-count table for access-RAM, banked and
    // stack counts alike, while the right shifts through it below expect the modulo table.
    bt = 0x89ABCDEF; *pl <<= nc; e32(bt, *i); bt = 0x89ABCDEF; *pl <<= bc; e32(bt, *i);
    bt = 0x89ABCDEF; *pl <<= sc0; e32(bt, *i); bt = 0x89ABCDEF; *pl <<= sc1; e32(bt, *i);
    bs = 0x89ABCDEF; *ps >>= nc; e32(bs, *r); bt = 0x89ABCDEF; *pl >>= bc; e32(bt, *r);
    bt = 0x89ABCDEF; *pl >>= sc1; e32(bt, *r);
    // sl is a stack slot reached through FSR0, so it follows the pointer rules and not those of na
    // and ba: whole count to the left, modulo 32 to the right.
    sl = 0x89ABCDEF; sl <<= bc; e32(sl, *i); sl = 0x89ABCDEF; sl >>= sc0; e32(sl, *r);
    // The same object under two rules, chosen by where the count lives. At 33 the access-RAM count
    // leaves 0, and the banked count leaves 0x13579BDE.
    rk = 0x89ABCDEF; rk <<= nc; e32(rk, *i); rk = 0x89ABCDEF; rk <<= bc; e32(rk, *l);
    rk = 0x89ABCDEF; *rp <<= sc1; e32(rk, *i); rk = 0x89ABCDEF; rk <<= sc0; e32(rk, *i);
    rk = 0x89ABCDEF; *rp >>= nc; e32(rk, *r); rk = 0x89ABCDEF; rk >>= bc; e32(rk, *r);
    rk = 0x89ABCDEF; rk >>= sc1; e32(rk, *r);
    // The value of the assignment and the stored object are checked apart, since one can be right
    // while the other is wrong.
    bt = 0x89ABCDEF; nr = (*pl <<= nc); e32(nr, *i); e32(bt, *i);
    rk = 0x89ABCDEF; nr = (rk <<= bc); e32(nr, *l); e32(rk, *l);
    ne = 0x9AC3E5; ne <<= bc; e32(ne, *l3); be = 0x9AC3E5; be <<= sc1; e32(be, *l3);
    ne = 0x9AC3E5; ne >>= nc; e32(ne, *r3); be = 0x9AC3E5; be >>= bc; e32(be, *r3);
    bg = 0x9AC3E5; *pe <<= nc; e32(bg, *l3); bg = 0x9AC3E5; *pe <<= bc; e32(bg, *l3);
    // For a short long through FSR0 only the stack count uses the whole count; the access-RAM and
    // banked counts above expect the modulo table.
    bg = 0x9AC3E5; *pe <<= sc1; e32(bg, *i3); bg = 0x9AC3E5; *pe >>= nc; e32(bg, *r3);
    bg = 0x9AC3E5; *pe >>= bc; e32(bg, *r3); bg = 0x9AC3E5; *pe >>= sc1; e32(bg, *r3);
    rk3 = 0x9AC3E5; rk3 <<= nc; e32(rk3, *l3); rk3 = 0x9AC3E5; *rp3 <<= bc; e32(rk3, *l3);
    // Unlike the long in program memory, a short long there keeps the modulo rule even with a
    // stack count.
    rk3 = 0x9AC3E5; rk3 <<= sc1; e32(rk3, *l3); rk3 = 0x9AC3E5; rk3 >>= nc; e32(rk3, *r3);
    rk3 = 0x9AC3E5; *rp3 >>= bc; e32(rk3, *r3); rk3 = 0x9AC3E5; rk3 >>= sc1; e32(rk3, *r3);
    bg = 0x9AC3E5; nf = (*pe >>= sc0); e32(nf, *r3); e32(bg, *r3);
    // The six table pointers step together, once per count. Missing one would compare later counts
    // with the wrong row.
    ++l; ++r; ++i; ++l3; ++r3; ++i3;
  }
}

/* The short long at FSR2+0 shifted left by 8 as a statement moves bytes. */
void frame_base(void)
{
  // The only local, which puts it at the base of the frame; a variable declared before it would
  // move it away from the form under test.
  unsigned short long s0;
  s0 = 0x9AC3E5;
  // The result is not used as a value here. 0xE5 and 0xC3 move up one byte, 0x9A is lost and byte
  // 0 is cleared.
  s0 <<= 8;
  e32(s0, 0xC3E500);
}

/* Byte moves of >>= 8 on a banked and an access long; the results of
   <<= 8 through FSR0 and TBLPTR read as values and used as program-memory
   addresses (page 0x20 shifted to the table at 0x2000); right shifts of
   signed objects zero-fill. */
void values(void)
{
  ba = 0x89ABCDEF; ba >>= 8; e32(ba, 0x89ABCD);
  na = 0x89ABCDEF; na >>= 8; e32(na, 0x89ABCD);
  // If the value were read from where the pointer was left, nr would be wrong although bt is
  // right, hence the two checks.
  bt = 0x89ABCDEF; nr = (*pl <<= 8); e32(nr, 0xABCDEF00); e32(bt, 0xABCDEF00);
  rk = 0x89ABCDEF; br = (rk <<= 8); e32(br, 0xABCDEF00); e32(rk, 0xABCDEF00);
  // The shifted low byte is 0, so adding 1 changes only that byte and shows whether the sum starts
  // at byte 0.
  rk = 0x89ABCDEF; nr = (*rp <<= 8) + 1; e32(nr, 0xABCDEF01);
  bg = 0x9AC3E5; nf = (*pe <<= 8); e32(nf, 0xC3E500); e32(bg, 0xC3E500);
  rk3 = 0x9AC3E5; be = (rk3 <<= 8); e32(be, 0xC3E500); e32(rk3, 0xC3E500);
  // Subtracting 1 borrows through the zero low byte: 0xC3E500 - 1 = 0xC3E4FF, so the bytes must be
  // taken in the right order.
  rk3 = 0x9AC3E5; nf = (*rp3 <<= 8) - 1; e32(nf, 0xC3E4FF);
  // 0x20 is stored again for each access, because a second <<= 8 would turn 0x2000 into 0x200000.
  rpage = 0x20; c1 = *(far rom unsigned char *)(*rpp <<= 8); e32(c1, 0x5A);
  // The offset is added after the cast, as pointer arithmetic on bytes: 0x2000 + 2 reads 0x7C.
  rpage = 0x20; c2 = *((far rom unsigned char *)(rpage <<= 8) + 2); e32(c2, 0x7C);
  // Here the offset is added to the integer before the cast, giving 0x2001. The shifted object is
  // in RAM this time, so the address comes through FSR0 and not TBLPTR.
  page = 0x20; c3 = *(far rom unsigned char *)((*pp <<= 8) + 1); e32(c3, 0x6B);
  page = 0x20; c4 = *((far rom unsigned char *)(*pp <<= 8) + 3); e32(c4, 0x8D);
  // -2 is 0xFFFFFFFE. Zero fill gives 0x7FFFFFFF, where a sign-copying shift would give
  // 0xFFFFFFFF. The next line repeats this with a run-time count through the pointer.
  bs = -2; bs >>= 1; e32(bs, 0x7FFFFFFF);
  bs = -2; nc = 1; *ps >>= nc; e32(bs, 0x7FFFFFFF);
  // Bit 23 moves to bit 19 alone; copying the sign would give 0xF80000.
  bse = 0x800000; bse >>= 4; e32(bse, 0x080000);
  bse = 0x800000; bc = 4; bse >>= bc; e32(bse, 0x080000);
}

// The checks add up to 221 in constants(), 34 * 42 = 1428 in counts(), 1 in frame_base() and 20 in
// values(). That is 1670 = 6 * 256 + 134, the expected pages and checks, so adding or removing a
// check means updating both numbers. Changing the order of the calls changes the number a failing
// check reports.
void main(void)
{
  constants();
  counts();
  frame_base();
  values();
}

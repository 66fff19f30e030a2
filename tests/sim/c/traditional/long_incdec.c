/* ++ and -- of the traditional build on long and short long integers and
   on far rom pointers to objects of 1, 3, 255, 256, 257 and 0x102 bytes,
   prefix and postfix, as statements and as values into access and banked
   RAM: the object in access and banked RAM, through a RAM pointer, in
   stack slots at frame offset 0 and further on, in program memory (a rom
   variable, through a far rom pointer). The values carry and borrow across
   bytes and wrap. The value of ++/-- of a far rom pointer kept in program
   memory, used as the address it points at, reads the right byte. Every
   check counts (checks, pages the carries); a wrong one leaves its number
   in first, firstpage. The expected values are those of C. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=168
// expect pages=1
struct e3 { unsigned char b[3]; };
// 255 is the largest size that still fits in one byte, so a step adds or subtracts 0xFF in the low
// byte and passes just a carry or borrow upward: 0x7F00FF plus 0xFF is 0x7F01FE.
struct e255 { unsigned char b[255]; };
// The size 0x100 has a zero low byte, so a step leaves the low byte of the address alone and
// starts in the middle byte: 0x10001 goes to 0x10101.
struct e256 { unsigned char b[256]; };
// With 0x101 the low and the middle byte both take part, and a carry can run between them:
// 0x7F00FF gives 0xFF + 1 = 0x00 carry 1, then 0x00 + 1 + 1 = 0x02, so 0x7F0200.
struct e257 { unsigned char b[257]; };
// 0x102 has different low and middle bytes, so a step with the two swapped lands elsewhere. The
// equal bytes of 0x101 could not show that.
struct e258 { unsigned char b[0x102]; };
// The six pointer types differ in the size of the object alone, and that size is the step of ++
// and --. The checks take the pointers as 24 bits wide: 0xFFFFFF plus one byte is 0.
typedef far rom unsigned char *P1;
typedef far rom struct e3 *P3;
typedef far rom struct e255 *P255;
typedef far rom struct e256 *P256;
typedef far rom struct e257 *P257;
typedef far rom struct e258 *P258;
#pragma udata access fast
// near makes the compiler address these as access RAM, so they have to stay in the access section
// opened above. ny takes the values of the expressions; by is its counterpart in banked RAM.
near unsigned long na, ny;
near unsigned short long ne, nz;
P1 near n1;
P3 near n3;
P255 near n255;
P256 near n256;
P257 near n257;
P258 near n258;
near unsigned char c1;
#pragma udata
// bt, and bg below, are stepped through pl and pe and never by name. They are set and checked by
// name, so a step that lands in the wrong place shows.
unsigned long ba, by, bt;
unsigned short long be, bz, bg;
unsigned char c2;
// q1 to q258 keep these initial values for the whole run. The functions step t1 to t258 through
// them and then check the t objects by name, so pointing a q elsewhere would break those checks.
P1 b1, t1, *q1 = &t1;
P3 b3, t3, *q3 = &t3;
P255 b255, t255, *q255 = &t255;
P256 b256, t256, *q256 = &t256;
P257 b257, t257, *q257 = &t257;
P258 b258, t258, *q258 = &t258;
// The rom after the type name puts the pointer itself in program memory. What it points at is in
// program memory too, by its typedef.
P1 rom r1;
P3 rom r3;
P255 rom r255;
P256 rom r256;
P257 rom r257;
P258 rom r258;
unsigned long *pl = &bt;
unsigned short long *pe = &bg;
// rk and rk3 have no initial value; each test line stores one before it steps them.
rom unsigned long rk;
rom unsigned short long rk3;
// rp itself is in RAM and holds the address of rk, so the same long can be stepped by name and
// through a far rom pointer, with the same expected results.
far rom unsigned long *rp = &rk;
far rom unsigned short long *rp3 = &rk3;
#pragma romdata tab=0x2000
far rom unsigned char tab[4] = {0x5A, 0x6B, 0x7C, 0x8D};
#pragma romdata tab3=0x2010
// Three elements of 3 bytes fill 0x2010 to 0x2018, clear of tab, which ends at 0x2003. Element 1
// is therefore at 0x2013, the address all the rq3 checks expect.
far rom unsigned short long tab3[3] = {0x123456, 0xABCDEF, 0x0F1E2D};
#pragma romdata
// Reading *rq takes two accesses to program memory, one for the pointer and one for the byte it
// points at, so the address from the first must survive until the second.
far rom unsigned char * rom rq;
far rom unsigned short long * rom rq3;
#include "check32.inc"

// Each of the seven objects runs through the same twelve lines, six of ++ and six of --, which
// make 20 checks. Every line stores a fresh start value, so a wrong result does not spread to the
// next line. Where the value is used, it is checked as well as the object: prefix must give the
// new value, postfix the old one.
void longs(void)
{
  unsigned long s0, s1;
  // The carry runs through three bytes into the top one: 0x00FFFFFF becomes 0x01000000. A carry
  // lost on the way would leave a smaller number.
  na = 0xFFFFFF; ++na; e32(na, 0x1000000);
  na = 0x1000000; ny = ++na; e32(ny, 0x1000001); e32(na, 0x1000001);
  // Unsigned arithmetic wraps modulo 2 to the 32nd, so both the value and the object are 0.
  na = 0xFFFFFFFF; by = ++na; e32(by, 0x0); e32(na, 0x0);
  na = 0x0; na++; e32(na, 0x1);
  // The low byte goes from 0x00 to 0x01 with no carry, so the 0xFF bytes above it must stay. ny
  // has to get the value from before the step.
  na = 0x12FFFF00; ny = na++; e32(ny, 0x12FFFF00); e32(na, 0x12FFFF01);
  // The carry stops in the second byte: 0x00FF becomes 0x0100 and the upper 0x7FFF is untouched.
  na = 0x7FFF00FF; by = na++; e32(by, 0x7FFF00FF); e32(na, 0x7FFF0100);
  na = 0xFFFFFF; --na; e32(na, 0xFFFFFE);
  // The borrow runs through all four bytes: 0x01000000 less 1 is 0x00FFFFFF.
  na = 0x1000000; ny = --na; e32(ny, 0xFFFFFF); e32(na, 0xFFFFFF);
  na = 0xFFFFFFFF; by = --na; e32(by, 0xFFFFFFFE); e32(na, 0xFFFFFFFE);
  na = 0x0; na--; e32(na, 0xFFFFFFFF);
  // The borrow ends in the second byte, where 0xFF becomes 0xFE: 0x12FFFF00 goes to 0x12FFFEFF.
  na = 0x12FFFF00; ny = na--; e32(ny, 0x12FFFF00); e32(na, 0x12FFFEFF);
  na = 0x7FFF00FF; by = na--; e32(by, 0x7FFF00FF); e32(na, 0x7FFF00FE);
  ba = 0xFFFFFF; ++ba; e32(ba, 0x1000000);
  ba = 0x1000000; ny = ++ba; e32(ny, 0x1000001); e32(ba, 0x1000001);
  ba = 0xFFFFFFFF; by = ++ba; e32(by, 0x0); e32(ba, 0x0);
  ba = 0x0; ba++; e32(ba, 0x1);
  ba = 0x12FFFF00; ny = ba++; e32(ny, 0x12FFFF00); e32(ba, 0x12FFFF01);
  ba = 0x7FFF00FF; by = ba++; e32(by, 0x7FFF00FF); e32(ba, 0x7FFF0100);
  ba = 0xFFFFFF; --ba; e32(ba, 0xFFFFFE);
  ba = 0x1000000; ny = --ba; e32(ny, 0xFFFFFF); e32(ba, 0xFFFFFF);
  ba = 0xFFFFFFFF; by = --ba; e32(by, 0xFFFFFFFE); e32(ba, 0xFFFFFFFE);
  ba = 0x0; ba--; e32(ba, 0xFFFFFFFF);
  ba = 0x12FFFF00; ny = ba--; e32(ny, 0x12FFFF00); e32(ba, 0x12FFFEFF);
  ba = 0x7FFF00FF; by = ba--; e32(by, 0x7FFF00FF); e32(ba, 0x7FFF00FE);
  // The parentheses matter for the postfix lines of this group: *pl++ would step pl and leave bt
  // as it was, and the later lines would then work on the wrong address.
  bt = 0xFFFFFF; ++(*pl); e32(bt, 0x1000000);
  bt = 0x1000000; ny = ++(*pl); e32(ny, 0x1000001); e32(bt, 0x1000001);
  bt = 0xFFFFFFFF; by = ++(*pl); e32(by, 0x0); e32(bt, 0x0);
  bt = 0x0; (*pl)++; e32(bt, 0x1);
  bt = 0x12FFFF00; ny = (*pl)++; e32(ny, 0x12FFFF00); e32(bt, 0x12FFFF01);
  bt = 0x7FFF00FF; by = (*pl)++; e32(by, 0x7FFF00FF); e32(bt, 0x7FFF0100);
  bt = 0xFFFFFF; --(*pl); e32(bt, 0xFFFFFE);
  bt = 0x1000000; ny = --(*pl); e32(ny, 0xFFFFFF); e32(bt, 0xFFFFFF);
  bt = 0xFFFFFFFF; by = --(*pl); e32(by, 0xFFFFFFFE); e32(bt, 0xFFFFFFFE);
  bt = 0x0; (*pl)--; e32(bt, 0xFFFFFFFF);
  bt = 0x12FFFF00; ny = (*pl)--; e32(ny, 0x12FFFF00); e32(bt, 0x12FFFEFF);
  bt = 0x7FFF00FF; by = (*pl)--; e32(by, 0x7FFF00FF); e32(bt, 0x7FFF00FE);
  // s0 and s1 get the same values as the globals; what differs is where they lie in the frame. ny
  // and by are outside the frame, so each value used also has to be carried from a stack slot to
  // access or banked RAM.
  s0 = 0xFFFFFF; ++s0; e32(s0, 0x1000000);
  s0 = 0x1000000; ny = ++s0; e32(ny, 0x1000001); e32(s0, 0x1000001);
  s0 = 0xFFFFFFFF; by = ++s0; e32(by, 0x0); e32(s0, 0x0);
  s0 = 0x0; s0++; e32(s0, 0x1);
  s0 = 0x12FFFF00; ny = s0++; e32(ny, 0x12FFFF00); e32(s0, 0x12FFFF01);
  s0 = 0x7FFF00FF; by = s0++; e32(by, 0x7FFF00FF); e32(s0, 0x7FFF0100);
  s0 = 0xFFFFFF; --s0; e32(s0, 0xFFFFFE);
  s0 = 0x1000000; ny = --s0; e32(ny, 0xFFFFFF); e32(s0, 0xFFFFFF);
  s0 = 0xFFFFFFFF; by = --s0; e32(by, 0xFFFFFFFE); e32(s0, 0xFFFFFFFE);
  s0 = 0x0; s0--; e32(s0, 0xFFFFFFFF);
  s0 = 0x12FFFF00; ny = s0--; e32(ny, 0x12FFFF00); e32(s0, 0x12FFFEFF);
  s0 = 0x7FFF00FF; by = s0--; e32(by, 0x7FFF00FF); e32(s0, 0x7FFF00FE);
  s1 = 0xFFFFFF; ++s1; e32(s1, 0x1000000);
  s1 = 0x1000000; ny = ++s1; e32(ny, 0x1000001); e32(s1, 0x1000001);
  s1 = 0xFFFFFFFF; by = ++s1; e32(by, 0x0); e32(s1, 0x0);
  s1 = 0x0; s1++; e32(s1, 0x1);
  s1 = 0x12FFFF00; ny = s1++; e32(ny, 0x12FFFF00); e32(s1, 0x12FFFF01);
  s1 = 0x7FFF00FF; by = s1++; e32(by, 0x7FFF00FF); e32(s1, 0x7FFF0100);
  s1 = 0xFFFFFF; --s1; e32(s1, 0xFFFFFE);
  s1 = 0x1000000; ny = --s1; e32(ny, 0xFFFFFF); e32(s1, 0xFFFFFF);
  s1 = 0xFFFFFFFF; by = --s1; e32(by, 0xFFFFFFFE); e32(s1, 0xFFFFFFFE);
  s1 = 0x0; s1--; e32(s1, 0xFFFFFFFF);
  s1 = 0x12FFFF00; ny = s1--; e32(ny, 0x12FFFF00); e32(s1, 0x12FFFEFF);
  s1 = 0x7FFF00FF; by = s1--; e32(by, 0x7FFF00FF); e32(s1, 0x7FFF00FE);
  // rk is in program memory, so the step is a read, an add and a store there. The checks read rk
  // back straight after, so they pass only where such a store takes effect at once.
  rk = 0xFFFFFF; ++rk; e32(rk, 0x1000000);
  rk = 0x1000000; ny = ++rk; e32(ny, 0x1000001); e32(rk, 0x1000001);
  rk = 0xFFFFFFFF; by = ++rk; e32(by, 0x0); e32(rk, 0x0);
  rk = 0x0; rk++; e32(rk, 0x1);
  rk = 0x12FFFF00; ny = rk++; e32(ny, 0x12FFFF00); e32(rk, 0x12FFFF01);
  rk = 0x7FFF00FF; by = rk++; e32(by, 0x7FFF00FF); e32(rk, 0x7FFF0100);
  rk = 0xFFFFFF; --rk; e32(rk, 0xFFFFFE);
  rk = 0x1000000; ny = --rk; e32(ny, 0xFFFFFF); e32(rk, 0xFFFFFF);
  rk = 0xFFFFFFFF; by = --rk; e32(by, 0xFFFFFFFE); e32(rk, 0xFFFFFFFE);
  rk = 0x0; rk--; e32(rk, 0xFFFFFFFF);
  rk = 0x12FFFF00; ny = rk--; e32(ny, 0x12FFFF00); e32(rk, 0x12FFFEFF);
  rk = 0x7FFF00FF; by = rk--; e32(by, 0x7FFF00FF); e32(rk, 0x7FFF00FE);
  rk = 0xFFFFFF; ++(*rp); e32(rk, 0x1000000);
  rk = 0x1000000; ny = ++(*rp); e32(ny, 0x1000001); e32(rk, 0x1000001);
  rk = 0xFFFFFFFF; by = ++(*rp); e32(by, 0x0); e32(rk, 0x0);
  rk = 0x0; (*rp)++; e32(rk, 0x1);
  rk = 0x12FFFF00; ny = (*rp)++; e32(ny, 0x12FFFF00); e32(rk, 0x12FFFF01);
  rk = 0x7FFF00FF; by = (*rp)++; e32(by, 0x7FFF00FF); e32(rk, 0x7FFF0100);
  rk = 0xFFFFFF; --(*rp); e32(rk, 0xFFFFFE);
  rk = 0x1000000; ny = --(*rp); e32(ny, 0xFFFFFF); e32(rk, 0xFFFFFF);
  rk = 0xFFFFFFFF; by = --(*rp); e32(by, 0xFFFFFFFE); e32(rk, 0xFFFFFFFE);
  rk = 0x0; (*rp)--; e32(rk, 0xFFFFFFFF);
  rk = 0x12FFFF00; ny = (*rp)--; e32(ny, 0x12FFFF00); e32(rk, 0x12FFFEFF);
  rk = 0x7FFF00FF; by = (*rp)--; e32(by, 0x7FFF00FF); e32(rk, 0x7FFF00FE);
}

// The pattern is that of longs(), again 20 checks for each of seven objects, with start values
// chosen for three bytes. nz takes values in access RAM and bz in banked RAM.
void short_longs(void)
{
  unsigned short long s0, s1;
  ne = 0xFFFF; ++ne; e32(ne, 0x10000);
  ne = 0x10000; nz = ++ne; e32(nz, 0x10001); e32(ne, 0x10001);
  // The wrap comes at 24 bits. A step done in 32 bits and not cut down would give 0x1000000 in
  // place of 0.
  ne = 0xFFFFFF; bz = ++ne; e32(bz, 0x0); e32(ne, 0x0);
  ne = 0x0; ne++; e32(ne, 0x1);
  ne = 0x12FF00; nz = ne++; e32(nz, 0x12FF00); e32(ne, 0x12FF01);
  // The carry reaches the top byte and sets its highest bit. The type is unsigned, so widening
  // must give 0x00800000, not a sign-extended 0xFF800000.
  ne = 0x7FFFFF; bz = ne++; e32(bz, 0x7FFFFF); e32(ne, 0x800000);
  ne = 0xFFFF; --ne; e32(ne, 0xFFFE);
  ne = 0x10000; nz = --ne; e32(nz, 0xFFFF); e32(ne, 0xFFFF);
  ne = 0xFFFFFF; bz = --ne; e32(bz, 0xFFFFFE); e32(ne, 0xFFFFFE);
  // The borrow out of the third byte is dropped: the result is 0xFFFFFF, not 0xFFFFFFFF.
  ne = 0x0; ne--; e32(ne, 0xFFFFFF);
  ne = 0x12FF00; nz = ne--; e32(nz, 0x12FF00); e32(ne, 0x12FEFF);
  ne = 0x7FFFFF; bz = ne--; e32(bz, 0x7FFFFF); e32(ne, 0x7FFFFE);
  be = 0xFFFF; ++be; e32(be, 0x10000);
  be = 0x10000; nz = ++be; e32(nz, 0x10001); e32(be, 0x10001);
  be = 0xFFFFFF; bz = ++be; e32(bz, 0x0); e32(be, 0x0);
  be = 0x0; be++; e32(be, 0x1);
  be = 0x12FF00; nz = be++; e32(nz, 0x12FF00); e32(be, 0x12FF01);
  be = 0x7FFFFF; bz = be++; e32(bz, 0x7FFFFF); e32(be, 0x800000);
  be = 0xFFFF; --be; e32(be, 0xFFFE);
  be = 0x10000; nz = --be; e32(nz, 0xFFFF); e32(be, 0xFFFF);
  be = 0xFFFFFF; bz = --be; e32(bz, 0xFFFFFE); e32(be, 0xFFFFFE);
  be = 0x0; be--; e32(be, 0xFFFFFF);
  be = 0x12FF00; nz = be--; e32(nz, 0x12FF00); e32(be, 0x12FEFF);
  be = 0x7FFFFF; bz = be--; e32(bz, 0x7FFFFF); e32(be, 0x7FFFFE);
  // bg changes through pe and is checked by name; pe must still point at bg after each line.
  bg = 0xFFFF; ++(*pe); e32(bg, 0x10000);
  bg = 0x10000; nz = ++(*pe); e32(nz, 0x10001); e32(bg, 0x10001);
  bg = 0xFFFFFF; bz = ++(*pe); e32(bz, 0x0); e32(bg, 0x0);
  bg = 0x0; (*pe)++; e32(bg, 0x1);
  bg = 0x12FF00; nz = (*pe)++; e32(nz, 0x12FF00); e32(bg, 0x12FF01);
  bg = 0x7FFFFF; bz = (*pe)++; e32(bz, 0x7FFFFF); e32(bg, 0x800000);
  bg = 0xFFFF; --(*pe); e32(bg, 0xFFFE);
  bg = 0x10000; nz = --(*pe); e32(nz, 0xFFFF); e32(bg, 0xFFFF);
  bg = 0xFFFFFF; bz = --(*pe); e32(bz, 0xFFFFFE); e32(bg, 0xFFFFFE);
  bg = 0x0; (*pe)--; e32(bg, 0xFFFFFF);
  bg = 0x12FF00; nz = (*pe)--; e32(nz, 0x12FF00); e32(bg, 0x12FEFF);
  bg = 0x7FFFFF; bz = (*pe)--; e32(bz, 0x7FFFFF); e32(bg, 0x7FFFFE);
  s0 = 0xFFFF; ++s0; e32(s0, 0x10000);
  s0 = 0x10000; nz = ++s0; e32(nz, 0x10001); e32(s0, 0x10001);
  s0 = 0xFFFFFF; bz = ++s0; e32(bz, 0x0); e32(s0, 0x0);
  s0 = 0x0; s0++; e32(s0, 0x1);
  s0 = 0x12FF00; nz = s0++; e32(nz, 0x12FF00); e32(s0, 0x12FF01);
  s0 = 0x7FFFFF; bz = s0++; e32(bz, 0x7FFFFF); e32(s0, 0x800000);
  s0 = 0xFFFF; --s0; e32(s0, 0xFFFE);
  s0 = 0x10000; nz = --s0; e32(nz, 0xFFFF); e32(s0, 0xFFFF);
  s0 = 0xFFFFFF; bz = --s0; e32(bz, 0xFFFFFE); e32(s0, 0xFFFFFE);
  s0 = 0x0; s0--; e32(s0, 0xFFFFFF);
  s0 = 0x12FF00; nz = s0--; e32(nz, 0x12FF00); e32(s0, 0x12FEFF);
  s0 = 0x7FFFFF; bz = s0--; e32(bz, 0x7FFFFF); e32(s0, 0x7FFFFE);
  s1 = 0xFFFF; ++s1; e32(s1, 0x10000);
  s1 = 0x10000; nz = ++s1; e32(nz, 0x10001); e32(s1, 0x10001);
  s1 = 0xFFFFFF; bz = ++s1; e32(bz, 0x0); e32(s1, 0x0);
  s1 = 0x0; s1++; e32(s1, 0x1);
  s1 = 0x12FF00; nz = s1++; e32(nz, 0x12FF00); e32(s1, 0x12FF01);
  s1 = 0x7FFFFF; bz = s1++; e32(bz, 0x7FFFFF); e32(s1, 0x800000);
  s1 = 0xFFFF; --s1; e32(s1, 0xFFFE);
  s1 = 0x10000; nz = --s1; e32(nz, 0xFFFF); e32(s1, 0xFFFF);
  s1 = 0xFFFFFF; bz = --s1; e32(bz, 0xFFFFFE); e32(s1, 0xFFFFFE);
  s1 = 0x0; s1--; e32(s1, 0xFFFFFF);
  s1 = 0x12FF00; nz = s1--; e32(nz, 0x12FF00); e32(s1, 0x12FEFF);
  s1 = 0x7FFFFF; bz = s1--; e32(bz, 0x7FFFFF); e32(s1, 0x7FFFFE);
  // These lines need three-byte stores to program memory to be seen by the read that follows. A
  // store of a fourth byte would go past the end of rk3.
  rk3 = 0xFFFF; ++rk3; e32(rk3, 0x10000);
  rk3 = 0x10000; nz = ++rk3; e32(nz, 0x10001); e32(rk3, 0x10001);
  rk3 = 0xFFFFFF; bz = ++rk3; e32(bz, 0x0); e32(rk3, 0x0);
  rk3 = 0x0; rk3++; e32(rk3, 0x1);
  rk3 = 0x12FF00; nz = rk3++; e32(nz, 0x12FF00); e32(rk3, 0x12FF01);
  rk3 = 0x7FFFFF; bz = rk3++; e32(bz, 0x7FFFFF); e32(rk3, 0x800000);
  rk3 = 0xFFFF; --rk3; e32(rk3, 0xFFFE);
  rk3 = 0x10000; nz = --rk3; e32(nz, 0xFFFF); e32(rk3, 0xFFFF);
  rk3 = 0xFFFFFF; bz = --rk3; e32(bz, 0xFFFFFE); e32(rk3, 0xFFFFFE);
  rk3 = 0x0; rk3--; e32(rk3, 0xFFFFFF);
  rk3 = 0x12FF00; nz = rk3--; e32(nz, 0x12FF00); e32(rk3, 0x12FEFF);
  rk3 = 0x7FFFFF; bz = rk3--; e32(bz, 0x7FFFFF); e32(rk3, 0x7FFFFE);
  rk3 = 0xFFFF; ++(*rp3); e32(rk3, 0x10000);
  rk3 = 0x10000; nz = ++(*rp3); e32(nz, 0x10001); e32(rk3, 0x10001);
  rk3 = 0xFFFFFF; bz = ++(*rp3); e32(bz, 0x0); e32(rk3, 0x0);
  rk3 = 0x0; (*rp3)++; e32(rk3, 0x1);
  rk3 = 0x12FF00; nz = (*rp3)++; e32(nz, 0x12FF00); e32(rk3, 0x12FF01);
  rk3 = 0x7FFFFF; bz = (*rp3)++; e32(bz, 0x7FFFFF); e32(rk3, 0x800000);
  rk3 = 0xFFFF; --(*rp3); e32(rk3, 0xFFFE);
  rk3 = 0x10000; nz = --(*rp3); e32(nz, 0xFFFF); e32(rk3, 0xFFFF);
  rk3 = 0xFFFFFF; bz = --(*rp3); e32(bz, 0xFFFFFE); e32(rk3, 0xFFFFFE);
  rk3 = 0x0; (*rp3)--; e32(rk3, 0xFFFFFF);
  rk3 = 0x12FF00; nz = (*rp3)--; e32(nz, 0x12FF00); e32(rk3, 0x12FEFF);
  rk3 = 0x7FFFFF; bz = (*rp3)--; e32(bz, 0x7FFFFF); e32(rk3, 0x7FFFFE);
}

// For each size the pointer sits in access RAM, in banked RAM, behind a q pointer and in program
// memory. Each place gets three lines: ++ as a statement, the value of -- into nz, the value of ++
// into bz. Seven start values are used in turn, so the places and sizes meet different ones. The
// addresses are made up and never read through; the casts turn them into 24-bit integers to
// compare.
void pointers(void)
{
  n1 = (P1)0xFFFE; ++n1; e32((unsigned short long)n1, 0xFFFF);
  // The cast applies to the result of --n1, so nz gets the stepped address: 0x10001 less 1 is
  // 0x10000.
  n1 = (P1)0x10001; nz = (unsigned short long)--n1; e32(nz, 0x10000); e32((unsigned short long)n1, 0x10000);
  n1 = (P1)0x12FF00; bz = (unsigned short long)++n1; e32(bz, 0x12FF01); e32((unsigned short long)n1, 0x12FF01);
  // An address wraps at 24 bits like a short long: 0xFFFFFF plus 1 is 0.
  b1 = (P1)0xFFFFFF; ++b1; e32((unsigned short long)b1, 0x0);
  b1 = (P1)0x80; nz = (unsigned short long)--b1; e32(nz, 0x7F); e32((unsigned short long)b1, 0x7F);
  b1 = (P1)0x1FEFF; bz = (unsigned short long)++b1; e32(bz, 0x1FF00); e32((unsigned short long)b1, 0x1FF00);
  t1 = (P1)0x7F00FF; ++(*q1); e32((unsigned short long)t1, 0x7F0100);
  t1 = (P1)0xFFFE; nz = (unsigned short long)--(*q1); e32(nz, 0xFFFD); e32((unsigned short long)t1, 0xFFFD);
  t1 = (P1)0x10001; bz = (unsigned short long)++(*q1); e32(bz, 0x10002); e32((unsigned short long)t1, 0x10002);
  // r1 is stored in program memory, so its new value has to be written back there before the check
  // reads it.
  r1 = (P1)0x12FF00; ++r1; e32((unsigned short long)r1, 0x12FF01);
  r1 = (P1)0xFFFFFF; nz = (unsigned short long)--r1; e32(nz, 0xFFFFFE); e32((unsigned short long)r1, 0xFFFFFE);
  r1 = (P1)0x80; bz = (unsigned short long)++r1; e32(bz, 0x81); e32((unsigned short long)r1, 0x81);
  n3 = (P3)0x1FEFF; ++n3; e32((unsigned short long)n3, 0x1FF02);
  n3 = (P3)0x7F00FF; nz = (unsigned short long)--n3; e32(nz, 0x7F00FC); e32((unsigned short long)n3, 0x7F00FC);
  // A step of 3 crosses a 64K boundary: 0xFFFE + 3 = 0x10001, so the carry must reach the third
  // byte.
  n3 = (P3)0xFFFE; bz = (unsigned short long)++n3; e32(bz, 0x10001); e32((unsigned short long)n3, 0x10001);
  b3 = (P3)0x10001; ++b3; e32((unsigned short long)b3, 0x10004);
  b3 = (P3)0x12FF00; nz = (unsigned short long)--b3; e32(nz, 0x12FEFD); e32((unsigned short long)b3, 0x12FEFD);
  b3 = (P3)0xFFFFFF; bz = (unsigned short long)++b3; e32(bz, 0x2); e32((unsigned short long)b3, 0x2);
  t3 = (P3)0x80; ++(*q3); e32((unsigned short long)t3, 0x83);
  t3 = (P3)0x1FEFF; nz = (unsigned short long)--(*q3); e32(nz, 0x1FEFC); e32((unsigned short long)t3, 0x1FEFC);
  t3 = (P3)0x7F00FF; bz = (unsigned short long)++(*q3); e32(bz, 0x7F0102); e32((unsigned short long)t3, 0x7F0102);
  r3 = (P3)0xFFFE; ++r3; e32((unsigned short long)r3, 0x10001);
  r3 = (P3)0x10001; nz = (unsigned short long)--r3; e32(nz, 0xFFFE); e32((unsigned short long)r3, 0xFFFE);
  r3 = (P3)0x12FF00; bz = (unsigned short long)++r3; e32(bz, 0x12FF03); e32((unsigned short long)r3, 0x12FF03);
  n255 = (P255)0xFFFFFF; ++n255; e32((unsigned short long)n255, 0xFE);
  // Stepping back below zero wraps: 0x80 - 0xFF is -0x7F, which is 0xFFFF81 in 24 bits.
  n255 = (P255)0x80; nz = (unsigned short long)--n255; e32(nz, 0xFFFF81); e32((unsigned short long)n255, 0xFFFF81);
  n255 = (P255)0x1FEFF; bz = (unsigned short long)++n255; e32(bz, 0x1FFFE); e32((unsigned short long)n255, 0x1FFFE);
  b255 = (P255)0x7F00FF; ++b255; e32((unsigned short long)b255, 0x7F01FE);
  b255 = (P255)0xFFFE; nz = (unsigned short long)--b255; e32(nz, 0xFEFF); e32((unsigned short long)b255, 0xFEFF);
  b255 = (P255)0x10001; bz = (unsigned short long)++b255; e32(bz, 0x10100); e32((unsigned short long)b255, 0x10100);
  t255 = (P255)0x12FF00; ++(*q255); e32((unsigned short long)t255, 0x12FFFF);
  t255 = (P255)0xFFFFFF; nz = (unsigned short long)--(*q255); e32(nz, 0xFFFF00); e32((unsigned short long)t255, 0xFFFF00);
  t255 = (P255)0x80; bz = (unsigned short long)++(*q255); e32(bz, 0x17F); e32((unsigned short long)t255, 0x17F);
  r255 = (P255)0x1FEFF; ++r255; e32((unsigned short long)r255, 0x1FFFE);
  r255 = (P255)0x7F00FF; nz = (unsigned short long)--r255; e32(nz, 0x7F0000); e32((unsigned short long)r255, 0x7F0000);
  r255 = (P255)0xFFFE; bz = (unsigned short long)++r255; e32(bz, 0x100FD); e32((unsigned short long)r255, 0x100FD);
  n256 = (P256)0x10001; ++n256; e32((unsigned short long)n256, 0x10101);
  n256 = (P256)0x12FF00; nz = (unsigned short long)--n256; e32(nz, 0x12FE00); e32((unsigned short long)n256, 0x12FE00);
  n256 = (P256)0xFFFFFF; bz = (unsigned short long)++n256; e32(bz, 0xFF); e32((unsigned short long)n256, 0xFF);
  b256 = (P256)0x80; ++b256; e32((unsigned short long)b256, 0x180);
  b256 = (P256)0x1FEFF; nz = (unsigned short long)--b256; e32(nz, 0x1FDFF); e32((unsigned short long)b256, 0x1FDFF);
  b256 = (P256)0x7F00FF; bz = (unsigned short long)++b256; e32(bz, 0x7F01FF); e32((unsigned short long)b256, 0x7F01FF);
  t256 = (P256)0xFFFE; ++(*q256); e32((unsigned short long)t256, 0x100FE);
  t256 = (P256)0x10001; nz = (unsigned short long)--(*q256); e32(nz, 0xFF01); e32((unsigned short long)t256, 0xFF01);
  // The low byte stays 0x00 while the middle one goes from 0xFF to 0x00 and carries into the top:
  // 0x12FF00 + 0x100 = 0x130000.
  t256 = (P256)0x12FF00; bz = (unsigned short long)++(*q256); e32(bz, 0x130000); e32((unsigned short long)t256, 0x130000);
  r256 = (P256)0xFFFFFF; ++r256; e32((unsigned short long)r256, 0xFF);
  r256 = (P256)0x80; nz = (unsigned short long)--r256; e32(nz, 0xFFFF80); e32((unsigned short long)r256, 0xFFFF80);
  r256 = (P256)0x1FEFF; bz = (unsigned short long)++r256; e32(bz, 0x1FFFF); e32((unsigned short long)r256, 0x1FFFF);
  n257 = (P257)0x7F00FF; ++n257; e32((unsigned short long)n257, 0x7F0200);
  n257 = (P257)0xFFFE; nz = (unsigned short long)--n257; e32(nz, 0xFEFD); e32((unsigned short long)n257, 0xFEFD);
  n257 = (P257)0x10001; bz = (unsigned short long)++n257; e32(bz, 0x10102); e32((unsigned short long)n257, 0x10102);
  b257 = (P257)0x12FF00; ++b257; e32((unsigned short long)b257, 0x130001);
  b257 = (P257)0xFFFFFF; nz = (unsigned short long)--b257; e32(nz, 0xFFFEFE); e32((unsigned short long)b257, 0xFFFEFE);
  b257 = (P257)0x80; bz = (unsigned short long)++b257; e32(bz, 0x181); e32((unsigned short long)b257, 0x181);
  t257 = (P257)0x1FEFF; ++(*q257); e32((unsigned short long)t257, 0x20000);
  // Both lower bytes are involved: 0xFF - 0x01 = 0xFE without a borrow, then 0x00 - 0x01 = 0xFF
  // with one, which takes the top byte from 0x7F to 0x7E.
  t257 = (P257)0x7F00FF; nz = (unsigned short long)--(*q257); e32(nz, 0x7EFFFE); e32((unsigned short long)t257, 0x7EFFFE);
  t257 = (P257)0xFFFE; bz = (unsigned short long)++(*q257); e32(bz, 0x100FF); e32((unsigned short long)t257, 0x100FF);
  r257 = (P257)0x10001; ++r257; e32((unsigned short long)r257, 0x10102);
  r257 = (P257)0x12FF00; nz = (unsigned short long)--r257; e32(nz, 0x12FDFF); e32((unsigned short long)r257, 0x12FDFF);
  r257 = (P257)0xFFFFFF; bz = (unsigned short long)++r257; e32(bz, 0x100); e32((unsigned short long)r257, 0x100);
  n258 = (P258)0x80; ++n258; e32((unsigned short long)n258, 0x182);
  n258 = (P258)0x1FEFF; nz = (unsigned short long)--n258; e32(nz, 0x1FDFD); e32((unsigned short long)n258, 0x1FDFD);
  n258 = (P258)0x7F00FF; bz = (unsigned short long)++n258; e32(bz, 0x7F0201); e32((unsigned short long)n258, 0x7F0201);
  b258 = (P258)0xFFFE; ++b258; e32((unsigned short long)b258, 0x10100);
  b258 = (P258)0x10001; nz = (unsigned short long)--b258; e32(nz, 0xFEFF); e32((unsigned short long)b258, 0xFEFF);
  b258 = (P258)0x12FF00; bz = (unsigned short long)++b258; e32(bz, 0x130002); e32((unsigned short long)b258, 0x130002);
  t258 = (P258)0xFFFFFF; ++(*q258); e32((unsigned short long)t258, 0x101);
  // 0x80 - 0x102 is -0x82, so the 24-bit address is 0xFFFF7E, with borrows out of all three bytes.
  t258 = (P258)0x80; nz = (unsigned short long)--(*q258); e32(nz, 0xFFFF7E); e32((unsigned short long)t258, 0xFFFF7E);
  t258 = (P258)0x1FEFF; bz = (unsigned short long)++(*q258); e32(bz, 0x20001); e32((unsigned short long)t258, 0x20001);
  r258 = (P258)0x7F00FF; ++r258; e32((unsigned short long)r258, 0x7F0201);
  r258 = (P258)0xFFFE; nz = (unsigned short long)--r258; e32(nz, 0xFEFC); e32((unsigned short long)r258, 0xFEFC);
  r258 = (P258)0x10001; bz = (unsigned short long)++r258; e32(bz, 0x10103); e32((unsigned short long)r258, 0x10103);
}

// Here the stepped pointers are read through. Each line checks the data, which shows the address
// used, and then the pointer, which shows the address stored. The two differ for postfix, so
// neither check can stand in for the other.
void addresses(void)
{
  // *rq++ reads at the old address, 0x2000, and leaves 0x2001 in rq. Using the pointer after its
  // update would read 0x6B.
  rq = tab + 0; c1 = *rq++; e32(c1, 0x5A); e32((unsigned short long)rq, 0x2001);
  rq = tab + 0; c1 = *++rq; e32(c1, 0x6B); e32((unsigned short long)rq, 0x2001);
  rq = tab + 3; c1 = *rq--; e32(c1, 0x8D); e32((unsigned short long)rq, 0x2002);
  // The prefix form reads at the new address: 0x2003 less 1 is 0x2002, which holds 0x7C.
  rq = tab + 3; c1 = *--rq; e32(c1, 0x7C); e32((unsigned short long)rq, 0x2002);
  rq = tab + 1; c1 = *rq++; e32(c1, 0x6B); e32((unsigned short long)rq, 0x2002);
  rq = tab + 2; c1 = *--rq; e32(c1, 0x6B); e32((unsigned short long)rq, 0x2001);
  // The step is one element, 3 bytes, so rq3 goes from 0x2010 to 0x2013, while the three bytes
  // read must still come from 0x2010.
  rq3 = tab3 + 0; nz = *rq3++; e32(nz, 0x123456); e32((unsigned short long)rq3, 0x2013);
  rq3 = tab3 + 0; nz = *++rq3; e32(nz, 0xABCDEF); e32((unsigned short long)rq3, 0x2013);
  // Element 2 is at 0x2016; its value is read from there and rq3 goes back to 0x2013.
  rq3 = tab3 + 2; nz = *rq3--; e32(nz, 0xF1E2D); e32((unsigned short long)rq3, 0x2013);
  rq3 = tab3 + 2; nz = *--rq3; e32(nz, 0xABCDEF); e32((unsigned short long)rq3, 0x2013);
  // Two levels of pointer: q1 leads to t1 in banked RAM, and the old value of t1, 0x2001, is the
  // address read. The parentheses make ++ step t1 and not q1.
  t1 = tab + 1; c2 = *(*q1)++; e32(c2, 0x6B); e32((unsigned short long)t1, 0x2002);
  t1 = tab + 2; c2 = *--(*q1); e32(c2, 0x6B); e32((unsigned short long)t1, 0x2001);
}

// The calls make 140 + 140 + 120 + 24 = 424 checks, which is 1 * 256 + 168, the pages and checks
// expected at the top. Adding or removing an e32 call means changing those numbers. The order of
// the calls does not matter to the values, as each line sets what it tests.
void main(void)
{
  longs();
  short_longs();
  pointers();
  addresses();
}

/* int << and >> on unsigned and signed values (access and banked RAM, a
   volatile, stack slots, through a pointer, rom, a char zero-extended, the
   constant 1 by pow2x16) by every constant count 0-17 and by counts in W
   (with and without the Z flag from them) of 0, 1, 3, 8, 15, 16, 17 and
   200. Every shift is logical and 16 or more leaves 0. Every check counts
   (checks, pages the carries); a wrong one leaves its number in first,
   firstpage. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=197
// expect pages=3
#pragma udata access fast
near unsigned int nu;
// Shift count for the variable-count checks, held in access RAM. It is unsigned, so 200 stays 200
// rather than turning negative. The checks with 0xA5 also use it as an 8-bit value that is widened
// before it is shifted.
near unsigned char nn;
#pragma udata
// bu is a shift source that is read through p, and br receives each result in banked() before it
// is checked. Neither carries the near qualifier of nu and nn, so code reaches them differently
// from access RAM.
unsigned int bu, br;
// Signed counterpart of nu. The expected values treat its top bit as plain data: 0x8000 >> 1 must
// give 0x4000, where a sign-filling shift would give 0xC000.
int bs;
// Selector in the counts written as (bn ? 1 : nn). Those checks need it to be zero so that nn is
// chosen. Nothing writes it until the last line of others(), so they depend on its initial zero.
unsigned char bn;
// Volatile source, used for the constant counts of 0 and for a few others, so the value has to be
// read from memory even where the shift itself changes nothing.
volatile unsigned int vu;
// Points at bu in both functions that use it, and each sets it again before its first dereference.
unsigned int *p;
// Source in program memory, with the same bit pattern as v80ff() uses, so its results can be
// compared with that table.
rom unsigned int r80ff = 0x80FF;
// Running totals that no function clears, so they rely on starting at zero. Each is one byte wide,
// which is why the number of a check is split into a low byte and a page: number = page * 256 +
// low byte.
unsigned char checks, pages, fails, first, firstpage;

// Both parameters are unsigned int, so a signed shift result is converted to its 16-bit pattern
// before the comparison. A result of (int)0x8000 therefore equals the expected 0x8000.
void expect16(unsigned int got, unsigned int want)
{
  // The counter is incremented before the comparison, so checks are numbered from 1. Check 256
  // wraps the byte from 255 to 0 and raises pages to 1, so it is recorded as page 1, low byte 0.
  if (++checks == 0)
    ++pages;
  // A mismatch is counted and the run goes on, so the totals in checks and pages stay the same
  // whether or not checks fail.
  if (got != want) {
    ++fails;
    // Tested after the increment, so the first mismatch sees 1 and is recorded, while the second
    // sees 2 and leaves the record alone. For example, first = 10 with firstpage = 1 means check
    // 266, which is nu >> 1 in v8000().
    if (fails == 1) {
      first = checks;
      firstpage = pages;
    }
  }
}

// Each use is one call and so one numbered check. Adding or removing a use shifts the numbers of
// all later checks and changes the totals expected at the top of the file.
#define E(got, want) expect16((got), (want))

/* One value by every count, as unsigned (access RAM) and as signed
   (banked RAM) for some, by counts in W with Z from them and without. */
void v0000(void)
{
  // With no bit set in the source, a 1 in any result must have come from elsewhere, such as a
  // stale carry rotated in or a byte left over in a register.
  nu = 0x0000; bs = 0x0000;
  E(nu << 1, 0x0000); E(nu >> 1, 0x0000);
  E(nu << 2, 0x0000); E(nu >> 2, 0x0000);
  E(nu << 3, 0x0000); E(nu >> 3, 0x0000);
  E(nu << 4, 0x0000); E(nu >> 4, 0x0000);
  E(nu << 5, 0x0000); E(nu >> 5, 0x0000);
  E(nu << 6, 0x0000); E(nu >> 6, 0x0000);
  E(nu << 7, 0x0000); E(nu >> 7, 0x0000);
  E(nu << 8, 0x0000); E(nu >> 8, 0x0000);
  E(nu << 9, 0x0000); E(nu >> 9, 0x0000);
  E(nu << 10, 0x0000); E(nu >> 10, 0x0000);
  E(nu << 11, 0x0000); E(nu >> 11, 0x0000);
  E(nu << 12, 0x0000); E(nu >> 12, 0x0000);
  E(nu << 13, 0x0000); E(nu >> 13, 0x0000);
  E(nu << 14, 0x0000); E(nu >> 14, 0x0000);
  E(nu << 15, 0x0000); E(nu >> 15, 0x0000);
  // Counts equal to or above the width are undefined in standard C. The rule checked here is that
  // nothing survives, for constant counts as well as for variable ones.
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000);
  // Four forms per variable count: unsigned left and signed right with nn read directly, then
  // unsigned left and right with the count coming out of a conditional. With bn zero the
  // conditional yields nn too, so both forms must agree. A count of 0 must return the value
  // unchanged, so a loop that shifts before testing its counter would fail here.
  nn = 0; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 1; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 3; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 8; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 15; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  // 200 is far beyond the width and has the top bit of the byte set, so the count must be taken as
  // a large unsigned number.
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// Follows the lowest bit: it climbs one place per left shift and drops out at the first right
// shift.
void v0001(void)
{
  // The source is set once and then read by all the checks below, so a shift that changed nu or bs
  // in place would upset the checks after it.
  nu = 0x0001; bs = 0x0001;
  E(nu << 1, 0x0002); E(nu >> 1, 0x0000);
  E(nu << 2, 0x0004); E(nu >> 2, 0x0000);
  E(nu << 3, 0x0008); E(nu >> 3, 0x0000);
  E(nu << 4, 0x0010); E(nu >> 4, 0x0000);
  E(nu << 5, 0x0020); E(nu >> 5, 0x0000);
  E(nu << 6, 0x0040); E(nu >> 6, 0x0000);
  E(nu << 7, 0x0080); E(nu >> 7, 0x0000);
  // At 8 the bit enters the high byte and the low byte must become zero. From here to 15 the work
  // amounts to a byte move plus a shift by the count less 8.
  E(nu << 8, 0x0100); E(nu >> 8, 0x0000);
  E(nu << 9, 0x0200); E(nu >> 9, 0x0000);
  E(nu << 10, 0x0400); E(nu >> 10, 0x0000);
  E(nu << 11, 0x0800); E(nu >> 11, 0x0000);
  E(nu << 12, 0x1000); E(nu >> 12, 0x0000);
  E(nu << 13, 0x2000); E(nu >> 13, 0x0000);
  E(nu << 14, 0x4000); E(nu >> 14, 0x0000);
  // The last left count that keeps the bit: 1 << 15 is 0x8000, and one place more gives 0.
  E(nu << 15, 0x8000); E(nu >> 15, 0x0000);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000);
  nn = 0; E(nu << nn, 0x0001); E(bs >> nn, 0x0001); E(nu << (bn ? 1 : nn), 0x0001); E(nu >> (bn ? 1 : nn), 0x0001);
  nn = 1; E(nu << nn, 0x0002); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0002); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 3; E(nu << nn, 0x0008); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0008); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 8; E(nu << nn, 0x0100); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0100); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 15; E(nu << nn, 0x8000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x8000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  // This tells a true count from a masked one: if 17 were reduced to its low four bits, it would
  // act as 1 and leave 0x0002 instead of 0.
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  // Reducing 200 to its low four or five bits would give 8, and the left shift would then leave
  // 0x0100 instead of 0.
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// Bit 7 is the top of the low byte, so the first left shift has to carry it into the high byte:
// 0x0080 << 1 is 0x0100.
void v0080(void)
{
  nu = 0x0080; bs = 0x0080;
  E(nu << 1, 0x0100); E(nu >> 1, 0x0040);
  E(nu << 2, 0x0200); E(nu >> 2, 0x0020);
  E(nu << 3, 0x0400); E(nu >> 3, 0x0010);
  E(nu << 4, 0x0800); E(nu >> 4, 0x0008);
  E(nu << 5, 0x1000); E(nu >> 5, 0x0004);
  E(nu << 6, 0x2000); E(nu >> 6, 0x0002);
  E(nu << 7, 0x4000); E(nu >> 7, 0x0001);
  // Left by 8 puts the bit at the very top, 0x8000, while right by 8 has already pushed it out.
  // The next left count, 9, loses it as well.
  E(nu << 8, 0x8000); E(nu >> 8, 0x0000);
  E(nu << 9, 0x0000); E(nu >> 9, 0x0000);
  E(nu << 10, 0x0000); E(nu >> 10, 0x0000);
  E(nu << 11, 0x0000); E(nu >> 11, 0x0000);
  E(nu << 12, 0x0000); E(nu >> 12, 0x0000);
  E(nu << 13, 0x0000); E(nu >> 13, 0x0000);
  E(nu << 14, 0x0000); E(nu >> 14, 0x0000);
  E(nu << 15, 0x0000); E(nu >> 15, 0x0000);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000);
  nn = 0; E(nu << nn, 0x0080); E(bs >> nn, 0x0080); E(nu << (bn ? 1 : nn), 0x0080); E(nu >> (bn ? 1 : nn), 0x0080);
  nn = 1; E(nu << nn, 0x0100); E(bs >> nn, 0x0040); E(nu << (bn ? 1 : nn), 0x0100); E(nu >> (bn ? 1 : nn), 0x0040);
  nn = 3; E(nu << nn, 0x0400); E(bs >> nn, 0x0010); E(nu << (bn ? 1 : nn), 0x0400); E(nu >> (bn ? 1 : nn), 0x0010);
  nn = 8; E(nu << nn, 0x8000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x8000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 15; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// The mirror of v0080(): bit 8 is the bottom of the high byte, so the first right shift has to
// carry it down into the low byte, giving 0x0080.
void v0100(void)
{
  nu = 0x0100; bs = 0x0100;
  E(nu << 1, 0x0200); E(nu >> 1, 0x0080);
  E(nu << 2, 0x0400); E(nu >> 2, 0x0040);
  E(nu << 3, 0x0800); E(nu >> 3, 0x0020);
  E(nu << 4, 0x1000); E(nu >> 4, 0x0010);
  E(nu << 5, 0x2000); E(nu >> 5, 0x0008);
  E(nu << 6, 0x4000); E(nu >> 6, 0x0004);
  E(nu << 7, 0x8000); E(nu >> 7, 0x0002);
  // Right by 8 leaves the bit at the bottom, 0x0001, and left by 8 moves it past the top. Together
  // with the line above, this covers the last surviving count in each direction.
  E(nu << 8, 0x0000); E(nu >> 8, 0x0001);
  E(nu << 9, 0x0000); E(nu >> 9, 0x0000);
  E(nu << 10, 0x0000); E(nu >> 10, 0x0000);
  E(nu << 11, 0x0000); E(nu >> 11, 0x0000);
  E(nu << 12, 0x0000); E(nu >> 12, 0x0000);
  E(nu << 13, 0x0000); E(nu >> 13, 0x0000);
  E(nu << 14, 0x0000); E(nu >> 14, 0x0000);
  E(nu << 15, 0x0000); E(nu >> 15, 0x0000);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000);
  nn = 0; E(nu << nn, 0x0100); E(bs >> nn, 0x0100); E(nu << (bn ? 1 : nn), 0x0100); E(nu >> (bn ? 1 : nn), 0x0100);
  nn = 1; E(nu << nn, 0x0200); E(bs >> nn, 0x0080); E(nu << (bn ? 1 : nn), 0x0200); E(nu >> (bn ? 1 : nn), 0x0080);
  nn = 3; E(nu << nn, 0x0800); E(bs >> nn, 0x0020); E(nu << (bn ? 1 : nn), 0x0800); E(nu >> (bn ? 1 : nn), 0x0020);
  nn = 8; E(nu << nn, 0x0000); E(bs >> nn, 0x0001); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0001);
  nn = 15; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// Sets just the sign bit, so signed and unsigned right shifts would part here if the signed one
// copied the sign. From this function on to vffff(), bs is also checked by constant counts.
void v8000(void)
{
  // 0x8000 is above the largest positive 16-bit int, so the cast marks the conversion as intended.
  // It is the bit pattern that matters to the checks.
  nu = 0x8000; bs = (int)0x8000;
  E(nu << 1, 0x0000); E(nu >> 1, 0x4000); E(bs << 1, 0x0000); E(bs >> 1, 0x4000);
  E(nu << 2, 0x0000); E(nu >> 2, 0x2000); E(bs << 2, 0x0000); E(bs >> 2, 0x2000);
  E(nu << 3, 0x0000); E(nu >> 3, 0x1000); E(bs << 3, 0x0000); E(bs >> 3, 0x1000);
  E(nu << 4, 0x0000); E(nu >> 4, 0x0800); E(bs << 4, 0x0000); E(bs >> 4, 0x0800);
  E(nu << 5, 0x0000); E(nu >> 5, 0x0400); E(bs << 5, 0x0000); E(bs >> 5, 0x0400);
  E(nu << 6, 0x0000); E(nu >> 6, 0x0200); E(bs << 6, 0x0000); E(bs >> 6, 0x0200);
  E(nu << 7, 0x0000); E(nu >> 7, 0x0100); E(bs << 7, 0x0000); E(bs >> 7, 0x0100);
  E(nu << 8, 0x0000); E(nu >> 8, 0x0080); E(bs << 8, 0x0000); E(bs >> 8, 0x0080);
  E(nu << 9, 0x0000); E(nu >> 9, 0x0040); E(bs << 9, 0x0000); E(bs >> 9, 0x0040);
  E(nu << 10, 0x0000); E(nu >> 10, 0x0020); E(bs << 10, 0x0000); E(bs >> 10, 0x0020);
  E(nu << 11, 0x0000); E(nu >> 11, 0x0010); E(bs << 11, 0x0000); E(bs >> 11, 0x0010);
  E(nu << 12, 0x0000); E(nu >> 12, 0x0008); E(bs << 12, 0x0000); E(bs >> 12, 0x0008);
  E(nu << 13, 0x0000); E(nu >> 13, 0x0004); E(bs << 13, 0x0000); E(bs >> 13, 0x0004);
  E(nu << 14, 0x0000); E(nu >> 14, 0x0002); E(bs << 14, 0x0000); E(bs >> 14, 0x0002);
  // After 15 places the former sign bit is the lowest bit, so both types must give 1. A
  // sign-filling shift of bs would give 0xFFFF.
  E(nu << 15, 0x0000); E(nu >> 15, 0x0001); E(bs << 15, 0x0000); E(bs >> 15, 0x0001);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000); E(bs << 16, 0x0000); E(bs >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000); E(bs << 17, 0x0000); E(bs >> 17, 0x0000);
  // Here bs >> 0 must return 0x8000 itself, which shows that the signed value reaches expect16
  // with its top bit intact.
  nn = 0; E(nu << nn, 0x8000); E(bs >> nn, 0x8000); E(nu << (bn ? 1 : nn), 0x8000); E(nu >> (bn ? 1 : nn), 0x8000);
  nn = 1; E(nu << nn, 0x0000); E(bs >> nn, 0x4000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x4000);
  nn = 3; E(nu << nn, 0x0000); E(bs >> nn, 0x1000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x1000);
  nn = 8; E(nu << nn, 0x0000); E(bs >> nn, 0x0080); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0080);
  nn = 15; E(nu << nn, 0x0000); E(bs >> nn, 0x0001); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0001);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// Combines a set top bit with a full low byte. A left shift drops the top bit and carries ones
// upward, 0x80FF << 1 = 0x01FE, while a right shift moves a zero into the low byte, 0x80FF >> 1 =
// 0x407F.
void v80ff(void)
{
  nu = 0x80FF; bs = (int)0x80FF;
  E(nu << 1, 0x01FE); E(nu >> 1, 0x407F); E(bs << 1, 0x01FE); E(bs >> 1, 0x407F);
  E(nu << 2, 0x03FC); E(nu >> 2, 0x203F); E(bs << 2, 0x03FC); E(bs >> 2, 0x203F);
  E(nu << 3, 0x07F8); E(nu >> 3, 0x101F); E(bs << 3, 0x07F8); E(bs >> 3, 0x101F);
  E(nu << 4, 0x0FF0); E(nu >> 4, 0x080F); E(bs << 4, 0x0FF0); E(bs >> 4, 0x080F);
  E(nu << 5, 0x1FE0); E(nu >> 5, 0x0407); E(bs << 5, 0x1FE0); E(bs >> 5, 0x0407);
  E(nu << 6, 0x3FC0); E(nu >> 6, 0x0203); E(bs << 6, 0x3FC0); E(bs >> 6, 0x0203);
  E(nu << 7, 0x7F80); E(nu >> 7, 0x0101); E(bs << 7, 0x7F80); E(bs >> 7, 0x0101);
  // Whole-byte moves: left puts 0xFF in the high byte over a zero low byte, and right brings 0x80
  // down under a zero high byte. Swapped or uncleared bytes show up at once because the two halves
  // differ.
  E(nu << 8, 0xFF00); E(nu >> 8, 0x0080); E(bs << 8, 0xFF00); E(bs >> 8, 0x0080);
  E(nu << 9, 0xFE00); E(nu >> 9, 0x0040); E(bs << 9, 0xFE00); E(bs >> 9, 0x0040);
  E(nu << 10, 0xFC00); E(nu >> 10, 0x0020); E(bs << 10, 0xFC00); E(bs >> 10, 0x0020);
  E(nu << 11, 0xF800); E(nu >> 11, 0x0010); E(bs << 11, 0xF800); E(bs >> 11, 0x0010);
  E(nu << 12, 0xF000); E(nu >> 12, 0x0008); E(bs << 12, 0xF000); E(bs >> 12, 0x0008);
  E(nu << 13, 0xE000); E(nu >> 13, 0x0004); E(bs << 13, 0xE000); E(bs >> 13, 0x0004);
  E(nu << 14, 0xC000); E(nu >> 14, 0x0002); E(bs << 14, 0xC000); E(bs >> 14, 0x0002);
  E(nu << 15, 0x8000); E(nu >> 15, 0x0001); E(bs << 15, 0x8000); E(bs >> 15, 0x0001);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000); E(bs << 16, 0x0000); E(bs >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000); E(bs << 17, 0x0000); E(bs >> 17, 0x0000);
  nn = 0; E(nu << nn, 0x80FF); E(bs >> nn, 0x80FF); E(nu << (bn ? 1 : nn), 0x80FF); E(nu >> (bn ? 1 : nn), 0x80FF);
  nn = 1; E(nu << nn, 0x01FE); E(bs >> nn, 0x407F); E(nu << (bn ? 1 : nn), 0x01FE); E(nu >> (bn ? 1 : nn), 0x407F);
  nn = 3; E(nu << nn, 0x07F8); E(bs >> nn, 0x101F); E(nu << (bn ? 1 : nn), 0x07F8); E(nu >> (bn ? 1 : nn), 0x101F);
  nn = 8; E(nu << nn, 0xFF00); E(bs >> nn, 0x0080); E(nu << (bn ? 1 : nn), 0xFF00); E(nu >> (bn ? 1 : nn), 0x0080);
  nn = 15; E(nu << nn, 0x8000); E(bs >> nn, 0x0001); E(nu << (bn ? 1 : nn), 0x8000); E(nu >> (bn ? 1 : nn), 0x0001);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// The four hex digits differ, so a misplaced or swapped nibble is visible in the result, which the
// more uniform patterns could hide.
void v1234(void)
{
  nu = 0x1234; bs = 0x1234;
  E(nu << 1, 0x2468); E(nu >> 1, 0x091A); E(bs << 1, 0x2468); E(bs >> 1, 0x091A);
  E(nu << 2, 0x48D0); E(nu >> 2, 0x048D); E(bs << 2, 0x48D0); E(bs >> 2, 0x048D);
  E(nu << 3, 0x91A0); E(nu >> 3, 0x0246); E(bs << 3, 0x91A0); E(bs >> 3, 0x0246);
  // A shift by 4 moves each digit one place across the byte boundary: left drops the 1 and gives
  // 0x2340, right drops the 4 and gives 0x0123.
  E(nu << 4, 0x2340); E(nu >> 4, 0x0123); E(bs << 4, 0x2340); E(bs >> 4, 0x0123);
  E(nu << 5, 0x4680); E(nu >> 5, 0x0091); E(bs << 5, 0x4680); E(bs >> 5, 0x0091);
  E(nu << 6, 0x8D00); E(nu >> 6, 0x0048); E(bs << 6, 0x8D00); E(bs >> 6, 0x0048);
  E(nu << 7, 0x1A00); E(nu >> 7, 0x0024); E(bs << 7, 0x1A00); E(bs >> 7, 0x0024);
  E(nu << 8, 0x3400); E(nu >> 8, 0x0012); E(bs << 8, 0x3400); E(bs >> 8, 0x0012);
  E(nu << 9, 0x6800); E(nu >> 9, 0x0009); E(bs << 9, 0x6800); E(bs >> 9, 0x0009);
  E(nu << 10, 0xD000); E(nu >> 10, 0x0004); E(bs << 10, 0xD000); E(bs >> 10, 0x0004);
  E(nu << 11, 0xA000); E(nu >> 11, 0x0002); E(bs << 11, 0xA000); E(bs >> 11, 0x0002);
  E(nu << 12, 0x4000); E(nu >> 12, 0x0001); E(bs << 12, 0x4000); E(bs >> 12, 0x0001);
  // The low three bits of 0x1234 are 100 in binary, so left by 13 leaves just 0x8000. The highest
  // set bit is bit 12, so right by 13 leaves nothing.
  E(nu << 13, 0x8000); E(nu >> 13, 0x0000); E(bs << 13, 0x8000); E(bs >> 13, 0x0000);
  E(nu << 14, 0x0000); E(nu >> 14, 0x0000); E(bs << 14, 0x0000); E(bs >> 14, 0x0000);
  E(nu << 15, 0x0000); E(nu >> 15, 0x0000); E(bs << 15, 0x0000); E(bs >> 15, 0x0000);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000); E(bs << 16, 0x0000); E(bs >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000); E(bs << 17, 0x0000); E(bs >> 17, 0x0000);
  nn = 0; E(nu << nn, 0x1234); E(bs >> nn, 0x1234); E(nu << (bn ? 1 : nn), 0x1234); E(nu >> (bn ? 1 : nn), 0x1234);
  nn = 1; E(nu << nn, 0x2468); E(bs >> nn, 0x091A); E(nu << (bn ? 1 : nn), 0x2468); E(nu >> (bn ? 1 : nn), 0x091A);
  nn = 3; E(nu << nn, 0x91A0); E(bs >> nn, 0x0246); E(nu << (bn ? 1 : nn), 0x91A0); E(nu >> (bn ? 1 : nn), 0x0246);
  nn = 8; E(nu << nn, 0x3400); E(bs >> nn, 0x0012); E(nu << (bn ? 1 : nn), 0x3400); E(nu >> (bn ? 1 : nn), 0x0012);
  nn = 15; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

// All ones, so each result shows exactly where zeros were shifted in: left by 3 clears the low
// three bits, 0xFFF8, and right by 3 the high three, 0x1FFF. A sign-filling right shift of bs
// would stay at 0xFFFF for all counts.
void vffff(void)
{
  nu = 0xFFFF; bs = (int)0xFFFF;
  E(nu << 1, 0xFFFE); E(nu >> 1, 0x7FFF); E(bs << 1, 0xFFFE); E(bs >> 1, 0x7FFF);
  E(nu << 2, 0xFFFC); E(nu >> 2, 0x3FFF); E(bs << 2, 0xFFFC); E(bs >> 2, 0x3FFF);
  E(nu << 3, 0xFFF8); E(nu >> 3, 0x1FFF); E(bs << 3, 0xFFF8); E(bs >> 3, 0x1FFF);
  E(nu << 4, 0xFFF0); E(nu >> 4, 0x0FFF); E(bs << 4, 0xFFF0); E(bs >> 4, 0x0FFF);
  E(nu << 5, 0xFFE0); E(nu >> 5, 0x07FF); E(bs << 5, 0xFFE0); E(bs >> 5, 0x07FF);
  E(nu << 6, 0xFFC0); E(nu >> 6, 0x03FF); E(bs << 6, 0xFFC0); E(bs >> 6, 0x03FF);
  E(nu << 7, 0xFF80); E(nu >> 7, 0x01FF); E(bs << 7, 0xFF80); E(bs >> 7, 0x01FF);
  E(nu << 8, 0xFF00); E(nu >> 8, 0x00FF); E(bs << 8, 0xFF00); E(bs >> 8, 0x00FF);
  E(nu << 9, 0xFE00); E(nu >> 9, 0x007F); E(bs << 9, 0xFE00); E(bs >> 9, 0x007F);
  E(nu << 10, 0xFC00); E(nu >> 10, 0x003F); E(bs << 10, 0xFC00); E(bs >> 10, 0x003F);
  E(nu << 11, 0xF800); E(nu >> 11, 0x001F); E(bs << 11, 0xF800); E(bs >> 11, 0x001F);
  E(nu << 12, 0xF000); E(nu >> 12, 0x000F); E(bs << 12, 0xF000); E(bs >> 12, 0x000F);
  E(nu << 13, 0xE000); E(nu >> 13, 0x0007); E(bs << 13, 0xE000); E(bs >> 13, 0x0007);
  E(nu << 14, 0xC000); E(nu >> 14, 0x0003); E(bs << 14, 0xC000); E(bs >> 14, 0x0003);
  E(nu << 15, 0x8000); E(nu >> 15, 0x0001); E(bs << 15, 0x8000); E(bs >> 15, 0x0001);
  E(nu << 16, 0x0000); E(nu >> 16, 0x0000); E(bs << 16, 0x0000); E(bs >> 16, 0x0000);
  E(nu << 17, 0x0000); E(nu >> 17, 0x0000); E(bs << 17, 0x0000); E(bs >> 17, 0x0000);
  nn = 0; E(nu << nn, 0xFFFF); E(bs >> nn, 0xFFFF); E(nu << (bn ? 1 : nn), 0xFFFF); E(nu >> (bn ? 1 : nn), 0xFFFF);
  nn = 1; E(nu << nn, 0xFFFE); E(bs >> nn, 0x7FFF); E(nu << (bn ? 1 : nn), 0xFFFE); E(nu >> (bn ? 1 : nn), 0x7FFF);
  nn = 3; E(nu << nn, 0xFFF8); E(bs >> nn, 0x1FFF); E(nu << (bn ? 1 : nn), 0xFFF8); E(nu >> (bn ? 1 : nn), 0x1FFF);
  nn = 8; E(nu << nn, 0xFF00); E(bs >> nn, 0x00FF); E(nu << (bn ? 1 : nn), 0xFF00); E(nu >> (bn ? 1 : nn), 0x00FF);
  nn = 15; E(nu << nn, 0x8000); E(bs >> nn, 0x0001); E(nu << (bn ? 1 : nn), 0x8000); E(nu >> (bn ? 1 : nn), 0x0001);
  nn = 16; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 17; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
  nn = 200; E(nu << nn, 0x0000); E(bs >> nn, 0x0000); E(nu << (bn ? 1 : nn), 0x0000); E(nu >> (bn ? 1 : nn), 0x0000);
}

/* Into banked RAM. */
void banked(void)
{
  unsigned int s0, s1;
  // The same pattern goes into each kind of source, so the results below can be compared across
  // access RAM, banked RAM, a local and a pointer target.
  nu = 0x80FF; bs = (int)0x80FF; s0 = 0x80FF; s1 = 0x80FF; bu = 0x80FF; p = &bu;
  // Each result is stored in br and then read back for the check, so the store to banked RAM is
  // tested along with the shift. br is overwritten each time, so its check must come before the
  // next assignment.
  br = nu << 1; E(br, 0x01FE); br = nu >> 1; E(br, 0x407F); br = bs << 1; E(br, 0x01FE); br = bs >> 1; E(br, 0x407F);
  // The same count again, with a local shifted left and the value behind p shifted right.
  br = s1 << 1; E(br, 0x01FE); br = *p >> 1; E(br, 0x407F);
  br = nu << 2; E(br, 0x03FC); br = nu >> 2; E(br, 0x203F); br = bs << 2; E(br, 0x03FC); br = bs >> 2; E(br, 0x203F);
  br = s1 << 2; E(br, 0x03FC); br = *p >> 2; E(br, 0x203F);
  br = nu << 3; E(br, 0x07F8); br = nu >> 3; E(br, 0x101F); br = bs << 3; E(br, 0x07F8); br = bs >> 3; E(br, 0x101F);
  br = s1 << 3; E(br, 0x07F8); br = *p >> 3; E(br, 0x101F);
  br = nu << 4; E(br, 0x0FF0); br = nu >> 4; E(br, 0x080F); br = bs << 4; E(br, 0x0FF0); br = bs >> 4; E(br, 0x080F);
  br = s1 << 4; E(br, 0x0FF0); br = *p >> 4; E(br, 0x080F);
  br = nu << 5; E(br, 0x1FE0); br = nu >> 5; E(br, 0x0407); br = bs << 5; E(br, 0x1FE0); br = bs >> 5; E(br, 0x0407);
  br = s1 << 5; E(br, 0x1FE0); br = *p >> 5; E(br, 0x0407);
  br = nu << 6; E(br, 0x3FC0); br = nu >> 6; E(br, 0x0203); br = bs << 6; E(br, 0x3FC0); br = bs >> 6; E(br, 0x0203);
  br = s1 << 6; E(br, 0x3FC0); br = *p >> 6; E(br, 0x0203);
  br = nu << 7; E(br, 0x7F80); br = nu >> 7; E(br, 0x0101); br = bs << 7; E(br, 0x7F80); br = bs >> 7; E(br, 0x0101);
  br = s1 << 7; E(br, 0x7F80); br = *p >> 7; E(br, 0x0101);
  br = nu << 8; E(br, 0xFF00); br = nu >> 8; E(br, 0x0080); br = bs << 8; E(br, 0xFF00); br = bs >> 8; E(br, 0x0080);
  br = s1 << 8; E(br, 0xFF00); br = *p >> 8; E(br, 0x0080);
  br = nu << 9; E(br, 0xFE00); br = nu >> 9; E(br, 0x0040); br = bs << 9; E(br, 0xFE00); br = bs >> 9; E(br, 0x0040);
  br = s1 << 9; E(br, 0xFE00); br = *p >> 9; E(br, 0x0040);
  br = nu << 10; E(br, 0xFC00); br = nu >> 10; E(br, 0x0020); br = bs << 10; E(br, 0xFC00); br = bs >> 10; E(br, 0x0020);
  br = s1 << 10; E(br, 0xFC00); br = *p >> 10; E(br, 0x0020);
  br = nu << 11; E(br, 0xF800); br = nu >> 11; E(br, 0x0010); br = bs << 11; E(br, 0xF800); br = bs >> 11; E(br, 0x0010);
  br = s1 << 11; E(br, 0xF800); br = *p >> 11; E(br, 0x0010);
  br = nu << 12; E(br, 0xF000); br = nu >> 12; E(br, 0x0008); br = bs << 12; E(br, 0xF000); br = bs >> 12; E(br, 0x0008);
  br = s1 << 12; E(br, 0xF000); br = *p >> 12; E(br, 0x0008);
  br = nu << 13; E(br, 0xE000); br = nu >> 13; E(br, 0x0004); br = bs << 13; E(br, 0xE000); br = bs >> 13; E(br, 0x0004);
  br = s1 << 13; E(br, 0xE000); br = *p >> 13; E(br, 0x0004);
  br = nu << 14; E(br, 0xC000); br = nu >> 14; E(br, 0x0002); br = bs << 14; E(br, 0xC000); br = bs >> 14; E(br, 0x0002);
  br = s1 << 14; E(br, 0xC000); br = *p >> 14; E(br, 0x0002);
  br = nu << 15; E(br, 0x8000); br = nu >> 15; E(br, 0x0001); br = bs << 15; E(br, 0x8000); br = bs >> 15; E(br, 0x0001);
  br = s1 << 15; E(br, 0x8000); br = *p >> 15; E(br, 0x0001);
  br = nu << 16; E(br, 0x0000); br = nu >> 16; E(br, 0x0000); br = bs << 16; E(br, 0x0000); br = bs >> 16; E(br, 0x0000);
  br = s1 << 16; E(br, 0x0000); br = *p >> 16; E(br, 0x0000);
  br = nu << 17; E(br, 0x0000); br = nu >> 17; E(br, 0x0000); br = bs << 17; E(br, 0x0000); br = bs >> 17; E(br, 0x0000);
  br = s1 << 17; E(br, 0x0000); br = *p >> 17; E(br, 0x0000);
  // The variable counts use three forms: direct left, direct right of the signed value, and left
  // by the conditional count. The last again needs bn to be zero.
  nn = 0; br = nu << nn; E(br, 0x80FF); br = bs >> nn; E(br, 0x80FF); br = nu << (bn ? 1 : nn); E(br, 0x80FF);
  nn = 1; br = nu << nn; E(br, 0x01FE); br = bs >> nn; E(br, 0x407F); br = nu << (bn ? 1 : nn); E(br, 0x01FE);
  nn = 3; br = nu << nn; E(br, 0x07F8); br = bs >> nn; E(br, 0x101F); br = nu << (bn ? 1 : nn); E(br, 0x07F8);
  nn = 8; br = nu << nn; E(br, 0xFF00); br = bs >> nn; E(br, 0x0080); br = nu << (bn ? 1 : nn); E(br, 0xFF00);
  nn = 15; br = nu << nn; E(br, 0x8000); br = bs >> nn; E(br, 0x0001); br = nu << (bn ? 1 : nn); E(br, 0x8000);
  nn = 16; br = nu << nn; E(br, 0x0000); br = bs >> nn; E(br, 0x0000); br = nu << (bn ? 1 : nn); E(br, 0x0000);
  nn = 17; br = nu << nn; E(br, 0x0000); br = bs >> nn; E(br, 0x0000); br = nu << (bn ? 1 : nn); E(br, 0x0000);
  nn = 200; br = nu << nn; E(br, 0x0000); br = bs >> nn; E(br, 0x0000); br = nu << (bn ? 1 : nn); E(br, 0x0000);
  // A second round with a pattern of differing digits, for constant counts from nu and bs. The
  // sources have to be reloaded because they still hold 0x80FF.
  nu = 0x1234; bs = 0x1234; s0 = 0x1234; s1 = 0x1234; bu = 0x1234; p = &bu;
  br = nu << 1; E(br, 0x2468); br = nu >> 1; E(br, 0x091A); br = bs << 1; E(br, 0x2468); br = bs >> 1; E(br, 0x091A);
  br = nu << 2; E(br, 0x48D0); br = nu >> 2; E(br, 0x048D); br = bs << 2; E(br, 0x48D0); br = bs >> 2; E(br, 0x048D);
  br = nu << 3; E(br, 0x91A0); br = nu >> 3; E(br, 0x0246); br = bs << 3; E(br, 0x91A0); br = bs >> 3; E(br, 0x0246);
  br = nu << 4; E(br, 0x2340); br = nu >> 4; E(br, 0x0123); br = bs << 4; E(br, 0x2340); br = bs >> 4; E(br, 0x0123);
  br = nu << 5; E(br, 0x4680); br = nu >> 5; E(br, 0x0091); br = bs << 5; E(br, 0x4680); br = bs >> 5; E(br, 0x0091);
  br = nu << 6; E(br, 0x8D00); br = nu >> 6; E(br, 0x0048); br = bs << 6; E(br, 0x8D00); br = bs >> 6; E(br, 0x0048);
  br = nu << 7; E(br, 0x1A00); br = nu >> 7; E(br, 0x0024); br = bs << 7; E(br, 0x1A00); br = bs >> 7; E(br, 0x0024);
  br = nu << 8; E(br, 0x3400); br = nu >> 8; E(br, 0x0012); br = bs << 8; E(br, 0x3400); br = bs >> 8; E(br, 0x0012);
  br = nu << 9; E(br, 0x6800); br = nu >> 9; E(br, 0x0009); br = bs << 9; E(br, 0x6800); br = bs >> 9; E(br, 0x0009);
  br = nu << 10; E(br, 0xD000); br = nu >> 10; E(br, 0x0004); br = bs << 10; E(br, 0xD000); br = bs >> 10; E(br, 0x0004);
  br = nu << 11; E(br, 0xA000); br = nu >> 11; E(br, 0x0002); br = bs << 11; E(br, 0xA000); br = bs >> 11; E(br, 0x0002);
  br = nu << 12; E(br, 0x4000); br = nu >> 12; E(br, 0x0001); br = bs << 12; E(br, 0x4000); br = bs >> 12; E(br, 0x0001);
  br = nu << 13; E(br, 0x8000); br = nu >> 13; E(br, 0x0000); br = bs << 13; E(br, 0x8000); br = bs >> 13; E(br, 0x0000);
  br = nu << 14; E(br, 0x0000); br = nu >> 14; E(br, 0x0000); br = bs << 14; E(br, 0x0000); br = bs >> 14; E(br, 0x0000);
  br = nu << 15; E(br, 0x0000); br = nu >> 15; E(br, 0x0000); br = bs << 15; E(br, 0x0000); br = bs >> 15; E(br, 0x0000);
  br = nu << 16; E(br, 0x0000); br = nu >> 16; E(br, 0x0000); br = bs << 16; E(br, 0x0000); br = bs >> 16; E(br, 0x0000);
  br = nu << 17; E(br, 0x0000); br = nu >> 17; E(br, 0x0000); br = bs << 17; E(br, 0x0000); br = bs >> 17; E(br, 0x0000);
  // A shift by 0 is a plain copy. 0x8001 has both end bits set, so a stray move in either
  // direction would lose one: left by 1 would leave 0x0002, right by 1 would leave 0x4000.
  vu = 0x8001; br = vu << 0; E(br, 0x8001); br = vu >> 0; E(br, 0x8001);
  // The cast applies before the shift, so the byte is widened to 0x00A5 first and then moves whole
  // into the high half.
  nn = 0xA5; br = (unsigned int)nn << 8; E(br, 0xA500);
}

/* Computed values shifted in place: a stack slot and a value through a
   pointer, copied first. */
void in_place(void)
{
  unsigned int s0, s1;
  // Sets p and bu afresh, so this function does not depend on what banked() left behind.
  s0 = 0x80FF; s1 = 0x80FF; bu = 0x80FF; p = &bu;
  // Results go straight to the check without being assigned to a variable. The sources must
  // survive each line: if s1 were itself shifted here, it would hold 0x01FE, and the next line
  // would get 0x07F8 instead of 0x03FC.
  E(s1 << 1, 0x01FE); E(s0 >> 1, 0x407F); E(*p << 1, 0x01FE); E(*p >> 1, 0x407F);
  E(s1 << 2, 0x03FC); E(s0 >> 2, 0x203F); E(*p << 2, 0x03FC); E(*p >> 2, 0x203F);
  E(s1 << 3, 0x07F8); E(s0 >> 3, 0x101F); E(*p << 3, 0x07F8); E(*p >> 3, 0x101F);
  E(s1 << 4, 0x0FF0); E(s0 >> 4, 0x080F); E(*p << 4, 0x0FF0); E(*p >> 4, 0x080F);
  E(s1 << 5, 0x1FE0); E(s0 >> 5, 0x0407); E(*p << 5, 0x1FE0); E(*p >> 5, 0x0407);
  E(s1 << 6, 0x3FC0); E(s0 >> 6, 0x0203); E(*p << 6, 0x3FC0); E(*p >> 6, 0x0203);
  E(s1 << 7, 0x7F80); E(s0 >> 7, 0x0101); E(*p << 7, 0x7F80); E(*p >> 7, 0x0101);
  E(s1 << 8, 0xFF00); E(s0 >> 8, 0x0080); E(*p << 8, 0xFF00); E(*p >> 8, 0x0080);
  E(s1 << 9, 0xFE00); E(s0 >> 9, 0x0040); E(*p << 9, 0xFE00); E(*p >> 9, 0x0040);
  E(s1 << 10, 0xFC00); E(s0 >> 10, 0x0020); E(*p << 10, 0xFC00); E(*p >> 10, 0x0020);
  E(s1 << 11, 0xF800); E(s0 >> 11, 0x0010); E(*p << 11, 0xF800); E(*p >> 11, 0x0010);
  E(s1 << 12, 0xF000); E(s0 >> 12, 0x0008); E(*p << 12, 0xF000); E(*p >> 12, 0x0008);
  E(s1 << 13, 0xE000); E(s0 >> 13, 0x0004); E(*p << 13, 0xE000); E(*p >> 13, 0x0004);
  E(s1 << 14, 0xC000); E(s0 >> 14, 0x0002); E(*p << 14, 0xC000); E(*p >> 14, 0x0002);
  E(s1 << 15, 0x8000); E(s0 >> 15, 0x0001); E(*p << 15, 0x8000); E(*p >> 15, 0x0001);
  // By now each source has been shifted many times and must still hold 0x80FF. These two lines
  // cannot show that, since their results are 0 for any source; the line for 15, with 0x8000 and
  // 0x0001, is the last that can.
  E(s1 << 16, 0x0000); E(s0 >> 16, 0x0000); E(*p << 16, 0x0000); E(*p >> 16, 0x0000);
  E(s1 << 17, 0x0000); E(s0 >> 17, 0x0000); E(*p << 17, 0x0000); E(*p >> 17, 0x0000);
}

// Covers the sources not tried elsewhere and must run last, because its final line makes bn
// nonzero.
void others(void)
{
  // The two zero counts must hand back the value read from memory, and the others take it one
  // place left and down to its top digit, 0x1234 >> 12 = 1.
  vu = 0x1234; E(vu << 0, 0x1234); E(vu >> 0, 0x1234); E(vu << 1, 0x2468); E(vu >> 12, 0x0001);
  // Program memory is sampled at selected counts instead of all of them: 1, 4, 8, 9, 12, 15 and
  // 16, which include a whole-byte move, its next neighbour and the first count that leaves 0.
  E(r80ff << 1, 0x01FE); E(r80ff >> 1, 0x407F);
  E(r80ff << 4, 0x0FF0); E(r80ff >> 4, 0x080F);
  E(r80ff << 8, 0xFF00); E(r80ff >> 8, 0x0080);
  E(r80ff << 9, 0xFE00); E(r80ff >> 9, 0x0040);
  E(r80ff << 12, 0xF000); E(r80ff >> 12, 0x0008);
  E(r80ff << 15, 0x8000); E(r80ff >> 15, 0x0001);
  E(r80ff << 16, 0x0000); E(r80ff >> 16, 0x0000);
  // A constant 1 shifted by a variable count gives a single-bit mask. Counts 0 to 15 are each
  // tried, so all sixteen masks are checked, and the cast keeps the shift 16 bits wide.
  nn = 0; E((unsigned int)1 << nn, 0x0001);
  nn = 1; E((unsigned int)1 << nn, 0x0002);
  nn = 2; E((unsigned int)1 << nn, 0x0004);
  nn = 3; E((unsigned int)1 << nn, 0x0008);
  nn = 4; E((unsigned int)1 << nn, 0x0010);
  nn = 5; E((unsigned int)1 << nn, 0x0020);
  nn = 6; E((unsigned int)1 << nn, 0x0040);
  nn = 7; E((unsigned int)1 << nn, 0x0080);
  // The mask passes from the low byte to the high byte here: a count of 7 gave 0x0080 and 8 must
  // give 0x0100 with the low byte clear.
  nn = 8; E((unsigned int)1 << nn, 0x0100);
  nn = 9; E((unsigned int)1 << nn, 0x0200);
  nn = 10; E((unsigned int)1 << nn, 0x0400);
  nn = 11; E((unsigned int)1 << nn, 0x0800);
  nn = 12; E((unsigned int)1 << nn, 0x1000);
  nn = 13; E((unsigned int)1 << nn, 0x2000);
  nn = 14; E((unsigned int)1 << nn, 0x4000);
  nn = 15; E((unsigned int)1 << nn, 0x8000);
  // Widens a byte from access RAM and one from banked RAM, both with the top bit set. Once bn is
  // 0x81, (bn ? 1 : nn) would yield 1 whatever nn holds, so no check using that form may follow.
  nn = 0xA5; E((unsigned int)nn << 8, 0xA500); bn = 0x81; E((unsigned int)bn << 8, 0x8100);
}

// The order fixes the check numbers. The value functions make 664 checks, banked() 197, in_place()
// 68 and others() 36, in all 965 = 3 * 256 + 197, which is why pages ends at 3 and checks at 197.
void main(void)
{
  // The first four functions make 66 checks each and the last four 100 each, so v8000() starts at
  // check 265, v80ff() at 365, v1234() at 465 and vffff() at 565. This helps to place a failure
  // from firstpage and first.
  v0000(); v0001(); v0080(); v0100(); v8000(); v80ff(); v1234(); vffff();
  banked();
  in_place();
  others();
}

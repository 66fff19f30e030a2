/* <<= and >>= on an int in access and banked RAM, in stack slots at
   frame offsets 0 and 2 and through a pointer, by constant counts 1-20 and
   by counts in access RAM, banked RAM and a stack slot of 0, 1, 3, 8, 15,
   16, 17 and 200 (a constant count of 16 or more leaves 0, >>= by a count
   in W uses its low four bits); ~ on an int into an int and into a char
   from each place, a signed >>= that shifts in zeros. Every check counts
   (checks, pages the carries); a wrong one leaves its number in first,
   firstpage. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=11
// expect pages=1
#pragma udata access fast
near unsigned int nu, nr;
// nn is the access RAM shift count; nc takes the low byte of ~ on an int.
near unsigned char nn, nc;
#pragma udata
// br is also what p points to in the routines below, so an assignment to br changes *p.
unsigned int bu, br;
// Signed, so that >>= on a negative value can be told from the unsigned case.
int bs;
unsigned char bn, bc;
unsigned int *p;
// All five are char and none is set here, so they must be 0 when main starts. A check's number is
// pages * 256 + checks.
unsigned char checks, pages, fails, first, firstpage;

// Numbers each check from 1 and compares after counting, so a mismatch is recorded under its own
// number. Both arguments are unsigned int: a signed int arrives with its bits unchanged and an
// unsigned char with a zero high byte.
void expect16(unsigned int got, unsigned int want)
{
  // The carry goes into pages before the comparison, so the pair is consistent when saved: check
  // 256 is checks 0, pages 1, and check 260 is checks 4, pages 1.
  if (++checks == 0)
    ++pages;
  if (got != want) {
    ++fails;
    // With fails at 2 and up the saved number stays, so it points at the earliest mismatch and not
    // the latest.
    if (fails == 1) {
      first = checks;
      firstpage = pages;
    }
  }
}

#define E(got, want) expect16((got), (want))
// Bit 15 and the whole low byte are set, the rest clear, so a lost carry between the bytes or a
// copied sign bit shows: >> 1 gives 0x407F, where a sign-extending shift would give 0xC07F.
#define V 0x80FF

// Checks 1 to 72: 24 each for nu, bu and *p. The target is reloaded with V before every shift,
// since the compound assignment overwrites it.
void by_constant(void)
{
  p = &br;
  nu = V; nu <<= 1; E(nu, 0x01FE); nu = V; nu >>= 1; E(nu, 0x407F);
  nu = V; nu <<= 2; E(nu, 0x03FC); nu = V; nu >>= 2; E(nu, 0x203F);
  nu = V; nu <<= 3; E(nu, 0x07F8); nu = V; nu >>= 3; E(nu, 0x101F);
  nu = V; nu <<= 4; E(nu, 0x0FF0); nu = V; nu >>= 4; E(nu, 0x080F);
  nu = V; nu <<= 7; E(nu, 0x7F80); nu = V; nu >>= 7; E(nu, 0x0101);
  // A count of 8 moves one byte into the other and clears the one it left: 0xFF00 to the left,
  // 0x0080 to the right.
  nu = V; nu <<= 8; E(nu, 0xFF00); nu = V; nu >>= 8; E(nu, 0x0080);
  nu = V; nu <<= 9; E(nu, 0xFE00); nu = V; nu >>= 9; E(nu, 0x0040);
  nu = V; nu <<= 12; E(nu, 0xF000); nu = V; nu >>= 12; E(nu, 0x0008);
  nu = V; nu <<= 15; E(nu, 0x8000); nu = V; nu >>= 15; E(nu, 0x0001);
  // Standard C leaves counts of 16 and more undefined for a 16-bit int; these lines pin down the
  // result for constants, 0 in both directions. by_w expects otherwise for >>=.
  nu = V; nu <<= 16; E(nu, 0x0000); nu = V; nu >>= 16; E(nu, 0x0000);
  nu = V; nu <<= 17; E(nu, 0x0000); nu = V; nu >>= 17; E(nu, 0x0000);
  nu = V; nu <<= 20; E(nu, 0x0000); nu = V; nu >>= 20; E(nu, 0x0000);
  bu = V; bu <<= 1; E(bu, 0x01FE); bu = V; bu >>= 1; E(bu, 0x407F);
  bu = V; bu <<= 2; E(bu, 0x03FC); bu = V; bu >>= 2; E(bu, 0x203F);
  bu = V; bu <<= 3; E(bu, 0x07F8); bu = V; bu >>= 3; E(bu, 0x101F);
  bu = V; bu <<= 4; E(bu, 0x0FF0); bu = V; bu >>= 4; E(bu, 0x080F);
  bu = V; bu <<= 7; E(bu, 0x7F80); bu = V; bu >>= 7; E(bu, 0x0101);
  bu = V; bu <<= 8; E(bu, 0xFF00); bu = V; bu >>= 8; E(bu, 0x0080);
  bu = V; bu <<= 9; E(bu, 0xFE00); bu = V; bu >>= 9; E(bu, 0x0040);
  bu = V; bu <<= 12; E(bu, 0xF000); bu = V; bu >>= 12; E(bu, 0x0008);
  bu = V; bu <<= 15; E(bu, 0x8000); bu = V; bu >>= 15; E(bu, 0x0001);
  bu = V; bu <<= 16; E(bu, 0x0000); bu = V; bu >>= 16; E(bu, 0x0000);
  bu = V; bu <<= 17; E(bu, 0x0000); bu = V; bu >>= 17; E(bu, 0x0000);
  bu = V; bu <<= 20; E(bu, 0x0000); bu = V; bu >>= 20; E(bu, 0x0000);
  *p = V; *p <<= 1; E(*p, 0x01FE); *p = V; *p >>= 1; E(*p, 0x407F);
  *p = V; *p <<= 2; E(*p, 0x03FC); *p = V; *p >>= 2; E(*p, 0x203F);
  *p = V; *p <<= 3; E(*p, 0x07F8); *p = V; *p >>= 3; E(*p, 0x101F);
  *p = V; *p <<= 4; E(*p, 0x0FF0); *p = V; *p >>= 4; E(*p, 0x080F);
  *p = V; *p <<= 7; E(*p, 0x7F80); *p = V; *p >>= 7; E(*p, 0x0101);
  *p = V; *p <<= 8; E(*p, 0xFF00); *p = V; *p >>= 8; E(*p, 0x0080);
  *p = V; *p <<= 9; E(*p, 0xFE00); *p = V; *p >>= 9; E(*p, 0x0040);
  *p = V; *p <<= 12; E(*p, 0xF000); *p = V; *p >>= 12; E(*p, 0x0008);
  *p = V; *p <<= 15; E(*p, 0x8000); *p = V; *p >>= 15; E(*p, 0x0001);
  *p = V; *p <<= 16; E(*p, 0x0000); *p = V; *p >>= 16; E(*p, 0x0000);
  *p = V; *p <<= 17; E(*p, 0x0000); *p = V; *p >>= 17; E(*p, 0x0000);
  *p = V; *p <<= 20; E(*p, 0x0000); *p = V; *p >>= 20; E(*p, 0x0000);
}

// Checks 73 to 136, eight for each count value. nn and bn always hold the same count, and the two
// *p lines swap them, so that each direction through the pointer is tried with a count from each
// kind of RAM.
void by_w(void)
{
  p = &br;
  // A zero count must shift no times at all and leave 0x80FF as it was.
  nn = 0; bn = 0;
  nu = V; nu <<= nn; E(nu, 0x80FF); nu = V; nu >>= nn; E(nu, 0x80FF);
  bu = V; bu <<= bn; E(bu, 0x80FF); bu = V; bu >>= bn; E(bu, 0x80FF);
  *p = V; *p <<= nn; E(*p, 0x80FF); *p = V; *p >>= bn; E(*p, 0x80FF);
  *p = V; *p <<= bn; E(*p, 0x80FF); *p = V; *p >>= nn; E(*p, 0x80FF);
  nn = 1; bn = 1;
  nu = V; nu <<= nn; E(nu, 0x01FE); nu = V; nu >>= nn; E(nu, 0x407F);
  bu = V; bu <<= bn; E(bu, 0x01FE); bu = V; bu >>= bn; E(bu, 0x407F);
  *p = V; *p <<= nn; E(*p, 0x01FE); *p = V; *p >>= bn; E(*p, 0x407F);
  *p = V; *p <<= bn; E(*p, 0x01FE); *p = V; *p >>= nn; E(*p, 0x407F);
  nn = 3; bn = 3;
  nu = V; nu <<= nn; E(nu, 0x07F8); nu = V; nu >>= nn; E(nu, 0x101F);
  bu = V; bu <<= bn; E(bu, 0x07F8); bu = V; bu >>= bn; E(bu, 0x101F);
  *p = V; *p <<= nn; E(*p, 0x07F8); *p = V; *p >>= bn; E(*p, 0x101F);
  *p = V; *p <<= bn; E(*p, 0x07F8); *p = V; *p >>= nn; E(*p, 0x101F);
  nn = 8; bn = 8;
  nu = V; nu <<= nn; E(nu, 0xFF00); nu = V; nu >>= nn; E(nu, 0x0080);
  bu = V; bu <<= bn; E(bu, 0xFF00); bu = V; bu >>= bn; E(bu, 0x0080);
  *p = V; *p <<= nn; E(*p, 0xFF00); *p = V; *p >>= bn; E(*p, 0x0080);
  *p = V; *p <<= bn; E(*p, 0xFF00); *p = V; *p >>= nn; E(*p, 0x0080);
  nn = 15; bn = 15;
  nu = V; nu <<= nn; E(nu, 0x8000); nu = V; nu >>= nn; E(nu, 0x0001);
  bu = V; bu <<= bn; E(bu, 0x8000); bu = V; bu >>= bn; E(bu, 0x0001);
  *p = V; *p <<= nn; E(*p, 0x8000); *p = V; *p >>= bn; E(*p, 0x0001);
  *p = V; *p <<= bn; E(*p, 0x8000); *p = V; *p >>= nn; E(*p, 0x0001);
  // The directions part here: <<= by 16 clears the int, while >>= sees 16 & 15 = 0 and leaves it
  // unchanged.
  nn = 16; bn = 16;
  nu = V; nu <<= nn; E(nu, 0x0000); nu = V; nu >>= nn; E(nu, 0x80FF);
  bu = V; bu <<= bn; E(bu, 0x0000); bu = V; bu >>= bn; E(bu, 0x80FF);
  *p = V; *p <<= nn; E(*p, 0x0000); *p = V; *p >>= bn; E(*p, 0x80FF);
  *p = V; *p <<= bn; E(*p, 0x0000); *p = V; *p >>= nn; E(*p, 0x80FF);
  // 17 & 15 = 1, so >>= gives the same 0x407F as a count of 1.
  nn = 17; bn = 17;
  nu = V; nu <<= nn; E(nu, 0x0000); nu = V; nu >>= nn; E(nu, 0x407F);
  bu = V; bu <<= bn; E(bu, 0x0000); bu = V; bu >>= bn; E(bu, 0x407F);
  *p = V; *p <<= nn; E(*p, 0x0000); *p = V; *p >>= bn; E(*p, 0x407F);
  *p = V; *p <<= bn; E(*p, 0x0000); *p = V; *p >>= nn; E(*p, 0x407F);
  // 200 & 15 = 8, so >>= gives 0x0080, while <<= still runs out to 0.
  nn = 200; bn = 200;
  nu = V; nu <<= nn; E(nu, 0x0000); nu = V; nu >>= nn; E(nu, 0x0080);
  bu = V; bu <<= bn; E(bu, 0x0000); bu = V; bu >>= bn; E(bu, 0x0080);
  *p = V; *p <<= nn; E(*p, 0x0000); *p = V; *p >>= bn; E(*p, 0x0080);
  *p = V; *p <<= bn; E(*p, 0x0000); *p = V; *p >>= nn; E(*p, 0x0080);
}

// Checks 137 to 267: constant counts on both slots, then variable counts, then ~ and the signed
// shifts.
void on_stack(void)
{
  // The order of these declarations matters, as the two slots are meant to lie at offsets 0 and 2.
  unsigned int s0, s1;
  unsigned char sc;

  s0 = V; s0 <<= 1; E(s0, 0x01FE); s0 = V; s0 >>= 1; E(s0, 0x407F);
  s0 = V; s0 <<= 2; E(s0, 0x03FC); s0 = V; s0 >>= 2; E(s0, 0x203F);
  s0 = V; s0 <<= 3; E(s0, 0x07F8); s0 = V; s0 >>= 3; E(s0, 0x101F);
  s0 = V; s0 <<= 4; E(s0, 0x0FF0); s0 = V; s0 >>= 4; E(s0, 0x080F);
  s0 = V; s0 <<= 7; E(s0, 0x7F80); s0 = V; s0 >>= 7; E(s0, 0x0101);
  s0 = V; s0 <<= 8; E(s0, 0xFF00); s0 = V; s0 >>= 8; E(s0, 0x0080);
  s0 = V; s0 <<= 9; E(s0, 0xFE00); s0 = V; s0 >>= 9; E(s0, 0x0040);
  s0 = V; s0 <<= 12; E(s0, 0xF000); s0 = V; s0 >>= 12; E(s0, 0x0008);
  s0 = V; s0 <<= 15; E(s0, 0x8000); s0 = V; s0 >>= 15; E(s0, 0x0001);
  s0 = V; s0 <<= 16; E(s0, 0x0000); s0 = V; s0 >>= 16; E(s0, 0x0000);
  s0 = V; s0 <<= 17; E(s0, 0x0000); s0 = V; s0 >>= 17; E(s0, 0x0000);
  s0 = V; s0 <<= 20; E(s0, 0x0000); s0 = V; s0 >>= 20; E(s0, 0x0000);
  s1 = V; s1 <<= 1; E(s1, 0x01FE); s1 = V; s1 >>= 1; E(s1, 0x407F);
  s1 = V; s1 <<= 2; E(s1, 0x03FC); s1 = V; s1 >>= 2; E(s1, 0x203F);
  s1 = V; s1 <<= 3; E(s1, 0x07F8); s1 = V; s1 >>= 3; E(s1, 0x101F);
  s1 = V; s1 <<= 4; E(s1, 0x0FF0); s1 = V; s1 >>= 4; E(s1, 0x080F);
  s1 = V; s1 <<= 7; E(s1, 0x7F80); s1 = V; s1 >>= 7; E(s1, 0x0101);
  s1 = V; s1 <<= 8; E(s1, 0xFF00); s1 = V; s1 >>= 8; E(s1, 0x0080);
  s1 = V; s1 <<= 9; E(s1, 0xFE00); s1 = V; s1 >>= 9; E(s1, 0x0040);
  s1 = V; s1 <<= 12; E(s1, 0xF000); s1 = V; s1 >>= 12; E(s1, 0x0008);
  s1 = V; s1 <<= 15; E(s1, 0x8000); s1 = V; s1 >>= 15; E(s1, 0x0001);
  s1 = V; s1 <<= 16; E(s1, 0x0000); s1 = V; s1 >>= 16; E(s1, 0x0000);
  s1 = V; s1 <<= 17; E(s1, 0x0000); s1 = V; s1 >>= 17; E(s1, 0x0000);
  s1 = V; s1 <<= 20; E(s1, 0x0000); s1 = V; s1 >>= 20; E(s1, 0x0000);
  // From here nn, bn and sc change together. <<= takes its count from nn and sc on both slots; >>=
  // takes it from nn and bn on s0, from bn and sc on s1.
  nn = 0; bn = 0; sc = 0;
  s0 = V; s0 <<= nn; E(s0, 0x80FF); s0 = V; s0 >>= nn; E(s0, 0x80FF);
  s0 = V; s0 <<= sc; E(s0, 0x80FF); s0 = V; s0 >>= bn; E(s0, 0x80FF);
  s1 = V; s1 <<= nn; E(s1, 0x80FF); s1 = V; s1 >>= bn; E(s1, 0x80FF);
  s1 = V; s1 <<= sc; E(s1, 0x80FF); s1 = V; s1 >>= sc; E(s1, 0x80FF);
  nn = 1; bn = 1; sc = 1;
  s0 = V; s0 <<= nn; E(s0, 0x01FE); s0 = V; s0 >>= nn; E(s0, 0x407F);
  s0 = V; s0 <<= sc; E(s0, 0x01FE); s0 = V; s0 >>= bn; E(s0, 0x407F);
  s1 = V; s1 <<= nn; E(s1, 0x01FE); s1 = V; s1 >>= bn; E(s1, 0x407F);
  s1 = V; s1 <<= sc; E(s1, 0x01FE); s1 = V; s1 >>= sc; E(s1, 0x407F);
  nn = 3; bn = 3; sc = 3;
  s0 = V; s0 <<= nn; E(s0, 0x07F8); s0 = V; s0 >>= nn; E(s0, 0x101F);
  s0 = V; s0 <<= sc; E(s0, 0x07F8); s0 = V; s0 >>= bn; E(s0, 0x101F);
  s1 = V; s1 <<= nn; E(s1, 0x07F8); s1 = V; s1 >>= bn; E(s1, 0x101F);
  s1 = V; s1 <<= sc; E(s1, 0x07F8); s1 = V; s1 >>= sc; E(s1, 0x101F);
  nn = 8; bn = 8; sc = 8;
  s0 = V; s0 <<= nn; E(s0, 0xFF00); s0 = V; s0 >>= nn; E(s0, 0x0080);
  s0 = V; s0 <<= sc; E(s0, 0xFF00); s0 = V; s0 >>= bn; E(s0, 0x0080);
  s1 = V; s1 <<= nn; E(s1, 0xFF00); s1 = V; s1 >>= bn; E(s1, 0x0080);
  s1 = V; s1 <<= sc; E(s1, 0xFF00); s1 = V; s1 >>= sc; E(s1, 0x0080);
  nn = 15; bn = 15; sc = 15;
  s0 = V; s0 <<= nn; E(s0, 0x8000); s0 = V; s0 >>= nn; E(s0, 0x0001);
  s0 = V; s0 <<= sc; E(s0, 0x8000); s0 = V; s0 >>= bn; E(s0, 0x0001);
  s1 = V; s1 <<= nn; E(s1, 0x8000); s1 = V; s1 >>= bn; E(s1, 0x0001);
  s1 = V; s1 <<= sc; E(s1, 0x8000); s1 = V; s1 >>= sc; E(s1, 0x0001);
  nn = 16; bn = 16; sc = 16;
  s0 = V; s0 <<= nn; E(s0, 0x0000); s0 = V; s0 >>= nn; E(s0, 0x80FF);
  s0 = V; s0 <<= sc; E(s0, 0x0000); s0 = V; s0 >>= bn; E(s0, 0x80FF);
  s1 = V; s1 <<= nn; E(s1, 0x0000); s1 = V; s1 >>= bn; E(s1, 0x80FF);
  s1 = V; s1 <<= sc; E(s1, 0x0000); s1 = V; s1 >>= sc; E(s1, 0x80FF);
  nn = 17; bn = 17; sc = 17;
  s0 = V; s0 <<= nn; E(s0, 0x0000); s0 = V; s0 >>= nn; E(s0, 0x407F);
  s0 = V; s0 <<= sc; E(s0, 0x0000); s0 = V; s0 >>= bn; E(s0, 0x407F);
  s1 = V; s1 <<= nn; E(s1, 0x0000); s1 = V; s1 >>= bn; E(s1, 0x407F);
  s1 = V; s1 <<= sc; E(s1, 0x0000); s1 = V; s1 >>= sc; E(s1, 0x407F);
  nn = 200; bn = 200; sc = 200;
  s0 = V; s0 <<= nn; E(s0, 0x0000); s0 = V; s0 >>= nn; E(s0, 0x0080);
  s0 = V; s0 <<= sc; E(s0, 0x0000); s0 = V; s0 >>= bn; E(s0, 0x0080);
  s1 = V; s1 <<= nn; E(s1, 0x0000); s1 = V; s1 >>= bn; E(s1, 0x0080);
  s1 = V; s1 <<= sc; E(s1, 0x0000); s1 = V; s1 >>= sc; E(s1, 0x0080);
  // Needed for the ~*p below, which reads br.
  p = &br;
  bu = 0x1234; nr = ~bu; E(nr, 0xEDCB);
  nu = 0x80FF; br = ~nu; E(br, 0x7F00);
  s1 = 0x00FF; nr = ~s1; E(nr, 0xFF00); s0 = 0xA55A; nr = ~s0; E(nr, 0x5AA5);
  s1 = 0x0001; br = ~s1; E(br, 0xFFFE); s0 = 0xFFFF; br = ~s0; E(br, 0x0000);
  // Only the low byte of the complement is kept: ~0x1234 is 0xEDCB, so the char holds 0xCB. The
  // second check here is number 256, where checks wraps to 0.
  nu = 0x1234; nc = ~nu; E(nc, 0x00CB); bc = ~nu; E(bc, 0x00CB);
  bu = 0xA5F0; nc = ~bu; E(nc, 0x000F); bc = ~bu; E(bc, 0x000F);
  // ~0x12FF is 0xED00; the char must be 0, with nothing of the high byte in it.
  s1 = 0x1281; nc = ~s1; E(nc, 0x007E); s0 = 0x12FF; bc = ~s0; E(bc, 0x0000);
  // Source and target are the same slot, so both bytes must be complemented in place.
  s1 = 0x8001; s1 = ~s1; E(s1, 0x7FFE); s0 = 0x00FF; s0 = ~s0; E(s0, 0xFF00);
  // ~ on a computed value, 0x07F8 to 0xF807, and on one read through p.
  nu = 0x80FF; nr = ~(nu << 3); E(nr, 0xF807); br = 0x0F0F; bu = ~*p; E(bu, 0xF0F0);
  // Right shifts of negative values are implementation-defined in C. Zeros are expected here: -1
  // >> 15 gives 1, where copying the sign would leave 0xFFFF.
  bs = (int)0x8000; bs >>= 1; E(bs, 0x4000); bs = -1; bs >>= 15; E(bs, 0x0001);
  // The same by a variable count: 0x0842, not 0xF842.
  nn = 4; bs = (int)0x8421; bs >>= nn; E(bs, 0x0842);
}

void main(void)
{
  // The order fixes the check numbers. The total is 267 = 256 + 11, hence checks=11 and pages=1
  // above; adding or removing a check means changing those values.
  by_constant();
  by_w();
  on_stack();
}

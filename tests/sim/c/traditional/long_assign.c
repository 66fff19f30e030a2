/* long and short long += -= &= |= ^= of the traditional build. The target
   in access and banked RAM, through a RAM pointer, in program memory (a rom
   variable, through a far rom pointer) and in stack slots at frame offset 0
   and further on; the operand in access and banked RAM, in stack slots, a
   function's result, through a RAM pointer, in program memory, a computed
   value, an unsigned int or char in banked RAM widened, and constants whose
   bytes change nothing, are 0xFF or 0, one bit, 1 (with a carry pending or
   not) or anything else. Each as a statement and as a value into access and
   banked RAM; the value of a compound assignment through TBLPTR used as a
   program-memory address reads the table at the right place. Every check
   counts (checks, pages the carries); a wrong one leaves its number in
   first, firstpage. The expected values are those of C. */
// expect fails=0
// expect first=0
// expect firstpage=0
// expect checks=13
// expect pages=2
#pragma udata access fast
near unsigned long na, nv, ny;
// short long is the 24-bit integer of this C dialect, so arithmetic on these wraps at 0xFFFFFF. ne
// is the target, nw the operand that setup loads, and nz takes the value of an assignment.
near unsigned short long ne, nw, nz;
near unsigned short long nq;
// Takes bytes read from the table into access RAM; c2 and c3 take them into banked RAM.
near unsigned char c1;
#pragma udata
// ba is changed by name, bt through pl; bv and bu keep the operand, and by takes the value of an
// assignment.
unsigned long ba, bv, by, bt, bu;
unsigned short long be, bw, bz, bg, bh, page, bq;
long bs;
// Narrower than the long targets, so using it as an operand must fill the upper two bytes with
// zeros.
unsigned int bi;
unsigned char bc, c2, c3, c4;
// The checks write through pl and then read bt by name, so these bindings must stay: a store that
// went to a wrong address would show up as an unchanged bt.
unsigned long *pl = &bt, *pv = &bu;
unsigned short long *pe = &bg, *pw = &bh, *pp = &page;
// The checks assign to these and read them back at once, so they pass only where a plain store to
// program memory takes effect without a separate erase or write sequence.
rom unsigned long rk, rv;
rom unsigned short long rk3, rv3, rpage;
// rp is an alias of rk, as rp3 is of rk3 and rpp of rpage: the same object is reached once as a
// named rom variable and once through a far pointer.
far rom unsigned long *rp = &rk;
far rom unsigned short long *rp3 = &rk3, *rpp = &rpage;
#pragma romdata tab=0x2000
// The table occupies 0x2000 to 0x2003, and the address arithmetic in special is written for
// exactly that place. Moving the section or reordering the bytes breaks those checks.
far rom unsigned char tab[4] = {0x5A, 0x6B, 0x7C, 0x8D};
#pragma romdata
#include "check32.inc"

// Returns the same number the variable operands hold, so a row that uses the call shares its
// expected result with the other rows of that operator.
unsigned long ret32(void) { return bv; }
unsigned short long ret24(void) { return bw; }

// Must run before any check function. The variables set here are only read afterwards, which is
// why one set of expected results serves every kind of operand.
void setup(void)
{
  // With the target 0x89ABCDEF this operand carries out of every byte on +=, and its 0xFF byte
  // meets a pending carry. On -= only the second byte borrows.
  nv = 0x7654FF32; bv = 0x7654FF32; bu = 0x7654FF32; rv = 0x7654FF32;
  // The 24-bit counterpart, used against 0x9AC3E5: again each byte of a sum carries, and the 0xFF
  // sits in the middle byte.
  nw = 0x65FF3C; bw = 0x65FF3C; bh = 0x65FF3C; rv3 = 0x65FF3C;
}

// Each row reloads the target, applies one operator and compares, so rows do not depend on each
// other's results. For every operand a row with += &= |= or ^= is followed by one with -=.
void vars32_0(void)
{
  unsigned long s0, s1, v0, v1;
  // Locals have no value on entry, so each function loads its own stack operands; setup cannot do
  // it for them.
  v0 = 0x7654FF32; v1 = 0x7654FF32;
  // From the low byte up: EF+32=121, CD+FF+1=1CD, AB+54+1=100, 89+76+1=100. The last carry is
  // dropped, leaving 0x0000CD21.
  na = 0x89ABCDEF; na += nv; e32(na, 0xCD21);
  // EF-32=BD without a borrow, CD-FF=CE with one, AB-54-1=56, 89-76=13. Losing the borrow would
  // give 57 in the third byte.
  na = 0x89ABCDEF; na -= nv; e32(na, 0x1356CEBD);
  // The upper two bytes have no bits in common with the operand and become 0; CD&FF stays CD and
  // EF&32 is 22.
  na = 0x89ABCDEF; na &= bv; e32(na, 0xCD22);
  na = 0x89ABCDEF; na -= bv; e32(na, 0x1356CEBD);
  na = 0x89ABCDEF; na |= v0; e32(na, 0xFFFFFFFF);
  na = 0x89ABCDEF; na -= v0; e32(na, 0x1356CEBD);
  // CD^FF is 32 and EF^32 is DD, while the upper two bytes are exact complements of the operand's
  // and become FF.
  na = 0x89ABCDEF; na ^= v1; e32(na, 0xFFFF32DD);
  na = 0x89ABCDEF; na -= v1; e32(na, 0x1356CEBD);
  // The operand exists only after the call has returned, and na must be combined with it without
  // disturbing the returned bytes.
  na = 0x89ABCDEF; na += ret32(); e32(na, 0xCD21);
  na = 0x89ABCDEF; na -= ret32(); e32(na, 0x1356CEBD);
  na = 0x89ABCDEF; na &= *pv; e32(na, 0xCD22);
  na = 0x89ABCDEF; na -= *pv; e32(na, 0x1356CEBD);
  na = 0x89ABCDEF; na |= rv; e32(na, 0xFFFFFFFF);
  na = 0x89ABCDEF; na -= rv; e32(na, 0x1356CEBD);
  // XOR with 0 keeps the value of nv but makes the operand an expression, so the expected result
  // is that of the plain variable.
  na = 0x89ABCDEF; na ^= (nv ^ 0); e32(na, 0xFFFF32DD);
  na = 0x89ABCDEF; na -= (nv ^ 0); e32(na, 0x1356CEBD);
  // Against the rows for na, each operand moves on one operator: += becomes &=, &= becomes |=, |=
  // becomes ^= and ^= becomes +=. Each following target moves on one more, so a single target does
  // not see every pairing.
  ba = 0x89ABCDEF; ba &= nv; e32(ba, 0xCD22);
  ba = 0x89ABCDEF; ba -= nv; e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba |= bv; e32(ba, 0xFFFFFFFF);
  ba = 0x89ABCDEF; ba -= bv; e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba ^= v0; e32(ba, 0xFFFF32DD);
  ba = 0x89ABCDEF; ba -= v0; e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba += v1; e32(ba, 0xCD21);
  ba = 0x89ABCDEF; ba -= v1; e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba &= ret32(); e32(ba, 0xCD22);
  ba = 0x89ABCDEF; ba -= ret32(); e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba |= *pv; e32(ba, 0xFFFFFFFF);
  ba = 0x89ABCDEF; ba -= *pv; e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba ^= rv; e32(ba, 0xFFFF32DD);
  ba = 0x89ABCDEF; ba -= rv; e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ba += (nv ^ 0); e32(ba, 0xCD21);
  ba = 0x89ABCDEF; ba -= (nv ^ 0); e32(ba, 0x1356CEBD);
  // bt is loaded and checked by name but changed only through pl, so the result has to reach
  // memory through the pointer.
  bt = 0x89ABCDEF; *pl |= nv; e32(bt, 0xFFFFFFFF);
  bt = 0x89ABCDEF; *pl -= nv; e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; *pl ^= bv; e32(bt, 0xFFFF32DD);
  bt = 0x89ABCDEF; *pl -= bv; e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; *pl += v0; e32(bt, 0xCD21);
  bt = 0x89ABCDEF; *pl -= v0; e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; *pl &= v1; e32(bt, 0xCD22);
  bt = 0x89ABCDEF; *pl -= v1; e32(bt, 0x1356CEBD);
  // The call happens inside the statement, so the address held in pl must still be the one used
  // for the load and store around it.
  bt = 0x89ABCDEF; *pl |= ret32(); e32(bt, 0xFFFFFFFF);
  bt = 0x89ABCDEF; *pl -= ret32(); e32(bt, 0x1356CEBD);
  // Both sides go through RAM pointers. bt and bu hold different numbers, so mixing up the two
  // addresses gives a wrong result.
  bt = 0x89ABCDEF; *pl ^= *pv; e32(bt, 0xFFFF32DD);
  bt = 0x89ABCDEF; *pl -= *pv; e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; *pl += rv; e32(bt, 0xCD21);
  bt = 0x89ABCDEF; *pl -= rv; e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; *pl &= (nv ^ 0); e32(bt, 0xCD22);
  bt = 0x89ABCDEF; *pl -= (nv ^ 0); e32(bt, 0x1356CEBD);
  // Here the target is in program memory: its bytes are read from there, combined with a RAM
  // operand and written back to the same address.
  rk = 0x89ABCDEF; rk ^= nv; e32(rk, 0xFFFF32DD);
  rk = 0x89ABCDEF; rk -= nv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; rk += bv; e32(rk, 0xCD21);
  rk = 0x89ABCDEF; rk -= bv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; rk &= v0; e32(rk, 0xCD22);
  rk = 0x89ABCDEF; rk -= v0; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; rk |= v1; e32(rk, 0xFFFFFFFF);
  rk = 0x89ABCDEF; rk -= v1; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; rk ^= ret32(); e32(rk, 0xFFFF32DD);
  rk = 0x89ABCDEF; rk -= ret32(); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; rk += *pv; e32(rk, 0xCD21);
  rk = 0x89ABCDEF; rk -= *pv; e32(rk, 0x1356CEBD);
}

// Carries on the same rotation with the remaining operands of rk, then the far rom pointer and the
// two stack slots as targets.
void vars32_1(void)
{
  unsigned long s0, s1, v0, v1;
  v0 = 0x7654FF32; v1 = 0x7654FF32;
  // Target and operand are both in program memory at different addresses, so the table address has
  // to change between reading one and updating the other.
  rk = 0x89ABCDEF; rk &= rv; e32(rk, 0xCD22);
  rk = 0x89ABCDEF; rk -= rv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; rk |= (nv ^ 0); e32(rk, 0xFFFFFFFF);
  rk = 0x89ABCDEF; rk -= (nv ^ 0); e32(rk, 0x1356CEBD);
  // The same memory as rk, but the address is now taken from rp at run time instead of being known
  // from the name.
  rk = 0x89ABCDEF; *rp += nv; e32(rk, 0xCD21);
  rk = 0x89ABCDEF; *rp -= nv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp &= bv; e32(rk, 0xCD22);
  rk = 0x89ABCDEF; *rp -= bv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp |= v0; e32(rk, 0xFFFFFFFF);
  rk = 0x89ABCDEF; *rp -= v0; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp ^= v1; e32(rk, 0xFFFF32DD);
  rk = 0x89ABCDEF; *rp -= v1; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp += ret32(); e32(rk, 0xCD21);
  rk = 0x89ABCDEF; *rp -= ret32(); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp &= *pv; e32(rk, 0xCD22);
  rk = 0x89ABCDEF; *rp -= *pv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp |= rv; e32(rk, 0xFFFFFFFF);
  rk = 0x89ABCDEF; *rp -= rv; e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; *rp ^= (nv ^ 0); e32(rk, 0xFFFF32DD);
  rk = 0x89ABCDEF; *rp -= (nv ^ 0); e32(rk, 0x1356CEBD);
  // s0 is the first local, the slot the header places at frame offset 0. Its neighbours v0 and v1
  // are operands, so a store that ran over them would spoil later rows.
  s0 = 0x89ABCDEF; s0 &= nv; e32(s0, 0xCD22);
  s0 = 0x89ABCDEF; s0 -= nv; e32(s0, 0x1356CEBD);
  s0 = 0x89ABCDEF; s0 |= bv; e32(s0, 0xFFFFFFFF);
  s0 = 0x89ABCDEF; s0 -= bv; e32(s0, 0x1356CEBD);
  s0 = 0x89ABCDEF; s0 ^= v0; e32(s0, 0xFFFF32DD);
  s0 = 0x89ABCDEF; s0 -= v0; e32(s0, 0x1356CEBD);
  s0 = 0x89ABCDEF; s0 += v1; e32(s0, 0xCD21);
  s0 = 0x89ABCDEF; s0 -= v1; e32(s0, 0x1356CEBD);
  // The target is in the caller's frame while ret32 runs, so the call must leave the frame as it
  // was for the final store.
  s0 = 0x89ABCDEF; s0 &= ret32(); e32(s0, 0xCD22);
  s0 = 0x89ABCDEF; s0 -= ret32(); e32(s0, 0x1356CEBD);
  s0 = 0x89ABCDEF; s0 |= *pv; e32(s0, 0xFFFFFFFF);
  s0 = 0x89ABCDEF; s0 -= *pv; e32(s0, 0x1356CEBD);
  s0 = 0x89ABCDEF; s0 ^= rv; e32(s0, 0xFFFF32DD);
  s0 = 0x89ABCDEF; s0 -= rv; e32(s0, 0x1356CEBD);
  s0 = 0x89ABCDEF; s0 += (nv ^ 0); e32(s0, 0xCD21);
  s0 = 0x89ABCDEF; s0 -= (nv ^ 0); e32(s0, 0x1356CEBD);
  // The same operands for a slot beyond the first; with v0 or v1 as operand, both sides are
  // addressed by frame offset.
  s1 = 0x89ABCDEF; s1 |= nv; e32(s1, 0xFFFFFFFF);
  s1 = 0x89ABCDEF; s1 -= nv; e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 ^= bv; e32(s1, 0xFFFF32DD);
  s1 = 0x89ABCDEF; s1 -= bv; e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 += v0; e32(s1, 0xCD21);
  s1 = 0x89ABCDEF; s1 -= v0; e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 &= v1; e32(s1, 0xCD22);
  s1 = 0x89ABCDEF; s1 -= v1; e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 |= ret32(); e32(s1, 0xFFFFFFFF);
  s1 = 0x89ABCDEF; s1 -= ret32(); e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 ^= *pv; e32(s1, 0xFFFF32DD);
  s1 = 0x89ABCDEF; s1 -= *pv; e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 += rv; e32(s1, 0xCD21);
  s1 = 0x89ABCDEF; s1 -= rv; e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; s1 &= (nv ^ 0); e32(s1, 0xCD22);
  s1 = 0x89ABCDEF; s1 -= (nv ^ 0); e32(s1, 0x1356CEBD);
}

// Constants are picked byte by byte: a 0 or 0xFF byte can leave the target byte alone, clear it,
// set it or complement it, depending on the operator. The targets take turns, so a given constant
// is tried on two or three of them.
void consts32_0(void)
{
  unsigned long s0, s1, v0, v1;
  v0 = 0x7654FF32; v1 = 0x7654FF32;
  // Nothing may change, carry included; the same identity is repeated below for -= 0, &= with all
  // ones, |= 0 and ^= 0.
  na = 0x89ABCDEF; na += 0x0; e32(na, 0x89ABCDEF);
  rk = 0x89ABCDEF; rk += 0x0; e32(rk, 0x89ABCDEF);
  s0 = 0x89ABCDEF; s0 += 0x0; e32(s0, 0x89ABCDEF);
  // EF+1=F0 gives no carry, so the upper three bytes must come through unchanged.
  ba = 0x89ABCDEF; ba += 0x1; e32(ba, 0x89ABCDF0);
  bt = 0x89ABCDEF; *pl += 0x1; e32(bt, 0x89ABCDF0);
  // A 1 in each of the two low bytes: EF+1=F0 without a carry, then CD+1=CE. An extra carry here
  // would give CF.
  na = 0x89ABCDEF; na += 0x101; e32(na, 0x89ABCEF0);
  rk = 0x89ABCDEF; *rp += 0x101; e32(rk, 0x89ABCEF0);
  ba = 0x89ABCDEF; ba += 0x200; e32(ba, 0x89ABCFEF);
  bt = 0x89ABCDEF; *pl += 0x200; e32(bt, 0x89ABCFEF);
  // Adding all ones is subtracting 1 modulo 2^32: EF+FF=1EE, and in each higher byte FF plus the
  // carry gives the byte back with a new carry.
  na = 0x89ABCDEF; na += 0xFFFFFFFF; e32(na, 0x89ABCDEE);
  rk = 0x89ABCDEF; rk += 0xFFFFFFFF; e32(rk, 0x89ABCDEE);
  s0 = 0x89ABCDEF; s0 += 0xFFFFFFFF; e32(s0, 0x89ABCDEE);
  // The ones stand in the second and the top byte with a zero byte between them: CD becomes CE, AB
  // stays, 89 becomes 8A.
  ba = 0x89ABCDEF; ba += 0x1000100; e32(ba, 0x8AABCEEF);
  bt = 0x89ABCDEF; *pl += 0x1000100; e32(bt, 0x8AABCEEF);
  // EF+80=16F carries, CD+FF+1=1CD keeps CD and carries again, AB+12+1=BE ends the chain, and 89
  // stays.
  na = 0x89ABCDEF; na += 0x12FF80; e32(na, 0x89BECD6F);
  rk = 0x89ABCDEF; *rp += 0x12FF80; e32(rk, 0x89BECD6F);
  ba = 0x89ABCDEF; ba -= 0x0; e32(ba, 0x89ABCDEF);
  bt = 0x89ABCDEF; *pl -= 0x0; e32(bt, 0x89ABCDEF);
  na = 0x89ABCDEF; na -= 0x1; e32(na, 0x89ABCDEE);
  rk = 0x89ABCDEF; rk -= 0x1; e32(rk, 0x89ABCDEE);
  s0 = 0x89ABCDEF; s0 -= 0x1; e32(s0, 0x89ABCDEE);
  ba = 0x89ABCDEF; ba -= 0x100; e32(ba, 0x89ABCCEF);
  bt = 0x89ABCDEF; *pl -= 0x100; e32(bt, 0x89ABCCEF);
  // Only the low byte of the constant is nonzero, yet the second byte changes: EF-FF=F0 borrows,
  // so CD becomes CC.
  na = 0x89ABCDEF; na -= 0xFF; e32(na, 0x89ABCCF0);
  rk = 0x89ABCDEF; *rp -= 0xFF; e32(rk, 0x89ABCCF0);
  // The zero low byte leaves EF, CD-1=CC, then AB-FF=AC borrows and takes 89 down to 88.
  ba = 0x89ABCDEF; ba -= 0xFF0100; e32(ba, 0x88ACCCEF);
  bt = 0x89ABCDEF; *pl -= 0xFF0100; e32(bt, 0x88ACCCEF);
  na = 0x89ABCDEF; na &= 0xFFFFFFFF; e32(na, 0x89ABCDEF);
  rk = 0x89ABCDEF; rk &= 0xFFFFFFFF; e32(rk, 0x89ABCDEF);
  s0 = 0x89ABCDEF; s0 &= 0xFFFFFFFF; e32(s0, 0x89ABCDEF);
  ba = 0x89ABCDEF; ba &= 0xFFFFFF00; e32(ba, 0x89ABCD00);
  bt = 0x89ABCDEF; *pl &= 0xFFFFFF00; e32(bt, 0x89ABCD00);
  // All four bytes differ in effect: FF keeps 89, 00 clears AB, 7F clears one bit (CD to 4D) and
  // FF keeps EF.
  na = 0x89ABCDEF; na &= 0xFF007FFF; e32(na, 0x89004DEF);
  rk = 0x89ABCDEF; *rp &= 0xFF007FFF; e32(rk, 0x89004DEF);
  // The constant's missing top byte counts as 0, so 89 is cleared; the others give AB&5A=0A,
  // CD&3C=0C and EF&96=86.
  ba = 0x89ABCDEF; ba &= 0x5A3C96; e32(ba, 0xA0C86);
  bt = 0x89ABCDEF; *pl &= 0x5A3C96; e32(bt, 0xA0C86);
  na = 0x89ABCDEF; na |= 0x0; e32(na, 0x89ABCDEF);
  rk = 0x89ABCDEF; rk |= 0x0; e32(rk, 0x89ABCDEF);
  s0 = 0x89ABCDEF; s0 |= 0x0; e32(s0, 0x89ABCDEF);
  ba = 0x89ABCDEF; ba |= 0xFFFF0000; e32(ba, 0xFFFFCDEF);
  bt = 0x89ABCDEF; *pl |= 0xFFFF0000; e32(bt, 0xFFFFCDEF);
  // The 0xFF byte sets AB to FF. The single bit 0x80 is already set in CD, so that byte shows no
  // change.
  na = 0x89ABCDEF; na |= 0xFF8000; e32(na, 0x89FFCDEF);
  rk = 0x89ABCDEF; *rp |= 0xFF8000; e32(rk, 0x89FFCDEF);
  ba = 0x89ABCDEF; ba |= 0x5A0012; e32(ba, 0x89FBCDFF);
  bt = 0x89ABCDEF; *pl |= 0x5A0012; e32(bt, 0x89FBCDFF);
  na = 0x89ABCDEF; na ^= 0x0; e32(na, 0x89ABCDEF);
  rk = 0x89ABCDEF; rk ^= 0x0; e32(rk, 0x89ABCDEF);
  s0 = 0x89ABCDEF; s0 ^= 0x0; e32(s0, 0x89ABCDEF);
  ba = 0x89ABCDEF; ba ^= 0xFFFFFFFF; e32(ba, 0x76543210);
  bt = 0x89ABCDEF; *pl ^= 0xFFFFFFFF; e32(bt, 0x76543210);
  // An 0xFF byte complements AB to 54, and the one-bit byte flips the top bit of EF to give 6F.
  na = 0x89ABCDEF; na ^= 0xFF0080; e32(na, 0x8954CD6F);
  rk = 0x89ABCDEF; *rp ^= 0xFF0080; e32(rk, 0x8954CD6F);
  ba = 0x89ABCDEF; ba ^= 0x3C; e32(ba, 0x89ABCDD3);
  bt = 0x89ABCDEF; *pl ^= 0x3C; e32(bt, 0x89ABCDD3);
}

// Each row makes two checks, the value delivered and the target itself, because either may be
// wrong while the other is right. ny receives values in access RAM, by in banked RAM.
void values32_0(void)
{
  unsigned long s0, s1, v0, v1;
  v0 = 0x7654FF32; v1 = 0x7654FF32;
  bt = 0x89ABCDEF; ny = (*pl += nv); e32(ny, 0xCD21); e32(bt, 0xCD21);
  bt = 0x89ABCDEF; by = (*pl -= nv); e32(by, 0x1356CEBD); e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; ny = (*pl &= bv); e32(ny, 0xCD22); e32(bt, 0xCD22);
  bt = 0x89ABCDEF; by = (*pl -= bv); e32(by, 0x1356CEBD); e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; ny = (*pl |= v1); e32(ny, 0xFFFFFFFF); e32(bt, 0xFFFFFFFF);
  bt = 0x89ABCDEF; by = (*pl -= v1); e32(by, 0x1356CEBD); e32(bt, 0x1356CEBD);
  bt = 0x89ABCDEF; ny = (*pl ^= 0xFFFFFFFF); e32(ny, 0x76543210); e32(bt, 0x76543210);
  bt = 0x89ABCDEF; by = (*pl -= 0xFF0100); e32(by, 0x88ACCCEF); e32(bt, 0x88ACCCEF);
  // The result must be written to program memory and also copied to by; the second check reads rk
  // back to prove the write.
  rk = 0x89ABCDEF; by = (rk &= nv); e32(by, 0xCD22); e32(rk, 0xCD22);
  rk = 0x89ABCDEF; by = (rk -= nv); e32(by, 0x1356CEBD); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; by = (rk |= bv); e32(by, 0xFFFFFFFF); e32(rk, 0xFFFFFFFF);
  rk = 0x89ABCDEF; by = (rk -= bv); e32(by, 0x1356CEBD); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; by = (rk ^= v1); e32(by, 0xFFFF32DD); e32(rk, 0xFFFF32DD);
  rk = 0x89ABCDEF; by = (rk -= v1); e32(by, 0x1356CEBD); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; by = (rk += 0x101); e32(by, 0x89ABCEF0); e32(rk, 0x89ABCEF0);
  rk = 0x89ABCDEF; by = (rk -= 0xFF0100); e32(by, 0x88ACCCEF); e32(rk, 0x88ACCCEF);
  // As for rk by name, but with the address from rp, which has to serve the read, the write and
  // the delivery of the value.
  rk = 0x89ABCDEF; ny = (*rp |= nv); e32(ny, 0xFFFFFFFF); e32(rk, 0xFFFFFFFF);
  rk = 0x89ABCDEF; by = (*rp -= nv); e32(by, 0x1356CEBD); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; ny = (*rp ^= bv); e32(ny, 0xFFFF32DD); e32(rk, 0xFFFF32DD);
  rk = 0x89ABCDEF; by = (*rp -= bv); e32(by, 0x1356CEBD); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; ny = (*rp += v1); e32(ny, 0xCD21); e32(rk, 0xCD21);
  rk = 0x89ABCDEF; by = (*rp -= v1); e32(by, 0x1356CEBD); e32(rk, 0x1356CEBD);
  rk = 0x89ABCDEF; ny = (*rp &= 0x5A3C96); e32(ny, 0xA0C86); e32(rk, 0xA0C86);
  rk = 0x89ABCDEF; by = (*rp -= 0xFF0100); e32(by, 0x88ACCCEF); e32(rk, 0x88ACCCEF);
  // The target is a stack slot and the value goes to a banked variable, so both stores need the
  // same finished bytes.
  s1 = 0x89ABCDEF; by = (s1 ^= nv); e32(by, 0xFFFF32DD); e32(s1, 0xFFFF32DD);
  s1 = 0x89ABCDEF; by = (s1 -= nv); e32(by, 0x1356CEBD); e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; by = (s1 += bv); e32(by, 0xCD21); e32(s1, 0xCD21);
  s1 = 0x89ABCDEF; by = (s1 -= bv); e32(by, 0x1356CEBD); e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; by = (s1 &= v1); e32(by, 0xCD22); e32(s1, 0xCD22);
  s1 = 0x89ABCDEF; by = (s1 -= v1); e32(by, 0x1356CEBD); e32(s1, 0x1356CEBD);
  s1 = 0x89ABCDEF; by = (s1 |= 0xFFFF0000); e32(by, 0xFFFFCDEF); e32(s1, 0xFFFFCDEF);
  s1 = 0x89ABCDEF; by = (s1 -= 0xFF0100); e32(by, 0x88ACCCEF); e32(s1, 0x88ACCCEF);
  ba = 0x89ABCDEF; ny = (ba += nv); e32(ny, 0xCD21); e32(ba, 0xCD21);
  ba = 0x89ABCDEF; by = (ba -= nv); e32(by, 0x1356CEBD); e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ny = (ba &= bv); e32(ny, 0xCD22); e32(ba, 0xCD22);
  ba = 0x89ABCDEF; by = (ba -= bv); e32(by, 0x1356CEBD); e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ny = (ba |= v1); e32(ny, 0xFFFFFFFF); e32(ba, 0xFFFFFFFF);
  ba = 0x89ABCDEF; by = (ba -= v1); e32(by, 0x1356CEBD); e32(ba, 0x1356CEBD);
  ba = 0x89ABCDEF; ny = (ba ^= 0xFF0080); e32(ny, 0x8954CD6F); e32(ba, 0x8954CD6F);
  ba = 0x89ABCDEF; by = (ba -= 0xFF0100); e32(by, 0x88ACCCEF); e32(ba, 0x88ACCCEF);
}

// The rotation of the 32-bit functions on three-byte objects, without the computed operand. A
// result must be cut to 24 bits before it is compared.
void vars24_0(void)
{
  unsigned short long s0, s1, v0, v1;
  v0 = 0x65FF3C; v1 = 0x65FF3C;
  // E5+3C=121, C3+FF+1=1C3, 9A+65+1=100. The full sum 0x100C321 loses its top carry and becomes
  // 0x00C321.
  ne = 0x9AC3E5; ne += nw; e32(ne, 0xC321);
  // E5-3C=A9, C3-FF=C4 with a borrow, 9A-65-1=34.
  ne = 0x9AC3E5; ne -= nw; e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; ne &= bw; e32(ne, 0xC324);
  ne = 0x9AC3E5; ne -= bw; e32(ne, 0x34C4A9);
  // OR gives FF in the upper two bytes and E5|3C=FD in the low one.
  ne = 0x9AC3E5; ne |= v0; e32(ne, 0xFFFFFD);
  ne = 0x9AC3E5; ne -= v0; e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; ne ^= v1; e32(ne, 0xFF3CD9);
  ne = 0x9AC3E5; ne -= v1; e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; ne += ret24(); e32(ne, 0xC321);
  ne = 0x9AC3E5; ne -= ret24(); e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; ne &= *pw; e32(ne, 0xC324);
  ne = 0x9AC3E5; ne -= *pw; e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; ne |= rv3; e32(ne, 0xFFFFFD);
  ne = 0x9AC3E5; ne -= rv3; e32(ne, 0x34C4A9);
  be = 0x9AC3E5; be &= nw; e32(be, 0xC324);
  be = 0x9AC3E5; be -= nw; e32(be, 0x34C4A9);
  be = 0x9AC3E5; be |= bw; e32(be, 0xFFFFFD);
  be = 0x9AC3E5; be -= bw; e32(be, 0x34C4A9);
  be = 0x9AC3E5; be ^= v0; e32(be, 0xFF3CD9);
  be = 0x9AC3E5; be -= v0; e32(be, 0x34C4A9);
  be = 0x9AC3E5; be += v1; e32(be, 0xC321);
  be = 0x9AC3E5; be -= v1; e32(be, 0x34C4A9);
  be = 0x9AC3E5; be &= ret24(); e32(be, 0xC324);
  be = 0x9AC3E5; be -= ret24(); e32(be, 0x34C4A9);
  be = 0x9AC3E5; be |= *pw; e32(be, 0xFFFFFD);
  be = 0x9AC3E5; be -= *pw; e32(be, 0x34C4A9);
  be = 0x9AC3E5; be ^= rv3; e32(be, 0xFF3CD9);
  be = 0x9AC3E5; be -= rv3; e32(be, 0x34C4A9);
  // pe leads to bg, which is loaded and compared by name around the change.
  bg = 0x9AC3E5; *pe |= nw; e32(bg, 0xFFFFFD);
  bg = 0x9AC3E5; *pe -= nw; e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; *pe ^= bw; e32(bg, 0xFF3CD9);
  bg = 0x9AC3E5; *pe -= bw; e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; *pe += v0; e32(bg, 0xC321);
  bg = 0x9AC3E5; *pe -= v0; e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; *pe &= v1; e32(bg, 0xC324);
  bg = 0x9AC3E5; *pe -= v1; e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; *pe |= ret24(); e32(bg, 0xFFFFFD);
  bg = 0x9AC3E5; *pe -= ret24(); e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; *pe ^= *pw; e32(bg, 0xFF3CD9);
  bg = 0x9AC3E5; *pe -= *pw; e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; *pe += rv3; e32(bg, 0xC321);
  bg = 0x9AC3E5; *pe -= rv3; e32(bg, 0x34C4A9);
  // Three-byte reads and writes in program memory; the object's size decides how far the table
  // address moves.
  rk3 = 0x9AC3E5; rk3 ^= nw; e32(rk3, 0xFF3CD9);
  rk3 = 0x9AC3E5; rk3 -= nw; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; rk3 += bw; e32(rk3, 0xC321);
  rk3 = 0x9AC3E5; rk3 -= bw; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; rk3 &= v0; e32(rk3, 0xC324);
  rk3 = 0x9AC3E5; rk3 -= v0; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; rk3 |= v1; e32(rk3, 0xFFFFFD);
  rk3 = 0x9AC3E5; rk3 -= v1; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; rk3 ^= ret24(); e32(rk3, 0xFF3CD9);
  rk3 = 0x9AC3E5; rk3 -= ret24(); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; rk3 += *pw; e32(rk3, 0xC321);
  rk3 = 0x9AC3E5; rk3 -= *pw; e32(rk3, 0x34C4A9);
  // Both operands are in program memory here, so rv3 must be fetched without losing the place of
  // rk3.
  rk3 = 0x9AC3E5; rk3 &= rv3; e32(rk3, 0xC324);
  rk3 = 0x9AC3E5; rk3 -= rv3; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; *rp3 += nw; e32(rk3, 0xC321);
  rk3 = 0x9AC3E5; *rp3 -= nw; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; *rp3 &= bw; e32(rk3, 0xC324);
  rk3 = 0x9AC3E5; *rp3 -= bw; e32(rk3, 0x34C4A9);
}

// Finishes the far rom pointer's operands and then takes the stack slots s0 and s1 as targets,
// each with all seven kinds of operand.
void vars24_1(void)
{
  unsigned short long s0, s1, v0, v1;
  v0 = 0x65FF3C; v1 = 0x65FF3C;
  rk3 = 0x9AC3E5; *rp3 |= v0; e32(rk3, 0xFFFFFD);
  rk3 = 0x9AC3E5; *rp3 -= v0; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; *rp3 ^= v1; e32(rk3, 0xFF3CD9);
  rk3 = 0x9AC3E5; *rp3 -= v1; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; *rp3 += ret24(); e32(rk3, 0xC321);
  rk3 = 0x9AC3E5; *rp3 -= ret24(); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; *rp3 &= *pw; e32(rk3, 0xC324);
  rk3 = 0x9AC3E5; *rp3 -= *pw; e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; *rp3 |= rv3; e32(rk3, 0xFFFFFD);
  rk3 = 0x9AC3E5; *rp3 -= rv3; e32(rk3, 0x34C4A9);
  s0 = 0x9AC3E5; s0 &= nw; e32(s0, 0xC324);
  s0 = 0x9AC3E5; s0 -= nw; e32(s0, 0x34C4A9);
  s0 = 0x9AC3E5; s0 |= bw; e32(s0, 0xFFFFFD);
  s0 = 0x9AC3E5; s0 -= bw; e32(s0, 0x34C4A9);
  s0 = 0x9AC3E5; s0 ^= v0; e32(s0, 0xFF3CD9);
  s0 = 0x9AC3E5; s0 -= v0; e32(s0, 0x34C4A9);
  s0 = 0x9AC3E5; s0 += v1; e32(s0, 0xC321);
  s0 = 0x9AC3E5; s0 -= v1; e32(s0, 0x34C4A9);
  s0 = 0x9AC3E5; s0 &= ret24(); e32(s0, 0xC324);
  s0 = 0x9AC3E5; s0 -= ret24(); e32(s0, 0x34C4A9);
  s0 = 0x9AC3E5; s0 |= *pw; e32(s0, 0xFFFFFD);
  s0 = 0x9AC3E5; s0 -= *pw; e32(s0, 0x34C4A9);
  s0 = 0x9AC3E5; s0 ^= rv3; e32(s0, 0xFF3CD9);
  s0 = 0x9AC3E5; s0 -= rv3; e32(s0, 0x34C4A9);
  s1 = 0x9AC3E5; s1 |= nw; e32(s1, 0xFFFFFD);
  s1 = 0x9AC3E5; s1 -= nw; e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; s1 ^= bw; e32(s1, 0xFF3CD9);
  s1 = 0x9AC3E5; s1 -= bw; e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; s1 += v0; e32(s1, 0xC321);
  s1 = 0x9AC3E5; s1 -= v0; e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; s1 &= v1; e32(s1, 0xC324);
  s1 = 0x9AC3E5; s1 -= v1; e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; s1 |= ret24(); e32(s1, 0xFFFFFD);
  s1 = 0x9AC3E5; s1 -= ret24(); e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; s1 ^= *pw; e32(s1, 0xFF3CD9);
  s1 = 0x9AC3E5; s1 -= *pw; e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; s1 += rv3; e32(s1, 0xC321);
  s1 = 0x9AC3E5; s1 -= rv3; e32(s1, 0x34C4A9);
}

// The constants of the 32-bit run, shortened to three bytes where needed. A carry or borrow out of
// the third byte has nowhere to go and is dropped.
void consts24_0(void)
{
  unsigned short long s0, s1, v0, v1;
  v0 = 0x65FF3C; v1 = 0x65FF3C;
  ne = 0x9AC3E5; ne += 0x0; e32(ne, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 += 0x0; e32(rk3, 0x9AC3E5);
  s0 = 0x9AC3E5; s0 += 0x0; e32(s0, 0x9AC3E5);
  be = 0x9AC3E5; be += 0x1; e32(be, 0x9AC3E6);
  bg = 0x9AC3E5; *pe += 0x1; e32(bg, 0x9AC3E6);
  ne = 0x9AC3E5; ne += 0x101; e32(ne, 0x9AC4E6);
  rk3 = 0x9AC3E5; *rp3 += 0x101; e32(rk3, 0x9AC4E6);
  be = 0x9AC3E5; be += 0x200; e32(be, 0x9AC5E5);
  bg = 0x9AC3E5; *pe += 0x200; e32(bg, 0x9AC5E5);
  // All ones in 24 bits, so this subtracts 1: E5+FF=1E4 and the upper bytes return to C3 and 9A.
  ne = 0x9AC3E5; ne += 0xFFFFFF; e32(ne, 0x9AC3E4);
  rk3 = 0x9AC3E5; rk3 += 0xFFFFFF; e32(rk3, 0x9AC3E4);
  s0 = 0x9AC3E5; s0 += 0xFFFFFF; e32(s0, 0x9AC3E4);
  be = 0x9AC3E5; be += 0x100; e32(be, 0x9AC4E5);
  bg = 0x9AC3E5; *pe += 0x100; e32(bg, 0x9AC4E5);
  ne = 0x9AC3E5; ne += 0x12FF80; e32(ne, 0xADC365);
  rk3 = 0x9AC3E5; *rp3 += 0x12FF80; e32(rk3, 0xADC365);
  be = 0x9AC3E5; be -= 0x0; e32(be, 0x9AC3E5);
  bg = 0x9AC3E5; *pe -= 0x0; e32(bg, 0x9AC3E5);
  ne = 0x9AC3E5; ne -= 0x1; e32(ne, 0x9AC3E4);
  rk3 = 0x9AC3E5; rk3 -= 0x1; e32(rk3, 0x9AC3E4);
  s0 = 0x9AC3E5; s0 -= 0x1; e32(s0, 0x9AC3E4);
  be = 0x9AC3E5; be -= 0x100; e32(be, 0x9AC2E5);
  bg = 0x9AC3E5; *pe -= 0x100; e32(bg, 0x9AC2E5);
  ne = 0x9AC3E5; ne -= 0xFF; e32(ne, 0x9AC2E6);
  rk3 = 0x9AC3E5; *rp3 -= 0xFF; e32(rk3, 0x9AC2E6);
  // C3-1=C2, then 9A-FF=9B borrows; with no fourth byte the borrow vanishes, unlike the 32-bit
  // case, where it reaches the top byte.
  be = 0x9AC3E5; be -= 0xFF0100; e32(be, 0x9BC2E5);
  bg = 0x9AC3E5; *pe -= 0xFF0100; e32(bg, 0x9BC2E5);
  ne = 0x9AC3E5; ne &= 0xFFFFFF; e32(ne, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 &= 0xFFFFFF; e32(rk3, 0x9AC3E5);
  s0 = 0x9AC3E5; s0 &= 0xFFFFFF; e32(s0, 0x9AC3E5);
  be = 0x9AC3E5; be &= 0xFFFF00; e32(be, 0x9AC300);
  bg = 0x9AC3E5; *pe &= 0xFFFF00; e32(bg, 0x9AC300);
  ne = 0x9AC3E5; ne &= 0x7FFF; e32(ne, 0x43E5);
  rk3 = 0x9AC3E5; *rp3 &= 0x7FFF; e32(rk3, 0x43E5);
  // 9A&5A=1A, C3&3C=00 and E5&96=84: the middle byte becomes 0 although neither side is 0 there.
  be = 0x9AC3E5; be &= 0x5A3C96; e32(be, 0x1A0084);
  bg = 0x9AC3E5; *pe &= 0x5A3C96; e32(bg, 0x1A0084);
  ne = 0x9AC3E5; ne |= 0x0; e32(ne, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 |= 0x0; e32(rk3, 0x9AC3E5);
  s0 = 0x9AC3E5; s0 |= 0x0; e32(s0, 0x9AC3E5);
  be = 0x9AC3E5; be |= 0xFF0000; e32(be, 0xFFC3E5);
  bg = 0x9AC3E5; *pe |= 0xFF0000; e32(bg, 0xFFC3E5);
  ne = 0x9AC3E5; ne |= 0xFF8000; e32(ne, 0xFFC3E5);
  rk3 = 0x9AC3E5; *rp3 |= 0xFF8000; e32(rk3, 0xFFC3E5);
  be = 0x9AC3E5; be |= 0x5A0012; e32(be, 0xDAC3F7);
  bg = 0x9AC3E5; *pe |= 0x5A0012; e32(bg, 0xDAC3F7);
  ne = 0x9AC3E5; ne ^= 0x0; e32(ne, 0x9AC3E5);
  rk3 = 0x9AC3E5; rk3 ^= 0x0; e32(rk3, 0x9AC3E5);
  s0 = 0x9AC3E5; s0 ^= 0x0; e32(s0, 0x9AC3E5);
  be = 0x9AC3E5; be ^= 0xFFFFFF; e32(be, 0x653C1A);
  bg = 0x9AC3E5; *pe ^= 0xFFFFFF; e32(bg, 0x653C1A);
  ne = 0x9AC3E5; ne ^= 0xFF0080; e32(ne, 0x65C365);
  rk3 = 0x9AC3E5; *rp3 ^= 0xFF0080; e32(rk3, 0x65C365);
  be = 0x9AC3E5; be ^= 0x3C; e32(be, 0x9AC3D9);
  bg = 0x9AC3E5; *pe ^= 0x3C; e32(bg, 0x9AC3D9);
}

// Value and target are both checked, as in the 32-bit version, with nz in access RAM and bz in
// banked RAM as the receivers.
void values24_0(void)
{
  unsigned short long s0, s1, v0, v1;
  v0 = 0x65FF3C; v1 = 0x65FF3C;
  bg = 0x9AC3E5; nz = (*pe += nw); e32(nz, 0xC321); e32(bg, 0xC321);
  bg = 0x9AC3E5; bz = (*pe -= nw); e32(bz, 0x34C4A9); e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; nz = (*pe &= bw); e32(nz, 0xC324); e32(bg, 0xC324);
  bg = 0x9AC3E5; bz = (*pe -= bw); e32(bz, 0x34C4A9); e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; nz = (*pe |= v1); e32(nz, 0xFFFFFD); e32(bg, 0xFFFFFD);
  bg = 0x9AC3E5; bz = (*pe -= v1); e32(bz, 0x34C4A9); e32(bg, 0x34C4A9);
  bg = 0x9AC3E5; nz = (*pe ^= 0xFFFFFF); e32(nz, 0x653C1A); e32(bg, 0x653C1A);
  bg = 0x9AC3E5; bz = (*pe -= 0xFF0100); e32(bz, 0x9BC2E5); e32(bg, 0x9BC2E5);
  // A rom target again: the three result bytes go both to program memory and to bz.
  rk3 = 0x9AC3E5; bz = (rk3 &= nw); e32(bz, 0xC324); e32(rk3, 0xC324);
  rk3 = 0x9AC3E5; bz = (rk3 -= nw); e32(bz, 0x34C4A9); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; bz = (rk3 |= bw); e32(bz, 0xFFFFFD); e32(rk3, 0xFFFFFD);
  rk3 = 0x9AC3E5; bz = (rk3 -= bw); e32(bz, 0x34C4A9); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; bz = (rk3 ^= v1); e32(bz, 0xFF3CD9); e32(rk3, 0xFF3CD9);
  rk3 = 0x9AC3E5; bz = (rk3 -= v1); e32(bz, 0x34C4A9); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; bz = (rk3 += 0x101); e32(bz, 0x9AC4E6); e32(rk3, 0x9AC4E6);
  rk3 = 0x9AC3E5; bz = (rk3 -= 0xFF0100); e32(bz, 0x9BC2E5); e32(rk3, 0x9BC2E5);
  rk3 = 0x9AC3E5; nz = (*rp3 |= nw); e32(nz, 0xFFFFFD); e32(rk3, 0xFFFFFD);
  rk3 = 0x9AC3E5; bz = (*rp3 -= nw); e32(bz, 0x34C4A9); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; nz = (*rp3 ^= bw); e32(nz, 0xFF3CD9); e32(rk3, 0xFF3CD9);
  rk3 = 0x9AC3E5; bz = (*rp3 -= bw); e32(bz, 0x34C4A9); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; nz = (*rp3 += v1); e32(nz, 0xC321); e32(rk3, 0xC321);
  rk3 = 0x9AC3E5; bz = (*rp3 -= v1); e32(bz, 0x34C4A9); e32(rk3, 0x34C4A9);
  rk3 = 0x9AC3E5; nz = (*rp3 &= 0x5A3C96); e32(nz, 0x1A0084); e32(rk3, 0x1A0084);
  rk3 = 0x9AC3E5; bz = (*rp3 -= 0xFF0100); e32(bz, 0x9BC2E5); e32(rk3, 0x9BC2E5);
  s1 = 0x9AC3E5; bz = (s1 ^= nw); e32(bz, 0xFF3CD9); e32(s1, 0xFF3CD9);
  s1 = 0x9AC3E5; bz = (s1 -= nw); e32(bz, 0x34C4A9); e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; bz = (s1 += bw); e32(bz, 0xC321); e32(s1, 0xC321);
  s1 = 0x9AC3E5; bz = (s1 -= bw); e32(bz, 0x34C4A9); e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; bz = (s1 &= v1); e32(bz, 0xC324); e32(s1, 0xC324);
  s1 = 0x9AC3E5; bz = (s1 -= v1); e32(bz, 0x34C4A9); e32(s1, 0x34C4A9);
  s1 = 0x9AC3E5; bz = (s1 |= 0xFF0000); e32(bz, 0xFFC3E5); e32(s1, 0xFFC3E5);
  s1 = 0x9AC3E5; bz = (s1 -= 0xFF0100); e32(bz, 0x9BC2E5); e32(s1, 0x9BC2E5);
  ne = 0x9AC3E5; nz = (ne += nw); e32(nz, 0xC321); e32(ne, 0xC321);
  ne = 0x9AC3E5; bz = (ne -= nw); e32(bz, 0x34C4A9); e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; nz = (ne &= bw); e32(nz, 0xC324); e32(ne, 0xC324);
  ne = 0x9AC3E5; bz = (ne -= bw); e32(bz, 0x34C4A9); e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; nz = (ne |= v1); e32(nz, 0xFFFFFD); e32(ne, 0xFFFFFD);
  ne = 0x9AC3E5; bz = (ne -= v1); e32(bz, 0x34C4A9); e32(ne, 0x34C4A9);
  ne = 0x9AC3E5; nz = (ne ^= 0xFF0080); e32(nz, 0x65C365); e32(ne, 0x65C365);
  ne = 0x9AC3E5; bz = (ne -= 0xFF0100); e32(bz, 0x9BC2E5); e32(ne, 0x9BC2E5);
}

// Cases outside the regular rotation: narrow operands that are widened, a signed long, results
// used as table addresses, and results used in a larger expression.
void special(void)
{
  unsigned short long sq;
  // Both values have bits set at the top of a byte, so a wrong extension is visible. Taken as
  // signed, 0xA5 added to 0x89ABCDEF would give 0x89ABCD94 instead of 0x89ABCE94.
  bi = 0x12F4; bc = 0xA5;
  // EF+F4=1E3 and CD+12+1=E0; the zero upper bytes of the widened operand leave 89AB alone.
  ba = 0x89ABCDEF; ba += bi; e32(ba, 0x89ABE0E3);
  na = 0x89ABCDEF; by = (na += bi); e32(by, 0x89ABE0E3);
  ba = 0x89ABCDEF; ba += bc; e32(ba, 0x89ABCE94);
  na = 0x89ABCDEF; by = (na += bc); e32(by, 0x89ABCE94);
  ba = 0x89ABCDEF; ba -= bi; e32(ba, 0x89ABBAFB);
  na = 0x89ABCDEF; by = (na -= bi); e32(by, 0x89ABBAFB);
  ba = 0x89ABCDEF; ba -= bc; e32(ba, 0x89ABCD4A);
  na = 0x89ABCDEF; by = (na -= bc); e32(by, 0x89ABCD4A);
  // The widened zeros matter most for AND: they must clear the upper two bytes, not skip them.
  ba = 0x89ABCDEF; ba &= bi; e32(ba, 0xE4);
  na = 0x89ABCDEF; by = (na &= bi); e32(by, 0xE4);
  ba = 0x89ABCDEF; ba &= bc; e32(ba, 0xA5);
  na = 0x89ABCDEF; by = (na &= bc); e32(by, 0xA5);
  ba = 0x89ABCDEF; ba |= bi; e32(ba, 0x89ABDFFF);
  na = 0x89ABCDEF; by = (na |= bi); e32(by, 0x89ABDFFF);
  ba = 0x89ABCDEF; ba |= bc; e32(ba, 0x89ABCDEF);
  na = 0x89ABCDEF; by = (na |= bc); e32(by, 0x89ABCDEF);
  ba = 0x89ABCDEF; ba ^= bi; e32(ba, 0x89ABDF1B);
  na = 0x89ABCDEF; by = (na ^= bi); e32(by, 0x89ABDF1B);
  ba = 0x89ABCDEF; ba ^= bc; e32(ba, 0x89ABCD4A);
  na = 0x89ABCDEF; by = (na ^= bc); e32(by, 0x89ABCD4A);
  // Negative constants convert to long with FF upper bytes: -2 + -1 is -3, compared as 0xFFFFFFFD.
  bs = -2; bs += -1; e32(bs, 0xFFFFFFFD);
  bs = -2; bs -= -1; e32(bs, 0xFFFFFFFF);
  bs = -2; bs &= -2; e32(bs, 0xFFFFFFFE);
  // -65536 is 0xFFFF0000, so the low half stays FFFE and the upper half is complemented to 0.
  bs = -2; bs ^= -65536; e32(bs, 0xFFFE);
  // The three operands are in access RAM, banked RAM and the stack slot, so the address is
  // computed from each place in turn.
  nq = 0xFE; bq = 0x100; sq = 0xFFFFFE;
  // 0x1F03+0xFE=0x2001, the second table byte. rpage is itself in program memory, so after the
  // write-back TBLPTR must be loaded with the new value, not left at rpage's own address.
  rpage = 0x1F03; c1 = *(far rom unsigned char *)(rpage += nq); e32(c1, 0x6B);
  rpage = 0x1F02; c1 = *(far rom unsigned char *)(*rpp += bq); e32(c1, 0x7C);
  // Subtracting 0xFFFFFE adds 2 modulo 2^24, so 0x1FFF becomes 0x2001.
  rpage = 0x1FFF; c1 = *(far rom unsigned char *)(rpage -= sq); e32(c1, 0x6B);
  // bq changes for the next row only, since OR needs the bit 0x2000 to reach the table; it is set
  // back to 0x100 right after.
  bq = 0x2000;
  rpage = 0x2; c1 = *(far rom unsigned char *)(*rpp |= bq); e32(c1, 0x7C);
  bq = 0x100;
  rpage = 0x2001; c1 = *(far rom unsigned char *)(rpage &= sq); e32(c1, 0x5A);
  rpage = 0x2103; c1 = *(far rom unsigned char *)(*rpp ^= bq); e32(c1, 0x8D);
  rpage = 0x2102; c1 = *(far rom unsigned char *)(rpage -= bq); e32(c1, 0x7C);
  rpage = 0x1F00; c1 = *(far rom unsigned char *)(*rpp += 0x101); e32(c1, 0x6B);
  rpage = 0x3; c1 = *(far rom unsigned char *)(rpage |= 0x2000); e32(c1, 0x8D);
  rpage = 0x2100; c1 = *(far rom unsigned char *)(*rpp -= 0x100); e32(c1, 0x5A);
  rpage = 0x2102; c1 = *(far rom unsigned char *)(rpage ^= 0x100); e32(c1, 0x7C);
  // The constant's zero top byte must clear the AB, and 06&F3=02, giving 0x002002. Keeping the AB
  // would read far outside the table.
  rpage = 0xAB2006; c1 = *(far rom unsigned char *)(*rpp &= 0xFFF3); e32(c1, 0x7C);
  // The offset is added after the assignment: 0x1F02+0xFE=0x2000 is stored, and the byte at 0x2001
  // is read.
  rpage = 0x1F02; page = 0x1F02; c2 = *((far rom unsigned char *)(rpage += nq) + 1); e32(c2, 0x6B);
  rpage = 0x2100; page = 0x2100; c2 = *((far rom unsigned char *)(*rpp -= 0x100) + 3); e32(c2, 0x8D);
  // The same address computed in RAM through pp, so no program-memory write comes between the
  // result and the table read.
  rpage = 0x1F02; page = 0x1F02; c2 = *((far rom unsigned char *)(*pp += nq) + 1); e32(c2, 0x6B);
  rpage = 0x2100; page = 0x2100; c2 = *((far rom unsigned char *)(page -= bq) + 2); e32(c2, 0x7C);
  page = 0x1F05; c3 = *(far rom unsigned char *)(*pp += nq); e32(c3, 0x8D);
  // The extra + 1 belongs to the delivered value only: ny gets ...CDF1 while rk keeps ...CDF0.
  rk = 0x89ABCDEF; ny = (*rp += 1) + 1; e32(ny, 0x89ABCDF1); e32(rk, 0x89ABCDF0);
  rk3 = 0x9AC3E5; nz = (rk3 -= nw) - 1; e32(nz, 0x34C4A8); e32(rk3, 0x34C4A9);
  // The complement is applied to the result 0x1356CEBD on its way to by, and ba must not be
  // complemented with it.
  ba = 0x89ABCDEF; by = ~(ba -= nv); e32(by, 0xECA93142); e32(ba, 0x1356CEBD);
}

// The calls make 112+54+80+98+54+80+47=525 checks, which is 2*256+13 and matches pages=2 and
// checks=13 above. Adding or removing a check means changing those expected numbers.
void main(void)
{
  // Has to come first, because the functions below read their operands from what it stores.
  setup();
  vars32_0();
  vars32_1();
  consts32_0();
  values32_0();
  vars24_0();
  vars24_1();
  consts24_0();
  values24_0();
  special();
}

// run: zqv18-extended -p TQ2210 -O- -s
/* 24-bit compares as the listing shows them, one statement each:
   r = 1  unsigned < of two access-RAM values by the compare helper: the
          byte chain, then its label, which no branch uses;
   r = 2  signed <: the sign test first, its BN to the label after the chain;
   r = 3  5 > x is the code of x < 5 with the operands exchanged: 5's bytes
          loaded and subtracted from x's;
   r = 4  x > 0 on the stack: x's bytes ORed;
   r = 5  a stack value > an integer constant: C = the value's sign, BC over
          the subtraction of the value from the constant;
   r = 6  > an address: the sign test on the address's upper byte;
   r = 7  a stack value > W zero-extended: W kept in PRODL, BC over the
          subtraction when the value is negative;
   r = 8  == of two access-RAM values: a BNZ to the end after each byte but
          the last;
   r = 9  == of two banked temporaries: a BANKSEL before each of the six
          accesses;
   r = 10 the value at FSR0 == an access-RAM value: FSR0 read through
          POSTINC0;
   r = 11 unsigned banked value < a constant: the BANKSEL first, no label;
   r = 12 a constant < an unsigned banked value: the BANKSEL before the BSF;
   r = 13 the signed value at FSR0 < 5: MOVLW 2 for the sign test through
          PLUSW0, the top byte read through INDF0;
   r = 14 signed x < -3: C set for the negative constant, BN +7;
   r = 15 signed -3 < x: C = x's sign, BN +8;
   then ?: on Z set branches to the false arm with BNZ, ?: on Z clear with
   BZ, each arm writing the destination; last the signed < of two banked
   long temporaries, a BANKSEL before every access. */
#pragma udata access fast
near unsigned short long ua, ub;
near short long sa, sb;
#pragma udata
short long ga, gb, gd;
unsigned short long ug;
long la, lb;
short long *p = &ga;
far rom short long frs = 7;
unsigned char r;

void main(void)
{
  unsigned short long us;
  short long s;
  unsigned char uc;

  if (ua < ub) r = 1;
  if (sa < sb) r = 2;
  if (5 > ua) r = 3;
  if (us > 0) r = 4;
  if (s > 5) r = 5;
  if (s > (short long)&frs) r = 6;
  if (s > uc) r = 7;
  if (sa == sb) r = 8;
  if (ga + 1 == gb + 1) r = 9;
  if (*p == sa) r = 10;
  if (ug < 0x123456) r = 11;
  if (0x123456 < ug) r = 12;
  if (*p < 5) r = 13;
  if (sa < -3) r = 14;
  if (-3 < sa) r = 15;
  gd = sa == sb ? s : sa;
  gd = s ? sa : sb;
  if (la + 1 < lb + 1) r = 16;
}

// run: zqv18-traditional -p TQ2210 -O- -s
/* short long and long * and *= of the traditional build, a statement per
   form. A signed and an unsigned 24-bit product of the same operands emit
   the same code and call FXM2424U, read from __AARGB5; 32-bit products call
   FXM3232 and are read from __AARGB7. By a constant the destination gets the
   other operand first: by 1 nothing follows, by 0 it is cleared, by 8
   shifted left 3 times in place, by -8 negated then shifted, by -1 negated
   only, by 2^31 shifted left 31 times; by 3 the constant goes into __BARGB3
   byte by byte and the routine is called. An unsigned long by 256 moves its
   bytes up one; by 65792, whose low 16 bits are 256, it calls the routine.
   -1 times a variable copies it and negates it. A *= at a direct address
   loads the operand into the B block and the target into the A block and
   copies the product back; through FSR0 a frame operand at offset 0 is read
   by MOVFF INDF2, then MOVLW k and MOVFF PLUSW2, and FSR0 ends on the
   target's first byte; through TBLPTR the last write is TBLWT* of the first
   byte. By 0, 256 and -256 the pointer is stepped back to the first byte
   after the zero stores and the byte moves. */
#pragma udata access fast
near short long na, nb, nr;
near unsigned short long nua, nub, nur;
near long nla, nlb, nlr;
near unsigned long nula, nulr;
#pragma udata
long ga, gb, gr;
unsigned long gua, gur;
short long gs;
long *p = &ga;
short long *ps = &gs;
rom long rl;

void frame(void)
{
  long y = 7;
  *p *= y;
  rl *= y;
}

void main(void)
{
  nr = na * nb;
  nur = nua * nub;
  nlr = nla * nlb;
  gr = ga * gb;
  gr = gs * gs + ga;
  nlr = nla * 1;
  nlr = nla * 0;
  nlr = nla * 8;
  nlr = nla * -8;
  nlr = nla * -1;
  nlr = nla * (-2147483647 - 1);
  nlr = nla * 3;
  nulr = nula * 256;
  nulr = nula * 65792;
  gr = -1 * ga;
  ga *= gb;
  *p *= 0;
  *p *= 256;
  *p *= -256;
  rl *= 0;
  rl *= -256;
  *ps *= 256;
  gr = (*p *= 3);
}

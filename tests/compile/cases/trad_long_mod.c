// run: zqv18-traditional -p TQ2210 -O- -s
/* short long and long % and %= of the traditional build, a statement per
   form. A signed remainder of two variables saves the divisor's top byte in
   TABLAT before the call and, when its bit 7 is set, negates the remainder
   block after it (6 or 8 instructions skipped otherwise); %= does the same
   with COMF of every byte, INCF, MOVLW 0 and ADDWFC (7 or 9) and writes the
   remainder into the target. An unsigned remainder has no test and no
   negation. By a constant: a negative one negates the remainder without a
   test (for 24 bits the sign is bit 23), a positive one adds nothing after
   the call; by 1, and signed by -1, the result is cleared (CLRF POSTINC0
   through FSR0, CLRF TABLAT and TBLWT*+ through TBLPTR); an unsigned power
   of two masks in place (12 bits: ANDLW 0x0F on byte 1, bytes 2 and 3
   cleared; 7 bits: BCF of bit 7), a signed one calls the routine like an
   unsigned constant that is no power of two, whatever its top bit. Through
   FSR0 and TBLPTR with a result location every byte of the masked value is
   copied into the result; a signed %= by a constant calls the routine and
   copies the remainder from the remainder block. A constant dividend goes
   into __AARGB3 byte by byte, the divisor computed into __BARGB3. */
#pragma udata access fast
near long na, nb, nr;
near unsigned long nua, nub, nur;
near short long nsa, nsb, nsr;
near unsigned short long nusa, nusr;
#pragma udata
long ga, gb, gr;
unsigned long gua, gur;
short long gs, gsr;
unsigned short long gus;
long *p = &ga;
unsigned long *pu = &gua;
unsigned short long *pus = &gus;
rom long rl;
rom unsigned long rul;
rom unsigned short long rus;

void main(void)
{
  nsr = nsa % nsb;
  nr = na % nb;
  nsa %= nsb;
  na %= gb;
  nur = nua % nub;
  gr = ga % -5 + nb;
  gr = ga % 5 + nb;
  nsr = nsa % -5;
  nr = na % 1;
  nr = na % -1;
  nur = nua % 1;
  *p %= 1;
  rl %= -1;
  nur = nua % 4096;
  nusr = nusa % 128;
  nr = na % 8;
  nur = nua % 1000;
  nur = nua % 0x80000001;
  gsr = gs % -7;
  gs %= -7;
  gur = (*pu %= 4096);
  gur = (rul %= 4096);
  gsr = (*pus %= 128);
  gr = (*p %= -7);
  gr = (rl %= 7);
  gur = 1000000 % (gua + nub);
}

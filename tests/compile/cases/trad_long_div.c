// run: zqv18-traditional -p TQ2210 -O- -s
/* short long and long / and /= of the traditional build, a statement per
   form. An unsigned long divided by 256 moves bytes 1, 2, 3 down into the
   result and clears its byte 3, with a bank select before the CLRF only for
   a banked result; /= 256 moves the bytes within the variable. An unsigned
   value by 2^k is shifted right k times in place, by 1 nothing follows the
   copy; the same constants with a signed operator go into __BARGB2 or
   __BARGB3 and call the signed routine, like every other constant (bytes of
   0x00 by CLRF, of 0xFF by SETF, others by MOVLW and MOVWF). /= through FSR0
   and through TBLPTR ends on the target's first byte, the quotient also in
   the A block for the value of the assignment. A dividend in the frame at
   offset 0 is read by MOVFF INDF2, then MOVLW k and MOVFF PLUSW2. */
#pragma udata access fast
near unsigned long nua, nur;
near long na, nr;
near unsigned short long nusa, nusr;
near short long nsa, nsr;
#pragma udata
unsigned long gua, gur;
long ga, gb, gr;
short long gs;
long *p = &ga;
short long *ps = &gs;
rom long rl;
rom short long rs;

void frame(void)
{
  long x = 1000;
  short long s = 100;
  gr = x / gb;
  gs = s / gs;
}

void main(void)
{
  nr = na / gb;
  nsr = nsa / gs;
  gur = gua / 256;
  nur = nua / 256;
  gua /= 256;
  nur = nua / 1;
  nur = nua / 16;
  nusr = nusa / 2;
  nr = na / 16;
  nsr = nsa / 1;
  nr = na / -16777216;
  nr = na / 0x12FF00;
  nusr = nusa / 1000;
  gr = (*p /= gb);
  *ps /= 3;
  rl /= ga;
  gr = (rl /= 3);
  rs /= 2;
}

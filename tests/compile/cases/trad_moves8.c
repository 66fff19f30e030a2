// run: zqv18-traditional -p TQ2210 -O- -x -s
/* 8-bit moves and address forms of the traditional build: constants 0, 0xFF
   and others into access and banked RAM, copies without bank selection,
   stack slots at frame offset 0 and k, a constant through PRODL or by
   stepping FSR2 to offset 1, W kept on the software stack while FSR0 is
   loaded, program memory, and folded addresses. */
#pragma udata access near_data
near char na;
#pragma udata
char ba;
char *bp;
char **bpp;
rom char rc;
rom char *rp;
char tab[4];

void statics(void)
{
  na = 0;
  ba = 0;
  na = 0xFF;
  ba = 0xFF;
  na = 0x12;
  ba = 0x34;
  na = ba;
  ba = na;
  tab[3] = na;
  na = rc;
  ba = *rp;
  *bp = 0;
  *bp = 0x12;
  *bp = ba;
}

void slots(void)
{
  char s0;
  char s1;
  char s2;
  char s3;
  char s4;
  char s5;
  char s6;
  char s7;
  s0 = na;
  s5 = na;
  s7 = s3;
  s1 = 0x12;
  s3 = 0x12;
  s1 = 0;
  s1 = 0xFF;
  s3 = 0;
  s3 = 0xFF;
  s0 = 0;
  s0 = 0x12;
  ba = s0;
  ba = s4;
  s4 = s0;
  s0 = s4;
  s0 = s0;
  *bp = s0;
  *bp = s4;
  **bpp = na;
  *rp = s4;
}

// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Integer conversions of the traditional build: narrowing reads the low
   bytes where the wide value lies and costs nothing; zero extension clears
   the upper bytes of the destination the operand was computed into; sign
   extension tests bit 7 of the operand's top byte in place, or, for a byte
   in W going to banked RAM, ANDLW 0x80 and BZ. */
#pragma udata access near_data
near signed char nc;
#pragma udata
signed char bc;
#pragma udata access near_data
near long nl;
#pragma udata
long bl;
#pragma udata access near_data
near int ni;
#pragma udata
int bi;
unsigned int ui;
unsigned long ul;
#pragma udata access near_data
near unsigned long nul;
#pragma udata
short long bs;
#pragma udata access near_data
near short long ns;
#pragma udata
char *cp;
long *lp;

void narrowing(long p)
{
  char pad;
  long l;
  char c;
  c = (char)l;
  c = (char)p;
  bc = (char)bl;
  bi = (int)bl;
  bs = (short long)bl;
  c = (char)*lp;
  bc = (char)0x12345678;
}

void widening(void)
{
  nl = nc; bl = bc; bl = *cp;
  ni = nc; bi = bc; bi = *cp;
  ns = nc; bs = bc;
  ul = ui; nul = ui; ul = (unsigned char)bc;
  bl = bi; nl = ni;
  bl = bs; ul = (unsigned short long)bs;
}

// run: zqv18-traditional -p TQ2210 -O- -x -s
/* 24-bit, 32-bit and aggregate moves of the traditional build: a 3-byte
   copy into frame offset 0 (INDF2, then PLUSW2), a 4-byte constant into a
   slot at 2 (bytes through PRODL, 0xFF and 0 by SETF and CLRF) and into
   frame offset 0 (FSR2 stepped over the bytes and back), FSR0 and TBLPTR
   as source and destination, program memory written byte by byte, the
   unsigned widenings into a 4-byte slot, and a structure copied from FSR0
   into a slot at 6 by moving FSR2 there and back. */
short long bx;
#pragma udata access near_data
near long nl;
#pragma udata
long bl;
long *lp;
rom long rl;
rom long *rlp;
far rom char fc;
far rom char *fp;
unsigned char ub;
rom unsigned char *ubp;
unsigned int ui;
struct six { char b[6]; };
struct six *s6p;
struct six gs;

void base24(short long p)
{
  p = bx;
}

void base32(long p)
{
  p = 0x00FF1234;
  p = nl;
}

void slots(void)
{
  char c;
  long l;
  long m;
  l = 0x00FF1234;
  m = l;
  bl = l;
  l = bl;
  nl = bl;
  bl = 0x12345678;
  nl = -1;
  l = *lp;
  *lp = l;
  *lp = bl;
  *lp = 7;
  l = rl;
  *rlp = bl;
  *rlp = l;
  *rlp = 0x100;
  l = ub;
  l = *ubp;
  l = ui;
  fp = &fc;
}

void aggregates(void)
{
  char pad[5];
  struct six s;
  s = *s6p;
  *s6p = s;
  gs = s;
  s = gs;
  *s6p = gs;
  gs = *s6p;
}

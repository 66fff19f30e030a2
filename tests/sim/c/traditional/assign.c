/* Assignments of every width and of a structure among statics, locals,
   parameters and constants. */
struct rec { char c; int i; long l; };
char c1, c2;
int i1, i2;
short long s1, s2;
long l1, l2;
struct rec r1, r2;
char pc;
int pi;
short long ps;
long pl;
struct rec pr;
char rc;
int ri;
long rl, prl;
// expect c1=0x5A c2=0x5A i1=0x1234 i2=0x1234 s1:3=0xABCDEF s2:3=0xABCDEF
// expect l1:4=0x89ABCDEF l2:4=0x89ABCDEF
// expect rc=0x11 ri:2=0x2233 rl:4=0x44556677 prl:4=0x44556677
// expect pc=0xA5 pi:2=0x8001 ps:3=0x123456 pl:4=0xFEDCBA98

void take(char c, int i, short long s, long l)
{
  char lc;
  int li;
  short long ls;
  long ll;
  lc = c;
  li = i;
  ls = s;
  ll = l;
  pc = lc;
  pi = li;
  ps = ls;
  pl = ll;
}

void main(void)
{
  char c;
  int i;
  short long s;
  long l;
  struct rec r;
  c1 = 0x5A;
  c = c1;
  c2 = c;
  i1 = 0x1234;
  i = i1;
  i2 = i;
  s1 = 0xABCDEF;
  s = s1;
  s2 = s;
  l1 = 0x89ABCDEF;
  l = l1;
  l2 = l;
  r1.c = 0x11;
  r1.i = 0x2233;
  r1.l = 0x44556677;
  r = r1;
  r2 = r;
  pr = r2;
  rc = r2.c;
  ri = r2.i;
  rl = r2.l;
  prl = pr.l;
  take(0xA5, 0x8001, 0x123456, 0xFEDCBA98);
}

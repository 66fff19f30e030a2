/* Compiled by the traditional build with -Oa+ (data in the access bank by
   default) and -sco, and by both builds without: the ranges the option
   implies make no types differ that C takes as one. A pointer minus the
   array it points into, in RAM and in program memory; an interrupt
   function defined after its pragma; overlay locals, initialised, which
   live in their banked activation record. */
// expect d:2=2 e:2=3 x1=5 x2=9 isr=0
unsigned char own[4] = {1, 2, 3, 4};
rom unsigned char tab[4] = {5, 6, 7, 8};
unsigned char *p;
rom unsigned char *rp;
int d, e;
unsigned char x1, x2, isr;

#pragma interruptlow low_isr
void low_isr(void)
{
  isr = 1;
}

unsigned char count(unsigned char by)
{
  overlay unsigned char x = 2;
  overlay unsigned char list[3] = {1, 1, 1};
  x += by;
  list[2] = x;
  return list[2] + list[0] - 1;
}

void main(void)
{
  p = own + 2;
  d = p - own;
  rp = tab + 3;
  e = rp - tab;
  x1 = count(3);
  x2 = count(7);
}

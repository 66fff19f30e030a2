// run: zqv18-extended -p TQ2210 -O- -x -s
/* Addresses stored as pointers: a static, an array element (folded, no
   code), a local and the element one past a local array that ends at the
   frame's 96th byte, which is FSR2 + 96 with the carry into FSR2H. A byte
   beyond the 96 that an indexed operand reaches (here past the array's end)
   is read through FSR0. A parameter at slot 0 is FSR2 itself: two MOVFF,
   no bank select. */
#pragma udata access fast
char *near np;
#pragma udata
char x;
char a[8];
char *p;
rom char rc = 1;
rom char *rp;

void main(void)
{
  char l;
  char pad[88];
  char la[6];
  p = &x;
  np = &x;
  p = &a[3];
  np = &a[3];
  rp = &rc;
  p = &l;
  np = &l;
  p = &la[6];
  np = &la[6];
  x = la[6];
}

void take(int pi)
{
  p = (char *)&pi;
}

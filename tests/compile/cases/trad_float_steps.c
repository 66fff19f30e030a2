// run: zqv18-traditional -p TQ2210 -O- -x -s
/* The traditional build's float ++ and --. ++f as a statement on a banked
   float copies it into __AARGB2, stores 1.0 into __BARGB2, calls FPA32 and
   copies __AARGB2 back. f-- as a statement on an access-RAM float takes
   the statement rule (cost 23), not the value rule (30). y = f++ with the
   destination __AARGB2 parks the old value in __BARGB2 and moves it to
   __AARGB2 after the new value is stored. A postfix value through FSR0
   starts with a bank select of its destination; a prefix value through
   FSR0 leaves FSR0 one byte below the float. In program memory f++ as a
   value pops the old value into the destination after the call, and f--
   copies it there while reading. */
#pragma udata access fast
near float na;
#pragma udata
float fb, d;
rom float rf = 2.0;
float *pf;

void main(void)
{
  ++fb;
  na--;
  *(near float *)&__AARGB2 = fb++;
  d = (*pf)++;
  d = ++*pf;
  d = rf++;
  d = rf--;
}

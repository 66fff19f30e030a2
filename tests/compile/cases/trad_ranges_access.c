// run: zqv18-traditional -p TQ2210 -Oa+ -ml -O- -x
/* -Oa+ puts unqualified RAM objects and pointers in the access bank
   (I_IDRAM8), -ml makes ROM objects and pointers far (I_IDROM24,
   I_IND8ROM24); a RAM pointee stays far (I_IND8RAM16). */
char c;
char *p;
rom char r;
rom char *q;

void uses(void)
{
  c = *p;
  c = r;
  c = *q;
}

// run: zqv18-traditional -p TQ2210 -O- -x
/* Default ranges of the traditional build, as the trees show them: RAM
   objects far (I_IDRAM16), ROM objects and pointers near (I_IDROM16,
   I_IND8ROM16); a RAM pointee is far whatever the options say. */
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

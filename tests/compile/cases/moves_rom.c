// run: zqv18-extended -p TQ2210 -O- -x -s
/* Program memory: reads through near and far pointers (a near one loads
   TBLPTRL and TBLPTRH only), pointers read through pointers into TBLPTR,
   and writes of bytes and ints through TBLPTR and to near and far rom
   variables (three TBLPTR bytes for a far one). */
rom char rc = 1;
rom int ri = 2;
rom far char frc = 3;
rom char *rp;
rom far char *frp;
rom int *rip;
rom char *rom rpr = &rc;
rom far char *rom far frpr = &frc;
rom char *rom *npp;
rom far char *rom far *fpp;
char c;
int i;

void main(void)
{
  c = *rp;
  c = *frp;
  i = *rip;
  c = **npp;
  c = **fpp;
  rc = c;
  frc = c;
  *rp = c;
  *rp = 0;
  *rp = 0xFF;
  *rp = 5;
  *rip = i;
  *rip = 0;
  *rip = 5;
  *rip = 0x1234;
}

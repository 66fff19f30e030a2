// run: zqv18-extended -p TQ2210 -O- -x -s
/* Casts between signed and unsigned char and int (and from long): a
   truncation is the low bytes in place, a widening computes the byte into
   the destination and fills the high byte with zeros or with copies of
   bit 7. */
#pragma udata access fast
near signed char nsc;
near int ni;
#pragma udata
signed char sc;
unsigned char uc;
int si;
unsigned int ui;
long lg;

void main(void)
{
  int l;
  si = sc;
  ui = uc;
  ni = nsc;
  ni = uc;
  si = (unsigned char)sc;
  ui = (signed char)uc;
  uc = (unsigned char)si;
  sc = (signed char)ui;
  nsc = (signed char)si;
  uc = (unsigned char)lg;
  si = (int)lg;
  l = sc;
  l = uc;
}

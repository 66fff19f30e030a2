// run: zqv18-extended -p TQ2210 -O- -x -s
/* int and pointer ++/--: a banked int as a statement (the high pair also
   for a zero high byte); an int pointer (step 2) in access RAM; steps of 256
   and 257 in RAM and in program memory (no INCF there for 257); the old
   value of a banked int into a temporary; stack objects as statements and
   into slots, through FSR0 as a statement and into FSR0 itself (the
   value waits in PROD), rom objects into TBLPTR and into stack slots. */
#pragma udata access fast
int * near np;
#pragma udata
struct s256 { char b[256]; };
struct s257 { char b[257]; };
int b, r;
struct s256 *p256;
struct s257 *p257;
rom struct s257 *rp257;
rom int ri;
struct s257 * rom q257;
rom int *rpi;
int *pi;
int **ppi;
rom int * rom *rrp;

void main(void)
{
  int s, t;
  int *sp;
  b++;
  b--;
  np++;
  p256++;
  p257++;
  rp257++;
  q257++;
  r = b++;
  s++;
  sp++;
  t = s++;
  t = ++s;
  t = b--;
  t = (*pi)++;
  ++*pi;
  r = *++*ppi;
  r = *(*rrp)++;
  r = *--*rrp;
  t = --ri;
  t = ri++;
  t = ++ri;
  ri++;
  r = --ri;
  *sp++ = r;
}

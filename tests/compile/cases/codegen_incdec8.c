// run: zqv18-extended -p TQ2210 -O- -x -s
/* char ++ and --: as statements one INCF or DECF (BANKSEL first in banked
   RAM), x++ as a value MOVF then INCF, ++x as a value the variable after
   INCF; on the stack, through FSR0 and in program memory through TBLPTR. */
#pragma udata access fast
near unsigned char x;
#pragma udata
unsigned char b, r;
unsigned char *p;
rom unsigned char *q;

void main(void)
{
  unsigned char s;
  x++; b++; s++; (*p)++; (*q)++;
  --x; --b; --s; --(*p); --(*q);
  r = x++; r = b--; r = s++; r = (*p)--; r = (*q)++;
  r = ++x; r = --b; r = ++s; r = --(*p); r = ++(*q);
}

// run: zqv18-extended -p TQ2210 -O- -s
/* ++ and -- of a signed one-bit field, through FSR0 and through TBLPTR:
   the value is 0 or -1, W cleared and set to 0xFF by a test of the bit,
   after the BTG for the prefix forms and before it for the postfix ones.
   As a condition the toggle's own test is kept (BTG, MOVF, ANDLW), and
   the value of an unsigned field is that test made 0 or 1. */
struct G { unsigned char pad; signed s1:1; unsigned b3:1; };
struct G *p;
near rom struct G *rp;
signed char r;
unsigned char u;

void main(void)
{
  r = ++p->s1;
  r = p->s1--;
  if (++p->s1)
    r = 1;
  u = p->b3++;
  r = --rp->s1;
  r = rp->s1++;
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* The rules the trace shows for compares with 0 and with chars. An unsigned
   stack long below 0 is never true: the carry cleared (bcarry), not the
   subtraction from the constant (bncarry, dearer); below 1 it is that
   subtraction through gcnst. A signed access-RAM long below 0 reaches the
   banked sign-bit rule through the chain from v32ram8: BANKSEL, then the
   AND of the top byte with 0x80. == of a long and a sign-extended char in W
   takes the sign-extended rule (the upper bytes compared with the low byte's
   sign spread in PRODH); with a zero-extended char, the wregZE rule (the
   upper bytes ORed). The signed > of two banked temporaries: the sign test,
   then the chain, a BANKSEL before each access. Last an unsigned 24-bit
   stack value below 0, the carry cleared again, and 0 > a signed long, the
   top byte's sign rotated into C. */
#pragma udata access fast
near long n;
#pragma udata
long la, lb;
unsigned char r;

void main(void)
{
  unsigned long x;
  long l;
  signed char sc;
  unsigned char uc;
  unsigned short long y;

  if (x < 0) r = 1;
  if (x < 1) r = 2;
  if (n < 0) r = 3;
  if (l == sc) r = 4;
  if (l == uc) r = 5;
  if (la + 1 > lb + 1) r = 6;
  if (y < 0) r = 7;
  if (0 > l) r = 8;
}

/* Temporaries of the functions between "#pragma tmpdata NAME" and
   "#pragma tmpdata" live in the named section, addressed as its placement
   requires (the access bank in the traditional build), apart from the
   temporaries of the other functions: main's, live across the calls, keep
   their values. */
// expect r1:2=0x13EE r2:2=0x430C r3:2=0x8EFE
unsigned int a = 300, b = 7, c = 1234, r1, r2, r3;

#pragma tmpdata MYTMP
unsigned int f(unsigned int x, unsigned int y)
{
  return (x * 3 + y) * (x - y) + (x ^ y) * 5;
}
unsigned int g(unsigned int x)
{
  return (x + 11) * (x - 3) ^ (x * 7 + 1);
}
#pragma tmpdata

void main(void)
{
  r1 = f(a, b);
  r2 = g(c);
  r3 = (a * 5 + c) * (b + 9) + f(c, a) + g(b) * (c - a);
}

/* A named data section larger than a bank, placed by a linker script whose
   data region spans two banks (two_banks.lkr): the section's variables lie
   in different banks, so the bank selection of one does not serve another,
   with the optimizer too. */
// expect r1=7 r2=9 r3=2 r4=1 x=2
#pragma udata big
unsigned char a[300];
unsigned char x;
#pragma udata
unsigned char r1, r2, r3, r4;

void main(void)
{
  a[44] = 7;
  a[0] = 1;
  x = 2;
  a[299] = 9;
  r1 = a[44];
  r2 = a[299];
  r3 = x;
  r4 = a[0];
}

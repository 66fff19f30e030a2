/* An int array across the bank boundary of two_banks.lkr's region: from an
   even address every element lies in one bank, which its own bank selection
   reaches, so the link takes it. Elements 63 and 64 lie on either side of
   0x200, reached by constant and by variable indexes, and the int after the
   array lies in the second bank. */
// expect r1:2=0x1234 r2:2=0x5679 r3:2=0x68AD r4:2=0x9ABC r5:2=0x5679
#pragma udata big
unsigned char pad[128];
unsigned int a[100];
unsigned int w;
#pragma udata
unsigned int r1, r2, r3, r4, r5;
unsigned char i;

void main(void)
{
  a[63] = 0x1234;
  a[64] = 0x5678;
  a[64]++;
  w = 0x9ABC;
  i = 64;
  r1 = a[63];
  r2 = a[i];
  r3 = a[i - 1] + a[64];
  r4 = w;
  r5 = a[64];
}

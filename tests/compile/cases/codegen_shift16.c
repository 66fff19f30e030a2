// run: zqv18-extended -p TQ2210 -O- -x -s
/* int shifts and complements whose code is worth seeing whole: a banked
   int shifted left by 11 into a banked result (the bank of each selected
   where it is touched) and by 16 into an access result; a sum shifted by 0
   (nothing after the sum) and by 7; 1 << W through __pow2x16 and PROD;
   right shifts of a value in a temporary by 0, by the constant-valued 5 and
   20 (the counted loop) and by 8; stack variables shifted right by 3 and 4
   into themselves (the loop, no copy) and into another (a copy first, the
   nibble form); a product by helper routine shifted right by 10 and 16
   (popped while read) and a rom int right by 11; a stack int shifted left
   into RAM by 1, 4, 9 and 11; x <<= 0 and x >>= 0 (the masked loop,
   skipped at run time); x >>= 8 of an access int (the in-line move over
   the tied helper form); (char)~x of a banked int; ~ of a signed char. */
#pragma udata access fast
near unsigned int n, nx;
#pragma udata
unsigned int a, b, r, x;
unsigned char c;
signed char sc;
rom unsigned int k;
rom unsigned int *rp;

void main(void)
{
  unsigned int s, t;
  r = a << 11;
  n = a << 16;
  r = (a + b) << 0;
  r = (a + b) << 7;
  r = (unsigned int)1 << c;
  n = (a + b) >> 0;
  n = (a + b) >> (2 + 3);
  n = (a + b) >> (4 * 5);
  n = (a + b) >> 8;
  s = s >> 3;
  t = s >> 3;
  s = s >> 4;
  t = s >> 4;
  t = (a * b) >> 10;
  t = (a * b) >> 16;
  t = *rp >> 11;
  r = s << 1;
  r = s << 4;
  r = s << 9;
  r = s << 11;
  x <<= 0;
  x >>= 0;
  nx >>= 8;
  c = (unsigned char)~x;
  t = ~(int)sc;
}

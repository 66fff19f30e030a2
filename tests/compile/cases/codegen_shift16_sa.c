// run: zqv18-extended -p TQ2210 -O- -s -sa
/* int shifts and complements of a product by helper routine, popped while
   they are read, with stack-analysis records: -1 after SUBFSR FSR1,1 and
   after each read through POSTDEC1, -2 after SUBFSR FSR1,2, and the
   product's call -2; a right shift by 7 reads the low byte in place
   through PLUSW1 (no record) before the bit test through POSTDEC1 pops the
   high byte. 1 << W calls __pow2x16, which gets a call record of 0. */
unsigned int a, b;
unsigned char c;

void main(void)
{
  unsigned int t;
  t = (a * b) << 1;
  t = (a * b) << 10;
  t = (a * b) >> 7;
  t = (a * b) >> 16;
  t = (a * b) >> c;
  t = ~(a * b);
  a = (unsigned int)1 << c;
}

// 0 - x on a char: the front end makes it a multiply by 0xFF.
// expect r0=255
// expect r1=128
unsigned char a;
/* The results, read by symbol after the run. */
unsigned char r0, r1;

void main(void)
{
  a = 1;
  r0 = 0 - a;
  a = 0x80;
  r1 = 0 - a;
}

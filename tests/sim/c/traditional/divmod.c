/* Signed 16-bit divide and remainder by the math library's routine: the
   quotient rounds toward zero and the remainder has the dividend's sign. */
int a = -7, b = 7, c = -7, d = 7;
// expect a:2=0 b:2=0 c:2=-2 d:2=2

void main(void)
{
  a /= 8;
  b /= 8;
  c %= -5;
  d %= -5;
}

// A switch on an int read through a pointer: each case compares the value
// again, so the pointer must stay at the value between the tests.
// expect r0:1=3
// expect r1:1=4
// expect r2:1=1
// expect r3:1=9
int v0 = 0x0102, v1 = -1, v2 = 0x0000, v3 = 0x0201;
unsigned char r0, r1, r2, r3;

unsigned char pick(int *p)
{
  switch (*p) {
  case 0x0000: return 1;
  case 0x0101: return 2;
  case 0x0102: return 3;
  case -1: return 4;
  }
  return 9;
}

void main(void)
{
  r0 = pick(&v0);
  r1 = pick(&v1);
  r2 = pick(&v2);
  r3 = pick(&v3);
}

// x = x * x for int x in access RAM, banked RAM and on the stack.
// expect r0:2=0x0009
// expect r1:2=0xFE01
// expect r2:2=0x0400
#pragma udata access fast
near int nx;
#pragma udata
int bx;
int r0, r1, r2;

void main(void)
{
  int sx = 0x0020;
  nx = 3;
  nx = nx * nx;
  r0 = nx;
  bx = 0x00FF;
  bx = bx * bx;
  r1 = bx;
  sx = sx * sx;
  r2 = sx;
}

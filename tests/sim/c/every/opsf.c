/* Every operator on float held in access RAM, banked RAM, on the stack,
   behind a pointer and in program memory, and with constant right
   operands: rounding (0.1 + 0.2, 2^24 + 1), -0.0, overflow to infinity
   and division by zero. */
#include "every.h"

#pragma idata access every_ni
near f32 na = -7.5, nb = 2.0;
#pragma idata
#pragma udata access every_nu
near f32 nd;
#pragma udata

f32 fa = 0.1, fb = 0.2, fd;
f32 ta = 16777216.0, tb = 1.0, td;
f32 *pa = &ta, *pb = &tb, *pd = &td;
rom f32 ra = 3.4e38, rb = 10.0;
f32 ka = 1.5;

void stack_ops(void)
{
  f32 a = -0.0, b = 1e-10, d;
  OPS_FLOAT(a, b, d);
}

void main(void)
{
  OPS_FLOAT(na, nb, nd);
  OPS_FLOAT(fa, fb, fd);
  stack_ops();
  OPS_FLOAT(*pa, *pb, *pd);
  OPS_FLOAT(ra, rb, fd);
  OPS_FLOAT(ka, 0.5, fd);
}

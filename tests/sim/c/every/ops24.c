/* Every operator on short long and unsigned short long held in access RAM,
   banked RAM, on the stack, behind pointers and in program memory, and
   with constant right operands. */
#include "every.h"

#pragma idata access every_ni
near s24 na = -7, nb = 2;
near u24 nua = 10000000, nub = 3;
near u8 nn = 5;
#pragma idata
#pragma udata access every_nu
near s24 nd;
near u24 nud;
#pragma udata

s24 fa = 7, fb = -2, fd;
u24 fua = 16777215, fub = 256, fud;
u8 fn = 9;

s24 ta = -8388608, tb = -1, td;
u24 tua = 8388608, tub = 16777215, tud;
u8 tn = 12;
s24 *pa = &ta, *pb = &tb, *pd = &td;
u24 *pua = &tua, *pub = &tub, *pud = &tud;
u8 *pn = &tn;

rom s24 ra = 1234567, rb = 1000;
rom u24 rua = 7654321, rub = 99;
rom u8 rn = 4;

s24 ka = -300000;
u24 kua = 5000000;

void near_ops(void)
{
  OPS_INT(s24, s24, na, nb, nd, nn, 1, 8);
  OPS_INT(u24, u24, nua, nub, nud, nn, 1, 8);
}

void far_ops(void)
{
  OPS_INT(s24, s24, fa, fb, fd, fn, 2, 16);
  OPS_INT(u24, u24, fua, fub, fud, fn, 2, 16);
}

void stack_ops(void)
{
  s24 a = -7, b = -2, d;
  u24 ua = 1000000, ub = 7, ud;
  u8 n = 1;
  OPS_INT(s24, s24, a, b, d, n, 3, 23);
  OPS_INT(u24, u24, ua, ub, ud, n, 3, 23);
}

void pointer_ops(void)
{
  OPS_INT(s24, s24, *pa, *pb, *pd, *pn, 4, 17);
  OPS_INT(u24, u24, *pua, *pub, *pud, *pn, 4, 17);
}

void rom_ops(void)
{
  OPS_INT(s24, s24, ra, rb, fd, rn, 7, 20);
  OPS_INT(u24, u24, rua, rub, fud, rn, 7, 20);
}

void constant_ops(void)
{
  OPS_INT(s24, s24, ka, -1, fd, fn, 5, 12);
  OPS_INT(u24, u24, kua, 256, fud, fn, 5, 12);
}

void main(void)
{
  near_ops();
  far_ops();
  stack_ops();
  pointer_ops();
  rom_ops();
  constant_ops();
}

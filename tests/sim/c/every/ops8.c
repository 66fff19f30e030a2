/* Every operator on signed and unsigned char held in access RAM, banked
   RAM, on the stack, behind pointers and in program memory, and with
   constant right operands (200 is an int constant, so that operation is
   an int one). */
#include "every.h"

#pragma idata access every_ni
near s8 na = -7, nb = 2;
near u8 nua = 200, nub = 3;
near u8 nn = 3;
#pragma idata
#pragma udata access every_nu
near s8 nd;
near u8 nud;
#pragma udata

s8 fa = 7, fb = -2, fd;
u8 fua = 255, fub = 16, fud;
u8 fn = 2;

s8 ta = -128, tb = -1, td;
u8 tua = 128, tub = 255, tud;
u8 tn = 7;
s8 *pa = &ta, *pb = &tb, *pd = &td;
u8 *pua = &tua, *pub = &tub, *pud = &tud;
u8 *pn = &tn;

rom s8 ra = 100, rb = -3;
rom u8 rua = 250, rub = 9;
rom u8 rn = 4;

s8 ka = -100;
u8 kua = 77;

void near_ops(void)
{
  OPS_INT(s8, s16, na, nb, nd, nn, 1, 4);
  OPS_INT(u8, s16, nua, nub, nud, nn, 1, 4);
}

void far_ops(void)
{
  OPS_INT(s8, s8, fa, fb, fd, fn, 2, 5);
  OPS_INT(u8, u8, fua, fub, fud, fn, 2, 5);
}

void stack_ops(void)
{
  s8 a = -7, b = -2, d;
  u8 ua = 100, ub = 7, ud;
  u8 n = 1;
  OPS_INT(s8, s16, a, b, d, n, 3, 7);
  OPS_INT(u8, s16, ua, ub, ud, n, 3, 7);
}

void pointer_ops(void)
{
  OPS_INT(s8, s8, *pa, *pb, *pd, *pn, 4, 6);
  OPS_INT(u8, u8, *pua, *pub, *pud, *pn, 4, 6);
}

void rom_ops(void)
{
  OPS_INT(s8, s16, ra, rb, fd, rn, 7, 3);
  OPS_INT(u8, s16, rua, rub, fud, rn, 7, 3);
}

void constant_ops(void)
{
  OPS_INT(s8, s8, ka, 5, fd, fn, 5, 1);
  OPS_INT(u8, u8, kua, 200, fud, fn, 5, 1);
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

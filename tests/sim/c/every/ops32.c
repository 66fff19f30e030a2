/* Every operator on long and unsigned long held in access RAM, banked RAM,
   on the stack, behind pointers and in program memory, and with constant
   right operands: a banked long times -1, an unsigned one times 256 and
   divided by 256 take the in-line forms. */
#include "every.h"

#pragma idata access every_ni
near s32 na = -7, nb = 2;
near u32 nua = 4000000000, nub = 3;
near u8 nn = 5;
#pragma idata
#pragma udata access every_nu
near s32 nd;
near u32 nud;
#pragma udata

s32 fa = 7, fb = -2, fd;
u32 fua = 4294967295, fub = 65536, fud;
u8 fn = 9;

s32 ta = -2147483648, tb = -1, td;
u32 tua = 2147483648, tub = 4294967295, tud;
u8 tn = 17;
s32 *pa = &ta, *pb = &tb, *pd = &td;
u32 *pua = &tua, *pub = &tub, *pud = &tud;
u8 *pn = &tn;

rom s32 ra = 123456789, rb = 1000;
rom u32 rua = 3000000000, rub = 99;
rom u8 rn = 4;

s32 ka = -305419896;
u32 kua = 305419896;

void near_ops(void)
{
  OPS_INT(s32, s32, na, nb, nd, nn, 1, 8);
  OPS_INT(u32, u32, nua, nub, nud, nn, 1, 8);
}

void far_ops(void)
{
  OPS_INT(s32, s32, fa, fb, fd, fn, 2, 16);
  OPS_INT(u32, u32, fua, fub, fud, fn, 2, 16);
}

void stack_ops(void)
{
  s32 a = -7, b = -2, d;
  u32 ua = 100000, ub = 7, ud;
  u8 n = 1;
  OPS_INT(s32, s32, a, b, d, n, 3, 31);
  OPS_INT(u32, u32, ua, ub, ud, n, 3, 31);
}

void pointer_ops(void)
{
  OPS_INT(s32, s32, *pa, *pb, *pd, *pn, 4, 24);
  OPS_INT(u32, u32, *pua, *pub, *pud, *pn, 4, 24);
}

void rom_ops(void)
{
  OPS_INT(s32, s32, ra, rb, fd, rn, 7, 20);
  OPS_INT(u32, u32, rua, rub, fud, rn, 7, 20);
}

void constant_ops(void)
{
  OPS_INT(s32, s32, ka, -1, fd, fn, 5, 12);
  OPS_INT(u32, u32, kua, 256, fud, fn, 5, 12);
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

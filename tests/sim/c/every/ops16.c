/* Every operator on int and unsigned int held in access RAM, banked RAM,
   on the stack, behind pointers and in program memory, and with constant
   right operands. */
#include "every.h"

#pragma idata access every_ni
near s16 na = -7, nb = 2;
/* 40000 has its top bit set, so signed arithmetic would show: 40000 / 3 is 13333, not -8512. */
near u16 nua = 40000, nub = 3;
near u8 nn = 5;
#pragma idata
#pragma udata access every_nu
near s16 nd;
near u16 nud;
#pragma udata

s16 fa = 7, fb = -2, fd;
/* 65535 + 256 wraps to 255 in 16 bits. */
u16 fua = 65535, fub = 256, fud;
u8 fn = 9;

/* -32768 / -1 is 32768, one past the largest s16. */
s16 ta = -32768, tb = -1, td;
u16 tua = 32768, tub = 65535, tud;
/* Shift counts must stay below 16, the width of the operands. */
u8 tn = 15;
s16 *pa = &ta, *pb = &tb, *pd = &td;
u16 *pua = &tua, *pub = &tub, *pud = &tud;
u8 *pn = &tn;

rom s16 ra = 12345, rb = 100;
rom u16 rua = 54321, rub = 99;
rom u8 rn = 4;

s16 ka = -300;
u16 kua = 5000;

void near_ops(void)
{
  OPS_INT(s16, s16, na, nb, nd, nn, 1, 8);
  OPS_INT(u16, u16, nua, nub, nud, nn, 1, 8);
}

void far_ops(void)
{
  OPS_INT(s16, s16, fa, fb, fd, fn, 2, 9);
  OPS_INT(u16, u16, fua, fub, fud, fn, 2, 9);
}

void stack_ops(void)
{
  s16 a = -7, b = -2, d;
  u16 ua = 1000, ub = 7, ud;
  u8 n = 1;
  OPS_INT(s16, s16, a, b, d, n, 3, 15);
  OPS_INT(u16, u16, ua, ub, ud, n, 3, 15);
}

void pointer_ops(void)
{
  OPS_INT(s16, s16, *pa, *pb, *pd, *pn, 4, 12);
  OPS_INT(u16, u16, *pua, *pub, *pud, *pn, 4, 12);
}

/* Results go to fd and fud in banked RAM; only the operands and the shift count are in program
   memory. */
void rom_ops(void)
{
  OPS_INT(s16, s16, ra, rb, fd, rn, 7, 14);
  OPS_INT(u16, u16, rua, rub, fud, rn, 7, 14);
}

void constant_ops(void)
{
  /* -300 / 17 truncates to -17 and leaves -11. */
  OPS_INT(s16, s16, ka, 17, fd, fn, 5, 10);
  OPS_INT(u16, u16, kua, 256, fud, fn, 5, 10);
}

/* Values are recorded in call order, so reordering these calls changes the sequence compared with
   the host's. */
void main(void)
{
  near_ops();
  far_ops();
  stack_ops();
  pointer_ops();
  rom_ops();
  constant_ops();
}

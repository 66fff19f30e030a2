/* Casts from every type held in access RAM, banked RAM, on the stack,
   behind pointers and in program memory to every type; operators on
   operands of two types, whose common type follows the compiler's
   conversions (signed char with unsigned char is unsigned char without
   integer promotion, int with it), ?: with arms of two types among them;
   and compound assignments whose value has another type: it is converted
   to the target's type first (i += 100.75 adds 100), a char divided by a
   value of another type divides in int as C does, and a wider signed
   target divided by an unsigned value at least as wide divides unsigned. */
#include "every.h"

#define CASTS(x) \
  KEEP(s8, (s8)x); KEEP(u8, (u8)x); KEEP(s16, (s16)x); KEEP(u16, (u16)x); KEEP(s24, (s24)x); \
  KEEP(u24, (u24)x); KEEP(s32, (s32)x); KEEP(u32, (u32)x); KEEP(f32, (f32)x)

#define CASTS_ALL(c, uc, i, ui, s, us, l, ul, f) \
  CASTS(c); CASTS(uc); CASTS(i); CASTS(ui); CASTS(s); CASTS(us); CASTS(l); CASTS(ul); CASTS(f)

#define MIXED(R, a, b) \
  KEEP(R, a + b); KEEP(R, a * b); KEEP(R, a / b); KEEP(s8, a < b); KEEP(s8, a == b); \
  KEEP(R, COND(a < b, a, b))

#pragma idata access every_ni
near s8 nc = -2;
near u8 nuc = 200;
near s16 ni = -300;
near u16 nui = 50000;
near s24 ns = -70000;
near u24 nus = 10000000;
near s32 nl = -100000;
near u32 nul = 3000000000;
near f32 nf = -2.5;
#pragma idata

s8 fc = 127;
u8 fuc = 128;
s16 fi = 32767;
u16 fui = 255;
s24 fs = 8388607;
u24 fus = 65535;
s32 fl = 16777217;
u32 ful = 4294967295;
f32 ff = 100.75;

s8 tc = -1;
u8 tuc = 1;
s16 ti = -1;
u16 tui = 32768;
s24 ts = -1;
u24 tus = 8388608;
s32 tl = -1;
u32 tul = 16777217;
f32 tf = -127.9;
s8 *pc = &tc;
u8 *puc = &tuc;
s16 *pi = &ti;
u16 *pui = &tui;
s24 *ps = &ts;
u24 *pus = &tus;
s32 *pl = &tl;
u32 *pul = &tul;
f32 *pf = &tf;

rom s8 rc = 5;
rom u8 ruc = 77;
rom s16 ri = 1000;
rom u16 rui = 40000;
rom s24 rs = 100000;
rom u24 rus = 12345678;
rom s32 rl = 123456789;
rom u32 rul = 4000000000;
rom f32 rf = 3.0;

s8 dc;
u8 duc;
s16 di;
s32 dl;
f32 dfl;

void mixed_assign(void)
{
  dc = -7; AFTER(s8, dc, dc /= fuc);
  dc = -7; AFTER(s8, dc, dc %= fuc);
  dc = -7; AFTER(s8, dc, dc /= fui);
  dc = 100; AFTER(s8, dc, dc += ni);
  duc = 200; AFTER(u8, duc, duc /= fc);
  duc = 200; AFTER(u8, duc, duc /= nc);
  duc = 200; AFTER(u8, duc, duc -= nl);
  di = -300; AFTER(s16, di, di /= nuc);
  di = -300; AFTER(s16, di, di /= nui);
  di = -300; AFTER(s16, di, di %= nui);
  di = -300; AFTER(s16, di, di += ff);
  di = -300; AFTER(s16, di, di *= nf);
  dl = -100000; AFTER(s32, dl, dl /= ful);
  dl = -100000; AFTER(s32, dl, dl %= fus);
  dl = 5; AFTER(s32, dl, dl <<= rc);
  dfl = 1.5; AFTER(f32, dfl, dfl += fi);
  dfl = 1.5; AFTER(f32, dfl, dfl /= nc);
}

void stack_casts(void)
{
  s8 c = -128;
  u8 uc = 255;
  s16 i = -32768;
  u16 ui = 65535;
  s24 s = -8388608;
  u24 us = 16777215;
  s32 l = -2147483648;
  u32 ul = 2147483648;
  f32 f = 0.999;
  CASTS_ALL(c, uc, i, ui, s, us, l, ul, f);
  MIXED(s32, uc, i);
  MIXED(s32, l, ul);
}

void main(void)
{
  CASTS_ALL(nc, nuc, ni, nui, ns, nus, nl, nul, nf);
  CASTS_ALL(fc, fuc, fi, fui, fs, fus, fl, ful, ff);
  stack_casts();
  CASTS_ALL(*pc, *puc, *pi, *pui, *ps, *pus, *pl, *pul, *pf);
  CASTS_ALL(rc, ruc, ri, rui, rs, rus, rl, rul, rf);
  MIXED(s32, nc, nuc);
  MIXED(s32, fc, fi);
  MIXED(s32, *pi, *pui);
  MIXED(s32, rui, rl);
  MIXED(s32, ns, nus);
  MIXED(s32, fus, fl);
  MIXED(s32, fui, fc);
  MIXED(f32, *pc, *pf);
  MIXED(f32, rul, rf);
  mixed_assign();
}

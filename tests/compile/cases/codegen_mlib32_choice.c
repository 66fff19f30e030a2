// run: zqv18-extended -p TQ2210 -O- -x
/* Which 24- and 32-bit *=, /= and %= the in-line rules take and which call
   their routine. An unsigned banked long *= 256 is byte moves; in access
   RAM, on the stack, through FSR0 or in program memory it calls __mul32,
   and so does a signed long *= 256; a short long *= 256 calls __mul24,
   signed or not. A signed banked long *= -1 negates in place; in access
   RAM, or unsigned, it calls __mul32. An unsigned long /= 256 is byte
   moves in access and in banked RAM and calls __div32u on the stack,
   through FSR0 and in program memory; a signed one calls __div32s, and
   %= 256 always calls its routine. */
#pragma udata access fast
near unsigned long na;
near long nl;
#pragma udata
unsigned long ux;
long sx;
unsigned short long us;
short long ss;
unsigned long *p;
rom unsigned long ru;

void choices(void) {
  unsigned long lu;
  ux *= 256;
  na *= 256;
  lu *= 256;
  *p *= 256;
  ru *= 256;
  sx *= 256;
  us *= 256;
  ss *= 256;
  sx *= -1;
  nl *= -1;
  ux *= -1;
  na /= 256;
  ux /= 256;
  lu /= 256;
  *p /= 256;
  ru /= 256;
  sx /= 256;
  ux %= 256;
}

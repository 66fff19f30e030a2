// run: zqv18-traditional -p TQ2210 -O- -x -s
/* char op= of the traditional build. c |= 0x80 is BSF c,7 (BANKSEL first in
   banked RAM); |= 0xFF SETF, its value the known 0xFF; &= 0 CLRF; &= 0x7F
   and &= 0xFE BCF; &= 0xFF, |= 0, += 0, ^= 0 and -= 0 nothing; += 1 INCF,
   += 0xFF and -= 1 DECF, -= 0xFF INCF; += 2 and -= 2 through W; ^= 0xFF
   COMF, ^= 1 BTG, ^= 3 through W. A stack slot at FSR2+5: &= 0x3C four BCF
   PLUSW2, |= 0x81 two BSF, &= 0 CLRF, += and -= a banked variable or a slot
   at FSR2+7 copied through INDF1. Through FSR0 the operand's code comes
   before the pointer's; the value with its Z flag is OP INDF0,W; MOVWF
   INDF0. A rom byte: |= 0 as a value is TBLRD* alone and as a statement
   nothing, |= 0xFF SETF TABLAT; TBLWT* without a read, -= 1 TBLRD*; DECF
   TABLAT; TBLWT*, += v between TBLRD* and TBLWT* (no erase). One-bit
   fields: += 3 and ^= 1 BTG, += 2 no bit instruction (MOVLW k on the
   stack still), &= 2 BCF, &= 1 nothing, |= 5 BSF, |= 4 nothing, -= 1 and
   -= 3 BTG in banked RAM. A signed 3-bit field at bit 2 += v through FSR0,
   an unsigned 4-bit field at bit 4 -= v.
   *= 255 NEGF, 0xFE NEGF and a shift by 1, 0xC0 by W in RAM (MOVLW and
   MULWF cost less) and NEGF and a shift by 6 through FSR0, signed 0x80 and
   unsigned 0x80 the shift by 7; *= 3 by MULWF; a banked
   target by W; a slot by itself; FSR0 by a slot; a signed 3-bit field
   *= 2. /= -1 NEGF (MOVLW k; NEGF PLUSW2 on a slot, TABLAT in rom), unsigned /= 128 the
   shift by 7, unsigned /= 255 and signed /= 2 by the routine, /= 0 too; a
   banked target with no BANKSEL; a slot with W loaded again after the
   call; FSR0 by a slot; an unsigned 4-bit field at bit 4 and a signed
   3-bit field at bit 0 /= 2. %= y signed with TEST7 on a TABLAT copy, a
   banked divisor selected again after the call, a slot divisor at FSR2+6
   with an FSR0 target and a banked one selected again before its test, %= -128 with NEGF always, unsigned %= 128 the mask
   0x7F, unsigned %= 255 and 3 and signed %= 4 by the routine, %= 1 and
   signed %= -1 CLRF, unsigned %= 8 on a slot through INDF1, a signed
   3-bit field at bit 2 %= v, an unsigned 1-bit field at bit 0 %= v. */
#pragma udata access fast
near unsigned char c, nv;
near signed char sc, sv;
#pragma udata
unsigned char b, v, r;
signed char bs, bsv;
unsigned char *p;
signed char *sp;
rom unsigned char *q;
struct F { unsigned one : 1; unsigned pad : 1; signed s2 : 3; unsigned hi : 3; };
struct G { signed s0 : 3; unsigned gap : 1; unsigned u4 : 4; };
struct H { unsigned lo : 3; unsigned f3 : 1; unsigned rest : 4; };
struct F f, *pf;
struct G *pg;
struct H h;

void constants(void)
{
  c |= 0x80; b |= 0x80; c |= 0xFF; r = (c |= 0xFF);
  c &= 0; c &= 0x7F; c &= 0xFE; c &= 0xFF; c |= 0; c += 0; c ^= 0;
  c += 1; c += 0xFF; sc += -1; c += 2; c ^= 0xFF; c ^= 1; c ^= 3;
  c -= 1; c -= 0xFF; sc -= -1; c -= 2; b -= 1;
  if ((c -= 2) == 0) r = 1;
}

void on_stack(void)
{
  unsigned char s0, s1, s2, s3, s4, s5, s6, s7;
  signed char s8;
  s5 &= 0x3C; s5 |= 0x81; s5 &= 0; s5 &= 0xFF;
  s5 += v; s5 -= v; s5 -= s7; s0 |= 0x80;
  s5 *= s5; s5 /= 0xFF; s5 %= v; s2 %= 8;
  *p %= s6; *sp %= s8; s8 /= -1;
}

void through_pointers(void)
{
  *p += v; if ((*p += v) == 0) r = 2; *p -= v;
  r = (*q |= 0); *q |= 0; *q |= 0xFF; *q -= 1; *q += v; r = (*q -= 0); *q -= 0;
  *p *= nv; *p *= 0xC0;
}

void fields(void)
{
  unsigned char k0;
  struct F sf;
  f.one += 3; f.one ^= 1; f.one += 2; sf.one += 2; f.one &= 2; f.one &= 1; f.one |= 5; f.one |= 4;
  h.f3 -= 1; h.f3 -= 3; h.f3 -= 2;
  pf->s2 += v; pg->u4 -= v;
  pf->s2 *= 2; pg->u4 /= (unsigned char)2; pg->s0 /= (signed char)2;
  pf->s2 %= sv; pf->one %= nv;
  k0 = 0;
}

void muldiv(void)
{
  unsigned char s0, s1;
  sc *= 255; c *= 0xFE; c *= 0xC0; sc *= -128; c *= 0x80; c *= 3; b *= v + nv;
  sc /= -1; s1 /= 128; *sp /= -1; c /= 255; sc /= 2; c /= 0;
  b /= v; s1 /= v; *p /= s1;
  sc %= sv; b %= v; bs %= bsv; sc %= -128; c %= 128; c %= 255; c %= 3; sc %= 4; sc %= 1; sc %= -1; c %= 1;
  *sp %= bsv;
}

rom signed char *sq;
void rom_negate(void) { *sq /= -1; }

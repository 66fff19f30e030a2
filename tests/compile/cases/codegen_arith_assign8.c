// run: zqv18-extended -p TQ2210 -O- -x -s
/* char += &= |= ^= -= on every destination: access RAM, banked RAM, a stack
   slot, a byte through FSR0 and a rom byte through TBLPTR (TBLRD*, the
   operation on TABLAT, TBLWT*, and no erase sequence). The single
   instructions INCF, DECF, COMF, BSF, BCF, BTG, SETF and CLRF, nothing for
   an identity, x &= 0xF0 and x |= 0x11 on the stack, and a banked
   destination used as a value costing one MOVWF more. */
#pragma udata access fast
near unsigned char x, y;
#pragma udata
unsigned char b, r;
unsigned char *p;
rom unsigned char *q;

void main(void)
{
  unsigned char s;
  x += 1; b += 1; s += 1; *p += 1; *q += 1;
  x += 0xFF; b += 0xFF; s += 0xFF; *p += 0xFF; *q += 0xFF;
  x ^= 0xFF; b ^= 0xFF; s ^= 0xFF; *p ^= 0xFF; *q ^= 0xFF;
  x |= 0x08; b |= 0x08; s |= 0x08; *p |= 0x08; *q |= 0x08;
  x &= 0xF7; b &= 0xF7; s &= 0xF7; *p &= 0xF7; *q &= 0xF7;
  x ^= 0x08; b ^= 0x08; s ^= 0x08; *p ^= 0x08; *q ^= 0x08;
  x |= 0xFF; b |= 0xFF; s |= 0xFF; *p |= 0xFF; *q |= 0xFF;
  x &= 0; b &= 0; s &= 0; *p &= 0; *q &= 0;
  x &= 0xFF; b |= 0; s ^= 0; *p += 0; *q -= 0;
  s &= 0xF0;
  s |= 0x11;
  b += x;
  r = (b += x);
  x -= 1; b -= 0xFF; s -= y; *p -= y; *q -= s;
  x -= x;
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* char * and *= by constants. A factor 1 is the operand itself; 0, 2 and 4
   on W are CLRF WREG and one or two ADDWF WREG,W; 0x10 a nibble swap left
   in W without a valid Z; 0x80 on W a mask and rotate, signed followed by
   NEGF; other factors MULLW or MULWF into PRODL; signed -1 of a banked byte
   into a chosen destination MOVFF, BANKSEL and NEGF. Into a stack slot
   the W forms win; into banked RAM the MOVFF of PRODL. x *= 2^n shifts in
   place, x *= -2^n negates first; x *= 0 and 3 go through W, a stack
   destination by MOVF PRODL,W; MOVWF [k], a rom byte by TBLRD*, MULWF
   TABLAT, MOVFF PRODL,TABLAT and TBLWT*. */
#pragma udata access fast
near unsigned char x, y;
near signed char sx;
#pragma udata
unsigned char b, r;
signed char sb, sr;
unsigned char *p;
rom unsigned char *q;

void main(void)
{
  unsigned char s;
  r = b * 1; r = 1 * s;
  s = (x + y) * 0; s = (x + y) * 2; s = 4 * (x + y);
  s = (x + y) * 0x10; s = (x + y) * 0x40;
  s = (x + y) * 0x80; s = (signed char)(sx + y) * (signed char)0x80;
  s = (signed char)(sx + y) * (signed char)0xFC;
  s = (x + y) * 0xFC; s = (x + y) * 3; r = (x + y) * 0x10;
  r = x * y; r = b * s; r = s * 0x7F;
  sr = sb * -1;
  x *= 1; b *= 1; s *= 1; *p *= 1; *q *= 1;
  sx *= -1; sb *= -1;
  x *= 0x80; b *= 4; s *= 4; *p *= 8; *q *= 2;
  sx *= (signed char)0xFC; sx *= (signed char)0x80;
  x *= 0; b *= 3; s *= y; *p *= y; *q *= y;
}

// run: zqv18-traditional -p TQ2210 -O- -s
/* The traditional build's float operations, each a call of the math
   library. 0.0 stored into an access-RAM float is four CLRF and no MOVLW;
   1.007781982421875 (bytes 0x00, 0xFF, 0x80, 0x3F from byte 0) goes into
   the B registers as CLRF, SETF, MOVLW 0x80 with MOVWF, MOVLW 0x3F with
   MOVWF. A signed char becomes a float by FLO0832S, an unsigned one by
   FLO0832U; a float becomes a long, signed or unsigned, by INT3232 alike.
   The truth test of a float clears the B registers, copies the float into
   the A registers, calls TAEQB32 and turns its W = 1 by XORLW 1. A
   quotient by a stack float reads the divisor through PLUSW2. */
#pragma udata access fast
near float nd;
#pragma udata
float x, y;
signed char sc;
unsigned char uc;
long l;
unsigned long ul;
unsigned char c;

void main(void)
{
  float s = 3.0;
  nd = 0.0;
  x = y + 1.007781982421875;
  x = sc;
  y = uc;
  l = x;
  ul = y;
  if (x)
    c = 1;
  x = y / s;
}

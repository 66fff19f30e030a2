// run: zqv18-extended -p TQ2210 -O- -x -s
/* char << >> <<= >>= and ~. By a constant: x << 1 of W is ADDWF WREG,W, of
   a banked byte BANKSEL, RLNCF, ANDLW 0xFE; W << 3 is MULLW 8, W << 8 and
   W << 9 CLRF PRODL; s >> 7 is RLNCF [k],W; ANDLW 1; a rom byte is read
   with TBLRD* and never written. By a count held somewhere: a count
   variable is copied to INDF1 (or PRODL) and the loops test the whole
   count. In place: b <<= 3 is BANKSEL, SWAPF, RRNCF, ANDLW 0xF8, MOVWF;
   s >>= 7 RLCF, CLRF, RLCF; a count of 0 emits no shift, of 8 and up a
   clear; a rom byte is shifted in TABLAT between TBLRD* and TBLWT*. ~x of
   W is COMF WREG,W, of a banked byte BANKSEL; COMF f,W, and of a value
   computed into its destination COMF f,F. */
#pragma udata access fast
near unsigned char x, y;
#pragma udata
unsigned char b, n, r;
unsigned char *p;
rom unsigned char *q;

void main(void)
{
  unsigned char s;
  r = (x + y) << 1; r = b << 1; r = (x + y) << 3;
  r = (x + y) << 8; r = (x + y) << 9;
  r = s >> 7; r = *q << 4; r = *q >> 1;
  r = b << n; r = (x + y) << n; r = (x + y) >> b; r = (x + y) << s;
  r = s >> (x + y); r = b >> (x + y); r = (x + y) << (x ^ y);
  b <<= 3; s >>= 7; x <<= 0; b >>= 0; *q <<= 0;
  x <<= 9; b >>= 8; s <<= 255; *p >>= 8; *q <<= 8;
  *q >>= 2; *p <<= 5;
  x <<= y; b >>= (x + y); *p <<= n; *q >>= s;
  r = ~(x + y); r = ~b; r = ~s; r = ~*q;
  r = ~(unsigned char)(x + y);
}

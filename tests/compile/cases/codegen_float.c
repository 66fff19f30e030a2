// run: zqv18-extended -p TQ2210 -O- -s
/* Floating point by helper routine. f * 0.5 pushes the constant's bits
   (CLRF for the zero bytes), then f, and calls __mulFP; 1.0 pushes CLRF,
   CLRF, MOVLW 0x80/MOVWF, MOVLW 0x3F/MOVWF. a < b pushes b, then a, and
   takes the answer from W (as a byte and as a zero-extended word); if (f)
   compares with four pushed zero bytes and ends with XORLW 1; a float to a
   signed or an unsigned int is the one call __castFP16. x -= y on a near
   float pushes y before x and writes x back top byte first; *p /= y loads
   FSR0 after y's pushes; -- pushes +1.0 and calls __subFP; y = x++ selects
   D's bank before the constant on a near x, copies a far x by MOVFF first;
   a postfix step as a statement is the prefix code; an automatic float
   goes through its slots, a rom float through table reads and writes, and
   a rom short long /= through TBLPTR walks it back to byte 0. */
#pragma udata access fast
near float x, nx;
#pragma udata
float f, g, y, a, b, fx;
float *p;
rom float rf;
rom short long rs;
short long s;
unsigned char c;
unsigned int w, u;
int i;

void floats(void) {
  float lf;
  g = f * 0.5;
  g = f + 1.0;
  c = a < b;
  w = a < b;
  if (f)
    c = 1;
  i = f;
  u = f;
  x -= y;
  *p /= y;
  --fx;
  fx--;
  y = nx++;
  y = fx++;
  fx++;
  ++fx;
  lf *= g;
  g = lf;
  rf += y;
  rf++;
  rs /= s;
}

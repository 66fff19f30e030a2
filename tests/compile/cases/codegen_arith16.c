// run: zqv18-extended -p TQ2210 -O- -x -s
/* int + & | ^: (a + b) + 1 adds one in place; a stack value plus 1 is one INCF, plus
   0xFFFF the general form; or with a zero low byte copies it; x = x + s
   works in x; an address computed into FSR0 or TBLPTR while that pointer
   still reads an operand parks the low byte; into stack slots, in place
   where the slot is an operand; the low byte alone; the W forms (a
   zero-extended byte, the 9-bit sum of two bytes). */
#pragma udata access fast
near unsigned int x, y, n;
near rom unsigned char *nrp;
#pragma udata
unsigned int a, b, r;
unsigned char c;
unsigned char arr[4];
int *pi;
rom int *rpi;

void main(void)
{
  unsigned int s, t;
  unsigned char u, v, *lp;
  n = (x + y) + 1;
  r = (a + b) + 1;
  n = s + 1;
  n = s + 0xFFFF;
  n = x | 0x1200;
  x = x + s;
  c = *(lp + *pi);
  c = *(nrp + *rpi);
  s = x + y;
  s = s | t;
  s = t + 1;
  s = s + 1;
  s = t + 0xFFFF;
  s = s | ((unsigned int)u + (unsigned int)v);
  s = s + ((unsigned int)u + (unsigned int)v);
  s = (x + y) + 3;
  c = (unsigned char)(x & 0x00FF);
  c = (unsigned char)(s + 1);
  n = s & 0x0F;
  n = s + 5;
  n = ((unsigned int)u + (unsigned int)v) + t;
  x = x + ((unsigned int)u + (unsigned int)v);
  r = b | 0x0F;
  r = b & 0x0F;
}

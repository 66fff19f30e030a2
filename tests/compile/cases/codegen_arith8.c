// run: zqv18-extended -p TQ2210 -O- -x -s
/* char + & | ^ and -: identities emit nothing, x ^ 0xFF is one COMF,
   x + 1 and x - 1 one INCF or DECF, 1 + x gives the code of x + 1, 0xFF - x
   is INCF then NEGF, x - y puts y in W (564 beats 563), 5 - x goes through
   W, and the operand computed in W always comes last. */
#pragma udata access fast
near unsigned char x, y;
#pragma udata
unsigned char b, r;
rom unsigned char k = 0x55;
unsigned char *p;

void main(void)
{
  unsigned char s;
  r = x & 0xFF;
  r = b | 0;
  r = s ^ 0;
  r = *p + 0;
  r = x - 0;
  r = x ^ 0xFF;
  r = b ^ -1;
  r = x + 1;
  r = 1 + x;
  r = s + 0xFF;
  r = *p ^ 0xFF;
  r = k + 1;
  r = x - 1;
  r = b - 0xFF;
  r = 0xFF - s;
  r = x - y;
  r = 5 - x;
  r = (x + y) - 5;
  r = b & s;
  r = *p | (x ^ y);
}

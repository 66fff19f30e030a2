// run: zqv18-extended -p TQ2210 -O- -x -s
/* int compound assignments: both operands banked; constants that become
   one instruction or none (&= 0xFF00, |= 0, &= 0xFFFF, += 0x100, -= 1); a
   value through FSR0 plus 1 (the source's code first); a stack int with a
   signed char in W (+=, &=, -=), with the 9-bit sum of two bytes (+=, ^=),
   with a value a routine pushed (-=, |=: FSR1 ends where it was); a
   program-memory target with a RAM operand; an access target with a pushed
   value (through a temporary). */
#pragma udata access fast
near unsigned int n;
#pragma udata
unsigned int x, y;
int *pi;
rom int *rpi;
signed char sc;
unsigned char u, v;
int f(void);

void main(void)
{
  int s;
  x += y;
  n &= 0xFF00;
  n |= 0;
  n &= 0xFFFF;
  n += 0x100;
  n -= 1;
  x += 5;
  *pi += 1;
  s += sc;
  s &= sc;
  s -= sc;
  s += (unsigned int)u + v;
  s ^= (unsigned int)u + v;
  s -= x * y;
  s |= x * y;
  *rpi += x;
  *rpi -= x;
  n |= x * y;
}

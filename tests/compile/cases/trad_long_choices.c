// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Choices among equal trees of the traditional build's long operators. Two
   access short longs added into a third take the byte-by-byte form, not a
   temporary. The low byte of a long or-ed with 0xFF, or anded with 0xFF00,
   is not the variable's own byte: only and with 0x..FF reads it directly.
   A banked short long below 0 tests its top bit; below 5 it is a compare
   with the constant. */
#pragma udata access fast
near unsigned short long a, b, d;
near unsigned long l;
#pragma udata
signed short long x;
unsigned char c, r;

void main(void)
{
  d = a + b;
  c = (unsigned char)(l & 0x12FF);
  c = (unsigned char)(l | 0xFF);
  c = (unsigned char)(l & 0xFF00);
  if (x < 0) r = 1;
  if (x < 5) r = 2;
}

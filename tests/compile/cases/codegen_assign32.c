// run: zqv18-extended -p TQ2210 -O- -x -s
/* long compound assignments whose code is worth seeing whole: += &= |= ^=
   of an access long into another cost the same and take the same rule; a
   signed banked long *= -1 (negation in place), an unsigned banked long
   *= 256 and /= 256 and an access one /= 256 (byte moves); -= of a stack long into a banked one; ^= of a stack long
   through a pointer as a statement; += through a pointer used as a value
   (each byte also copied to the result); &= of a zero-extended banked int. */
#pragma udata access fast
near unsigned long a, b;
#pragma udata
long sx;
unsigned long ux, r;
unsigned int bi;
unsigned long *p;
unsigned short long *p3;
unsigned short long r3;

void main(void)
{
  unsigned long s;
  unsigned short long s3;
  a += b;
  a &= b;
  a |= b;
  a ^= b;
  sx *= -1;
  ux *= 256;
  ux /= 256;
  a /= 256;
  ux -= s;
  *p ^= s;
  r = (*p += s);
  r3 = (*p3 += s3);
  ux &= bi;
}

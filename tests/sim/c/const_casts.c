/* Constants converted at compile time keep the value C gives them: a float
   constant cast to a signed integer type stays negative in every later
   fold, compare and widening (as an initializer and as an assignment in a
   function), a float constant cast to an unsigned type keeps values past
   the signed range, and an integer constant cast to float keeps its sign.
   The values are those of C. */
// expect l1:4=0xFFFFFFFE eq=1 lt=1 l4:4=0xFFFFFFFE l5:4=0xFFFFFFFE l6lt=1
// expect i2:2=0xFFFE s3:3=0xFFFFFE
// expect u1:4=0xB2D05E00 u2:2=0xFFFF u3=200 u4:4=0x00000002
// expect f1:4=0xC0000000 f2:4=0xC0000000 f3:4=0x477FFF00 f4:4=0x4F32D05E
// expect fl:4=0xFFFFFFFE fc:4=0xFFFFFFFE fs:4=0xFFFFFFFE fu:4=0xB2D05E00
long l1 = (int)-2.9;
char eq = ((int)-2.9 == (int)-2);
char lt = ((int)-2.9 < 0);
long l4 = (char)-2.9;
long l5 = (short long)-2.9;
char l6lt = ((long)-2.9 < 0);
int i2 = (int)-2.9;
short long s3 = (short long)-2.9;
unsigned long u1 = (unsigned long)3000000000.0;
unsigned int u2 = (unsigned int)65535.0;
unsigned char u3 = (unsigned char)200.7;
unsigned long u4 = (unsigned int)2.9;
float f1 = (float)(int)-2.9;
float f2 = (float)-2;
float f3 = (float)0xFFFFu;
float f4 = (float)(unsigned long)3000000000.0;
long fl, fc, fs;
unsigned long fu;

void main(void)
{
  fl = (int)-2.9;
  fc = (signed char)-2.9;
  fs = (short long)-2.9;
  fu = (unsigned long)3000000000.0;
}

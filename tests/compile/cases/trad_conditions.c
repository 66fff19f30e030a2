// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Conditions of the traditional build: a not of a test costs nothing and a
   double not gives the same flag; && and || branch straight to their
   targets with no value computed; (x && y) || z; an || of banked bytes
   ORed in W, short-circuited when a byte is volatile; conditions as 0/1
   values of 1, 2 and 3 bytes, the bank selected where both paths meet; a ?:
   on longs and on structures written straight into the destination. */
struct big { char b[5]; };
char a, b, c;
volatile char v;
#pragma udata access near_data
near char n;
#pragma udata
int i;
long l, m;
unsigned short long t;
struct big s1, s2, s3;

void f(void)
{
  if (!a) c = 1;
  if (!!a) c = 2;
  if (a && b) c = 3;
  if (a || b || c) c = 4;
  if (a || v) c = 5;
  if ((n && a) || b) c = 6;
  c = a && b;
  i = !a;
  t = a || n;
  l = a ? l : m;
  s1 = b ? s2 : s3;
  while (a) c = 7;
}

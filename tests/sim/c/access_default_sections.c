/* Compiled by the traditional build with -Oa+ (data in the access bank by
   default) and without: a variable of a named data section that is not an
   access section is banked there, as its section is, although -Oa+ makes
   the default of data near; the default sections stay in the access bank.
   Uninitialised and initialised sections, arrays and structures, a static
   local, a variable declared extern before its definition (used only
   after it) and one declared extern again after it. The parameter is
   auto: a static one lies in the section too, and its callers reach it
   through an alias that -Oa+ makes near. Each value is read back by code,
   so a store or read in the wrong bank shows. */
// expect acc=0x10 u1=0x21 u2:2=0x1234 later2=0x32 up_a=0x41 up_b:2=0x4243 i1=0x57 i2_1:2=0x2002
// expect count1=3 count2=10 seen:2=0x031E acc_after=0x11
unsigned char acc = 0x10;
extern unsigned char later[];

#pragma udata banked_u
unsigned char u1;
int u2;
unsigned char later[4];
struct P { unsigned char a; int b; } up;

#pragma idata banked_i
unsigned char i1 = 0x55;
int i2[3] = {0x1001, 0x2001, 0x3001};

#pragma udata banked_locals
unsigned char count(auto unsigned char by)
{
  static unsigned char total;
  total += by;
  return total;
}

#pragma udata
#pragma idata
extern int u2;
unsigned char acc_after;
unsigned char later2, up_a;
int up_b, i2_1, seen;
unsigned char count1, count2;

void main(void)
{
  u1 = 0x21;
  u2 = 0x1234;
  later[2] = 0x32;
  up.a = 0x41;
  up.b = 0x4243;
  i1 += 2;
  i2[1]++;
  count1 = count(3);
  count2 = count(7);
  later2 = later[2];
  up_a = up.a;
  up_b = up.b;
  i2_1 = i2[1];
  seen = u1 + u2 + later[2] + up.a + i1 - i2[0];
  acc_after = acc + 1;
}

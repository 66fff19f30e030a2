/* Members of structures returned by calls. A member is read from the copy
   that the call leaves in temporaries: a second call in the same statement,
   before or after it, shares those temporaries and must not disturb the
   copy; and where the member is read through FSR0 from the copy, dead-code
   removal must keep the copy. Every case's C value is in the expect lines.
   Beside them the member in an argument, a compound assignment and a
   condition, a bit-field and an array element member, a structure larger
   than its arguments, and (in returned_members_pointer.c) calls through
   pointers. */
struct S { short long m0; unsigned long m4; };
struct W { unsigned char a; unsigned int b; unsigned long c; short long d; unsigned char e; };
struct L { unsigned long m0; unsigned char m1; };
struct M { unsigned char k; unsigned int m; short long n; };
struct F { unsigned char a; unsigned x:1; unsigned y:3; unsigned char arr[3]; };
struct Big { unsigned char pad[9]; unsigned int v; };

unsigned long g = 0x12345678;
short long g0 = -8;
unsigned long junk;

// expect r1:3=1 r2:3=1
short long r1, r2;
// expect w1:1=1 w2:1=0xE2 w3:2=0x1203 w4:2=0x2409 w5:4=0x10203046
// expect w6:4=0x10203047 w7:3=0x0A0B14 w8:3=0x14162B w9:1=0xF2 w10:2=0x1210
unsigned char w1, w2, w9;
unsigned int w3, w4, w10;
unsigned long w5, w6;
short long w7, w8;
// expect g0:3=0xFFFFF8 d1:4=0xFDFBF9F8 d2:1=0xFD d3:2=0xFBFD d4:3=0xFAF5F6
unsigned long d1;
unsigned char d2;
unsigned int d3;
short long d4;
// expect n1:3=1 n2:3=3 n3:3=6 n4=7 n5:4=0x12345678 n6=1 n7=5 n8=4 n9=8
// expect n10:2=0x1235 n11:2=0x1239
short long n1, n2, n3;
unsigned char n4, n6, n7, n8, n9;
unsigned long n5;
unsigned int n10, n11;

/* Both compute with temporaries of their own, the same bytes as those of
   the caller's statement; both return 0 for g. */
static unsigned char f0(unsigned long x)
{ unsigned long l0; l0 = (x >> 3) + (x << 5); return (unsigned char)(!(l0 ^ x)); }
static unsigned int churn(unsigned long x)
{
  unsigned long a, b;
  a = (x >> 3) + (x << 5);
  b = (x >> 7) ^ (x << 2);
  return (unsigned int)(a - b) & 0;
}

/* Leaves other values than the structures' in the temporaries. */
static void dirty(void)
{
  unsigned long a;
  a = g;
  junk = ((a >> 3) + (a << 5)) ^ ((a >> 7) - (a << 2)) ^ ((a >> 1) + (a << 1));
}

static struct S f1(void) { struct S s; s.m0 = 1; s.m4 = 0; return s; }
static struct W fw(unsigned char k)
{
  struct W w;
  w.a = k;
  w.b = 0x1200 + k;
  w.c = 0x10203040UL + k;
  w.d = 0x0A0B0C + k;
  w.e = 0xE0 + k;
  return w;
}
static struct L fl(void) { struct L s; s.m0 = 0; s.m1 = 0; return s; }
static struct L fl2(unsigned char k) { struct L s; s.m0 = 0x01020304UL * k; s.m1 = k; return s; }
static struct M fm(unsigned char k) { struct M s; s.k = k; s.m = 0x0102 * k; s.n = 0x010203L * k; return s; }
static struct S f2(unsigned char k, unsigned long q) { struct S s; s.m0 = k; s.m4 = q; return s; }
static struct F ff(unsigned char k)
{
  struct F s;
  s.a = k; s.x = 1; s.y = 5;
  s.arr[0] = 7; s.arr[1] = 8; s.arr[2] = k;
  return s;
}
static struct Big fbig(unsigned char k) { struct Big s; s.pad[0] = k; s.pad[8] = k; s.v = 0x1234 + k; return s; }
static short long id(short long v) { return v; }

/* The member beside a second call, on either side; the second statement
   ends the function, so that no later call keeps the copy. */
static void second_call(void)
{
  r1 = f1().m0 - (short long)f0(g);
  r2 = (short long)f0(g) + f1().m0;
}

/* Members of 1 to 4 bytes at offsets 0 to 10 beside a second call, two
   members, and a call in the structure call's arguments. */
static void beside_calls(void)
{
  unsigned char k;
  k = 0x10;
  w1 = fw(1).a + (unsigned char)churn(g);
  w2 = (unsigned char)churn(g) + fw(2).e;
  w3 = fw(3).b + churn(g);
  w4 = fw(4).b + fw(5).b;
  w5 = fw(6).c - (unsigned long)churn(g);
  w6 = (unsigned long)churn(g) + fw(7).c;
  w7 = fw(8).d + (short long)churn(g);
  w8 = fw(9).d + fw(10).d;
  w9 = fw(2).e + k - (unsigned char)churn(g);
  /* A call in the structure call's arguments too. */
  w10 = fw((unsigned char)churn(g) + k).b + churn(g);
}

/* The member beside a second call where the statement does more with it,
   and members of other kinds and of a larger structure. */
static void other_uses(void)
{
  dirty();
  n1 = id(f1().m0) + (short long)f0(g);
  n2 = f1().m0 + id((short long)f0(g) + 2);
  n3 = 5;
  n3 += f1().m0 - (short long)f0(g);
  if (f1().m0 == (short long)f0(g) + 1)
    n4 = 7;
  else
    n4 = 9;
  n5 = f2(3, g).m4 - (unsigned long)f0(g);
  dirty();
  n6 = ff(2).x + f0(g);
  n7 = f0(g) + ff(3).y;
  n8 = ff(4).arr[2] - f0(g);
  n9 = f0(g) + ff(5).arr[1];
  n10 = fbig(1).v + f0(g);
  n11 = (unsigned int)f0(g) + fbig(2).v + fbig(3).pad[8];
}

/* The member read through FSR0 from the copy, after other values were
   left in the temporaries. Each case ends a function of its own: a later
   call would read every temporary and so keep the copy anyway. */
#define THROUGH_FSR0(name, local_type, value, statement) \
  static void name(void)                                 \
  {                                                      \
    local_type b;                                        \
    b = value;                                           \
    dirty();                                             \
    statement;                                           \
  }

THROUGH_FSR0(through_fsr0_32, unsigned char, 0, g0 ^= (short long)(b - fl().m0))
THROUGH_FSR0(through_fsr0_32b, unsigned char, 0, d1 = b - fl2(2).m0)
THROUGH_FSR0(through_fsr0_8, unsigned char, 0, d2 = b - fm(3).k)
THROUGH_FSR0(through_fsr0_16, unsigned int, 5, d3 = b - fm(4).m)
THROUGH_FSR0(through_fsr0_24, unsigned int, 5, d4 = (short long)b - fm(5).n)

void main(void)
{
  second_call();
  beside_calls();
  other_uses();
  through_fsr0_32();
  through_fsr0_32b();
  through_fsr0_8();
  through_fsr0_16();
  through_fsr0_24();
}

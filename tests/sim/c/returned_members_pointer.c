/* Members of structures returned by calls through function pointers of two
   and three bytes, in access and in banked RAM, beside a second call on
   either side: the copy that the call leaves in temporaries survives the
   second call, which shares those temporaries. */
struct S { short long m0; unsigned long m4; };

unsigned long g = 0x12345678;
unsigned long junk;

// expect a1:3=1 a2:3=1 b1:3=1 b2:3=1 c1:3=1 c2:3=1 d1:3=1 d2:3=1
short long a1, a2, b1, b2, c1, c2, d1, d2;

/* Computes with temporaries of its own, the same bytes as those of the
   caller's statement; returns 0 for g. */
static unsigned char f0(unsigned long x)
{ unsigned long l0; l0 = (x >> 3) + (x << 5); return (unsigned char)(!(l0 ^ x)); }

static void dirty(void)
{
  unsigned long a;
  a = g;
  junk = ((a >> 3) + (a << 5)) ^ ((a >> 7) - (a << 2)) ^ ((a >> 1) + (a << 1));
}

static struct S f1(void) { struct S s; s.m0 = 1; s.m4 = 0x0A0B0C0D; return s; }

#pragma udata access fast
struct S (* near near_p)(void);
far rom struct S (* near near_fp)(void);
#pragma udata
struct S (*banked_p)(void);
far rom struct S (*banked_fp)(void);

void main(void)
{
  near_p = f1;
  banked_p = f1;
  near_fp = (far rom struct S (*)(void))f1;
  banked_fp = (far rom struct S (*)(void))f1;
  dirty();
  a1 = near_p().m0 - (short long)f0(g);
  a2 = (short long)f0(g) + near_p().m0;
  b1 = banked_p().m0 - (short long)f0(g);
  b2 = (short long)f0(g) + banked_p().m0;
  c1 = near_fp().m0 - (short long)f0(g);
  c2 = (short long)f0(g) + near_fp().m0;
  d1 = banked_fp().m0 - (short long)f0(g);
  d2 = (short long)f0(g) + banked_fp().m0;
}

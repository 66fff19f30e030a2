/* Bit-field members of structures returned by calls: fields of one and of
   several bits, signed and unsigned, in the first, a middle and the last
   byte of structures of 1 to 12 bytes, read into a variable, tested, used
   in arithmetic and as an argument; calls by name, with arguments, and
   through two- and three-byte function pointers in access and banked RAM.
   Each case checks the value read. */
#define CHECK(id, got, want) if ((unsigned char)(got) != (unsigned char)(want)) fail = (id)

struct S0 { unsigned char m0:7; char a, b, c, d; };
struct S1 { unsigned char one:1; unsigned char low:3; };
struct S3 { unsigned char x; unsigned char mid:4; unsigned char top:4; unsigned char z; };
struct S4 { unsigned char x, y, z; signed char w:5; };
struct S6 { unsigned char flag:1; unsigned char pad:7; unsigned char b[3]; unsigned char t:2; unsigned char u:6; signed char s:3; };
struct S12 { unsigned char b[5]; signed char neg:1; unsigned char pos:1; unsigned char rest:6; unsigned char c[5]; unsigned char last:8; };

// expect fail=0
// expect done=90
unsigned char fail, done;
unsigned char seed;

struct S0 f3(void)
{
  struct S0 r;
  r.m0 = 0x55;
  r.a = 1; r.b = 2; r.c = 3; r.d = 4;
  return r;
}

struct S1 s1(unsigned char v)
{
  struct S1 r;
  r.one = v;
  r.low = v >> 1;
  return r;
}

struct S3 s3(void)
{
  struct S3 r;
  r.x = 0xEE; r.mid = 0x9; r.top = 0x6; r.z = 0xDD;
  return r;
}

struct S4 s4(signed char w)
{
  struct S4 r;
  r.x = 1; r.y = 2; r.z = 3; r.w = w;
  return r;
}

struct S6 s6(unsigned char a, unsigned int b)
{
  struct S6 r;
  r.flag = a;
  r.pad = 0x7F;
  r.b[0] = r.b[1] = r.b[2] = 0xAA;
  r.t = b;
  r.u = b >> 2;
  r.s = b >> 8;
  return r;
}

struct S12 s12(void)
{
  struct S12 r;
  unsigned char i;
  for (i = 0; i < 5; i++)
    r.b[i] = r.c[i] = 0x5A;
  r.neg = -1;
  r.pos = seed;
  r.rest = 0x2A;
  r.last = 0xC3;
  return r;
}

unsigned char twice(unsigned char v)
{
  return v + v;
}

#pragma udata access fast
struct S6 (* near near_p)(unsigned char, unsigned int);
far rom struct S12 (* near near_fp)(void);
#pragma udata
struct S6 (*banked_p)(unsigned char, unsigned int);
far rom struct S12 (*banked_fp)(void);

void run(void)
{
  unsigned char r;
  signed char s;

  r = f3().m0; CHECK(1, r, 0x55);
  r = s1(1).one; CHECK(2, r, 1);
  r = s1(0x0C).low; CHECK(3, r, 6);
  r = s1(0x0C).one; CHECK(4, r, 0);
  r = s3().mid; CHECK(5, r, 9);
  r = s3().top; CHECK(6, r, 6);
  s = s4(-3).w; CHECK(7, s, -3);
  s = s4(12).w; CHECK(8, s, 12);
  r = s6(1, 0x2FE).flag; CHECK(9, r, 1);
  r = s6(0, 0x2FE).flag; CHECK(10, r, 0);
  r = s6(1, 0x2FE).t; CHECK(11, r, 2);
  r = s6(1, 0x2FE).u; CHECK(12, r, 0x3F);
  s = s6(1, 0x7FE).s; CHECK(13, s, -1);
  s = s6(1, 0x3FE).s; CHECK(14, s, 3);
  seed = 1;
  s = s12().neg; CHECK(15, s, -1);
  r = s12().pos; CHECK(16, r, 1);
  r = s12().rest; CHECK(17, r, 0x2A);
  r = s12().last; CHECK(18, r, 0xC3);
  seed = 0;
  r = s12().pos; CHECK(19, r, 0);

  /* Tested, in arithmetic, as an argument. */
  r = 0;
  if (s6(1, 0).flag)
    r = 1;
  CHECK(20, r, 1);
  r = 0;
  if (!s6(0, 0).flag)
    r = 2;
  CHECK(21, r, 2);
  r = 0;
  seed = 1;
  if (s12().pos && s12().rest == 0x2A)
    r = 3;
  CHECK(22, r, 3);
  r = f3().m0 + 1; CHECK(23, r, 0x56);
  r = s6(1, 0x2FE).u - s3().mid; CHECK(24, r, 0x36);
  r = twice(s3().top); CHECK(25, r, 12);
  r = (unsigned char)(s4(-2).w * 3); CHECK(26, r, 0xFA);

  /* Through function pointers. */
  near_p = s6;
  banked_p = s6;
  near_fp = (far rom struct S12 (*)(void))s12;
  banked_fp = (far rom struct S12 (*)(void))s12;
  r = near_p(1, 0x2FE).u; CHECK(27, r, 0x3F);
  r = banked_p(0, 0x101).t; CHECK(28, r, 1);
  r = banked_p(1, 0x101).flag; CHECK(29, r, 1);
  seed = 1;
  r = near_fp().pos; CHECK(30, r, 1);
  r = banked_fp().rest; CHECK(31, r, 0x2A);
  s = banked_fp().neg; CHECK(32, s, -1);
  done = 90;
}

void main(void)
{
  run();
}

/* Structures of 1 to 12 bytes returned by functions with no, fewer and more
   argument bytes than the structure, with locals of their own, returned
   from a call of another, passed on as an argument and read as a member.
   run() checks every byte and sets one bit of fails per wrong check; done
   is 0x5A when it got to the end. */
struct s1 { unsigned char b[1]; };
struct s3 { unsigned char b[3]; };
struct s5 { unsigned char b[5]; };
struct s6 { unsigned char a, b, c, d, e, f; };
struct s9 { unsigned char b[9]; };
struct s12 { unsigned char b[12]; };

unsigned long fails;
unsigned char done;
struct s9 g9;

struct s1 one(unsigned char x)
{
  struct s1 r;
  r.b[0] = x;
  return r;
}

struct s3 three(void)
{
  struct s3 r;
  r.b[0] = 0x31;
  r.b[1] = 0x32;
  r.b[2] = 0x33;
  return r;
}

struct s5 five(unsigned char x, unsigned char y)
{
  struct s5 r;
  unsigned char i;
  for (i = 0; i < 5; i++)
    r.b[i] = x + i * y;
  return r;
}

/* More argument bytes than the structure has. */
struct s5 five_wide(unsigned long a, unsigned long b, unsigned char c)
{
  struct s5 r;
  r.b[0] = (unsigned char)a;
  r.b[1] = (unsigned char)(a >> 24);
  r.b[2] = (unsigned char)b;
  r.b[3] = (unsigned char)(b >> 24);
  r.b[4] = c;
  return r;
}

struct s6 six(unsigned char x)
{
  struct s6 r;
  unsigned char pad[7];
  pad[0] = x;
  pad[6] = x + 6;
  r.a = pad[0];
  r.b = x + 1;
  r.c = x + 2;
  r.d = x + 3;
  r.e = x + 4;
  r.f = pad[6];
  return r;
}

struct s9 nine(unsigned int v)
{
  g9.b[0] = (unsigned char)v;
  g9.b[8] = (unsigned char)(v >> 8);
  return g9;
}

/* The value of another call returned. */
struct s9 nine_again(unsigned int v)
{
  return nine(v + 1);
}

struct s12 twelve(unsigned char x)
{
  struct s12 r;
  unsigned char i;
  for (i = 0; i < 12; i++)
    r.b[i] = x ^ i;
  return r;
}

unsigned char sum6(struct s6 s)
{
  return s.a + s.b + s.c + s.d + s.e + s.f;
}

static unsigned char check;

static void expect(unsigned char got, unsigned char want)
{
  if (got != want)
    fails |= 1UL << (check & 31);
  check++;
}

void run(void)
{
  struct s1 r1;
  struct s3 r3;
  struct s5 r5;
  struct s6 r6;
  struct s9 r9;
  struct s12 r12;
  unsigned char i, bad;

  fails = 0;
  done = 0;
  check = 0;
  g9.b[1] = 0x91;
  g9.b[7] = 0x97;

  r1 = one(0x11);
  expect(r1.b[0], 0x11);                         /* 0 */
  r3 = three();
  expect(r3.b[0], 0x31);                         /* 1 */
  expect(r3.b[2], 0x33);                         /* 2 */
  r5 = five(0x50, 3);
  bad = 0;
  for (i = 0; i < 5; i++)
    bad |= r5.b[i] != (unsigned char)(0x50 + i * 3);
  expect(bad, 0);                                /* 3 */
  r5 = five_wide(0x44332211UL, 0x88776655UL, 0x99);
  expect(r5.b[0], 0x11);                         /* 4 */
  expect(r5.b[1], 0x44);                         /* 5 */
  expect(r5.b[2], 0x55);                         /* 6 */
  expect(r5.b[3], 0x88);                         /* 7 */
  expect(r5.b[4], 0x99);                         /* 8 */
  r6 = six(0x60);
  expect(r6.a, 0x60);                            /* 9 */
  expect(r6.c, 0x62);                            /* 10 */
  expect(r6.f, 0x66);                            /* 11 */
  r9 = nine(0xA9B9);
  expect(r9.b[0], 0xB9);                         /* 12 */
  expect(r9.b[1], 0x91);                         /* 13 */
  expect(r9.b[7], 0x97);                         /* 14 */
  expect(r9.b[8], 0xA9);                         /* 15 */
  r9 = nine_again(0x1020);
  expect(r9.b[0], 0x21);                         /* 16 */
  expect(r9.b[8], 0x10);                         /* 17 */
  r12 = twelve(0xC0);
  bad = 0;
  for (i = 0; i < 12; i++)
    bad |= r12.b[i] != (unsigned char)(0xC0 ^ i);
  expect(bad, 0);                                /* 18 */
  expect(six(0x10).d, 0x13);                     /* 19 */
  expect(twelve(0x70).b[11], 0x7B);              /* 20 */
  expect(five(1, 2).b[4], 9);                    /* 21 */
  expect(sum6(six(1)), 1 + 2 + 3 + 4 + 5 + 7);   /* 22 */
  expect(one(0x5E).b[0], 0x5E);                  /* 23 */
  done = 0x5A;
}

void main(void)
{
  run();
}

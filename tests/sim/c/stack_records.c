/* Code that moves the software stack in every way the stack-analysis
   records describe: helper routines that take their operands from the stack
   and leave their result there (products, quotients, float arithmetic,
   compares and conversions), helper results popped by 16-, 24- and 32-bit
   compares, subtractions, compound assignments and shifts (by 7 among them),
   a structure in program memory passed by value through a loop, calls by
   name and through pointers, and the same sequences repeated so that the
   optimizer shares them. Run with its records, each run checks that they
   add up to FSR1's movement; the values check the code. */
#define CHECK(id, got, want) if ((got) != (want)) fail = (id)

// expect fail=0
// expect done=90
unsigned char fail, done;
int ga = 300, gb = -7;
unsigned int ua = 1000, ub = 3;
short long sa = 70000, sb = 3;
long la = 100000, lb = -3;
float fa = 2.5f, fb = 4.0f;
unsigned char uc = 200;
signed char sc = -5;

struct rs { unsigned char b[6]; };
rom struct rs table = {{1, 2, 3, 4, 5, 6}};

unsigned char sum6(struct rs s)
{
  return s.b[0] + s.b[1] + s.b[2] + s.b[3] + s.b[4] + s.b[5];
}

int twice(int v)
{
  return v + v;
}

int (*fp)(int) = twice;

void words(void)
{
  int k, r;
  unsigned int u;
  k = 11;
  r = ga * gb - k;              CHECK(1, r, -2111);
  r = k - ga * gb;              CHECK(2, r, 2111);
  r = ga / gb + k;              CHECK(3, r, -31);
  k -= ga * gb;                 CHECK(4, k, 2111);
  k = 5;
  k += ga % gb;                 CHECK(5, k, 11);
  r = 0;
  if (ga * gb < k)
    r = 1;
  CHECK(6, r, 1);
  r = 0;
  if (k > ga * gb)
    r = 2;
  CHECK(7, r, 2);
  r = 0;
  if (ga * gb == -2100)
    r = 3;
  CHECK(8, r, 3);
  u = (ua * ub) >> 7;           CHECK(9, u, 23);
  r = (ga * gb) >> 7;           CHECK(10, r, 0x01EF); /* zero fill */
  u = (ua * ub) >> 1;           CHECK(11, u, 1500);
  u = (ua / ub) << 3;           CHECK(12, u, 2664);
  r = 0;
  if ((unsigned int)(ua * ub) >= 3000u)
    r = 4;
  CHECK(13, r, 4);
}

void wider(void)
{
  short long s;
  long l;
  unsigned char r;
  s = sa * sb;                  CHECK(20, s, 210000);
  r = 0;
  if (sa * sb > 200000)
    r = 1;
  CHECK(21, r, 1);
  r = 0;
  if (sa * sb == 210000)
    r = 2;
  CHECK(22, r, 2);
  l = la * lb;                  CHECK(23, l, -300000);
  r = 0;
  if (la * lb < -200000)
    r = 3;
  CHECK(24, r, 3);
  r = 0;
  if (la / lb != -33333)
    r = 4;
  CHECK(25, r, 0);
  l = la % lb;                  CHECK(26, l, 1);
}

void floats(void)
{
  float f;
  int i;
  unsigned char r;
  f = fa * fb;                  CHECK(30, (int)f, 10);
  f = fa + fb - 1.0f;           CHECK(31, (int)f, 5);
  r = 0;
  if (fa < fb)
    r = 1;
  CHECK(32, r, 1);
  r = 0;
  if (fa == fb)
    r = 2;
  CHECK(33, r, 0);
  f = uc;                       CHECK(34, (int)f, 200);
  f = sc;                       CHECK(35, (int)f, -5);
  f = ga;                       CHECK(36, (int)f, 300);
  f = la;                       CHECK(37, (long)f, 100000);
  i = (int)(fb * 100.0f);       CHECK(38, i, 400);
  r = (unsigned char)fb;        CHECK(39, r, 4);
}

void calls(void)
{
  int r;
  r = twice(ga * gb);           CHECK(40, r, -4200);
  r = fp(ga / gb);              CHECK(41, r, -84);
  r = sum6(table);              CHECK(42, r, 21);
  r = twice(twice(3) * 2);      CHECK(43, r, 24);
}

/* The same sequences twice over, for the optimizer to share. */
void again(void)
{
  int k, r;
  k = 11;
  r = ga * gb - k;              CHECK(50, r, -2111);
  r = k - ga * gb;              CHECK(51, r, 2111);
  k -= ga * gb;                 CHECK(52, k, 2111);
  r = (ga * gb) >> 7;           CHECK(53, r, 0x01EF);
  r = twice(ga * gb);           CHECK(54, r, -4200);
}

void main(void)
{
  words();
  wider();
  floats();
  calls();
  again();
  again();
  done = 90;
}

/* Arguments of every width and a structure, passed directly and through
   near (2-byte) and far (3-byte) function pointers (whose parameters are
   auto whatever the default storage of locals). */
struct three { char a, b, c; };
char g8;
int g16;
short long g24;
long g32;
struct three gs;
char p8, f8;
// expect g8=0x12 g16:2=0x3456 g24:3=0x789ABC g32:4=0xDEF01234 gs:3=0x332211
// expect p8=0x77 f8=0x66

void widths(char a, int b, short long c, long d)
{
  g8 = a;
  g16 = b;
  g24 = c;
  g32 = d;
}

void aggregate(struct three s)
{
  gs = s;
}

void keep(auto char v)
{
  p8 = v;
}

void keep_far(auto char v)
{
  f8 = v;
}

void main(void)
{
  struct three t;
  void (*near_fn)(auto char);
  far rom void (*far_fn)(auto char);
  t.a = 0x11;
  t.b = 0x22;
  t.c = 0x33;
  widths(0x12, 0x3456, 0x789ABC, 0xDEF01234);
  aggregate(t);
  near_fn = keep;
  near_fn(0x77);
  far_fn = keep_far;
  far_fn(0x66);
}

/* A compound assignment computes what C computes, d = (T)(d op v) in the
   common type: a float value on an integer target, and for /= and %= an
   integer value wider than the target, are not converted to the target's
   type first. Targets plain, through a pointer whose address has a side
   effect, and a bit-field; the value of the assignment itself. (float and
   double are one 32-bit type: 16777217 is not a float.) */
// expect a:2=7 b:2=0xFFFE l:4=0x01000000 n:2=200 q:2=0 r:2=30000 u:2=0xFF9C
// expect uc=14 w0:2=7 w1:2=4 moved:2=1 sf=7 sg=7 v:2=7
struct bits { unsigned f : 4; unsigned g : 4; };
int a = 3, b = -3, v, n = 100, q = 30000, r = 30000, w[2] = {3, 4}, w0, w1, moved;
int *p = w;
long l = 16777217;
unsigned int u = 100;
unsigned char uc = 10, sf, sg;
struct bits s = {3, 9};

void main(void)
{
  a *= 2.5;
  b += 0.5;
  l *= 1.0;
  n /= 0.5;
  q /= 65537L;
  r %= 65537L;
  u /= -1L;
  uc *= 1.5;
  uc -= 0.5;
  *p++ *= 2.5;
  w0 = w[0];
  w1 = w[1];
  moved = p - w;
  s.f *= 2.5;
  v = (s.g -= 1.5);
  sf = s.f;
  sg = s.g;
}

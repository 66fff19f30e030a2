// Compares of a stack value with a value through a RAM pointer and with a
// rom value (by name and through a rom pointer), on both sides: ==, and
// unsigned and signed < and >, each case's weight summed when it holds.
// expect e0:2=0x0055
// expect e1:2=0x0155
// expect e2:2=0x0055
// expect e3:2=0x0099
// expect e4:2=0x003F
// expect e5:2=0x1234
rom unsigned int k8000 = 0x8000, k7fff = 0x7FFF;
rom int kneg = -2;
rom unsigned int *rp = &k8000;
unsigned int v = 0x8000;
int w = -2;
unsigned int *p = &v;
int *q = &w;
unsigned int e0, e1, e2, e3, e4, e5;
rom int *rq = &kneg;

#define T(r, bit, cond) if (cond) r = r + bit;

void main(void)
{
  unsigned int s = 0x8000, t = 0x7FFF;
  int i = -2, j = 1;

  T(e0, 0x01, s == *p)
  T(e0, 0x02, *p != s)
  T(e0, 0x04, t < *p)
  T(e0, 0x08, *p < t)
  T(e0, 0x10, *p > t)
  T(e0, 0x20, t > *p)
  T(e0, 0x40, i == *q)
  T(e0, 0x80, j < *q)

  T(e1, 0x01, s == k8000)
  T(e1, 0x02, k7fff == s)
  T(e1, 0x04, k7fff < s)
  T(e1, 0x08, s < k7fff)
  T(e1, 0x10, s > k7fff)
  T(e1, 0x20, k7fff > s)
  T(e1, 0x40, kneg == i)
  T(e1, 0x80, i != kneg)
  T(e1, 0x100, kneg < j)

  T(e2, 0x01, *rp == s)
  T(e2, 0x02, t == *rp)
  T(e2, 0x04, t < *rp)
  T(e2, 0x08, *rp < t)
  T(e2, 0x10, *rp > t)
  T(e2, 0x20, t > *rp)
  T(e2, 0x40, *rp >= s)
  T(e2, 0x80, *rp < s)

  /* Signed: -2 against 1 through both pointers, both sides. */
  T(e3, 0x01, *q < j)
  T(e3, 0x02, j < *q)
  T(e3, 0x04, *q > j)
  T(e3, 0x08, j > *q)
  T(e3, 0x10, *rq < j)
  T(e3, 0x20, j < *rq)
  T(e3, 0x40, *rq > j)
  T(e3, 0x80, j > *rq)

  /* A product stacked by the multiply routine, popped by the compare on
     both of its paths: the locals read afterwards are where they were. */
  T(e4, 0x01, i * j == i)
  T(e4, 0x02, i == i * j)
  T(e4, 0x04, i * j != j)
  T(e4, 0x08, j != i * j)
  T(e4, 0x10, i * j < j)
  T(e4, 0x20, j > i * j)
  t = 0x1234;
  e5 = t;
}

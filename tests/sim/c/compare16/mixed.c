// Compares of a stack value with a value through a RAM pointer and with a
// rom value (by name and through a rom pointer), on both sides: ==, and
// unsigned and signed < and >, each case's weight summed when it holds.
// expect e0:2=0x0055
// expect e1:2=0x0155
// expect e2:2=0x0055
rom unsigned int k8000 = 0x8000, k7fff = 0x7FFF;
rom int kneg = -2;
rom unsigned int *rp = &k8000;
unsigned int v = 0x8000;
int w = -2;
unsigned int *p = &v;
int *q = &w;
unsigned int e0, e1, e2;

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
}

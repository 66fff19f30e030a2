// char << and >> of bytes read from rom data (through TBLPTR), by name and
// through a rom pointer: 0x01, 0x5A, 0x80 and 0xFF, unsigned and signed, by
// every count 0-9 and 255 as a constant, in a variable, computed in W and
// in a stack slot; the expected value from adding the value to itself, or
// shifting it right by 1, count times. A wrong result leaves its source
// line in `last` and its number in `what` (1 <<, 2 >>, 3 a count variable
// that changed).
// expect last:2=0
// expect what=0
// expect done=1
rom unsigned char k01 = 0x01, k5a = 0x5A, k80 = 0x80, kff = 0xFF;
rom signed char s80 = -128, sff = -1;
unsigned int last;
unsigned char what, done;
unsigned char v, r, e, f, c, i, m;
unsigned char n;

#define FAIL(id) { last = __LINE__; what = id; }

/* v shifted left (e) and right (f) c times by 1. */
void expect(void)
{
  e = v; f = v;
  for (i = c; i != 0; i--) {
    e = e + e;
    f = f >> 1;
  }
}

#define KC(src, k) \
  c = k; expect(); \
  r = src << k; if (r != e) FAIL(1) \
  r = src >> k; if (r != f) FAIL(2)

/* The byte at rp, whose value is v, by every count. */
void through(rom unsigned char *rp)
{
  unsigned char k;
  KC(*rp, 0) KC(*rp, 1) KC(*rp, 2) KC(*rp, 3) KC(*rp, 4) KC(*rp, 5)
  KC(*rp, 6) KC(*rp, 7) KC(*rp, 8) KC(*rp, 9) KC(*rp, 255)
  c = 0;
  do {
    expect();
    n = c; r = *rp << n; if (r != e) FAIL(1) if (n != c) FAIL(3)
    n = c; r = *rp >> n; if (r != f) FAIL(2) if (n != c) FAIL(3)
    m = c - 1; r = *rp << (unsigned char)(m + 1); if (r != e) FAIL(1)
    m = c - 1; r = *rp >> (unsigned char)(m + 1); if (r != f) FAIL(2)
    k = c; r = *rp << k; if (r != e) FAIL(1) if (k != c) FAIL(3)
    k = c; r = *rp >> k; if (r != f) FAIL(2) if (k != c) FAIL(3)
    if (c == 9) c = 255; else c++;
  } while (c != 0);
}

/* A rom byte by name, by the counts with rules of their own and by some
   that go by the loops. */
#define BYNAME(src) KC(src, 1) KC(src, 4) KC(src, 3) KC(src, 7) KC(src, 8) KC(src, 255) \
  c = 0; do { expect(); n = c; r = src << n; if (r != e) FAIL(1) r = src >> n; if (r != f) FAIL(2) \
  if (c == 9) c = 255; else c++; } while (c != 0);

void main(void)
{
  v = 0x01; BYNAME(k01) through(&k01);
  v = 0x5A; BYNAME(k5a) through(&k5a);
  v = 0x80; BYNAME(k80) through(&k80); BYNAME(s80) through((rom unsigned char *)&s80);
  v = 0xFF; BYNAME(kff) through(&kff); BYNAME(sff) through((rom unsigned char *)&sff);
  done = 1;
}

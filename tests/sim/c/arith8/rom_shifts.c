// char << and >> of bytes read from rom data (through TBLPTR), by name and
// through a rom pointer: 0x01, 0x5A, 0x80 and 0xFF, unsigned and signed, by
// every count 0-9 and 255 as a constant, in a variable, computed in W and
// in a stack slot. A wrong result leaves its source line in `last` and its
// number in `what` (1 <<, 2 >>, 3 a count variable that changed).
// expect last:2=0
// expect what=0
// expect done=1
rom unsigned char k01 = 0x01, k5a = 0x5A, k80 = 0x80, kff = 0xFF;
rom signed char s01 = 0x01, s5a = 0x5A, s80 = -128, sff = -1;
rom unsigned char *rp;
rom signed char *sp;
unsigned int last;
unsigned char what, done;
unsigned char r, e, c, i, m;
unsigned char n;

#define FAIL(id) { last = __LINE__; what = id; }

/* The rom byte src by the constant k gives l and rr. */
#define KC(src, k, l, rr) \
  r = src << k; if (r != l) FAIL(1) \
  r = src >> k; if (r != rr) FAIL(2)

/* Every count 0-9 and 255 in a variable, in W and in a stack slot. */
#define KV(src, v) \
  c = 0; \
  do { \
    e = v; for (i = c; i != 0; i--) e = e + e; \
    n = c; r = src << n; if (r != e || n != c) FAIL(1) \
    m = c - 1; r = src << (unsigned char)(m + 1); if (r != e) FAIL(1) \
    k = c; r = src << k; if (r != e || k != c) FAIL(1) \
    e = v; for (i = c; i != 0; i--) e = e >> 1; \
    n = c; r = src >> n; if (r != e || n != c) FAIL(2) \
    m = c - 1; r = src >> (unsigned char)(m + 1); if (r != e) FAIL(2) \
    k = c; r = src >> k; if (r != e || k != c) FAIL(2) \
    c = c == 9 ? 255 : c + 1; \
  } while (c != 0);

void main(void)
{
  unsigned char k;

  KC(k01, 0, 0x01, 0x01)
  KC(k01, 1, 0x02, 0x00)
  KC(s01, 1, 0x02, 0x00)
  KC(k01, 2, 0x04, 0x00)
  KC(k01, 3, 0x08, 0x00)
  KC(s01, 3, 0x08, 0x00)
  KC(k01, 4, 0x10, 0x00)
  KC(k01, 5, 0x20, 0x00)
  KC(k01, 6, 0x40, 0x00)
  KC(k01, 7, 0x80, 0x00)
  KC(s01, 7, 0x80, 0x00)
  KC(k01, 8, 0x00, 0x00)
  KC(s01, 8, 0x00, 0x00)
  KC(k01, 9, 0x00, 0x00)
  KC(k01, 255, 0x00, 0x00)
  KC(s01, 255, 0x00, 0x00)
  KC(k5a, 0, 0x5A, 0x5A)
  KC(k5a, 1, 0xB4, 0x2D)
  KC(s5a, 1, 0xB4, 0x2D)
  KC(k5a, 2, 0x68, 0x16)
  KC(k5a, 3, 0xD0, 0x0B)
  KC(s5a, 3, 0xD0, 0x0B)
  KC(k5a, 4, 0xA0, 0x05)
  KC(k5a, 5, 0x40, 0x02)
  KC(k5a, 6, 0x80, 0x01)
  KC(k5a, 7, 0x00, 0x00)
  KC(s5a, 7, 0x00, 0x00)
  KC(k5a, 8, 0x00, 0x00)
  KC(s5a, 8, 0x00, 0x00)
  KC(k5a, 9, 0x00, 0x00)
  KC(k5a, 255, 0x00, 0x00)
  KC(s5a, 255, 0x00, 0x00)
  KC(k80, 0, 0x80, 0x80)
  KC(k80, 1, 0x00, 0x40)
  KC(s80, 1, 0x00, 0x40)
  KC(k80, 2, 0x00, 0x20)
  KC(k80, 3, 0x00, 0x10)
  KC(s80, 3, 0x00, 0x10)
  KC(k80, 4, 0x00, 0x08)
  KC(k80, 5, 0x00, 0x04)
  KC(k80, 6, 0x00, 0x02)
  KC(k80, 7, 0x00, 0x01)
  KC(s80, 7, 0x00, 0x01)
  KC(k80, 8, 0x00, 0x00)
  KC(s80, 8, 0x00, 0x00)
  KC(k80, 9, 0x00, 0x00)
  KC(k80, 255, 0x00, 0x00)
  KC(s80, 255, 0x00, 0x00)
  KC(kff, 0, 0xFF, 0xFF)
  KC(kff, 1, 0xFE, 0x7F)
  KC(sff, 1, 0xFE, 0x7F)
  KC(kff, 2, 0xFC, 0x3F)
  KC(kff, 3, 0xF8, 0x1F)
  KC(sff, 3, 0xF8, 0x1F)
  KC(kff, 4, 0xF0, 0x0F)
  KC(kff, 5, 0xE0, 0x07)
  KC(kff, 6, 0xC0, 0x03)
  KC(kff, 7, 0x80, 0x01)
  KC(sff, 7, 0x80, 0x01)
  KC(kff, 8, 0x00, 0x00)
  KC(sff, 8, 0x00, 0x00)
  KC(kff, 9, 0x00, 0x00)
  KC(kff, 255, 0x00, 0x00)
  KC(sff, 255, 0x00, 0x00)
  rp = &k01; sp = &s01;
  KV(k01, 0x01)
  KV(*rp, 0x01)
  KV(*sp, 0x01)
  KC(*rp, 3, 0x08, 0x00)
  KC(*rp, 7, 0x80, 0x00)
  KC(*rp, 9, 0x00, 0x00)
  rp = &k5a; sp = &s5a;
  KV(k5a, 0x5A)
  KV(*rp, 0x5A)
  KV(*sp, 0x5A)
  KC(*rp, 3, 0xD0, 0x0B)
  KC(*rp, 7, 0x00, 0x00)
  KC(*rp, 9, 0x00, 0x00)
  rp = &k80; sp = &s80;
  KV(k80, 0x80)
  KV(*rp, 0x80)
  KV(*sp, 0x80)
  KC(*rp, 3, 0x00, 0x10)
  KC(*rp, 7, 0x00, 0x01)
  KC(*rp, 9, 0x00, 0x00)
  rp = &kff; sp = &sff;
  KV(kff, 0xFF)
  KV(*rp, 0xFF)
  KV(*sp, 0xFF)
  KC(*rp, 3, 0xF8, 0x1F)
  KC(*rp, 7, 0x80, 0x01)
  KC(*rp, 9, 0x00, 0x00)
  done = 1;
}

/* char /= and %= by a value of another type or signedness divide in int,
   also where the target's address has side effects: *p++, a[i++], *f()
   and p++->field compute the address once (p steps by one, i once, f is
   called once), as statements and as values; a byte routine, signed or
   unsigned, gives other results in each of these cases. fails counts the
   wrong checks, bad is the number of the first. */
// expect checks:1=26
// expect fails:1=0
// expect bad:1=0
unsigned char checks, fails, bad, calls, i;
signed char sa[3], sr;
unsigned char ua[3], ur, u3, u200, u255;
signed char *sp;
unsigned char *up;
int m3, k300;

struct F {
  unsigned lo : 3;
  unsigned u4 : 4;
  unsigned hi : 1;
};
union U {
  unsigned char raw;
  struct F f;
  struct { unsigned lo : 2; signed s3 : 3; unsigned hi : 3; } g;
};
union U us[2], *fp;

void check(unsigned char ok)
{
  ++checks;
  if (!ok) {
    if (fails == 0)
      bad = checks;
    ++fails;
  }
}

signed char *fs(void)
{
  ++calls;
  return &sa[1];
}

unsigned char *fu(void)
{
  ++calls;
  return &ua[1];
}

/* Signed targets: -7 / (unsigned char)3 is -2 and -7 % (unsigned char)3
   is -1 (the unsigned byte routine: 83 and 0). */
void signed_targets(void)
{
  sa[0] = -7; sp = sa; *sp++ /= u3;
  check(sa[0] == -2 && sp == sa + 1);
  sa[0] = -7; sp = sa; sr = (*sp++ /= u3);
  check(sa[0] == -2 && sr == -2 && sp == sa + 1);
  sa[0] = -7; sp = sa; *sp++ %= u3;
  check(sa[0] == -1 && sp == sa + 1);
  sa[0] = -7; sp = sa; sr = (*sp++ %= (unsigned char)3);
  check(sa[0] == -1 && sr == -1 && sp == sa + 1);
  sa[1] = -7; i = 1; sa[i++] /= u3;
  check(sa[1] == -2 && i == 2);
  sa[1] = -7; i = 1; sr = (sa[i++] %= u3);
  check(sa[1] == -1 && sr == -1 && i == 2);
  sa[1] = -7; calls = 0; *fs() /= (unsigned char)3;
  check(sa[1] == -2 && calls == 1);
  sa[1] = -7; calls = 0; sr = (*fs() %= u3);
  check(sa[1] == -1 && sr == -1 && calls == 1);
  /* The neighbours are untouched. */
  check(sa[0] == -1 && sa[2] == 0);
}

/* Unsigned targets: 200 % -3 is 2, 200 / -3 is -66 (190), 200 / 300 is 0
   (the byte routine: 200, 0 and 4). */
void unsigned_targets(void)
{
  ua[0] = 200; up = ua; *up++ %= -3;
  check(ua[0] == 2 && up == ua + 1);
  ua[0] = 200; up = ua; ur = (*up++ /= m3);
  check(ua[0] == 190 && ur == 190 && up == ua + 1);
  ua[1] = 200; i = 1; ua[i++] /= k300;
  check(ua[1] == 0 && i == 2);
  ua[1] = 200; i = 1; ur = (ua[i++] %= m3);
  check(ua[1] == 2 && ur == 2 && i == 2);
  ua[1] = 200; calls = 0; *fu() /= -3;
  check(ua[1] == 190 && calls == 1);
  ua[1] = 200; calls = 0; ur = (*fu() /= 300);
  check(ua[1] == 0 && ur == 0 && calls == 1);
  check(ua[0] == 190 && ua[2] == 0);
}

/* Bit-fields through a stepped pointer: the unsigned 4-bit field 13 / -3
   is -4 (12 in the field) and 13 % -3 is 1; the signed 3-bit field -3 %
   (unsigned char)2 is -1 and -3 / (unsigned char)2 is -1. The other bits
   of the byte, and the next byte, are kept. */
void fields(void)
{
  us[0].raw = 0x81 | (13 << 3); us[1].raw = 0x5A; fp = us; fp++->f.u4 /= m3;
  check(us[0].f.u4 == 12 && us[0].f.lo == 1 && us[0].f.hi == 1 && us[1].raw == 0x5A && fp == us + 1);
  us[0].raw = 0x81 | (13 << 3); fp = us; ur = (fp++->f.u4 %= -3);
  check(us[0].f.u4 == 1 && ur == 1 && us[0].f.lo == 1 && us[0].f.hi == 1 && fp == us + 1);
  us[0].raw = 0xE3 | (5 << 2); fp = us; sr = (fp++->g.s3 %= (unsigned char)2);
  check(us[0].g.s3 == -1 && sr == -1 && us[0].g.lo == 3 && us[0].g.hi == 7 && fp == us + 1);
  us[1].raw = 0xE3 | (5 << 2); i = 1; us[i++].g.s3 /= (unsigned char)(u3 - 1);
  check(us[1].g.s3 == -1 && us[1].g.lo == 3 && us[1].g.hi == 7 && i == 2);
}

/* The same on the stack: a local pointer and a local index. */
void locals(void)
{
  signed char *lp = sa;
  unsigned char j = 0;
  sa[0] = -7; sr = (*lp++ /= u3);
  check(sa[0] == -2 && sr == -2 && lp == sa + 1);
  ua[0] = 200; ua[j++] %= -3;
  check(ua[0] == 2 && j == 1);
}

void main(void)
{
  u3 = 3;
  u200 = 200;
  u255 = 255;
  m3 = -3;
  k300 = 300;
  signed_targets();
  unsigned_targets();
  fields();
  locals();
  /* A plain target divides in int as before. */
  sr = 100; sr /= u200; check(sr == 0);
  ur = 200; ur %= m3; check(ur == 2);
  /* The same type divides in its byte. */
  sa[0] = -7; sp = sa; *sp++ /= (signed char)2; check(sa[0] == -3 && sp == sa + 1);
  ua[0] = 255; up = ua; ur = (*up++ %= u200); check(ua[0] == 55 && ur == 55 && up == ua + 1);
}

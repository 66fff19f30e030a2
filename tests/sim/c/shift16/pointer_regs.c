// Where FSR0 and TBLPTR stand after a value read through them is shifted
// into a stack variable: left shifts and the right shifts by 1-7 and by 16
// or more leave them on the value's low byte, right shifts by 8-15 one
// byte higher.
// expect checks:2=144
#include "check.inc"

unsigned int cells[2];
unsigned int *p;
rom unsigned int *rp;
unsigned char at, base, rbase;

#define TAG(n) (__LINE__ * 256 + n)
#define UP(n) (n >= 8 && n <= 15)
#define CASE(n)                                  \
  t = *p << n;                                   \
  at = FSR0L;                                    \
  check(at - base, 0, TAG(n));                   \
  check(t, shl_ref(v, n), TAG(n));               \
  t = *p >> n;                                   \
  at = FSR0L;                                    \
  check(at - base, UP(n), TAG(n));               \
  check(t, shr_ref(v, n), TAG(n));               \
  t = *rp << n;                                  \
  at = TBLPTRL;                                  \
  check(at - rbase, 0, TAG(n));                  \
  check(t, shl_ref(v, n), TAG(n));               \
  t = *rp >> n;                                  \
  at = TBLPTRL;                                  \
  check(at - rbase, UP(n), TAG(n));              \
  check(t, shr_ref(v, n), TAG(n));

void main(void)
{
  unsigned int v, t;
  v = 0x80FF;
  cells[1] = v;
  p = &cells[1];
  rp = &vals[5];
  base = (unsigned char)(unsigned int)p;
  rbase = (unsigned char)(unsigned long)rp;
  CASE(1) CASE(2) CASE(3) CASE(4) CASE(5) CASE(6) CASE(7) CASE(8) CASE(9)
  CASE(10) CASE(11) CASE(12) CASE(13) CASE(14) CASE(15) CASE(16) CASE(17) CASE(255)
}

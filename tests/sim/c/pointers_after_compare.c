/* Compares that leave FSR0 or TBLPTR moved: the 24- and 32-bit equality
   tests against a constant read the operand through POSTINC0 or TBLRD*+
   and stop at the first byte that differs, the signed 16-bit < of a
   left operand through FSR0 or TBLPTR ends on its high byte. The same
   pointer expression read or stored after the compare, in the same
   statement and in the next one, and in loops that compare each time
   round, must reach the operand's first byte again. */
#define CHECK(id, got, want) if ((got) != (want)) fail = (id)

// expect fail=0
// expect done=90
unsigned char fail, done;
struct L { long a; long b; short long c; short long d; int i; int j; };
long l, l2;
short long s24;
int iv;
struct L sl;
long *lp;
short long *sp24;
int *ip;
struct L *qp;
rom long rl = 0x11223344;
rom short long rs = 0x123456;
rom int ri = -3;
rom struct L rsl = {0x01020304, 0x05060708, 0x090A0B, 0x0C0D0E, -5, 300};
rom long *rlp;
rom short long *rsp;
rom int *rip;
rom struct L *rqp;
unsigned char r;
long t;

void main(void)
{
  lp = &l; sp24 = &s24; ip = &iv; qp = &sl;
  rlp = &rl; rsp = &rs; rip = &ri; rqp = &rsl;
  /* 32-bit == constant through FSR0, then the same pointer in the next statement and in the same one. */
  l = 0x11223344;
  if (*lp == 0x11223344) *lp = 7;
  CHECK(1, l, 7);
  l = 0x11223344;
  if (*lp == 0x11993344) *lp = 8; else *lp = 9;
  CHECK(2, l, 9);
  l = 0x55;
  r = (*lp == 0x55) ? (unsigned char)*lp : 1;
  CHECK(3, r, 0x55);
  r = (*lp != 0x56) + (unsigned char)*lp;
  CHECK(4, r, 0x56);
  sl.a = 0x01020304; sl.b = 0x0A0B0C0D;
  if (qp->a == 0x01020304) qp->b = 0x77;
  CHECK(5, sl.b, 0x77);
  if (qp->a == 0x01FF0304) qp->b = 0x66; else t = qp->b;
  CHECK(6, t, 0x77);
  r = (qp->a != 0x01020305) ? (unsigned char)qp->b : 0;
  CHECK(7, r, 0x77);
  /* 24-bit. */
  s24 = 0x123456;
  if (*sp24 == 0x123456) *sp24 = 5;
  CHECK(8, s24, 5);
  s24 = 0x123456;
  if (*sp24 == 0x129956) *sp24 = 1; else *sp24 = 2;
  CHECK(9, s24, 2);
  sl.c = 0x0A0B0C; sl.d = 0x010203;
  if (qp->c == 0x0A0B0C) qp->d = 0x44;
  CHECK(10, sl.d, 0x44);
  r = (qp->c == 0x0AFF0C) ? 0 : (unsigned char)qp->d;
  CHECK(11, r, 0x44);
  /* Program memory, through TBLPTR. */
  r = (*rlp == 0x11223344) ? (unsigned char)*rlp : 0;
  CHECK(12, r, 0x44);
  r = (*rlp == 0x11FF3344) ? 0 : (unsigned char)(*rlp >> 8);
  CHECK(13, r, 0x33);
  if (*rsp == 0x123456) t = *rsp;
  CHECK(14, t, 0x123456);
  if (rqp->a == 0x01020304) t = rqp->b;
  CHECK(15, t, 0x05060708);
  if (rqp->c == 0x090A0B) t = rqp->d;
  CHECK(16, t, 0x0C0D0E);
  /* Signed 16-bit <, left operand through FSR0 and TBLPTR. */
  iv = -2;
  if (*ip < 5) *ip = 9;
  CHECK(17, iv, 9);
  iv = 0x123;
  r = (*ip < 0x200) ? (unsigned char)*ip : 0;
  CHECK(18, r, 0x23);
  r = (*ip < iv) + (unsigned char)*ip;
  CHECK(19, r, 0x23);
  sl.i = -7; sl.j = 0x345;
  if (qp->i < -6) qp->j = 0x11;
  CHECK(20, sl.j, 0x11);
  r = (qp->i < 0) ? (unsigned char)qp->j : 0;
  CHECK(21, r, 0x11);
  r = (*rip < 0) ? (unsigned char)*rip : 0;
  CHECK(22, r, 0xFD);
  if (rqp->i < 0) t = rqp->j;
  CHECK(23, t, 300);
  r = (rqp->i < -5) ? 1 : (unsigned char)rqp->i;
  CHECK(24, r, 0xFB);
  /* Loops that compare through the pointer each time round. */
  iv = -3;
  while (*ip < 4) (*ip)++;
  CHECK(25, iv, 4);
  l = 0;
  while (*lp != 5) (*lp)++;
  CHECK(26, l, 5);
  done = 90;
}

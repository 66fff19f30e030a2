/* Reads and writes through pointers to RAM and to program memory. */
char buf[4];
int words[2];
long big;
rom const char table[3] = {0x31, 0x32, 0x33};
rom const int rtable[2] = {0x4142, 0x4344};
rom const long rlong = 0x0A0B0C0D;
char got_c, got_rc;
int got_i, got_ri;
long got_l, got_rl;
// expect buf:4=0x00AA00BB got_c=0xBB words:4=0x5678ABCD got_i:2=0xABCD
// expect big:4=0x01020304 got_l:4=0x01020304
// expect got_rc=0x33 got_ri:2=0x4344 got_rl:4=0x0A0B0C0D

void main(void)
{
  char *p;
  int *q;
  long *r;
  rom const char *rp;
  rom const int *rq;
  rom const long *rr;
  p = &buf[0];
  *p = 0xBB;
  p = &buf[2];
  *p = 0xAA;
  p = &buf[0];
  got_c = *p;
  q = &words[1];
  *q = 0x5678;
  q = &words[0];
  *q = 0xABCD;
  got_i = *q;
  r = &big;
  *r = 0x01020304;
  got_l = *r;
  rp = &table[2];
  got_rc = *rp;
  rq = &rtable[1];
  got_ri = *rq;
  rr = &rlong;
  got_rl = *rr;
}

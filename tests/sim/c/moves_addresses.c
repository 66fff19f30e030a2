/* Addresses of statics, array elements and locals stored as pointers and
   used, and the address one past a local array that ends at the 96th byte
   of the frame. */
char x, y;
char a[8];
char *p, *q, *r;
char got_local, got_elem, got_last;

void main(void)
{
  char l;        /* frame byte 1 */
  char pad[88];  /* 2 to 89 */
  char la[6];    /* 90 to 95 */
  p = &x;
  *p = 0x42;     /* x */
  p = &a[3];
  *p = 0x33;     /* a[3] */
  p = &l;
  *p = 0x44;
  got_local = l;
  p = &la[5];
  *p = 0x55;
  got_last = la[5];
  q = &la[6];    /* one past the end: FSR2 + 96, with the carry into FSR2H */
  r = &la[5];
  p = &pad[2];
  *p = 0x66;
  got_elem = pad[2];
}

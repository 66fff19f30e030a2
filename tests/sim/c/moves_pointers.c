/* Bytes and ints through data pointers: *p = c, c = *p, **pp, and a 16-bit
   value read and written through FSR0. */
char c = 0x11, d, e, f;
char *p;
char **pp;
int gi = 0x2345, gj, gk;
int *ip;

void main(void)
{
  p = &c;
  d = *p;        /* d = 0x11 */
  *p = 0x22;     /* c = 0x22 */
  pp = &p;
  e = **pp;      /* e = 0x22 */
  p = &f;
  **pp = d;      /* f = 0x11 */
  ip = &gi;
  gj = *ip;      /* gj = 0x2345 */
  ip = &gk;
  *ip = 0x1234;  /* gk = 0x1234 */
  *ip = 0;
  *ip = gj;      /* gk = 0x2345 */
}

/* Program memory: bytes and ints read through near and far rom pointers,
   pointers read through pointers, and bytes and ints written through
   TBLPTR. */
rom char rc = 0x37;
rom far char frc = 0x49;
rom int ri = 0x5A6B;
rom char wc = 0;
rom int wi = 0;
rom char *rp = &rc;
rom far char *frp = &frc;
rom int *rip = &ri;
rom char *rom rpr = &rc;               /* pointers kept in program memory */
rom far char *rom far frpr = &frc;
rom char *rom *npp = &rpr;
rom far char *rom far *fpp = &frpr;
char d, e, f, g, h, k;
int i, j;

void main(void)
{
  d = *rp;       /* 0x37 */
  e = *frp;      /* 0x49 */
  i = *rip;      /* 0x5A6B */
  wc = e;        /* written to program memory at a near address */
  rp = &wc;
  f = *rp;       /* 0x49 */
  rip = &wi;
  *rip = i;      /* 0x5A6B */
  j = *rip;
  *rp = 0xFF;
  g = *rp;       /* 0xFF */
  h = **npp;     /* TBLPTR loaded through TBLPTR: 0x37 */
  k = **fpp;     /* the same for far pointers: 0x49 */
}

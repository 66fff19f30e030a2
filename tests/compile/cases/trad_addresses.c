// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Address forms of the traditional build: the address of the slot at frame
   offset 0 (a copy of FSR2), of a slot at 5 (the low byte through W, FSR2H
   copied), of a slot below FSR2 (with the carry), a constant folded into an
   access-RAM address, a near program-memory address stored into RAM, near
   and far pointers read from program memory into TBLPTR, a 5-byte
   aggregate read through FSR0, an address's low byte into a slot through
   PRODL, and W kept on the software stack while FSR0 is loaded. */
#pragma udata access near_data
near char na[8];
#pragma udata
char *gp;
char **gpp;
near char *np;
char bc;
rom char rc;
rom char *rpv;
rom char *rom *rpp;
far rom char *rom *fpp;
struct five { char b[5]; };
struct five *f5p;
struct five gf;

void frame_addresses(char c0)
{
  char pad[3];
  char c5;
  gp = &c0;
  gp = &c5;
  np = &c5;
  gp = &c0 + -3;
  pad[1] = (char)&bc;
  **gpp = *rpv;
}

void constant_addresses(void)
{
  na[3] = bc;
  gp = &na[3];
  rpv = &rc;
  bc = **rpp;
  bc = **fpp;
  gf = *f5p;
}

// run: zqv18-traditional -p TQ2210 -O- -x -s
/* 16-bit moves of the traditional build: constants into a slot pair byte by
   byte (0x1234 through PRODL, 0x00FF and 0 by SETF and CLRF), a register
   pair into the pair at frame offset 1 by stepping FSR2 and at 2 by PLUSW2,
   the pair at frame offset 0, an address constant into a slot pair through
   FSR0, FSR0 and TBLPTR stepped up and back over a pair, and members behind
   a pointer at offsets 126, 127 and 128 around the PLUSW0 bound. */
#pragma udata access near_data
near int ni;
#pragma udata
int bi;
int *bp;
rom int ri;
rom int *rp;
struct big { char pad[126]; int m126; int m128; };
struct odd { char pad[127]; char m127; char m128; };
struct wide { char pad[127]; int w127; };
struct big *sp;
struct wide *wp;
struct odd *op;
char bc;

void constants(void)
{
  char c1;
  char c2;
  char c3;
  int s4;
  s4 = 0x1234;
  s4 = 0x00FF;
  s4 = 0;
  s4 = 0xFF00;
  s4 = 0x12;
  bi = 0;
  bi = 0x12;
  bi = 0xFFFF;
  ni = 0xFF00;
  ni = 0x1234;
  *bp = 0x00FF;
  *bp = 0x34;
  *rp = 0;
  *rp = 0x1234;
}

void registers(void)
{
  int s1;
  char c3;
  int s4;
  int s6;
  s1 = s6; s4 = s6; s6 = s4;
  bi = s1; s1 = ni; s6 = bi;
  *bp = s1; ni = *bp; s4 = *bp;
  s4 = ri; *rp = bi; *rp = s6;
  s4 = (int)&bi;
}

void first_pair(int p2, int p0)
{
  p0 = 0; p0 = 0x5A; p0 = 0x1234;
  p0 = bi; bi = p0; p0 = p2;
  p0 = *bp; *bp = p0;
  p0 = ri; *rp = p0;
  p0 = (int)&ni;
}

void members(struct big *pp)
{
  struct big *lp;
  lp = sp;
  sp->m126 = 0;
  sp->m128 = 0;
  wp->w127 = 0;
  wp->w127 = bi;
  sp->m126 = bi;
  sp->m128 = bi;
  sp->pad[0] = 0;
  sp->pad[0] = bi;
  lp->m126 = 0;
  lp->pad[0] = 0;
  pp->m126 = 0;
  pp->pad[0] = 0;
  op->m127 = bc;
  op->m128 = bc;
  bc = op->m127;
  bc = op->m128;
  bc = op->pad[0];
}

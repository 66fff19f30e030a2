// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Members of the traditional build: folded into a stack slot (frame offset
   0 only for a member at 0), into a constant RAM address through two
   levels, through FSR0 and TBLPTR stepped by the member offset, as pointer
   values copied out of FSR0 or TBLPTR, and aggregate members copied by
   their own size. */
struct pt { char x; int z; char y; char w; };
struct box { int tag; struct pt p; struct pt q; };
struct box gb;
#pragma udata access near_data
near struct box nb;
#pragma udata
struct box *bp;
struct pt *pp;
char *cp;
int *ip;
char bc;
int bi;
struct pt gp;
rom struct box rb;
rom struct box *rbp;
far rom struct box *fbp;
far rom char *fcp;
rom char *rcp;

void frame(struct pt a)
{
  struct pt s;
  a.x = bc;
  a.z = bi;
  s.x = bc;
  s.z = bi;
  bc = a.y;
  bi = s.z;
}

void constant_places(void)
{
  gb.q.z = bi;
  nb.p.y = bc;
  bc = rb.q.y;
  gp = gb.q;
  gb.p = gp;
}

void through_pointers(void)
{
  bc = pp->x;
  bc = pp->y;
  bi = pp->z;
  bp->q.z = bi;
  bc = rbp->q.y;
  bc = fbp->q.y;
  cp = &pp->y;
  ip = &bp->q.z;
  rcp = &rbp->p.y;
  fcp = &fbp->p.y;
  bi = bp->tag;
  gp = bp->q;
  bp->p = gp;
}

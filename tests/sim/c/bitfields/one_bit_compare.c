/* One-bit fields compared with 1, with the values C gives them (gcc gives
   the same): a signed field holds 0 or -1 and never equals 1, whatever its
   declared width; an unsigned one equals 1 when it is set, and the
   comparison has the type of every comparison, so that the difference of
   two of them is -1 and not 255. In a global, an auto local and behind a
   pointer, with the constant on either side, as a value, negated and as a
   condition. */
struct F { signed sb:1; signed char sc:1; unsigned ub:1; unsigned char uc:1; };
struct K { unsigned char up:1; unsigned char down:1; };

// expect sb_eq:2=0 sb_eq_left:2=0 sb_ne:2=1 sb_ne_left:2=1 sb_if:2=0 sc_eq:2=0 sc_ne:2=1 sc_if:2=0
// expect ub_eq:2=1 ub_eq_left:2=1 ub_ne:2=0 uc_eq:2=1 uc_ne_left:2=0 ub_if:2=1 uc_if:2=1
// expect dir:2=0xFFFF dir_left:2=1 dir_ne:2=0xFFFF same_size=1
// expect loc_sb_eq:2=0 loc_sb_ne:2=1 loc_ub_eq:2=0 loc_ub_ne:2=1 loc_if:2=0
// expect ptr_sb_eq:2=0 ptr_sc_ne:2=1 ptr_ub_eq:2=1 ptr_uc_ne:2=0 ptr_if:2=1 ptr_dir:2=0xFFFF
struct F g;
struct K keys;
int sb_eq, sb_eq_left, sb_ne, sb_ne_left, sb_if, sc_eq, sc_ne, sc_if;
int ub_eq, ub_eq_left, ub_ne, uc_eq, uc_ne_left, ub_if, uc_if;
int dir, dir_left, dir_ne;
unsigned char same_size;
int loc_sb_eq, loc_sb_ne, loc_ub_eq, loc_ub_ne, loc_if;
int ptr_sb_eq, ptr_sc_ne, ptr_ub_eq, ptr_uc_ne, ptr_if, ptr_dir;

/* Every field set: the signed ones read -1, the unsigned ones 1. */
static void set_all(struct F *p)
{
  p->sb = -1;
  p->sc = -1;
  p->ub = 1;
  p->uc = 1;
}

static void globals(void)
{
  set_all(&g);
  sb_eq = g.sb == 1;
  sb_eq_left = 1 == g.sb;
  sb_ne = g.sb != 1;
  sb_ne_left = 1 != g.sb;
  sb_if = 0;
  if (g.sb == 1)
    sb_if = 1;
  sc_eq = g.sc == 1;
  sc_ne = g.sc != 1;
  sc_if = 0;
  if (1 == g.sc)
    sc_if = 1;
  ub_eq = g.ub == 1;
  ub_eq_left = 1 == g.ub;
  ub_ne = g.ub != 1;
  uc_eq = g.uc == 1;
  uc_ne_left = 1 != g.uc;
  ub_if = 0;
  if (g.ub == 1)
    ub_if = 1;
  uc_if = 0;
  if (1 == g.uc)
    uc_if = 1;
  keys.up = 0;
  keys.down = 1;
  dir = (keys.up == 1) - (keys.down == 1);
  dir_left = (1 == keys.down) - (1 == keys.up);
  dir_ne = (keys.down != 1) - (keys.up != 1);
  same_size = sizeof(g.ub == 1) == sizeof(g.ub != 0);
}

static void locals(void)
{
  struct F l;
  l.sb = 0;
  l.sc = 0;
  l.ub = 0;
  l.uc = 0;
  loc_sb_eq = l.sb == 1;
  loc_sb_ne = l.sb != 1;
  loc_ub_eq = l.ub == 1;
  loc_ub_ne = 1 != l.ub;
  loc_if = 0;
  if (l.ub == 1 || l.uc == 1)
    loc_if = 1;
}

static void pointers(struct F *p, struct K *k)
{
  set_all(p);
  ptr_sb_eq = p->sb == 1;
  ptr_sc_ne = 1 != p->sc;
  ptr_ub_eq = p->ub == 1;
  ptr_uc_ne = p->uc != 1;
  ptr_if = 0;
  if (p->sb == 1)
    ptr_if = 2;
  else if (p->uc == 1)
    ptr_if = 1;
  k->up = 0;
  k->down = 1;
  ptr_dir = (k->up == 1) - (k->down == 1);
}

void main(void)
{
  struct F f;
  struct K k;
  globals();
  locals();
  pointers(&f, &k);
}

// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Bit-fields of the traditional build. Reads: a one-bit field at bit 0
   unsigned is MOVF; ANDLW, elsewhere or signed BZ +2; MOVLW follow; a
   3-bit field at bit 5 is ANDLW 0xE0 and five RRNCF, signed then BTFSC
   WREG,2; IORLW 0xF8. Stores: a one-bit field from W by BCF; BTFSC WREG,0;
   BSF (volatile: each path writes once), copied into itself no code,
   negated into itself BTG, from a volatile source or into a volatile
   destination written once after the test; a wider field merged through
   PRODL, a constant merged, or set bit by bit in banked RAM and on the
   stack (INDF2 at frame offset 0, MOVLW k then PLUSW2 else); W stored
   through FSR0 waits in a temporary while the pointer is loaded. FSR0 is
   stepped by nothing at member offset 0, MOVF POSTINC0 up to 3, an add
   from 4. ! and ~ of a signed one-bit field emit nothing of their own; a
   test of !s.f is MOVF; ANDLW giving Z. ++ and -- of a one-bit field are
   one BTG, as conditions testing the new (prefix) or the old (postfix)
   bit; of a wider field read, changed in W, cut to the width and merged,
   the postfix value kept in __AARGB0. In rom: TBLRD*, the change on
   TABLAT, TBLWT*. */
struct F { unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1; };
struct H { unsigned lo:5; signed hi:3; };
struct Q { unsigned char b0; struct F f1; unsigned char b2, b3; struct F f4; };
#pragma udata access fast
near struct F n;
near struct H nh;
#pragma udata
struct F g;
volatile struct F v;
struct Q *q;
struct F *p;
rom struct F *rp;
far rom struct F *frp;
rom struct F rf = {1, 5, -3, -1};
unsigned char r, x;

struct F *get(void) { return &g; }

void reads(void)
{
  r = n.one;
  r = n.neg;
  r = g.u3;
  r = nh.hi;
  r = p->s3;
  r = rf.u3;
  r = rp->neg;
  r = !n.one;
  r = ~n.neg;
  if (!g.neg) r = 1;
  if (n.one) r = 2;
  if (p->neg) r = 3;
  if (!rp->one) r = 4;
  if (q->f1.one) r = 5;
  if (q->f4.neg) r = 6;
}

void stores(unsigned char k)
{
  struct F s;
  struct F t;
  n.one = x;
  v.one = x;
  n.neg = n.one;
  n.one = n.one;
  n.one = !n.one;
  g.one = v.neg;
  v.neg = n.one;
  g.u3 = x;
  r = (g.s3 = x);
  g.u3 = 5;
  nh.lo = 9;
  s.u3 = 6;
  s.one = 1;
  t.one = 0;
  t.s3 = 3;
  p->u3 = x;
  r = (get()->u3 = x);
  p->one = n.one;
  q->f1.one = 1;
  q->f4.one = 0;
  rp->one = 1;
  rp->u3 = 6;
  rp->neg = n.one;
  rp->one = !g.one;
  rp->s3 = x;
  r = (rp->u3 = x);
  n.one = rp->neg;
  g.neg = !rp->one;
}

void incdec(void)
{
  ++p->one;
  p->neg--;
  if (++p->one) r = 1;
  if (p->one--) r = 2;
  r = ++p->u3;
  r = --p->s3;
  r = p->u3++;
  p->s3--;
  p->u3++;
  ++rp->one;
  if (rp->one++) r = 3;
  r = ++rp->s3;
  r = rp->u3--;
  rp->u3++;
  rp->s3--;
}

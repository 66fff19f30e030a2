/* Fields of structures in program memory, at a near (16-bit) and a far
   (24-bit) address and behind a near and a far rom pointer, read only:
   TBLPTR loaded with the field's byte address, or bumped from the
   structure's by the member offset, then TBLRD* and TABLAT. */
#define CHECK(id, got, want) if ((unsigned char)(got) != (unsigned char)(want)) fail = (id)

struct F { unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1; };
struct R { unsigned char pad; struct F a; unsigned char gap; struct F b; };
struct G { unsigned char pad; unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1;
           unsigned char gap[2]; unsigned w7:7; unsigned top:1; };

// expect fail=0
// expect done=90
unsigned char fail, done;
near rom struct F nr = {1, 5, -3, -1};
far rom struct F fr = {0, 2, 3, 0};
near rom struct G ng = {0x11, 0, 7, -4, -1, {0, 0}, 0x55, 1};
far rom struct G fg = {0x22, 1, 1, 2, 0, {0, 0}, 0x2A, 0};
near rom struct G *np;
far rom struct G *fp;

void main(void)
{
  unsigned char r;
  r = nr.one; CHECK(1, r, 1);
  r = nr.u3; CHECK(2, r, 5);
  r = nr.s3; CHECK(3, r, 0xFD);
  r = nr.neg; CHECK(4, r, 0xFF);
  r = fr.one; CHECK(5, r, 0);
  r = fr.u3; CHECK(6, r, 2);
  r = fr.s3; CHECK(7, r, 3);
  r = 0; if (nr.one) r = 1; CHECK(8, r, 1);
  r = 0; if (!fr.one) r = 1; CHECK(9, r, 1);
  r = !nr.neg; CHECK(10, r, 0);
  r = ~nr.neg; CHECK(11, r, 0);
  r = ng.s3; CHECK(12, r, 0xFC);
  r = ng.w7; CHECK(13, r, 0x55);
  r = ng.top; CHECK(14, r, 1);
  r = fg.w7; CHECK(15, r, 0x2A);
  r = fg.one; CHECK(16, r, 1);
  np = &ng;
  fp = &fg;
  r = np->u3; CHECK(17, r, 7);
  r = np->neg; CHECK(18, r, 0xFF);
  r = np->w7; CHECK(19, r, 0x55);
  r = 0; if (np->top) r = 1; CHECK(20, r, 1);
  r = fp->s3; CHECK(21, r, 2);
  r = fp->one; CHECK(22, r, 1);
  r = fp->w7; CHECK(23, r, 0x2A);
  r = 0; if (!fp->top) r = 1; CHECK(24, r, 1);
  done = 90;
}

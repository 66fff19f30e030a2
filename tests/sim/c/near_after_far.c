/* Near program-memory accesses after far ones, on a device with 128K of
   program memory: a far read above 0x10000 (or of the configuration
   space) leaves TBLPTRU set, and a call through a far function pointer
   leaves PCLATU set. Every near form that comes after must reach the first
   64K: reads by a constant and a run-time index, through near pointers of
   every width, members and bit-fields of a near structure directly and
   through a pointer, a structure copied out, stores into near program
   memory, and a call through a near function pointer. */
#define CHECK(id, got, want) if ((got) != (want)) fail = (id)

struct N { unsigned char a; int b; unsigned one:1; unsigned u3:3; unsigned char c; };

// expect fail=0
// expect done=90
unsigned char fail, done;
volatile unsigned char sink;
unsigned char called;

#pragma romdata farpage=0x10000
far rom unsigned char hi[4] = {0xA1, 0xA2, 0xA3, 0xA4};
#pragma romdata nearpage=0x4000
near rom unsigned char lo[4] = {0x51, 0x52, 0x53, 0x54};
near rom int li = 0x1234;
near rom long ll = 0x11223344;
near rom struct N ns = {0x61, 0x2345, 1, 5, 0x62};
near rom unsigned char wr[2] = {0, 0};
#pragma romdata

#pragma code farcode=0x10100
far void hi_fn(void) { called = 1; }
#pragma code nearcode=0x5000
void lo_fn(void) { called = 2; }
#pragma code

far rom unsigned char *fp;
far void (*far_call)(void);

/* TBLPTRU is left at the far page. */
void far_read(void) { sink = *fp; }

void main(void)
{
  unsigned char i, x, b;
  int w;
  long l;
  struct N copy;
  near rom unsigned char *np;
  near rom int *ip;
  near rom long *lp;
  near rom struct N *sp;
  void (*near_call)(void);

  fp = &hi[1];
  i = 2;
  np = lo; ip = &li; lp = &ll; sp = &ns;
  far_read(); b = lo[2]; CHECK(1, b, 0x53);
  far_read(); b = lo[i]; CHECK(2, b, 0x53);
  far_read(); b = *np; CHECK(3, b, 0x51);
  far_read(); b = np[i + 1]; CHECK(4, b, 0x54);
  far_read(); w = li; CHECK(5, w, 0x1234);
  far_read(); w = *ip; CHECK(6, w, 0x1234);
  far_read(); l = ll; CHECK(7, l, 0x11223344);
  far_read(); l = *lp; CHECK(8, l, 0x11223344);
  far_read(); b = ns.c; CHECK(9, b, 0x62);
  far_read(); w = sp->b; CHECK(10, w, 0x2345);
  far_read(); copy = ns; CHECK(11, copy.b, 0x2345); CHECK(12, copy.c, 0x62);
  far_read(); b = ns.one; CHECK(13, b, 1);
  far_read(); b = ns.u3; CHECK(14, b, 5);
  far_read(); b = sp->u3; CHECK(15, b, 5);
  far_read(); b = 0; if (ns.one) b = 1; CHECK(16, b, 1);
  far_read(); if (*ip < 0x1235) b = 2; CHECK(17, b, 2);
  /* Stores into near program memory, read back. */
  x = 0x77;
  far_read(); wr[1] = x; b = wr[1]; CHECK(18, b, 0x77);
  far_read(); ns.one = 0; b = ns.one; CHECK(19, b, 0);
  far_read(); sp->u3 = 2; b = ns.u3; CHECK(20, b, 2);
  /* The configuration space read through a far pointer. */
  fp = (far rom unsigned char *)0x300000;
  far_read(); b = lo[1]; CHECK(21, b, 0x52);
  /* A call through a far pointer, then through a near one. */
  far_call = hi_fn;
  near_call = lo_fn;
  far_call(); CHECK(22, called, 1);
  near_call(); CHECK(23, called, 2);
  done = 90;
}

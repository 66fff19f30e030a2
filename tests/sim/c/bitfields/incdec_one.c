/* ++ and -- of one-bit fields, before and after, with the value used at
   every width, in arithmetic, in compares and as a truth value: a signed
   field counts 0, -1, 0 and its value reads 0 or -1, an unsigned one 0 or
   1. The fields lie in a global, an auto local, a parameter, behind a
   pointer, in elements of a local and a global array at a computed index,
   in a member of a local and of a structure behind a pointer, and in
   program memory (near, and far behind a pointer). Each place records the
   number of its first failing case; checks counts the cases run. */
struct S { unsigned char a; signed char z:1; signed int y:1; unsigned char u:1; unsigned w:1;
           unsigned char rest:3; signed char h:1; };
struct B { unsigned char pad[3]; struct S in; unsigned long l; };

// expect checks:2=320
// expect at_global=0 at_auto=0 at_param=0 at_ptr=0 at_index=0
// expect at_global_index=0 at_member=0 at_member_ptr=0 at_rom=0 at_far_rom=0
unsigned int checks;
unsigned char first, id;
unsigned char at_global, at_auto, at_param, at_ptr, at_index, at_global_index, at_member, at_member_ptr,
  at_rom, at_far_rom;
struct S gs, ga[3];
near rom struct S nr = {0x3C, 0, 0, 0, 0, 0, 0};
far rom struct S fr = {0x3C, 0, 0, 0, 0, 0, 0};
unsigned char N = 1, I = 2;
signed char sc;
unsigned char uc;
int si;
long sl;

/* The byte of the fields, written and read through a pointer, the byte
   before them kept. */
static void put(struct S *p, unsigned char v)
{
  p->a = 0x3C;
  ((unsigned char *)p)[1] = v;
}

static unsigned char raw(struct S *p)
{
  return p->a == 0x3C ? ((unsigned char *)p)[1] : 0;
}

static void put_rom(far rom struct S *p, unsigned char v)
{
  ((far rom unsigned char *)p)[1] = v;
}

static unsigned char raw_rom(far rom struct S *p)
{
  return p->a == 0x3C ? ((far rom unsigned char *)p)[1] : 0;
}

static void check(unsigned char ok, unsigned char byte, unsigned char want)
{
  ++id;
  ++checks;
  if (first == 0 && (!ok || byte != want))
    first = id;
}

#define CASE(init, statement, result, want, after) \
  PUT(init);                                       \
  statement;                                       \
  check((result) == (want), RAW(), after);

#define PUT(v) put(&X, v)
#define RAW() raw(&X)

#define X gs
static void on_global(void)
{
#include "incdec_one.inc"
}
#undef X

#define X t
static void on_auto(void)
{
  struct S t;
#include "incdec_one.inc"
}

static void on_param(struct S t)
{
#include "incdec_one.inc"
}
#undef X

#define X (*p)
static void on_ptr(struct S *p)
{
#include "incdec_one.inc"
}
#undef X

#define X arr[I]
static void on_index(void)
{
  struct S arr[3];
#include "incdec_one.inc"
}
#undef X

#define X ga[I]
static void on_global_index(void)
{
#include "incdec_one.inc"
}
#undef X

#define X big.in
static void on_member(void)
{
  struct B big;
#include "incdec_one.inc"
}
#undef X

#define X pb->in
static void on_member_ptr(struct B *pb)
{
#include "incdec_one.inc"
}
#undef X
#undef PUT
#undef RAW

#define PUT(v) put_rom(&X, v)
#define RAW() raw_rom(&X)
#define X nr
static void on_rom(void)
{
#include "incdec_one.inc"
}
#undef X

#define X (*q)
static void on_far_rom(far rom struct S *q)
{
#include "incdec_one.inc"
}
#undef X

#define PLACE(at, call) id = 0; first = 0; call; at = first
void main(void)
{
  struct S s;
  struct B b;
  PLACE(at_global, on_global());
  PLACE(at_auto, on_auto());
  PLACE(at_param, on_param(s));
  PLACE(at_ptr, on_ptr(&s));
  PLACE(at_index, on_index());
  PLACE(at_global_index, on_global_index());
  PLACE(at_member, on_member());
  PLACE(at_member_ptr, on_member_ptr(&b));
  PLACE(at_rom, on_rom());
  PLACE(at_far_rom, on_far_rom(&fr));
}

/* Compound assignments, increments and stores of bit-fields of structures
   that are no named variable at a fixed address: on the software stack (a
   local, a parameter, an element at a computed index, a member of a larger
   local), behind a pointer (a parameter, a member) and an element of a
   global array at a computed index, with a global structure beside them.
   The one-bit fields b, d and s take every operator by constants (1, 9, 0
   among the shift counts), by a variable, and with the value used; the
   wider c and e a few. Each place records the number of its first
   failing case; checks counts the cases run. */
struct S { unsigned char a; unsigned b:1; unsigned c:2; unsigned d:1; signed s:1; unsigned e:3; };
struct B { unsigned char pad[3]; struct S in; unsigned long w; };

// expect checks:2=328
// expect at_auto=0 at_param=0 at_ptr=0 at_global=0
// expect at_index=0 at_global_index=0 at_member=0 at_member_ptr=0
unsigned int checks;
unsigned char first;
unsigned char at_auto, at_param, at_ptr, at_global, at_index, at_global_index, at_member, at_member_ptr;
struct S gs, gp, ga[3];
unsigned char N = 1, I = 2, v, id;

/* The fields read back through a pointer: a in the low byte, then b, c, d,
   s and e from bit 8 up. */
static unsigned pack(struct S *p)
{
  return p->a | ((unsigned)p->b << 8) | ((unsigned)p->c << 9) | ((unsigned)p->d << 11) |
         ((unsigned)(p->s & 1) << 12) | ((unsigned)p->e << 13);
}

static void check(struct S *p, unsigned want, unsigned char want_v)
{
  ++id;
  ++checks;
  if (first == 0 && (pack(p) != want || v != want_v))
    first = id;
}

#define CASE(assignment, want, want_v)                                   \
  X.a = 0x5A; X.b = 1; X.c = 2; X.d = 1; X.s = -1; X.e = 5; v = 0xEE; \
  assignment;                                                            \
  check(&X, want, want_v);

#define X t
static void on_auto(void)
{
  struct S t;
#include "in_place.inc"
}

static void on_param(struct S t)
{
#include "in_place.inc"
}
#undef X

#define X (*p)
static void on_ptr(struct S *p)
{
#include "in_place.inc"
}
#undef X

#define X gp
static void on_global(void)
{
#include "in_place.inc"
}
#undef X

#define X arr[I]
static void on_index(void)
{
  struct S arr[3];
#include "in_place.inc"
}
#undef X

#define X ga[I]
static void on_global_index(void)
{
#include "in_place.inc"
}
#undef X

#define X big.in
static void on_member(void)
{
  struct B big;
#include "in_place.inc"
}
#undef X

#define X pb->in
static void on_member_ptr(struct B *pb)
{
#include "in_place.inc"
}
#undef X

#define PLACE(at, call) id = 0; first = 0; call; at = first
void main(void)
{
  struct S s;
  struct B b;
  PLACE(at_auto, on_auto());
  PLACE(at_param, on_param(s));
  PLACE(at_ptr, on_ptr(&s));
  PLACE(at_global, on_global());
  PLACE(at_index, on_index());
  PLACE(at_global_index, on_global_index());
  PLACE(at_member, on_member());
  PLACE(at_member_ptr, on_member_ptr(&b));
}

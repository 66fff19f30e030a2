/* ++ and -- of one-bit fields, before and after, with the value used at
   every width, in arithmetic, in compares and as a truth value: a signed
   field counts 0, -1, 0 and its value reads 0 or -1, an unsigned one 0 or
   1. The fields lie in a global (in banked and in access RAM), an auto
   local, a parameter, behind a pointer, in elements of a local and a
   global array at a computed index, in a member of a local and of a
   structure behind a pointer, and in program memory (near, and far behind
   a pointer). Each place records the number of its first failing case;
   checks counts the cases run. */
struct S { unsigned char a; signed char z:1; signed int y:1; unsigned char u:1; unsigned w:1;
           unsigned char rest:3; signed char h:1; };
struct B { unsigned char pad[3]; struct S in; unsigned long l; };

// expect checks:2=352
// expect at_global=0 at_near=0 at_auto=0 at_param=0 at_ptr=0 at_index=0
// expect at_global_index=0 at_member=0 at_member_ptr=0 at_rom=0 at_far_rom=0
unsigned int checks;
unsigned char first, id;
unsigned char at_global, at_near, at_auto, at_param, at_ptr, at_index, at_global_index, at_member, at_member_ptr,
  at_rom, at_far_rom;
struct S gs, ga[3];
#pragma udata access fast
near struct S ns;
#pragma udata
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

/* CASE(the field byte before, the statement on the structure X, the
   variable it sets, the value C gives it, the field byte after), with PUT
   and RAW the writer and the reader of X's byte. The byte holds z (bit 0),
   y (1), u (2), w (3), rest (4-6) and h (7): 0x5A is z = 0, y = -1, u = 0,
   w = 1, h = 0; 0xA5 is z = -1, y = 0, u = 1, w = 0, h = -1. */
#define CASE(init, statement, result, want, after) \
  PUT(&X, init);                                   \
  statement;                                       \
  check((result) == (want), RAW(&X), after);

#define CASES                                                   \
  /* The value of a signed field alone, at 8, 16 and 32 bits. */ \
  CASE(0x5A, sc = ++X.z, sc, -1, 0x5B)                          \
  CASE(0xA5, sc = ++X.z, sc, 0, 0xA4)                           \
  CASE(0x5A, sc = X.z++, sc, 0, 0x5B)                           \
  CASE(0xA5, sc = X.z++, sc, -1, 0xA4)                          \
  CASE(0x5A, sc = --X.z, sc, -1, 0x5B)                          \
  CASE(0xA5, sc = X.z--, sc, -1, 0xA4)                          \
  CASE(0xA5, uc = X.z++, uc, 0xFF, 0xA4)                        \
  CASE(0xA5, si = --X.y, si, -1, 0xA7)                          \
  CASE(0x5A, si = X.y++, si, -1, 0x58)                          \
  CASE(0x5A, si = ++X.y, si, 0, 0x58)                           \
  CASE(0xA5, si = X.y--, si, 0, 0xA7)                           \
  CASE(0x5A, sl = ++X.h, sl, -1, 0xDA)                          \
  CASE(0xA5, sl = X.h--, sl, -1, 0x25)                          \
  /* In arithmetic and in compares. */                          \
  CASE(0xA5, uc = (unsigned char)(X.z++ + 2), uc, 1, 0xA4)      \
  CASE(0x5A, si = ++X.h * 3, si, -3, 0xDA)                      \
  CASE(0x5A, sc = 5 - X.y--, sc, 6, 0x58)                       \
  CASE(0xA5, uc = X.z++ > -1, uc, 0, 0xA4)                      \
  CASE(0xA5, uc = 2; if (X.z-- < 0) uc = 1, uc, 1, 0xA4)        \
  CASE(0xA5, uc = 2; if (++X.y == -1) uc = 1, uc, 1, 0xA7)      \
  /* As a truth value. */                                       \
  CASE(0x5A, uc = 2; if (++X.z) uc = 1, uc, 1, 0x5B)            \
  CASE(0xA5, uc = 2; if (X.h--) uc = 1, uc, 1, 0x25)            \
  CASE(0x5A, uc = !X.z--, uc, 1, 0x5B)                          \
  CASE(0x5A, uc = --X.z && N, uc, 1, 0x5B)                      \
  CASE(0xA5, sc = X.y++ ? 3 : 4, sc, 4, 0xA7)                   \
  /* Statements. */                                             \
  CASE(0x5A, X.z++; uc = 7, uc, 7, 0x5B)                        \
  CASE(0xA5, --X.h; uc = 7, uc, 7, 0x25)                        \
  /* Unsigned fields read 0 or 1. */                            \
  CASE(0x5A, uc = ++X.u, uc, 1, 0x5E)                           \
  CASE(0xA5, uc = X.u--, uc, 1, 0xA1)                           \
  CASE(0xA5, uc = --X.u, uc, 0, 0xA1)                           \
  CASE(0x5A, si = X.w++, si, 1, 0x52)                           \
  CASE(0xA5, sl = --X.w, sl, 1, 0xAD)                           \
  CASE(0xA5, uc = (unsigned char)(X.u++ + 2), uc, 3, 0xA1)

/* The places in RAM, X naming each one's structure. */
#define PUT put
#define RAW raw
#define X gs
static void on_global(void) { CASES }
#undef X
#define X ns
static void on_near(void) { CASES }
#undef X
#define X t
static void on_auto(void) { struct S t; CASES }
static void on_param(struct S t) { CASES }
#undef X
#define X (*p)
static void on_ptr(struct S *p) { CASES }
#undef X
#define X arr[I]
static void on_index(void) { struct S arr[3]; CASES }
#undef X
#define X ga[I]
static void on_global_index(void) { CASES }
#undef X
#define X big.in
static void on_member(void) { struct B big; CASES }
#undef X
#define X pb->in
static void on_member_ptr(struct B *pb) { CASES }
#undef X
#undef PUT
#undef RAW

/* In program memory. */
#define PUT put_rom
#define RAW raw_rom
#define X nr
static void on_rom(void) { CASES }
#undef X
#define X (*q)
static void on_far_rom(far rom struct S *q) { CASES }
#undef X

#define PLACE(at, call) id = 0; first = 0; call; at = first
void main(void)
{
  struct S s;
  struct B b;
  PLACE(at_global, on_global());
  PLACE(at_near, on_near());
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

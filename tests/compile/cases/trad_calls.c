// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Calls of the traditional build: no arguments, constant pushes, the pops of
   4 and 5 bytes with the char result kept in W, two int arguments pushed
   the second first, a stack byte widened to int,
   calls through a pointer in access and in banked RAM, a 6-byte structure
   returned with 2 and 10 argument bytes, used and discarded, and the
   constant returns; members of structures returned in PRODL, in __AARGB3
   (from a copy of all 4 bytes) and in the argument frame. */
struct six { char b[6]; };
void none(void);
char four(long x);
char five(char a, long x);
int add(int a, int b);
int widen(int a);
struct six make(int a);
struct six make10(long a, long b, int c);
#pragma udata access near_data
void (* near np)(void);
#pragma udata
void (*bp)(void);
struct six s;
char r;

int cint(void) { return 0x1234; }
long clong(void) { return 0; }
struct six copy(void) { return s; }

void caller(void)
{
  unsigned char c = 7;
  none();
  r = four(0);
  r = five(0xFF, 0x12);
  add(1, 2);
  widen(c);
  np();
  bp();
  s = make(1);
  make(2);
  s = make10(1, 2, 3);
}

struct two { char lo, hi; };
struct two two(void);
struct six six(void);
struct four { char a, b, c, d; } four_of(void);

void members(void)
{
  r = two().hi;
  r = four_of().c;
  r = six().b[4];
}

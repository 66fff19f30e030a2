#line 1 "declarations.c"
int a, *b = 0;
static const unsigned char far *rom table[3];
typedef struct point { int x, y; unsigned flags : 3; } point_t, *point_p;
point_t origin = { 0, 0, 1 };
volatile point_p far current;
enum color { RED, GREEN = 2, BLUE, } shade = BLUE;
union { int i; char c[2]; struct { char lo, hi; }; } word;
extern int (*handler)(int, char *, ...);
void (*vectors[4])(void);
int grid[][2] = { { 1, 2 }, { 3, 4 }, };
static x;
const y;
overlay int counter;
struct tag : (int) { int m; } child;
typedef int T;
unsigned T;
int f(int a, char b)
{
  typedef char U;
  U u;
  return a + b + u;
}
g(void) { }

/*
 * Declares objects, types and functions in the accepted forms. Near the end typedef names meet
 * scope: unsigned T redeclares T as a variable, and U exists only inside f.
 */
#line 1 "declarations.c"
int a, *b = 0;
static const rom unsigned char table[3] = { 1, 2, 3 };
const rom char far *message;
typedef struct point { int x, y; unsigned flags : 3; } point_t, *point_p;
point_t origin = { 0, 0, 1 };
volatile point_p current;
enum color { RED, GREEN = 2, BLUE, } shade;
union { int i; char c[2]; struct { char lo, hi; }; } word;
extern int (*handler)(int, char *, ...);
void (*vectors[4])(void);
int grid[][2] = { { 1, 2 }, { 3, 4 }, };
char text[] = "ab" "cd";
typedef int T;
unsigned T;
int f(int a, char b)
{
  typedef char U;
  U u = 1;
  return a + b + u;
}
void g(void) { }

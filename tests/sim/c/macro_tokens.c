/* Compiled with -DEMPTY=, which defines EMPTY as empty. What C's tokens
   make of the rest: a preprocessing number is one token, so a paste
   completes 0x, 0b or 1e, and no parameter is found inside one; the blanks
   at the edges of __VA_ARGS__ are gone before a "#"; comments are white
   space before the directives are read and inside a call without
   arguments; "# ## #" pastes to "##"; #if computes in 64 bits. */
// expect hex=0x7F bin=5 hundred=100 va_size=8 va_first=0x28 w_size=6
// expect commented=3 glued=4 hashed=5 none=6 hh_size=7 hh_third=0x23 wide=1 emptied=2
#define HEX(x) 0x ## x
#define BIN(b) 0b ## b
#define SCALE(e) 1e ## e
#define S(x) #x
#define XS(x) S(x)
#define V(...) (__VA_ARGS__)
#define W(a, ...) [a|__VA_ARGS__]
/* c */ #define COMMENTED 3
#define GLUED/**/4
# /* c */ define HASHED 5
#define NONE() 6
#define hash_hash # ## #
#define mkstr(a) # a
#define in_between(a) mkstr(a)
#define join(c, d) in_between(c hash_hash d)

unsigned char hex = HEX(7F);
unsigned char bin = BIN(101);
unsigned char hundred = (unsigned char)SCALE(2);
char va[] = XS(V(  a , b  ));
unsigned char va_size = sizeof va, va_first;
char w[] = XS(W(  a ,   b  ));
unsigned char w_size = sizeof w;
unsigned char commented = COMMENTED;
unsigned char glued = GLUED;
unsigned char hashed = HASHED;
unsigned char none = NONE(/* nothing */);
char hh[] = join(x, y);
unsigned char hh_size = sizeof hh, hh_third;
#if 0x7fffffff + 1 < 0
unsigned char wide = 0;
#else
unsigned char wide = 1;
#endif
unsigned char emptied = 2 EMPTY;

void main(void)
{
  va_first = va[0];
  hh_third = hh[2];
}

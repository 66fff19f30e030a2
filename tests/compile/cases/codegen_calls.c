// run: zqv18-extended -p TQ2210 -O- -x -s
/* Calls with arguments of 1 to 4 bytes and a structure, direct and through
   2- and 3-byte function pointers; returns of every width, constants
   included, and of a structure. */
struct pair { char a; int b; long c; };

char c8;
int c16;
short long c24;
long c32;
struct pair sp;
char sa;
int sb;
long sc;
char viaptr;
char far_viaptr;
char k8v;
int k16v;
short long k24v;
long k32v;
int order_c;
long order_b;
char order_a;

char add8(char a, char b) { return a + b; }
int id16(int v) { return v; }
short long id24(short long v) { return v; }
long id32(long v) { return v; }
char k8(void) { return 0x5A; }
int k16(void) { return 0x1200; }
short long k24(void) { return 0x00FF10; }
long k32(void) { return 0x11223344; }

struct pair make(char a, int b)
{
  struct pair p;
  p.a = a;
  p.b = b;
  p.c = 0x01020304;
  return p;
}

/* The first argument ends nearest the top: c at FSR2+5, b at +1, a at +0. */
void order(int c, long b, char a)
{
  order_c = c;
  order_b = b;
  order_a = a;
}

char twice(char x) { return x + x; }

void main(void)
{
  char (*p2)(char) = twice;
  char (* far p3)(char) = twice;
  c8 = add8(3, 4);
  k8v = k8();
  c16 = id16(0x1234);
  k16v = k16();
  c24 = id24(0x123456);
  k24v = k24();
  c32 = id32(0x01000000);
  k32v = k32();
  sp = make(9, 0x4321);
  sa = sp.a;
  sb = sp.b;
  sc = sp.c;
  viaptr = p2(21);
  far_viaptr = p3(5);
  order(1, 0x10000, 2);
}

/* Function pointers in access and banked RAM, 2 and 3 bytes. */
near char (*near_p2)(char);
near char (* far near_p3)(char);
char (*banked_p2)(char);
char (* far banked_p3)(char);
char through_pointers(void)
{
  near_p2 = twice;
  near_p3 = twice;
  banked_p2 = twice;
  banked_p3 = twice;
  return near_p2(1) + near_p3(2) + banked_p2(3) + banked_p3(4);
}

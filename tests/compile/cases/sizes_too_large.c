// run: zqv18-extended -p TQ2210
/* Types larger than the target's largest memory, the 2 MB of program
   memory: each an error where it is written, and no object. A refused array
   keeps one element, so that the initializer of one of 4 GB, or an array
   of them, takes no memory; a structure keeps the members before the one
   that ends past 2 MB. The largest size that fits passes. */
char g[0xffffffff];
char h[0xffffffff] = {1};
struct two { char a[0x7fffffff]; char b[0x7fffffff]; };
struct sum { char a[0x100000]; int i; char b[0x100000]; char c; };
struct sum s = {1, 2};
typedef int fits[0x100000];
typedef int over[0x100001];
char m[2][0x100001];
char n[0x10000][0x10000][0x10000];
extern char (*p)[0x80000000];
unsigned long k1 = sizeof(char[0x200000]);
unsigned long k2 = sizeof(char[0x200001]);
void f(char a[0x80000000]);

void main(void)
{
  k1 = sizeof(struct sum);
}

// run: zqv18-traditional -p TQ2210
/* The traditional build refuses types past the target's largest memory as
   the extended build does: at once, in little memory, with no object. */
char h[0xffffffff] = {1};
struct two { char a[0x7fffffff]; char b[0x7fffffff]; };
struct sum { char a[0x100000]; int i; char b[0x100000]; char c; };
unsigned long k = sizeof(char[0x200001]);

void main(void)
{
  k = sizeof(struct sum);
}

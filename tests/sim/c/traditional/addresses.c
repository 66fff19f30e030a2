/* The address of a static, a local and a member, each written through. */
struct pair { char a; int b; };
char s;
struct pair pr;
char seen_s, seen_l;
int seen_m;
// expect s=0x21 seen_s=0x21 seen_l=0x42 seen_m:2=0x6364 pr:3=0x636400

void put(char *p, char v)
{
  *p = v;
}

void main(void)
{
  char l;
  int *m;
  char *ps;
  ps = &s;
  put(ps, 0x21);
  seen_s = s;
  put(&l, 0x42);
  seen_l = l;
  m = &pr.b;
  *m = 0x6364;
  seen_m = pr.b;
}

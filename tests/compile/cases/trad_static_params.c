// run: zqv18-traditional -p TQ2210 -scs -O- -s
/* -scs: f's first parameter is static, so a call assigns the argument to
   f's alias and pushes only the second, auto one, which f reads at frame
   offsets -2-F and -1-F; g's local is static; the call list of caller
   holds g (called twice) and one entry for the calls through a pointer. */
char seen;
int wide;
void (*hook)(void);
void f(char a, auto int b)
{
  seen = a;
  wide = b;
}
void g(void)
{
  char l;
  l = seen;
  seen = l;
}
void caller(void)
{
  f(seen, 0x1234);
  g();
  hook();
  g();
}

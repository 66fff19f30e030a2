/* Compiled with -sco: f and g, called one after the other and neither
   calling the other, may share one activation record. */
char f_out, g_out;

void f(void)
{
  char a, b;
  a = 0x11;
  b = 0x22;
  f_out = a;
  f_out = b;
}

void g(void)
{
  char c, d;
  c = 0x33;
  d = 0x44;
  g_out = c;
  g_out = d;
}

void main(void)
{
  f();
  g();
}

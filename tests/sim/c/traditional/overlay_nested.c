/* Compiled with -sco: f calls g, so g's locals must not overlay f's; an
   interrupt entered in g leaves both unchanged. */
char f_a, f_b, g_out, isr_out;

#pragma interrupt isr
void isr(void)
{
  char x, y;
  x = 0x5A;
  y = 0xA5;
  isr_out = x;
  isr_out = y;
}

void g(char v)
{
  char c, d;
  c = v;
  d = 0x44;
  g_out = c;
  g_out = d;
}

void f(void)
{
  char a, b;
  a = 0x11;
  b = 0x22;
  g(0x33);
  f_a = a;
  f_b = b;
}

void main(void)
{
  f();
}

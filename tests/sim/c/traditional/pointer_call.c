/* Default options: auto parameters and locals on the stack, a call through
   a pointer, and a 6-byte structure returned through the caller's room. */
struct six { char b[6]; };
struct six kept, made;
char got, first;
char echo(char v)
{
  char t;
  t = v;
  return t;
}
char (*through)(char);
struct six make(char a)
{
  kept.b[0] = a;
  kept.b[5] = 0x55;
  return kept;
}
void main(void)
{
  through = echo;
  got = through(9);
  made = make(3);
  first = echo(4);
}

/* Compiled with -sco: locals in activation records, parameters static and
   assigned through their aliases unless declared auto; hold is defined in
   the other module. (The linker refuses calls through pointers beside
   overlaid records.) */
char hold(char a, auto char b, auto int c);
char first, second, third;
char echo(auto char v)
{
  char t;
  t = v;
  return t;
}
void main(void)
{
  char x;
  x = 5;
  first = hold(x, 7, 0x1234);
  second = echo(x);
  third = echo(9);
}

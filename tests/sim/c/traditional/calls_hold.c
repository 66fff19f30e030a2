/* Copies hold's three arguments into globals and returns the first. */
char seen_a, seen_b;
int seen_c;
char hold(char a, auto char b, auto int c)
{
  seen_a = a;
  seen_b = b;
  seen_c = c;
  return a;
}

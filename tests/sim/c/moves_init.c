/* An initialised array on the software stack. */
char s0, s1, s2, t0, t1, t2;

void main(void)
{
  char s[] = "ab";
  char t[3] = {0, 0xFF, 7};
  s0 = s[0];
  s1 = s[1];
  s2 = s[2];
  t0 = t[0];
  t1 = t[1];
  t2 = t[2];
}

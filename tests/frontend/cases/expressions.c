/*
 * Runs the C operators through one function over operands declared first. Mixed lines test
 * precedence: b || c && d groups as b || (c && d).
 */
#line 1 "expressions.c"
struct s_t { int m; int n; };
int a, b, c, d, e, f, g, h, i;
int *p, **pp;
struct s_t s, *ps;
int v[3][4];
int fn(void);
int fn3(int x, int y, int z);
void ex(void)
{
  /* This groups as (a = b), c because the comma binds loosest. */
  a = b, c;
  a *= b; a /= b; a %= b; a += b; a -= b;
  a <<= b; a >>= b; a &= b; a ^= b; a |= b;
  a = b ? c, d : e ? f : g;
  a = b || c && d | e ^ f & g;
  a = b == c != d < e > f <= g >= h;
  a = b << c >> d + e - f * g / h % i;
  a = -b + +c - ~d + !e;
  pp = &p;
  a = *p + ++b + --c + d++ + e--;
  a = s.m + ps->n + v[1][2] + fn() + fn3(1, 2, 3);
  a = sizeof b + sizeof(int *) + (char)c + (unsigned long)(d);
  a = __builtin_ittype b;
  a = 'x' + 0x10 + 07 + 0b11 + 1UL;
}

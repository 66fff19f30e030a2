#line 1 "expressions.c"
void e(void)
{
  a = b, c;
  a *= b; a /= b; a %= b; a += b; a -= b;
  a <<= b; a >>= b; a &= b; a ^= b; a |= b;
  a = b ? c, d : e ? f : g;
  a = b || c && d | e ^ f & g;
  a = b == c != d < e > f <= g >= h;
  a = b << c >> d + e - f * g / h % i;
  a = -b + +c - ~d + !e;
  a = *p + &q + ++r + --s + t++ + u--;
  a = s.m + p->n + v[1][2] + f() + g(1, 2, 3);
  a = sizeof b + sizeof(int *) + (char)c + (unsigned long)(d);
  a = __builtin_ittype b;
  a = "ab" "cd";
  a = 'x' + 1.5 + 0x10 + 07 + 0b11 + 1UL;
}

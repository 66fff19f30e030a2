/* A value computed before a call and used after it lives in a temporary
   that the call must not disturb. */
char r1, r2, r3, r4;
char add8(char a, char b) { return a + b; }
char twice(char x) { return add8(x, x); }
/* Holds a temporary across a call itself, in the same temporaries as its
   caller's. */
char mix(char a, char b) { return add8(a, 1) + add8(b, 2); }

void main(void)
{
  char a = 3, b = 4;
  r1 = add8(a, 1) + add8(b, 2);               /* 4 + 6 */
  r2 = add8(add8(a, b), add8(b, 1));          /* 7 + 5 */
  r3 = twice(a) + twice(b) + twice(add8(a, b)); /* 6 + 8 + 14 */
  r4 = mix(a, b) + mix(b, a);                 /* 10 + 10 */
}

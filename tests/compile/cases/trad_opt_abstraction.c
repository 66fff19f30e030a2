// run: zqv18-traditional -p TQ2210 -s
/* Procedural abstraction on traditional code (-Opa): the sequence f1 and
   f2 share, a call of g in it, becomes the procedure __pa_0; each function
   ends by branching to it. */
unsigned char a, b, c, r;
void g(unsigned char x) { r += x; }
void f1(void) { a = b + 3; c = a ^ b; g(c); a = a - c; b = b + 7; }
void f2(void) { a = b + 3; c = a ^ b; g(c); a = a - c; b = b + 7; }

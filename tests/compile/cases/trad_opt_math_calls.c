// run: zqv18-traditional -p TQ2210 -s
/* The data flow of a math-library call on traditional code: the multiply
   reads __AARGB and __BARGB and writes the product, and leaves x alone, so
   z = x becomes z = y across it (-Op); the first quotient stays in __AARGB
   for the second divide, which loads only the divisor again, and the first
   store of c goes (-Od). */
long a, b, c;
int x, y, z;
void across(void) { x = y; c = a * b; z = x; }
void divide(void) { c = a / b; x = y; c = c / b; z = x; }

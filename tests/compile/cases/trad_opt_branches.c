// run: zqv18-traditional -p TQ2210 -s
/* Branch optimizations on traditional code (-Ob): in chain the branches to
   branches and over nothing go, so only y = 3 is left; in nested a branch
   to a branch takes its target and a branch to the return becomes the
   return. */
unsigned char x, y;
void chain(void) { if (x) goto a; y = 1; a: goto b; y = 2; b: y = 3; }
void nested(void) { if (x) { if (y) x = 2; } else y = 4; }

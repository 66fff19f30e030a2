// run: zqv18-traditional -p TQ2210 -s
/* Tail merging on traditional code (-Ot): the arms end in the same store
   into x and y = 5; the first arm branches into the second's. */
unsigned char x, y, z;
void same_tail(void) { if (z) { x = 1; y = 5; } else { x = 2; y = 5; } }

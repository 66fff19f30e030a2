// run: zqv18-extended -p TQ2210 -s -topa
/* The trace of procedural abstraction on a small section: the list and
   blocks before, each abstracted item with its matches, the procedure's
   blocks, the list after; the second pass finds nothing and ends the
   passes. */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g;

void one(void) { a++; b++; c++; d++; e++; f++; g = 1; }
void two(void) { a++; b++; c++; d++; e++; f++; g = 2; }

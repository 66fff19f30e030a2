// run: zqv18-extended -p TQ2210 -s -pa=1 -sa
/* The source of opt_pa_passes with -pa=1: only the first pass runs, so
   __pa_0 alone. With -sa each RCALL of the procedure carries a
   stack-analysis record (relocation type 35). */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g, h, r;

void one(void) { a++; b++; c++; d++; e++; f++; g++; h++; r = 1; }
void two(void) { a++; b++; c++; d++; e++; f++; g++; h++; r = 2; }
void three(void) { e++; f++; g++; h++; r = 3; }
void four(void) { e++; f++; g++; h++; r = 4; }

// run: zqv18-extended -p TQ2210 -s -pa=1
/* The source of opt_pa_passes with -pa=1: only the first pass runs, so
   __pa_0 alone. */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g, h, r;

void one(void) { a++; b++; c++; d++; e++; f++; g++; h++; r = 1; }
void two(void) { a++; b++; c++; d++; e++; f++; g++; h++; r = 2; }
void three(void) { e++; f++; g++; h++; r = 3; }
void four(void) { e++; f++; g++; h++; r = 4; }

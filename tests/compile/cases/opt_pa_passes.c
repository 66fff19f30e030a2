// run: zqv18-extended -p TQ2210 -s
/* A second pass abstracts what overlapped the first pass's choice: the
   eight nodes of one() and two() become __pa_0; their last four, which
   three() and four() share, come back in the second pass from __pa_0's own
   body as __pa_1. */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g, h, r;

void one(void) { a++; b++; c++; d++; e++; f++; g++; h++; r = 1; }
void two(void) { a++; b++; c++; d++; e++; f++; g++; h++; r = 2; }
void three(void) { e++; f++; g++; h++; r = 3; }
void four(void) { e++; f++; g++; h++; r = 4; }

// run: zqv18-extended -p TQ2210 -s
/* Banking (-On): the variables of one named data section lie in one bank,
   so one bank selection serves them all, as for a varlocate pair; a
   section named again later is the same section. Variables of two named
   sections, or of the default section, keep a selection each. */
#pragma udata pair
unsigned char a, b;
#pragma udata other
unsigned char o;
#pragma udata pair
unsigned char c;
#pragma udata
unsigned char d, e;
void f(void) { a = 1; b = 2; c = 3; o = 4; d = 5; e = 6; }

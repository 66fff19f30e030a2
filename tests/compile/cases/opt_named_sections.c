// run: zqv18-extended -p TQ2210 -s
/* Banking (-On): variables of one named data section prove no shared bank
   (a script's region may span banks, sections of one name from several
   objects join), so each keeps its bank selection, as do those of two
   sections or of the default section; a section named again later is the
   same section. */
#pragma udata pair
unsigned char a, b;
#pragma udata other
unsigned char o;
#pragma udata pair
unsigned char c;
#pragma udata
unsigned char d, e;
void f(void) { a = 1; b = 2; c = 3; o = 4; d = 5; e = 6; }

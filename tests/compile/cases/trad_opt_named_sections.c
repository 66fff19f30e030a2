// run: zqv18-traditional -p TQ2210 -s
/* Banking (-On) on traditional code: initialised variables of one named
   section, a static local placed in a named section and the global beside
   it prove no shared bank, so each keeps its bank selection, as a variable
   of the default section does. */
#pragma idata table
unsigned char x = 1, y = 2;
#pragma udata keep
unsigned char k;
void g(void)
{
  static unsigned char n;
  n = 1;
  k = 2;
}
#pragma udata
unsigned char d;
void h(void) { x = 3; y = 4; d = 5; }

// run: zqv18-extended -p TQ2210 -O- -x -s
/* Assignments among locals, parameters and statics, the constants into
   stack slots, and slots assigned to themselves (no code). A banked int
   reaches a slot pair after one bank select, an access-RAM one after none. A byte of a
   banked static reaches a slot through W only once the 8-bit section
   derives W from the Z-flag form; until then it goes through FSR0. */
#pragma udata access fast
near int ni;
#pragma udata
char gc;
int gi;

void f(char pc, int pi)
{
  char l, m;
  int li, lj;
  l = pc;
  m = l;
  l = l;
  gc = m;
  li = pi;
  lj = li;
  lj = lj;
  gi = lj;
  li = gi;
  lj = ni;
  pc = 0;
  pc = 0xFF;
  pc = 5;
  pi = 0;
  pi = 0xFF;
  pi = 5;
  li = 0x1234;
  li = 0x00FF;
  li = 0xFF00;
  li = 0xFFFF;
  li = 0x12FF;
  m = gc;
}

/* Switches of many cases that all go on to one join, which knows on entry
   the bank and the W that every case leaves: in `same` each case stores to
   one banked variable, in `other` one case stores to a variable of another
   bank, so the join selects its own again; in `wsame` every case leaves 5
   in W, in `wother` one leaves 6, so the join loads 5 again. Without tail
   merging every case block goes to the join itself. */
// expect f=6 s=65 t1=58 t2=61 t3=10 t4=16 g=5 w1=5 w2=5
#pragma udata first
unsigned char fa[200];
unsigned char f;
#pragma udata second
unsigned char sa[200];
unsigned char s;
#pragma udata
unsigned char t1, t2, t3, t4, g, w1, w2;

unsigned char same(unsigned char c)
{
  switch (c) {
  case 0: f = 0; break;
  case 1: f = 3; break;
  case 2: f = 6; break;
  case 3: f = 9; break;
  case 4: f = 12; break;
  case 5: f = 15; break;
  case 6: f = 18; break;
  case 7: f = 21; break;
  case 8: f = 24; break;
  case 9: f = 27; break;
  case 10: f = 30; break;
  case 11: f = 33; break;
  case 12: f = 36; break;
  case 13: f = 39; break;
  case 14: f = 42; break;
  case 15: f = 45; break;
  case 16: f = 48; break;
  case 17: f = 51; break;
  case 18: f = 54; break;
  case 19: f = 57; break;
  default: f = 100; break;
  }
  return f + 1;
}

unsigned char other(unsigned char c)
{
  switch (c) {
  case 0: f = 0; break;
  case 1: f = 5; break;
  case 2: f = 10; break;
  case 3: f = 15; break;
  case 4: f = 20; break;
  case 5: f = 25; break;
  case 6: f = 30; break;
  case 7: f = 35; break;
  case 8: f = 40; break;
  case 9: f = 45; break;
  case 10: f = 50; break;
  case 11: f = 55; break;
  case 12: f = 60; break;
  case 13: s = 65; break;
  case 14: f = 70; break;
  case 15: f = 75; break;
  case 16: f = 80; break;
  case 17: f = 85; break;
  case 18: f = 90; break;
  case 19: f = 95; break;
  default: f = 100; break;
  }
  return f + 1;
}

unsigned char wsame(unsigned char c)
{
  switch (c) {
  case 0: f = 5; break;
  case 1: f = 5; break;
  case 2: f = 5; break;
  case 3: f = 5; break;
  case 4: f = 5; break;
  case 5: f = 5; break;
  case 6: f = 5; break;
  case 7: f = 5; break;
  case 8: f = 5; break;
  case 9: f = 5; break;
  case 10: f = 5; break;
  case 11: f = 5; break;
  case 12: f = 5; break;
  case 13: f = 5; break;
  case 14: f = 5; break;
  case 15: f = 5; break;
  case 16: f = 5; break;
  case 17: f = 5; break;
  case 18: f = 5; break;
  case 19: f = 5; break;
  default: f = 5; break;
  }
  g = 5;
  return g;
}

unsigned char wother(unsigned char c)
{
  switch (c) {
  case 0: f = 5; break;
  case 1: f = 5; break;
  case 2: f = 5; break;
  case 3: f = 5; break;
  case 4: f = 5; break;
  case 5: f = 5; break;
  case 6: f = 5; break;
  case 7: f = 6; break;
  case 8: f = 5; break;
  case 9: f = 5; break;
  case 10: f = 5; break;
  case 11: f = 5; break;
  case 12: f = 5; break;
  case 13: f = 5; break;
  case 14: f = 5; break;
  case 15: f = 5; break;
  case 16: f = 5; break;
  case 17: f = 5; break;
  case 18: f = 5; break;
  case 19: f = 5; break;
  default: f = 5; break;
  }
  g = 5;
  return g;
}

void main(void)
{
  t1 = same(19);
  t4 = other(3);
  f = 9;
  t3 = other(13);
  t2 = other(12);
  w1 = wsame(4);
  w2 = wother(7);
}

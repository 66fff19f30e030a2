// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Switch and one-bit tests of the traditional build: cases 1, 2, 5 over a
   byte, chained by XORLW from the case written last; a last-written case 0
   needs no first XORLW after MOVF; a switch without cases; the 16-bit case
   0x0100 on a banked int; a value behind a pointer switched in place for one
   case and through a temporary for two; bit tests of access, banked and
   stack bytes, set and clear. */
char c, r;
#pragma udata access near_data
near char n;
#pragma udata
int i;
int *ip;

void f(void)
{
  char loc[7];
  loc[0] = 0;
  loc[6] = 0;
  switch (c) { case 1: r = 1; break; case 2: r = 2; break; case 5: r = 5; break; default: r = 0; }
  switch (c) { case 3: r = 3; break; case 0: r = 4; break; }
  switch (c) { default: r = 6; }
  switch (i) { case 0x0100: r = 7; }
  switch (*ip) { case 1: r = 8; }
  switch (*ip) { case 1: r = 9; break; case 2: r = 10; }
  if (n & 0x08) r = 11;
  if (!(n & 0x08)) r = 12;
  if (c & 0x80) r = 13;
  if (loc[6] & 0x01) r = 14;
  if (!(loc[0] & 0x02)) r = 15;
}

// run: zqv18-traditional -p TQ2210 -O- -x -s
/* int shifts, shift-assignments and complements of the traditional build.
   A count of 0 on a volatile adds nothing; 1 is BCF STATUS,C and two
   rotates; 8 moves a byte by MOVFF, no bank selected; 12 is SWAPF and a
   mask; 15 a rotate and a mask; 16 clears; other constants and counts in
   W loop (a W count tested for 0 first, not masked). <<= and >>= shift in
   place: by 8 a MOVFF, >>= by 1 of a banked int one pass, others a loop,
   >>= masking the count to four bits; through FSR0 the pointer comes back
   to the low byte, a stack slot is reached by POSTINC2/POSTDEC2 or
   PLUSW2, a rom int by table reads and writes (a constant count of 16
   writes the cleared latch twice). ~ of the slot at FSR2+0 copies it
   first, of another slot reads it by COMF PLUSW2, and (char)~ complements
   the low byte alone. */
#pragma udata access fast
near unsigned int a, t;
near unsigned char n;
#pragma udata
unsigned int g, h;
int gs;
unsigned char gc, bn;
volatile unsigned int v;
rom unsigned int k = 0x1234;
unsigned int *p;

void shifts(void)
{
  t = v << 0;
  t = ~a << 1;
  h = ~g << 1;
  t = g << 8;
  h = g << 12;
  t = a << 15;
  t = g << 16;
  h = g << 16;
  t = a << 5;
  t = a << 20;
  t = a << n;
  t = v >> 0;
  t = ~a >> 1;
  t = g >> 8;
  h = g >> 12;
  t = gs >> 15;
  t = a >> 3;
  t = a >> n;
  t = k << 8;
}

void assigns(void)
{
  unsigned int s0, s1;
  unsigned char c;
  c = n;
  a <<= 8; g <<= 8;
  g <<= 3;
  a <<= n;
  a >>= 8; g >>= 8;
  g >>= 1; a >>= 1;
  g >>= 20;
  a >>= bn;
  *p <<= 8; *p >>= 2;
  s0 <<= c;
  t = ~s0; t = ~s1;
  gc = ~g;
  k <<= 3; k >>= n; k <<= 16; k >>= 16; k = ~k;
}

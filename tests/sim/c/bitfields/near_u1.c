/* The unsigned field shapes of widths 1-3 in access RAM: stores of constants
   merge into the byte (one BSF or BCF for a one-bit field), stores from W
   merge through PRODL. */
unsigned int fail;
unsigned char done;
#define PLACE near
#pragma udata access fast
#include "shapes.inc"
SHAPES_NARROW(AT, unsigned);
#pragma udata

void main(void)
{
  unsigned char x, r;
  x = X;
  TRIES_NARROW(unsigned, 0, 1);
  done = 90;
}

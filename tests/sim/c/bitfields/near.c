/* Every unsigned field shape in access RAM: stores of constants merge into
   the byte (one BSF or BCF for a one-bit field), stores from W merge
   through PRODL. */
#define PLACE near
#pragma udata access fast
#include "shapes.inc"
SHAPES(AT, unsigned);
#pragma udata

void main(void)
{
  unsigned char x, r;
  x = X;
  TRIES(unsigned, 0, 1);
  done = 90;
}

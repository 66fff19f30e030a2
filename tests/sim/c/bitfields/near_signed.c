/* Every signed field shape in access RAM: stores of constants merge into
   the byte (one BSF or BCF for a one-bit field), stores from W merge
   through PRODL. */
#define PLACE near
#pragma udata access fast
#include "shapes.inc"
SHAPES(AT, signed);
#pragma udata

void main(void)
{
  unsigned char x, r;
  x = X;
  TRIES(signed, 1, 301);
  done = 90;
}

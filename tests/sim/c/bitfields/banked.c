/* Every field shape, unsigned and signed, in banked RAM: a constant is
   stored one BSF or BCF per bit after one BANKSEL. */
unsigned int fail;
unsigned char done;
#define PLACE
#include "shapes.inc"
SHAPES(AT, unsigned);
SHAPES(AT, signed);

void main(void)
{
  unsigned char x, r;
  x = X;
  TRIES(unsigned, 0, 1);
  TRIES(signed, 1, 301);
  done = 90;
}

/* Every field shape, unsigned and signed, in structures on the software
   stack: a constant is stored one BSF or BCF per bit at [k], a one-bit
   field from W by BCF, a test of W's bit 0 and BSF; wider fields are read
   and stored from W through FSR0. */
unsigned int fail;
unsigned char done;
#define PLACE
#include "shapes.inc"

void narrow(unsigned char x)
{
  unsigned char r;
  SHAPES_NARROW(AT, unsigned);
  SHAPES_NARROW(AT, signed);
  TRIES_NARROW(unsigned, 0, 1);
  TRIES_NARROW(signed, 1, 301);
}

void wide(unsigned char x)
{
  unsigned char r;
  SHAPES_WIDE(AT, unsigned);
  SHAPES_WIDE(AT, signed);
  TRIES_WIDE(unsigned, 0, 1);
  TRIES_WIDE(signed, 1, 301);
}

void main(void)
{
  narrow(X);
  wide(X);
  done = 90;
}

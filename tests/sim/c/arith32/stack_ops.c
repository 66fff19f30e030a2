// long and short long + - & | ^ on operands in stack slots (locals of main).
#define OPERANDS \
  unsigned long a, b; \
  long c, d; \
  unsigned short long e, f; \
  short long g, h;
#include "ops.inc"

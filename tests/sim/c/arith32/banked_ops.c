// long and short long + - & | ^ on operands in banked RAM.
unsigned long a, b;
long c, d;
unsigned short long e, f;
short long g, h;
#define OPERANDS
#include "ops.inc"

// long and short long + - & | ^ on operands in access RAM (near), results
// in banked RAM.
#pragma udata access fast
near unsigned long a, b;
near long c, d;
near unsigned short long e, f;
near short long g, h;
#pragma udata
#define OPERANDS
#include "ops.inc"

// char += -= &= |= ^= on destinations in access RAM (near), by a variable
// and by constants, with the edge values; the value of the assignment is
// the new value; x -= x leaves 0.
#pragma udata access fast
near unsigned char a, b;
near signed char c, d;
#pragma udata
#define OPERANDS
#include "assign.inc"

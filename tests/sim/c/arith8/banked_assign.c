// char += -= &= |= ^= on destinations in banked RAM, by a variable
// and by constants, with the edge values; the value of the assignment is
// the new value; x -= x leaves 0.
unsigned char a, b;
signed char c, d;
#define OPERANDS
#include "assign.inc"

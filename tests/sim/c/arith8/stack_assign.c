// char += -= &= |= ^= on destinations in stack slots (locals of main), by a variable
// and by constants, with the edge values; the value of the assignment is
// the new value; x -= x leaves 0.
#define OPERANDS unsigned char a, b; signed char c, d;
#include "assign.inc"

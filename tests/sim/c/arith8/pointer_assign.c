// char += -= &= |= ^= on destinations in bytes reached through RAM pointers, by a variable
// and by constants, with the edge values; the value of the assignment is
// the new value; x -= x leaves 0.
unsigned char va, vb;
signed char vc, vd;
unsigned char *pa = &va, *pb = &vb;
signed char *pc = &vc, *pd = &vd;
#define a (*pa)
#define b (*pb)
#define c (*pc)
#define d (*pd)
#define OPERANDS
#include "assign.inc"

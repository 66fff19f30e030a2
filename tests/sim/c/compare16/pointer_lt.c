// Signed int < > <= >= on operands reached through RAM pointers.
int vc, vd;
int *pc = &vc, *pd = &vd;
#define c (*pc)
#define d (*pd)
#define OPERANDS
#include "lt.inc"

// int == != and tests on operands reached through RAM pointers.
unsigned int va, vb;
int vc, vd;
unsigned int *pa = &va, *pb = &vb;
int *pc = &vc, *pd = &vd;
#define a (*pa)
#define b (*pb)
#define c (*pc)
#define d (*pd)
#define OPERANDS
#include "eq.inc"

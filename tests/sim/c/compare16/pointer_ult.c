// Unsigned int < > <= >= on operands reached through RAM pointers.
unsigned int va, vb;
unsigned int *pa = &va, *pb = &vb;
#define a (*pa)
#define b (*pb)
#define OPERANDS
#include "ult.inc"

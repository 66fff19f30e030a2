// char + - & | ^ on operands in bytes reached through RAM pointers: the edge values
// 0, 1, 0x7F, 0x80, 0xFF, -1 and -128 on both sides, with a variable
// or a constant on either side; results wrap modulo 256.
unsigned char va, vb;
signed char vc, vd;
unsigned char *pa = &va, *pb = &vb;
signed char *pc = &vc, *pd = &vd;
#define a (*pa)
#define b (*pb)
#define c (*pc)
#define d (*pd)
#define OPERANDS
#include "ops.inc"

// char ++ and -- before and after use on bytes reached through RAM pointers: y = x++ gives
// the old value and y = ++x the new one; 0xFF + 1 is 0, 0 - 1 is 0xFF and
// -128 - 1 is 127.
unsigned char va, vb;
signed char vc, vd;
unsigned char *pa = &va, *pb = &vb;
signed char *pc = &vc, *pd = &vd;
#define a (*pa)
#define b (*pb)
#define c (*pc)
#define d (*pd)
#define OPERANDS
#include "incdec.inc"

// long and short long + - & | ^ on operands reached through RAM pointers
// (read through FSR0).
unsigned long va, vb;
long vc, vd;
unsigned short long ve, vf;
short long vg, vh;
unsigned long *pa = &va, *pb = &vb;
long *pc = &vc, *pd = &vd;
unsigned short long *pe = &ve, *pf = &vf;
short long *pg = &vg, *ph = &vh;
#define a (*pa)
#define b (*pb)
#define c (*pc)
#define d (*pd)
#define e (*pe)
#define f (*pf)
#define g (*pg)
#define h (*ph)
#define OPERANDS
#include "ops.inc"

// int compound assignments on objects reached through RAM pointers.
unsigned int vu, vv;
int vx;
signed char vc;
unsigned int *pu = &vu, *pv = &vv;
int *px = &vx;
signed char *pc = &vc;
#define u (*pu)
#define v (*pv)
#define x (*px)
#define c (*pc)
#define OPERANDS
#include "assign.inc"

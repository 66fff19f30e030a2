// int - on operands in access RAM (near), results in banked RAM.
#pragma udata access fast
near unsigned int a, b;
near int c, d;
#pragma udata
#define OPERANDS
#include "ops.inc"

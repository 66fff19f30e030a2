// int == != and tests on operands in access RAM.
#pragma udata access fast
near unsigned int a, b;
near int c, d;
#pragma udata
#define OPERANDS
#include "eq.inc"

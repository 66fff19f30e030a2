// int == != and tests on operands in banked RAM.
unsigned int a, b;
int c, d;
#define OPERANDS
#include "eq.inc"

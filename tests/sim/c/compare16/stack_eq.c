// int == != and tests on operands in stack slots (locals of main).
#define OPERANDS unsigned int a, b; int c, d;
#include "eq.inc"

// int - on operands in stack slots (locals of main), results in banked RAM.
#define OPERANDS unsigned int a, b; int c, d;
#include "ops.inc"

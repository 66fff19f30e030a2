// int - on operands in banked RAM, results in access RAM.
unsigned int a, b;
int c, d;
#define NEAR_RESULTS
#define OPERANDS
#include "ops.inc"

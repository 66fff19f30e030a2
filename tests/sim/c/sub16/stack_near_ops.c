// int - on operands in stack slots, results in access RAM.
#define NEAR_RESULTS
#define OPERANDS unsigned int a, b; int c, d;
#include "ops.inc"

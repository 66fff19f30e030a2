// int compound assignments on objects in stack slots (locals of main).
#define OPERANDS unsigned int u, v; int x; signed char c;
#include "assign.inc"

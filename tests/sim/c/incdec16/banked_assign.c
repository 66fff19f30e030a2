// int compound assignments on objects in banked RAM.
unsigned int u, v;
int x;
signed char c;
#define OPERANDS
#include "assign.inc"

// int compound assignments on objects in access RAM (near).
#pragma udata access fast
near unsigned int u, v;
near int x;
near signed char c;
#pragma udata
#define OPERANDS
#include "assign.inc"

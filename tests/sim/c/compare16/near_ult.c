// Unsigned int < > <= >= on operands in access RAM.
#pragma udata access fast
near unsigned int a, b;
#pragma udata
#define OPERANDS
#include "ult.inc"

// Unsigned int < > <= >= on operands in banked RAM.
unsigned int a, b;
#define OPERANDS
#include "ult.inc"

// Unsigned int < > <= >= on operands in stack slots (locals of main).
#define OPERANDS unsigned int a, b;
#include "ult.inc"

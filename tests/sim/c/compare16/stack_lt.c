// Signed int < > <= >= on operands in stack slots (locals of main).
#define OPERANDS int c, d;
#include "lt.inc"

// Signed int < > <= >= on operands in banked RAM.
int c, d;
#define OPERANDS
#include "lt.inc"

// Signed int < > <= >= on operands in access RAM.
#pragma udata access fast
near int c, d;
#pragma udata
#define OPERANDS
#include "lt.inc"

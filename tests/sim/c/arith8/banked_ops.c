// char + - & | ^ on operands in banked RAM: the edge values
// 0, 1, 0x7F, 0x80, 0xFF, -1 and -128 on both sides, with a variable
// or a constant on either side; results wrap modulo 256.
unsigned char a, b;
signed char c, d;
#define OPERANDS
#include "ops.inc"

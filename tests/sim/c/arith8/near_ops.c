// char + - & | ^ on operands in access RAM (near): the edge values
// 0, 1, 0x7F, 0x80, 0xFF, -1 and -128 on both sides, with a variable
// or a constant on either side; results wrap modulo 256.
#pragma udata access fast
near unsigned char a, b;
near signed char c, d;
#pragma udata
#define OPERANDS
#include "ops.inc"

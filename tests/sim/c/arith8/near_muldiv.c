// char * by the constants 0-4, 8-0x80, 0xC0-0xFE, 0x7F and 0xFF, / and %
// by 1, -1 and powers of two, and their compound forms, on operands in
// access RAM (near), unsigned and signed; products wrap modulo 256.
#pragma udata access fast
near unsigned char x;
near signed char y;
#pragma udata
#define OPERANDS
#include "muldiv.inc"

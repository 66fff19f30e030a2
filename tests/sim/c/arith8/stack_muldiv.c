// char * by the constants 0-4, 8-0x80, 0xC0-0xFE, 0x7F and 0xFF, / and %
// by 1, -1 and powers of two, and their compound forms, on operands in
// stack slots (locals of main), unsigned and signed; products wrap modulo
// 256.
#define OPERANDS unsigned char x; signed char y;
#include "muldiv.inc"

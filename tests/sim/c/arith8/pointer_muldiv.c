// char * by the constants 0-4, 8-0x80, 0xC0-0xFE, 0x7F and 0xFF, / and %
// by 1, -1 and powers of two, and their compound forms, on bytes reached
// through RAM pointers, unsigned and signed; products wrap modulo 256.
unsigned char vx;
signed char vy;
unsigned char *px = &vx;
signed char *py = &vy;
#define x (*px)
#define y (*py)
#define OPERANDS
#include "muldiv.inc"

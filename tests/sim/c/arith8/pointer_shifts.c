// char << >> <<= >>= on bytes reached through RAM pointers: 0x01, 0x5A,
// 0x80 and 0xFF, unsigned and signed, by every count 0-9 and 255 as a
// constant, in a variable, computed in W and in a stack slot; shifts are
// logical and counts of 8 and up give 0.
unsigned char vx;
signed char vy;
unsigned char *px = &vx;
signed char *py = &vy;
#define x (*px)
#define y (*py)
#define OPERANDS
#include "shifts.inc"

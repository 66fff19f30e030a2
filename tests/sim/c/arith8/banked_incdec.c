// char ++ and -- before and after use on banked RAM: y = x++ gives
// the old value and y = ++x the new one; 0xFF + 1 is 0, 0 - 1 is 0xFF and
// -128 - 1 is 127.
unsigned char a, b;
signed char c, d;
#define OPERANDS
#include "incdec.inc"

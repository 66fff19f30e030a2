// char ++ and -- before and after use on access RAM (near): y = x++ gives
// the old value and y = ++x the new one; 0xFF + 1 is 0, 0 - 1 is 0xFF and
// -128 - 1 is 127.
#pragma udata access fast
near unsigned char a, b;
near signed char c, d;
#pragma udata
#define OPERANDS
#include "incdec.inc"

// char ++ and -- before and after use on stack slots (locals of main): y = x++ gives
// the old value and y = ++x the new one; 0xFF + 1 is 0, 0 - 1 is 0xFF and
// -128 - 1 is 127.
#define OPERANDS unsigned char a, b; signed char c, d;
#include "incdec.inc"

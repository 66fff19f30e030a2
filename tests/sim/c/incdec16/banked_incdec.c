// int and pointer ++/-- on objects in banked RAM.
unsigned int u;
int x;
char *p1;
int *p2;
struct s256 *p256;
struct s257 *p257;
#define OPERANDS
#include "incdec.inc"

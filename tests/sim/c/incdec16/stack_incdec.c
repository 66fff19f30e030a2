// int and pointer ++/-- on objects in stack slots (locals of main).
#define OPERANDS unsigned int u; int x; char *p1; int *p2; struct s256 *p256; struct s257 *p257;
#include "incdec.inc"

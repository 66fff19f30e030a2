// int and pointer ++/-- on objects reached through RAM pointers.
struct s256;
struct s257;
unsigned int vu;
int vx;
char *vp1;
int *vp2;
struct s256 *vp256;
struct s257 *vp257;
unsigned int *pu = &vu;
int *px = &vx;
char **pp1 = &vp1;
int **pp2 = &vp2;
struct s256 **pp256 = &vp256;
struct s257 **pp257 = &vp257;
#define u (*pu)
#define x (*px)
#define p1 (*pp1)
#define p2 (*pp2)
#define p256 (*pp256)
#define p257 (*pp257)
#define OPERANDS
#include "incdec.inc"

// int and pointer ++/-- on objects in access RAM (near).
#pragma udata access fast
near unsigned int u;
near int x;
char * near p1;
int * near p2;
struct s256 * near p256;
struct s257 * near p257;
#pragma udata
#define OPERANDS
#include "incdec.inc"

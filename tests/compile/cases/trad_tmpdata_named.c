// run: zqv18-traditional -p TQ2210
/* #pragma tmpdata NAME: the temporaries of the functions up to the next
   "#pragma tmpdata" are the section NAME's, which lies in the access bank
   where the rules address them; the other functions keep .tmpdata. */
unsigned int r;
#pragma tmpdata ISRTMP
unsigned int f(unsigned int x, unsigned int y) { return ((x + y) & (x - y)) | ((x ^ y) + (x >> 2)); }
#pragma tmpdata
void g(void) { r = f(r, 3); }

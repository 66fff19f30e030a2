// run: zqv18-traditional -p TQ2210 -s
/* A call through a pointer at -O+ on traditional code: the branch over the
   call, the loads of PCLATH and PCL and the RCALL keep their layout, which
   counts in words; the rest of the function is optimized around them. */
unsigned char r;
void (*fp)(void);
void twice(void) { r = 1; fp(); r = 1; fp(); }

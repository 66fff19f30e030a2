// run: zqv18-traditional -p TQ2210 -s
/* Code straightening on traditional code (-Os): the blocks that only a
   branch reaches move behind it and the branches go, leaving one straight
   line (and x = 2 overwritten). */
unsigned char x;
void hop(void) { goto second; first: x = 1; goto done; second: x = 2; goto first; done: x++; }

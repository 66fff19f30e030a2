// run: zqv18-traditional -p TQ2210 -s
/* Dead-code removal on traditional code (-Od): the store a = b + 1, which
   a = 4 overwrites, goes with the computation only it read. */
unsigned char a, b;
void overwritten(void) { a = b + 1; a = 4; }

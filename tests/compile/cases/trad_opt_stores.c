// run: zqv18-traditional -p TQ2210 -s
/* Redundant-store removal on traditional code (-Or): the second stores of
   0 into a and of 5 into i store what is there already. */
unsigned char a, b;
int i, j;
void again(void) { a = 0; b = 7; a = 0; i = 5; j = 5; i = 5; }

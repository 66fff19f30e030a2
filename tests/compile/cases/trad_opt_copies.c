// run: zqv18-traditional -p TQ2210 -s
/* Copy propagation on traditional code (-Op): c and i take their values
   from where a and j took theirs, and i = j + 1 reads j's source. */
unsigned char a, b, c;
int i, j;
void copies(void) { a = b; c = a; j = i; i = j + 1; }

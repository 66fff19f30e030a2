// run: zqv18-traditional -p TQ2210 -s
/* Peephole rules on traditional code (always on with -O+): MOVLW k before
   RETURN becomes RETLW k, and the moves of a and of i to themselves go. */
unsigned char a;
int i;
char constant(void) { return 5; }
void self(void) { a = a; i = i; }

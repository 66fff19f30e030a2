// run: zqv18-traditional -p TQ2210 -s
/* Banking on traditional code (-On): a MOVLB of the bank that is selected
   already goes (a's second and third selections). */
unsigned char a, b;
void same_variable(void) { a = 1; a += b; a <<= 1; }

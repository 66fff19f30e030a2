// run: zqv18-extended -p TQ2210 -O- -s
/* The -s listing: every node of every code section, before it is written,
   after the count of instructions listed before it. In-line assembly: MOVFF
   relocates both words, CALL stays a CALL, and the function keeps its
   labels. */
char a, b;
void helper(void);

void main(void)
{
    _asm
    movff a, b
    call helper, 0
    _endasm
}

void helper(void)
{
}

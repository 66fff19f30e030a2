// run: zqv18-extended -p TQ2210 -O- -x -s
/* In-line assembly lines that are refused, each with its message; the rest
   of the block is still assembled, and the compile fails. */
unsigned char x, y;

void refused(void)
{
  _asm
    nop 1
    movwf x
    return x
    movss x, y
    movlw 1
  _endasm
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* In-line assembly: file, literal, bit and extended instructions, two-word
   instructions with their second words, and labels inside a block. */
unsigned char near_byte;
int far_word;

void assembly(unsigned char k)
{
  _asm
    movlw 0x12
    movwf far_word, 1
    bsf near_byte, 3, 0
    movff far_word, near_byte
    lfsr 0, 0x123
    call 0x400, 0
    addfsr 3, 4
    subfsr 2, 4
    movss 1, 2
  top:
    decfsz near_byte, 1, 0
    bra top
  _endasm
}

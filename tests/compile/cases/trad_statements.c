// run: zqv18-traditional -p TQ2210 -O- -x -s
/* The traditional build's statements without arithmetic: no frame, a frame
   for parameters only, 1 and 2 bytes of locals, a char function whose W
   waits in a temporary while 4 bytes are released (and not for 1), labels,
   in-line assembly and constants as statements. */
void empty(void)
{
}

void parameters(char a, int b)
{
}

void one_byte(void)
{
  char a;
first:
  ;
}

void two_bytes(void)
{
  char a[2];
  _asm
    movlw 7
    movwf PRODL, 0
  _endasm
}

char four_bytes(void)
{
  char a[4];
  5;
  0x1234;
}

char one_local(void)
{
  char a;
}

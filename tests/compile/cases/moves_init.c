// run: zqv18-extended -p TQ2210 -O- -x -s
/* Initialised arrays on the software stack: CLRF, SETF or MOVLW and MOVWF
   per byte, an address byte by byte relocated. */
char x;

void main(void)
{
  char s[] = "ab";
  char t[3] = {0, 0xFF, 7};
  char *q[1] = {&x};
}

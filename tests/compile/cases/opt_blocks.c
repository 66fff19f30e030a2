// run: zqv18-extended -p TQ2210 -tob -s
/* The optimizer's blocks of a frame with labels and of an interrupt
   context, and a function with in-line assembly, which is not optimized:
   its label stays though nothing names it. */
void params_and_locals(int a, char b)
{
  char buffer[3];
first:
  ;
}

#pragma interrupt low_isr
void low_isr(void)
{
}

void assembly(void)
{
  _asm
  unused:
    movlw 1
  _endasm
}

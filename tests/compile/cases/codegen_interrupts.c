// run: zqv18-extended -p TQ2210 -w3 -O- -x -s
/* Interrupt functions: the empty high- and low-priority contexts, a nosave
   list that leaves PROD and WREG unsaved (warning 2075, message 3002), and a
   save list of a section and a variable, with locals. */
#pragma udata mysec
unsigned char buffer[4];
#pragma udata

#pragma interrupt high_isr
void high_isr(void)
{
}

#pragma interruptlow low_isr
void low_isr(void)
{
}

#pragma interruptlow mul_isr nosave=PROD,WREG
void mul_isr(void)
{
  _asm
    mulwf 5, 0
  _endasm
}

#pragma interrupt copy_isr save=section("mysec"),buffer
void copy_isr(void)
{
  char local[3];
}

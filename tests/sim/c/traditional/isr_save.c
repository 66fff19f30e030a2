/* Interrupt functions of both priorities whose bodies change FSR0, TBLPTR,
   TABLAT, PROD, the math registers and the temporaries through a call; what
   they save comes back after RETFIE, the variable of save= too, and what
   nosave= names does not. */
rom const char table[2] = {0x12, 0x34};
char slots[2];
char hold;
#pragma udata access counters
near char runs;
#pragma udata
long wide;

long work(void)
{
  char *p;
  rom const char *r;
  p = &slots[1];
  r = &table[1];
  *p = *r;
  return 0x01020304;
}

#pragma interrupt isr_high save=hold
void isr_high(void)
{
  hold = 0x77;
  wide = work();
  _asm
    movlw 7
    mulwf WREG, 0
    incf runs, 1, 0
  _endasm
}

#pragma interruptlow isr_low
void isr_low(void)
{
  wide = work();
  _asm
    incf runs, 1, 0
  _endasm
}

#pragma interrupt isr_nosave nosave=FSR0
void isr_nosave(void)
{
  char *p;
  p = &slots[0];
  *p = 5;
  _asm
    incf runs, 1, 0
  _endasm
}

void main(void)
{
}

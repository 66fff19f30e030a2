// run: zqv18-extended -p TQ2210 -O- -ls -s
/* The same frames with a stack that may span banks (-ls): both bytes of
   FSR2 saved and set, and the parameters one byte further down. */
void empty(void)
{
}

void params_and_locals(int a, char b)
{
  char buffer[3];
first:
  ;
  {
    int count;
second:
    ;
  }
}

void big_frame(void)
{
  char area[90];
}

#pragma code other
void in_other_section(void)
{
}

/* An interrupt leaves FSR2H alone when the stack may span banks. */
#pragma interruptlow low_isr
void low_isr(void)
{
}

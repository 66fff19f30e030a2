// run: zqv18-extended -p TQ2210 -O- -x -s
/* Frames: none without parameters and locals, one for parameters and
   locals, and a local area above 63 bytes reserved and released in steps;
   labels; a function in a code section of its own. */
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

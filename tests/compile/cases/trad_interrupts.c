// run: zqv18-traditional -p TQ2210 -w3 -O- -s
/* Interrupt functions of the traditional build: an empty high-priority one
   (only FSR2H is kept for the frame), a low-priority one with nosave=WREG
   (message 3002, W neither saved nor restored), and one that saves a
   variable and a section of 300 bytes, copied whole, around its locals. */
unsigned char counter;
#pragma udata big
unsigned char table[300];
#pragma udata

#pragma interrupt high_isr
void high_isr(void)
{
}

#pragma interruptlow low_isr nosave=WREG
void low_isr(void)
{
}

#pragma interrupt copy_isr save=section("big"),counter
void copy_isr(void)
{
  char local[2];
}

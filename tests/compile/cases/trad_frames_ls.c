// run: zqv18-traditional -p TQ2210 -ls -O- -s
/* A stack that may span banks: the frame pointer's high byte is saved too,
   up to 5 bytes of locals are reserved one by one and 6 with a carry into
   FSR1H, 3 bytes are released one by one and 4 with a borrow. */
void three(void)
{
  char a[3];
}

void four(void)
{
  char a[4];
}

void five(void)
{
  char a[5];
}

void six(void)
{
  char a[6];
}

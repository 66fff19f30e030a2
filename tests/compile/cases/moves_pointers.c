// run: zqv18-extended -p TQ2210 -O- -x -s
/* Bytes and ints through data pointers: the pointer is copied into FSR0, a
   pointer read through a pointer replaces FSR0 through W, a pair goes
   through POSTINC0 and POSTDEC0 and leaves FSR0 where it was. */
char c, d;
char *p;
char **pp;
int i;
int *ip;

void main(void)
{
  *p = c;
  c = *p;
  d = **pp;
  **pp = d;
  *p = 0;
  *p = 0xFF;
  *p = 5;
  *ip = i;
  i = *ip;
  *ip = 0;
  *ip = 0x00FF;
  *ip = 0xFF00;
  *ip = 0xFFFF;
  *ip = 5;
  *ip = 0x1234;
}

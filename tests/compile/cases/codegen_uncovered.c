// run: zqv18-traditional -p TQ2210 -O- -x -s
/* A statement that no rule covers yet: its tree is printed and the compile
   stops with an internal message. */
unsigned char c, d;

void main(void)
{
  c += d;
}

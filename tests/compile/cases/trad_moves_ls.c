// run: zqv18-traditional -p TQ2210 -O- -x -s -ls
/* Moves of the traditional build with a stack that may span banks: an
   address constant into a slot pair carries the frame offset's high byte
   into FSR0H, the address of a slot carries into its high byte, and a
   structure copied from FSR0 into a slot steps FSR2H with the carry and
   back with the borrow. */
int bi;
char *gp;
struct six { char b[6]; };
struct six *s6p;

void spanning(void)
{
  int *p;
  struct six s;
  char c;
  p = &bi;
  gp = &c;
  s = *s6p;
}

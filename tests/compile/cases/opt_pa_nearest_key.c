// run: zqv18-extended -p TQ2210 -s
/* Ten calls around one store in one function. The first pass makes the
   call sequence a procedure; the second keys each call instruction it
   makes by the nearest equal instruction before it in the list, so that
   the three calls before the store and the seven after it are grouped as
   the dictionary's walk over the list finds them: two calls, one call,
   the store, two calls twice, one call, and two calls ending the function
   as a jump. */
int gi;
unsigned char ga, gd, calls;

void sink(int v) { calls += (unsigned char)v; }

void runs(void)
{
  sink(gi);
  sink(gi);
  sink(gi);
  gd = ga;
  sink(gi);
  sink(gi);
  sink(gi);
  sink(gi);
  sink(gi);
  sink(gi);
  sink(gi);
}

void main(void)
{
  gi = 1;
  ga = 5;
  runs();
}

/* Ten calls around one store in one function: the procedures that the
   second abstraction pass makes of the calls must still make ten calls. */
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
// expect calls=10 gd=5
